"""Review sheets: re-imports a .glb and renders chosen clip frames or pieces side by side.

blender -b --factory-startup --python tools/art/preview.py -- FILE.glb OUT.png SHOT ...
SHOT: clip:frame (a skinned or animated model) or piece:MeshName (one piece of a kit).
VIEW=side in the environment looks from the model's left instead of its front quarter.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
import numpy as np  # noqa: E402

from artlib import png, render, scene  # noqa: E402

if not hasattr(np, "bool"):
    np.bool = bool  # Debian's Blender 3.4 importer still spells numpy's bool the old way


def frame_camera(objs):
    for o in list(bpy.context.scene.objects):
        if o.type in ('CAMERA', 'LIGHT'):
            bpy.data.objects.remove(o)
    bpy.context.view_layer.update()
    pts = [o.matrix_world @ v.co for o in objs if o.type == 'MESH' and not o.hide_render for v in o.data.vertices]
    lo, hi = np.min(pts, axis=0), np.max(pts, axis=0)
    centre = (lo + hi) / 2
    size = float(max(hi - lo))
    render.lights(tuple(centre), scale=max(size, 0.5) * 0.7)
    view = np.array([2.4, 0.0, 0.3]) if os.environ.get("VIEW") == "side" else np.array([1.2, -2.0, 0.9])
    render.camera(tuple(centre + view * size), tuple(centre), ortho_scale=size * 1.3)


def pose(objs, clip):
    for o in objs:
        if o.animation_data:
            o.animation_data.action = None
            for t in o.animation_data.nla_tracks:
                t.mute = True
        own = bpy.data.actions.get(clip + "_" + o.name)
        if own:
            o.animation_data_create()
            o.animation_data.action = own


def main():
    args = scene.script_args()
    glb, out, shots = args[0], args[1], args[2:] or ["rest:1"]
    scene.reset()
    bpy.ops.import_scene.gltf(filepath=glb)
    objs = list(bpy.context.scene.objects)
    size = int(os.environ.get("SIZE", "256"))
    render.setup(size, size, samples=12)
    tiles = []
    for shot in shots:
        kind, value = shot.split(":")
        if kind == "piece":
            for o in objs:
                o.hide_render = o.type == 'MESH' and o.name != value
        else:
            pose(objs, kind)
            bpy.context.scene.frame_set(int(value))
        frame_camera(objs)
        tiles.append(render.pixels())
    png.write(out, np.concatenate(tiles, axis=1))


main()
