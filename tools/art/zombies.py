"""The three zombie kinds: civilian, soldier and hazmat, on the shared human skeleton."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, humanoid, rig, scene  # noqa: E402
from artlib.mesh import MeshBuilder, shade  # noqa: E402

BLOOD = "#6a1212"


def civilian(mb):
    shirt = "#566b88"
    humanoid.body(mb, dict(skin="#8e9f78", shirt=shirt, pants="#4b3f30", shoes="#2a2420",
                           hair="#3b2c1f", eyes="#f0e060", mouth="#3a0c0c"))
    mb.box((0.0, -0.12, 1.35), (0.05, 0.012, 0.16), "#8a1c1c", "Chest", taper=(1.4, 1))     # tie
    mb.box((0.1, -0.116, 1.32), (0.12, 0.012, 0.12), "#7a3a3a", "Chest")                  # torn: flesh
    for i in range(3):
        mb.box((0.1, -0.124, 1.28 + i * 0.035), (0.1, 0.008, 0.012), "#d8d0b8", "Chest")    # ribs
    mb.box((-0.08, -0.1, 1.12), (0.1, 0.01, 0.12), BLOOD, "Spine")
    mb.box((0.0, -0.127, 1.59), (0.1, 0.01, 0.04), BLOOD, "Head")
    rng = random.Random(3)
    for i in range(7):                                                                  # ragged hem
        x = -0.14 + i * 0.047
        mb.box((x, -0.095, 1.04 - rng.uniform(0, 0.05)), (0.04, 0.012, rng.uniform(0.05, 0.12)), shirt, "Spine")
    for sx in (1, -1):
        mb.box((0.07 * sx, 0.0, 1.86), (0.05, 0.06, 0.05), "#3b2c1f", "Head", rot=(0, 25 * sx, 0))  # tufts


def soldier(mb):
    olive = "#5a6a3e"
    humanoid.body(mb, dict(skin="#7a8e6c", shirt=olive, pants="#4f5c36", shoes="#1e1e1c",
                           hair="#2a2a22", eyes="#f06040", shins="#2c2c28", mouth="#3a0c0c"))
    mb.box((0, 0, 1.33), (0.44, 0.27, 0.26), "#3c4528", "Chest", taper=(1.0, 0.95))   # vest
    for sx in (-0.1, 0.0, 0.1):
        mb.box((sx, -0.145, 1.28), (0.08, 0.04, 0.1), "#33391f", "Chest")               # pouches
    mb.box((0, 0.19, 1.3), (0.3, 0.14, 0.32), "#4a5232", "Chest", taper=(0.9, 0.9))      # pack
    mb.box((0, 0.26, 1.22), (0.26, 0.03, 0.1), "#3a4026", "Chest")
    mb.box((0, 0, 1.82), (0.27, 0.29, 0.08), "#47522f", "Head", taper=(0.8, 0.8))     # helmet
    mb.box((0, 0, 1.77), (0.29, 0.31, 0.03), "#3e4828", "Head")
    for sx in (1, -1):
        mb.box((0.11 * sx, -0.02, 1.68), (0.015, 0.02, 0.14), "#2a2a22", "Head")          # strap
    mb.box((-0.05, -0.14, 1.3), (0.12, 0.01, 0.1), BLOOD, "Chest")
    mb.box((0.0, 0.0, 0.99), (0.36, 0.22, 0.04), "#2d2a20", "Hips")                  # belt
    mb.box((0.0, -0.12, 1.42), (0.03, 0.01, 0.04), "#b8b8b0", "Chest")                # dog tags
    mb.box((0.24, -0.02, 1.0), (0.05, 0.05, 0.08), "#7a3a3a", "Forearm.L")             # torn arm


def hazmat(mb):
    suit, rubber = "#d9b52e", "#1e1e1e"
    humanoid.body(mb, dict(skin=suit, shirt=suit, pants=suit, shoes=rubber, hair=None, face=False,
                           eyes="#202c30", hands=rubber, forearms=suit, shins=rubber))
    mb.box((0, 0.005, 1.7), (0.25, 0.27, 0.3), shade(suit, 0.95), "Head", taper=(0.85, 0.85))  # hood
    mb.box((0, -0.13, 1.7), (0.19, 0.03, 0.13), "#26363c", "Head")                   # visor
    mb.box((0, -0.146, 1.71), (0.13, 0.01, 0.05), "#5ad0b0", "Head")                 # glowing eyes
    mb.box((-0.04, -0.147, 1.745), (0.05, 0.01, 0.015), "#7090a0", "Head")           # glint
    mb.cylinder((0, -0.13, 1.6), (0, -0.21, 1.58), 0.045, "#2a2a2a", "Head", segments=8)  # filter
    for sx in (1, -1):
        mb.cylinder((0.07 * sx, 0.16, 1.2), (0.07 * sx, 0.16, 1.48), 0.06, "#8a8f94", "Chest", segments=8)
        mb.cylinder((0.07 * sx, 0.16, 1.48), (0.07 * sx, 0.16, 1.52), 0.025, "#3a3a3a", "Chest", segments=6)
        mb.cylinder((0.07 * sx, 0.14, 1.5), (0.05 * sx, -0.1, 1.52), 0.016, "#2a2a2a", "Chest", segments=5)  # hose
    mb.box((0, 0, 0.99), (0.36, 0.22, 0.04), "#303030", "Hips")
    mb.box((0.1, -0.12, 1.15), (0.08, 0.01, 0.14), BLOOD, "Spine")
    mb.box((-0.12, -0.118, 1.36), (0.07, 0.01, 0.07), "#202020", "Chest")            # badge
    mb.box((-0.12, -0.12, 1.36), (0.04, 0.01, 0.04), "#d9b52e", "Chest", rot=(0, 45, 0))
    mb.box((0.15, -0.06, 0.7), (0.06, 0.05, 0.1), "#7a3a3a", "Thigh.L")             # torn leg


KINDS = {"zombie_civilian": civilian, "zombie_soldier": soldier, "zombie_hazmat": hazmat}


def build(name, dress):
    scene.reset()
    arm = rig.armature(name, humanoid.skeleton())
    mb = MeshBuilder()
    dress(mb)
    rig.skin(mb.build(name + "_Body"), arm)
    humanoid.zombie_clips(arm)
    rig.rest_pose(arm)
    export.glb(os.path.join(scene.assets_dir("characters"), name + ".glb"))


if __name__ == "__main__":
    wanted = scene.script_args() or list(KINDS)
    for kind in wanted:
        build(kind, KINDS[kind])
