"""The guns' pictures for the shop and the inventory slots: Cycles on the CPU, transparent."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import guns  # noqa: E402
from artlib import render, scene  # noqa: E402

WIDTH, HEIGHT = 512, 256


def fit(cam_dir):
    """The centre and width that frame every vertex as seen along cam_dir (orthographic)."""
    forward = Vector(cam_dir).normalized()
    right = forward.cross(Vector((0, 0, 1))).normalized()
    up = right.cross(forward)
    pts = [o.matrix_world @ v.co for o in bpy.context.scene.objects if o.type == 'MESH'
           for v in o.data.vertices]
    xs = [p.dot(right) for p in pts]
    ys = [p.dot(up) for p in pts]
    zs = [p.dot(forward) for p in pts]
    cx, cy, cz = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, (min(zs) + max(zs)) / 2
    centre = right * cx + up * cy + forward * cz
    width = max(max(xs) - min(xs), (max(ys) - min(ys)) * WIDTH / HEIGHT)
    return centre, width


def picture(name):
    guns.build(name, write=False)
    bpy.context.view_layer.update()
    # Seen from the gun's left with the muzzle to the right, a little from above.
    view = Vector((3.0, 0.35, -0.6))
    centre, span = fit(view)
    render.setup(WIDTH, HEIGHT, samples=32)
    bpy.context.scene.world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    render.lights(tuple(centre), scale=max(span, 0.3) * 0.6)
    render.camera(tuple(centre - view), tuple(centre), ortho_scale=span * 1.1)
    render.save(os.path.join(scene.assets_dir("ui"), name + ".png"))


if __name__ == "__main__":
    for gun in scene.script_args() or guns.GUNS:
        picture(gun)
