"""Review sheets: re-imports a .glb and renders chosen clip frames side by side.

blender -b --factory-startup --python tools/art/preview.py -- FILE.glb OUT.png clip:frame ...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
import numpy as np  # noqa: E402

from artlib import png, render, scene  # noqa: E402

# Debian's Blender 3.4 importer still spells numpy's bool the old way.
if not hasattr(np, "bool"):
    np.bool = bool


def main():
    args = scene.script_args()
    glb, out, shots = args[0], args[1], args[2:] or ["rest:1"]
    scene.reset()
    bpy.ops.import_scene.gltf(filepath=glb)
    objs = [o for o in bpy.context.scene.objects]
    arm = next((o for o in objs if o.type == 'ARMATURE'), None)
    lo = np.min([o.matrix_world @ v.co for o in objs if o.type == 'MESH' for v in o.data.vertices], axis=0)
    hi = np.max([o.matrix_world @ v.co for o in objs if o.type == 'MESH' for v in o.data.vertices], axis=0)
    centre = (lo + hi) / 2
    size = float(max(hi - lo))
    render.setup(256, 256, samples=12)
    render.lights(tuple(centre), scale=max(size, 0.5))
    view = np.array([2.4, 0.0, 0.3]) if os.environ.get("VIEW") == "side" else np.array([1.2, -2.0, 0.7])
    render.camera(tuple(centre + view * size), tuple(centre), ortho_scale=size * 1.5)
    tiles = []
    for shot in shots:
        clip, frame = shot.split(":")
        for o in objs:
            if o.animation_data:
                o.animation_data.action = None
                for t in o.animation_data.nla_tracks:
                    t.mute = True
            match = [a for a in bpy.data.actions if a.name == clip or a.name.startswith(clip + "_")]
            if clip != "rest" and o.animation_data is not None or (clip != "rest" and match):
                o.animation_data_create()
                own = [a for a in match if a.name == clip + "_" + o.name] or match
                o.animation_data.action = own[0] if own else None
        bpy.context.scene.frame_set(int(frame))
        tiles.append(render.pixels())
    sheet = np.concatenate(tiles, axis=1)
    png.write(out, sheet)


main()
