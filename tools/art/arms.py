"""The player's arms seen from the camera: 7 bones, gloved hands, clips matched to the guns'.

One file per way of holding (HOLDS): the right hand always at the grip, the left hand under a
long gun, cupping a pistol hand, on the left Uzi, or down out of sight with the knife.

The camera is at the origin looking along -y in Blender (+z once exported). An empty
`GunMount` rides `Hand.R` at the grip with the camera's orientation at rest: a gun placed there
(its own origin is its grip) sits in the right hand, its barrel straight ahead.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Euler, Quaternion, Vector  # noqa: E402

from artlib import export, rig, scene  # noqa: E402
from artlib.mesh import MeshBuilder  # noqa: E402

SLEEVE, CUFF, GLOVE, SKIN = "#4d5638", "#394029", "#222222", "#c99a78"
SHOULDER = {"R": Vector((-0.2, 0.08, -0.3)), "L": Vector((0.2, 0.08, -0.3))}
ELBOW = {"R": Vector((-0.26, -0.12, -0.3))}
WRIST = {"R": Vector((-0.13, -0.3, -0.13))}
POLE = {"R": Vector((-0.6, -0.1, -0.6)), "L": Vector((0.6, -0.2, -0.6))}
HAND_DIR = {"R": Vector((0, -0.09, 0))}
GRIP = WRIST["R"] + Vector((0, -0.05, 0.0))
# The left arm's rest (elbow, wrist, hand direction) for each file.
HOLDS = {
    # Under the front of the receiver, ahead of the magazine.
    "player_arms": ((0.1, -0.27, -0.34), (-0.1, -0.52, -0.15), (-0.02, -0.09, 0.0)),
    # Fist beside the right one, a little lower, both round the grip.
    "player_arms_pistol": ((0.12, -0.12, -0.38), (-0.085, -0.3, -0.15), (0, -0.09, 0.0)),
    # On the left Uzi's grip, 0.2 m left of the right one.
    "player_arms_dual": ((0.26, -0.12, -0.3), (0.07, -0.3, -0.13), (0, -0.09, 0.0)),
    # Down at the side, out of sight (where the knife's and the grenade's clips put it).
    "player_arms_knife": ((0.24, -0.12, -0.47), (0.22, -0.3, -0.58), (0, -0.09, 0.0)),
}


def use_hold(name):
    elbow, wrist, hand = HOLDS[name]
    ELBOW["L"], WRIST["L"], HAND_DIR["L"] = Vector(elbow), Vector(wrist), Vector(hand)


def skeleton():
    bones = [("Arms", (0, 0, 0), (0, 0, 0.1), None)]
    for side in ("L", "R"):
        bones += [("UpperArm." + side, SHOULDER[side], ELBOW[side], "Arms"),
                  ("Forearm." + side, ELBOW[side], WRIST[side], "UpperArm." + side),
                  ("Hand." + side, WRIST[side], WRIST[side] + HAND_DIR[side], "Forearm." + side)]
    return bones


def body(mb):
    for side in ("L", "R"):
        s, e, w = SHOULDER[side], ELBOW[side], WRIST[side]
        mb.cylinder(s, e, 0.055, SLEEVE, "UpperArm." + side, r1=0.05, segments=8)
        mb.cylinder(e - (w - e).normalized() * 0.03, w - (w - e).normalized() * 0.04, 0.05, SLEEVE,
                    "Forearm." + side, r1=0.042, segments=8)
        mb.cylinder(w - (w - e).normalized() * 0.045, w - (w - e).normalized() * 0.005, 0.046, CUFF,
                    "Forearm." + side, segments=8)
        d = HAND_DIR[side].normalized()
        yaw = math.degrees(math.atan2(-d.x, -d.y))
        # Palm, fingers wrapped round the grip, thumb on top: a fist that holds.
        c = w + d * 0.045
        mb.box(c, (0.05, 0.08, 0.065), GLOVE, "Hand." + side, rot=(0, 0, -yaw))
        mb.box(c + d * 0.025 + Vector((0, 0, -0.03)), (0.048, 0.035, 0.03), SKIN, "Hand." + side,
               rot=(0, 0, -yaw))
        mb.box(c + Vector((0.02 if side == "L" else -0.02, -0.01, 0.035)), (0.02, 0.05, 0.018), SKIN,
               "Hand." + side, rot=(0, 0, -yaw))


def turn(x=0.0, y=0.0, z=0.0):
    return Euler((math.radians(x), math.radians(y), math.radians(z))).to_quaternion()


def pose(gun_offset=(0, 0, 0), gun_turn=(0, 0, 0), left=None, left_turn=(0, 0, 0)):
    """Arms holding a gun moved by gun_offset and turned by gun_turn (degrees) about its grip.
    left: None keeps the left hand on the gun; else a point for the left wrist."""
    q = turn(*gun_turn)
    off = Vector(gun_offset)
    out = {}
    targets = {"R": GRIP + off + q @ (WRIST["R"] - GRIP),
               "L": GRIP + off + q @ (WRIST["L"] - GRIP) if left is None else Vector(left)}
    hands = {"R": q, "L": q if left is None else turn(*left_turn)}
    for side in ("L", "R"):
        up, low, hand = rig.two_bone_ik(SHOULDER[side], ELBOW[side], WRIST[side], targets[side], POLE[side],
                                        hands[side])
        out["UpperArm." + side] = (up, (0, 0, 0))
        out["Forearm." + side] = (low, (0, 0, 0))
        out["Hand." + side] = (hand, (0, 0, 0))
    return out


def clips(arm):
    rest = pose()
    sway = [(1 + i * 15, pose((0.004 * math.sin(i * math.pi / 2), 0, 0.006 * math.sin(i * math.pi / 2 + 1)),
                              (0.8 * math.sin(i * math.pi / 2), 0, 0))) for i in range(5)]
    sway[-1] = (61, sway[0][1])
    rig.clip(arm, "idle", sway)
    rig.clip(arm, "fire", [(1, rest), (2, pose((0, 0.03, 0.006), (-5, 0, 0))), (5, rest)])
    # Timed with the guns' reload: tilt at 8, magazine out 9-14, in by 31, rack 33-39, back at 46.
    tilted = ((0, 0, -0.03), (-10, -25, 0))
    well = GRIP + Vector((0.01, -0.1, -0.1))
    rig.clip(arm, "reload", [
        (1, rest), (8, pose(*tilted)), (12, pose(*tilted, left=well)),
        (16, pose(*tilted, left=well + Vector((0.04, 0.06, -0.26)), left_turn=(20, 0, 0))),
        (24, pose(*tilted, left=well + Vector((0.04, 0.06, -0.26)), left_turn=(20, 0, 0))),
        (31, pose(*tilted, left=well)), (34, pose(*tilted, left=GRIP + Vector((0.05, 0.02, 0.06)))),
        (37, pose(*tilted, left=GRIP + Vector((0.05, 0.07, 0.06)))), (40, pose(*tilted)), (46, rest)])
    away = GRIP + Vector((0.35, 0.05, -0.45))
    rig.clip(arm, "melee", [(1, pose(left=away)), (5, pose((0.12, 0.05, 0.05), (10, -30, -50), left=away)),
                            (11, pose((-0.18, -0.1, -0.05), (-10, 20, 60), left=away)), (18, pose(left=away))])
    rig.clip(arm, "stab", [(1, pose(left=away)), (6, pose((0, 0.08, 0.02), (-20, 0, 0), left=away)),
                           (10, pose((0, -0.2, 0), (10, 0, 0), left=away)), (20, pose(left=away))])
    rig.clip(arm, "throw", [(1, pose(left=away)), (6, pose((0.02, 0.15, 0.12), (40, 0, 0), left=away)),
                            (12, pose((0.05, -0.25, 0.1), (-40, 0, 0), left=away)),
                            (20, pose((0.02, -0.1, -0.2), (-20, 0, 0), left=away))])
    pin = GRIP + Vector((0.02, 0.0, 0.05))
    rig.clip(arm, "pin", [(1, pose(left=away)), (8, pose((0, 0, 0.03), (0, 0, 20), left=pin)),
                          (14, pose((0, 0, 0.03), (0, 0, 20), left=pin + Vector((0.12, 0.02, 0.06)))),
                          (20, pose(left=away))])


def build(name):
    use_hold(name)
    scene.reset()
    arm = rig.armature("player_arms", skeleton())
    mb = MeshBuilder()
    body(mb)
    rig.skin(mb.build("player_arms_Body"), arm)
    mount = scene.link(bpy.data.objects.new("GunMount", None))
    mount.parent = arm
    mount.parent_type = 'BONE'
    mount.parent_bone = "Hand.R"
    bpy.context.view_layer.update()
    # World placement at the grip, unturned: set through the world matrix.
    from mathutils import Matrix
    mount.matrix_world = Matrix.Translation(GRIP)
    clips(arm)
    rig.rest_pose(arm)
    export.glb(os.path.join(scene.assets_dir("characters"), name + ".glb"))


if __name__ == "__main__":
    for hold in HOLDS:
        build(hold)
