"""The three zombie kinds: civilian, soldier and hazmat, on the shared human skeleton."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, humanoid, rig, scene  # noqa: E402
from artlib.mesh import MeshBuilder  # noqa: E402

BLOOD = "#6a1212"


def civilian(mb):
    humanoid.body(mb, dict(skin="#8e9f78", shirt="#566b88", pants="#4b3f30", shoes="#2a2420",
                           hair="#3b2c1f", eyes="#f0e060"))
    mb.box((0.06, -0.118, 1.33), (0.14, 0.01, 0.1), BLOOD, "Chest")
    mb.box((-0.08, -0.1, 1.12), (0.1, 0.01, 0.12), BLOOD, "Spine")
    mb.box((0.0, -0.12, 1.58), (0.1, 0.01, 0.04), BLOOD, "Head")
    mb.box((0.0, 0.0, 1.25), (0.33, 0.2, 0.05), "#3f506a", "Spine")   # torn hem


def soldier(mb):
    olive = "#5a6a3e"
    humanoid.body(mb, dict(skin="#7a8e6c", shirt=olive, pants="#4f5c36", shoes="#1e1e1c",
                           hair="#2a2a22", eyes="#f06040", shins="#2c2c28"))
    mb.box((0, 0, 1.33), (0.44, 0.27, 0.26), "#3c4528", "Chest", taper=(1.0, 0.95))   # vest
    mb.box((0, -0.14, 1.3), (0.2, 0.03, 0.1), "#33391f", "Chest")                    # pouches
    mb.box((0, 0, 1.82), (0.27, 0.29, 0.08), "#47522f", "Head", taper=(0.8, 0.8))     # helmet
    mb.box((0, 0, 1.77), (0.29, 0.31, 0.03), "#3e4828", "Head")
    mb.box((-0.05, -0.14, 1.3), (0.12, 0.01, 0.1), BLOOD, "Chest")
    mb.box((0.0, 0.0, 0.99), (0.36, 0.22, 0.04), "#2d2a20", "Hips")                  # belt


def hazmat(mb):
    suit = "#d9b52e"
    humanoid.body(mb, dict(skin=suit, shirt=suit, pants=suit, shoes="#1c1c1c", hair=suit,
                           eyes="#202c30", hands="#202020", forearms=suit))
    mb.box((0, -0.118, 1.69), (0.17, 0.02, 0.12), "#26363c", "Head")                 # visor
    mb.box((0, -0.118, 1.7), (0.12, 0.024, 0.05), "#5ad0b0", "Head")                 # glowing eyes
    mb.cylinder((0, -0.12, 1.6), (0, -0.2, 1.58), 0.045, "#2a2a2a", "Head", segments=6)  # filter
    mb.cylinder((0.07, 0.16, 1.2), (0.07, 0.16, 1.48), 0.06, "#8a8f94", "Chest", segments=6)  # tanks
    mb.cylinder((-0.07, 0.16, 1.2), (-0.07, 0.16, 1.48), 0.06, "#8a8f94", "Chest", segments=6)
    mb.box((0, 0, 0.99), (0.36, 0.22, 0.04), "#303030", "Hips")
    mb.box((0.1, -0.12, 1.15), (0.08, 0.01, 0.14), BLOOD, "Spine")
    mb.box((-0.12, -0.118, 1.36), (0.06, 0.01, 0.06), "#202020", "Chest")            # badge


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
