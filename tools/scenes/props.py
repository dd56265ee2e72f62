#!/usr/bin/env python3
"""Writes the breakable props' prefabs (scenes/prefabs/barrel.json, crate.json, copcar.json) from
their models: each prop is drawn by the pieces it breaks into, one child per piece of its .glb
(tools/art/props.py), placed at the offset the model gives it, with a switched-off box collider
of the piece's size that DestructibleProps turns on when the prop breaks.

The root stands `rest` metres above the ground (where the scenes place it) and its collider is
the whole model's box. References to a scene's objects (the break effect, the dropped items)
are set by each instance, e.g.
    {"prefab": "prefabs/barrel.json", "name": "Barrel1", "position": [-2.5, 0.53, -22],
     "set": {":DestructibleProps.destructionFX": "@propfx/Fire:ParticleSystem"}}

    python3 tools/scenes/props.py          # write the prefabs
    python3 tools/scenes/props.py --check  # exit 1 when a prefab differs from what it writes
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import check_assets  # noqa: E402

PREFABS = os.path.join(ROOT, "scenes", "prefabs")

# prefab -> the model, its whole mesh, the root's height over the ground, its own components
PROPS = {
    "barrel.json": {
        "model": "props/explosive_barrel.glb", "whole": "ExplosiveBarrel", "name": "Barrel", "rest": 0.53,
        "components": [{"type": "DestructibleProps", "Health": 60, "_destructionForce": 300, "range": 4,
                        "destructionSFX": "explosion", "fadeMeshDelay": 4}]},
    "crate.json": {
        "model": "props/crate.glb", "whole": "Crate", "name": "Crate", "rest": 0.5,
        "components": [{"type": "Rigidbody", "mass": 8},
                       {"type": "DestructibleProps", "Health": 40, "_destructionForce": 120, "range": 3,
                        "destructionSFX": "knife_swing", "fadeMeshDelay": 4},
                       {"type": "DropItems", "dropRange": 1.5}]},
    "copcar.json": {
        "model": "props/CopCar.glb", "whole": "CopCar", "name": "CopCar", "rest": 0.55,
        "components": [{"type": "DestructibleProps", "Health": 200, "_destructionForce": 600, "range": 6,
                        "destructionSFX": "explosion", "fadeMeshDelay": 6},
                       {"type": "DropItems", "dropRange": 2.5}]},
}


def r(v):
    return [round(x + 0.0, 3) for x in v]


def pieces(model):
    """(name, offset, size) of every piece of the model: the meshes whose node has an offset."""
    doc, _ = check_assets.read_glb(os.path.join(check_assets.ASSETS, model))
    sizes = dict(check_assets.mesh_sizes(model))
    out = []
    for node in doc.get("nodes", []):
        offset = (node.get("extras") or {}).get("offset")
        if offset is not None:
            out.append((node["name"], offset, sizes[node["name"]]))
    if not out:
        raise SystemExit(model + ": no pieces (run tools/art/build.sh props)")
    return out


def prefab(prop):
    whole = dict(check_assets.mesh_sizes(prop["model"]))[prop["whole"]]
    lift = whole[1] / 2 - prop["rest"]  # from the root down to the model's centre
    kids = [{"name": name, "position": r([o[0], o[1] + lift, o[2]]),
             "components": [{"type": "MeshRenderer", "mesh": "assets/%s#%s" % (prop["model"], name)},
                            {"type": "BoxCollider", "size": r(size), "enabled": False}]}
            for name, o, size in pieces(prop["model"])]
    root = {"name": prop["name"], "tag": "Destructible", "position": [0, prop["rest"], 0],
            "components": [{"type": "BoxCollider", "size": r(whole), "center": r([0, lift, 0])}] + prop["components"],
            "children": kids}
    return json.dumps({"format": 1, "objects": [root]}, indent=1) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for file, prop in PROPS.items():
        path = os.path.join(PREFABS, file)
        text = prefab(prop)
        if check:
            with open(path) as f:
                if f.read() != text:
                    stale.append(file)
            continue
        with open(path, "w") as f:
            f.write(text)
    if stale:
        raise SystemExit("scenes/prefabs/%s differ from what tools/scenes/props.py writes: edit the script "
                         "(or the model), run it, and commit both" % ", ".join(stale))


if __name__ == "__main__":
    main()
