"""The enemy soldier and the companion: the human skeleton with a chest-carried rifle."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, humanoid, rig, scene  # noqa: E402
from artlib.mesh import MeshBuilder  # noqa: E402


def enemy(mb):
    black = "#2a2c30"
    humanoid.body(mb, dict(skin="#2e3034", shirt="#3a3f46", pants="#34383e", shoes="#151515",
                           hair=None, face=False, eyes="#d8c8b0", hands="#1d1d1d", forearms="#3a3f46"))
    mb.box((0, -0.119, 1.7), (0.16, 0.012, 0.05), "#c49a7c", "Head")         # skin at the eye slit
    for sx in (1, -1):
        mb.box((0.045 * sx, -0.126, 1.7), (0.03, 0.006, 0.02), "#e8e0d0", "Head")
    mb.box((0, 0, 1.81), (0.26, 0.28, 0.08), "#1e2024", "Head", taper=(0.8, 0.8))   # helmet
    mb.box((0, 0, 1.765), (0.27, 0.29, 0.03), "#1a1b1e", "Head")
    mb.box((0, -0.14, 1.775), (0.18, 0.03, 0.04), "#3a4a5a", "Head")               # goggles up
    mb.box((0, 0, 1.34), (0.44, 0.27, 0.25), black, "Chest", taper=(1.0, 0.95))  # plate carrier
    for sx in (-0.1, 0.0, 0.1):
        mb.box((sx, -0.145, 1.28), (0.08, 0.04, 0.1), "#202226", "Chest")
    mb.box((0.1, -0.142, 1.4), (0.06, 0.01, 0.04), "#a02020", "Chest")      # red patch
    mb.box((0, 0.18, 1.32), (0.28, 0.12, 0.26), "#24262a", "Chest")         # pack
    mb.box((0, 0.0, 0.99), (0.36, 0.22, 0.04), "#18191b", "Hips")
    mb.box((-0.19, 0.0, 0.92), (0.05, 0.08, 0.12), "#18191b", "Thigh.R")   # holster
    for sx in (1, -1):
        mb.box((0.11 * sx, -0.065, 0.5), (0.09, 0.03, 0.1), "#18191b", "Shin." + ("L" if sx > 0 else "R"))  # pads
    humanoid.rifle(mb, "#1b1c1e", "#2c2e31")


def companion(mb):
    humanoid.body(mb, dict(skin="#c69a78", shirt="#6b7550", pants="#665f45", shoes="#3a2d20",
                           hair="#3a2a1a", eyes="#1a1a1a", hands="#3c3a30", sleeves="#6b7550",
                           forearms="#c69a78"))
    mb.box((0, 0, 1.34), (0.43, 0.27, 0.25), "#8a7d58", "Chest", taper=(1.0, 0.95))  # tan vest
    for sx in (-0.1, 0.0, 0.1):
        mb.box((sx, -0.145, 1.28), (0.08, 0.04, 0.1), "#716744", "Chest")
    mb.box((-0.1, -0.142, 1.41), (0.07, 0.01, 0.045), "#2f5fb0", "Chest")   # blue ally patch
    mb.box((0, 0.19, 1.3), (0.3, 0.14, 0.32), "#5d6644", "Chest", taper=(0.9, 0.9))   # pack
    mb.box((0.1, 0.2, 1.5), (0.06, 0.05, 0.1), "#2a2a2a", "Chest")          # radio
    mb.cylinder((0.1, 0.2, 1.55), (0.11, 0.22, 1.95), 0.006, "#1a1a1a", "Chest", segments=4)  # antenna
    mb.box((0, 0, 1.82), (0.27, 0.29, 0.08), "#5d6644", "Head", taper=(0.8, 0.8))  # helmet
    mb.box((0, 0, 1.77), (0.29, 0.31, 0.03), "#535b3c", "Head")
    mb.box((0, -0.125, 1.7), (0.15, 0.015, 0.035), "#1a1a1a", "Head")      # sunglasses
    mb.box((0, 0.0, 0.99), (0.36, 0.22, 0.04), "#3b3526", "Hips")
    humanoid.rifle(mb, "#2a2a2a", "#5e4630")


KINDS = {"soldier_enemy": enemy, "soldier_companion": companion}


def build(name, dress):
    scene.reset()
    arm = rig.armature(name, humanoid.skeleton(humanoid.soldier_bones()))
    mb = MeshBuilder()
    dress(mb)
    rig.skin(mb.build(name + "_Body"), arm)
    humanoid.soldier_clips(arm)
    rig.rest_pose(arm)
    export.glb(os.path.join(scene.assets_dir("characters"), name + ".glb"))


if __name__ == "__main__":
    for kind in scene.script_args() or list(KINDS):
        build(kind, KINDS[kind])
