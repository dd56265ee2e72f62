"""Review sheet of the first-person view: the arms with a gun in GunMount, chosen clip frames.

blender -b --factory-startup --python tools/art/preview_fp.py -- GUN OUT.png clip:frame ...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
import numpy as np  # noqa: E402

from artlib import png, render, scene  # noqa: E402

if not hasattr(np, "bool"):
    np.bool = bool  # Debian's Blender 3.4 importer still spells numpy's bool the old way


def main():
    gun, out, shots = scene.script_args()[0], scene.script_args()[1], scene.script_args()[2:]
    scene.reset()
    root = scene.assets_dir()
    bpy.ops.import_scene.gltf(filepath=os.path.join(root, "characters", "player_arms.glb"))
    arms = [o for o in bpy.context.scene.objects if o.type == 'ARMATURE'][0]
    mount = bpy.data.objects["GunMount"]
    before = set(bpy.context.scene.objects)
    bpy.ops.import_scene.gltf(filepath=os.path.join(root, "weapons", gun + ".glb"))
    gun_root = [o for o in set(bpy.context.scene.objects) - before if o.parent is None][0]
    gun_root.parent = mount
    gun_root.matrix_parent_inverse.identity()
    gun_root.location = (0, 0, 0)
    gun_root.rotation_mode = 'QUATERNION'
    gun_root.rotation_quaternion = (1, 0, 0, 0)
    render.setup(320, 240, samples=12)
    render.lights((0, -0.4, -0.1), scale=0.5)
    cam = render.camera((0, 0, 0), (0, -1, 0), lens=24)
    tiles = []
    for shot in shots:
        clip, frame = shot.split(":")
        arms.animation_data.action = bpy.data.actions.get(clip + "_" + arms.name)
        for t in arms.animation_data.nla_tracks:
            t.mute = True
        bpy.context.scene.frame_set(int(frame))
        tiles.append(render.pixels())
    png.write(out, np.concatenate(tiles, axis=1))


main()
