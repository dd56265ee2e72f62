"""The zombie dog: a four-legged skeleton of 20 bones, mangy fur, a biting jaw."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, rig, scene  # noqa: E402
from artlib.humanoid import merge  # noqa: E402
from artlib.mesh import MeshBuilder  # noqa: E402

S = math.sin
TAU = 2 * math.pi
FUR, DARK, FLESH, BONE, EYE = "#5b4b3d", "#3b3028", "#8c3232", "#d8d0b8", "#ff5a2a"


def skeleton():
    bones = [
        ("Hips", (0, 0.3, 0.55), (0, 0.1, 0.57), None),
        ("Spine", (0, 0.1, 0.57), (0, -0.1, 0.58), "Hips"),
        ("Chest", (0, -0.1, 0.58), (0, -0.3, 0.6), "Spine"),
        ("Neck", (0, -0.3, 0.62), (0, -0.42, 0.75), "Chest"),
        ("Head", (0, -0.42, 0.75), (0, -0.62, 0.72), "Neck"),
        ("Jaw", (0, -0.46, 0.69), (0, -0.66, 0.65), "Head"),
        ("Tail1", (0, 0.32, 0.58), (0, 0.5, 0.63), "Hips"),
        ("Tail2", (0, 0.5, 0.63), (0, 0.66, 0.58), "Tail1"),
    ]
    for side, sx in (("L", 1), ("R", -1)):
        x = 0.1 * sx
        bones += [
            ("FrontLeg." + side, (x, -0.28, 0.52), (x, -0.3, 0.3), "Chest"),
            ("FrontShin." + side, (x, -0.3, 0.3), (x, -0.28, 0.06), "FrontLeg." + side),
            ("FrontPaw." + side, (x, -0.28, 0.06), (x, -0.36, 0.02), "FrontShin." + side),
            ("BackLeg." + side, (x, 0.28, 0.52), (x, 0.2, 0.3), "Hips"),
            ("BackShin." + side, (x, 0.2, 0.3), (x, 0.3, 0.06), "BackLeg." + side),
            ("BackPaw." + side, (x, 0.3, 0.06), (x, 0.22, 0.02), "BackShin." + side),
        ]
    return bones


def body(mb):
    mb.box((0, 0.24, 0.55), (0.22, 0.24, 0.2), FUR, "Hips")
    mb.box((0, 0.0, 0.56), (0.2, 0.24, 0.18), DARK, "Spine")
    mb.box((0.07, 0.0, 0.56), (0.07, 0.16, 0.1), FLESH, "Spine")          # torn flank
    for i in range(3):
        mb.box((0.104, -0.04 + i * 0.05, 0.55), (0.01, 0.02, 0.1), BONE, "Spine")  # ribs
    mb.box((0, -0.22, 0.58), (0.26, 0.22, 0.24), FUR, "Chest", taper=(1.0, 0.9))
    mb.box((0, -0.37, 0.68), (0.13, 0.14, 0.16), FUR, "Neck", rot=(-35, 0, 0))
    mb.box((0, -0.5, 0.76), (0.17, 0.17, 0.15), FUR, "Head")
    mb.box((0, -0.62, 0.735), (0.1, 0.13, 0.07), DARK, "Head")            # snout
    mb.box((0, -0.69, 0.75), (0.04, 0.02, 0.03), "#111111", "Head")        # nose
    for sx in (1, -1):
        mb.box((0.06 * sx, -0.585, 0.79), (0.035, 0.01, 0.025), EYE, "Head")
        mb.box((0.06 * sx, -0.47, 0.86), (0.05, 0.04, 0.09), DARK, "Head", taper=(0.3, 0.4), rot=(0, 12 * sx, 0))
        mb.box((0.035 * sx, -0.66, 0.705), (0.012, 0.012, 0.03), BONE, "Head")  # fangs
    mb.box((0, -0.58, 0.67), (0.09, 0.15, 0.04), FLESH, "Jaw")
    mb.box((0, -0.6, 0.69), (0.07, 0.11, 0.015), BONE, "Jaw")              # teeth
    mb.cylinder((0, 0.32, 0.58), (0, 0.5, 0.63), 0.035, FUR, "Tail1", r1=0.028, segments=5)
    mb.cylinder((0, 0.5, 0.63), (0, 0.66, 0.58), 0.028, DARK, "Tail2", r1=0.01, segments=5)
    for side, sx in (("L", 1), ("R", -1)):
        x = 0.1 * sx
        mb.cylinder((x, -0.27, 0.56), (x, -0.3, 0.29), 0.05, FUR, "FrontLeg." + side, r1=0.035, segments=6)
        mb.cylinder((x, -0.3, 0.31), (x, -0.28, 0.05), 0.032, DARK, "FrontShin." + side, r1=0.026, segments=6)
        mb.box((x, -0.31, 0.03), (0.06, 0.1, 0.05), DARK, "FrontPaw." + side)
        mb.cylinder((x, 0.28, 0.57), (x, 0.2, 0.29), 0.065, FUR, "BackLeg." + side, r1=0.04, segments=6)
        mb.cylinder((x, 0.2, 0.31), (x, 0.3, 0.05), 0.032, DARK, "BackShin." + side, r1=0.026, segments=6)
        mb.box((x, 0.27, 0.03), (0.06, 0.1, 0.05), DARK, "BackPaw." + side)


def D(**bones):
    out = {}
    for key, value in bones.items():
        if key == "HipsLoc":
            continue
        out[key.replace("_", ".")] = (value, (0, 0, 0))
    if "HipsLoc" in bones:
        out["Hips"] = (out.get("Hips", ((0, 0, 0), None))[0], bones["HipsLoc"])
    return out


def gait(phase, swing, knee, offsets, bob):
    """Four legs; offsets: phase shift per leg (FL, FR, BL, BR) as fractions of a cycle."""
    pose = {}
    for (leg, side), off in zip((("Front", "L"), ("Front", "R"), ("Back", "L"), ("Back", "R")), offsets):
        a = TAU * (phase + off)
        s = S(a)
        bend = knee * max(0.0, S(a + 1.3))
        sign = 1 if leg == "Front" else -1
        pose[leg + "Leg." + side] = ((-swing * s, 0, 0), (0, 0, 0))
        pose[leg + "Shin." + side] = ((-sign * bend, 0, 0), (0, 0, 0))
        pose[leg + "Paw." + side] = ((sign * bend * 0.5, 0, 0), (0, 0, 0))
    pose["Hips"] = ((0, 0, 0), (0, 0, -bob * abs(S(TAU * phase))))
    return pose


def clips(arm):
    def walk(p):
        a = TAU * p
        return merge(gait(p, 22, 35, (0, 0.5, 0.5, 0), 0.02),
                     D(Neck=(8 + 3 * S(2 * a), 0, 0), Head=(0, 0, 6 * S(a)), Tail1=(10, 0, 15 * S(a)),
                       Jaw=(6, 0, 0)))

    def run(p):
        a = TAU * p
        return merge(gait(p, 38, 60, (0, 0.08, 0.55, 0.62), 0.05),
                     D(Spine=(6 * S(a), 0, 0), Chest=(-6 * S(a), 0, 0), Neck=(15, 0, 0),
                       Head=(-5, 0, 0), Tail1=(-25, 0, 0), Tail2=(-10 * S(a), 0, 0), Jaw=(14, 0, 0)))

    def idle(p):
        a = TAU * p
        return D(Neck=(10 + 4 * S(a), 0, 0), Head=(0, 0, 10 * S(a)), Jaw=(4 + 4 * S(2 * a), 0, 0),
                 Tail1=(20, 0, 0), HipsLoc=(0, 0, -0.01 * S(a)))

    base = walk(0)
    rig.clip(arm, "idle", rig.cycle(48, idle))
    rig.clip(arm, "walk", rig.cycle(30, walk))
    rig.clip(arm, "run", rig.cycle(16, run))
    crouch = merge(base, D(Hips=(0, 0, 0), HipsLoc=(0, 0.08, -0.1), Neck=(25, 0, 0), Head=(-10, 0, 0),
                           FrontLeg_L=(20, 0, 0), FrontLeg_R=(20, 0, 0), BackLeg_L=(-30, 0, 0),
                           BackLeg_R=(-30, 0, 0), BackShin_L=(40, 0, 0), BackShin_R=(40, 0, 0), Jaw=(10, 0, 0)))
    lunge = merge(D(Hips=(-12, 0, 0), HipsLoc=(0, -0.2, 0.05), Neck=(-20, 0, 0), Head=(5, 0, 0),
                    FrontLeg_L=(-50, 0, 0), FrontLeg_R=(-45, 0, 0), BackLeg_L=(35, 0, 0), BackLeg_R=(30, 0, 0),
                    Jaw=(40, 0, 0), Tail1=(-20, 0, 0)))
    snap = merge(lunge, D(Jaw=(-38, 0, 0), Head=(10, 0, 0)))
    rig.clip(arm, "attack1", [(1, base), (7, crouch), (12, lunge), (15, snap), (19, lunge), (22, snap),
                              (30, base)])
    rig.clip(arm, "hit0", [(1, base), (4, merge(base, D(Chest=(-10, 0, 8), Neck=(-20, 0, 10),
                                                          HipsLoc=(0, 0.06, 0)))), (14, base)])
    rig.clip(arm, "hit1", [(1, base), (4, merge(base, D(Spine=(0, 15, -10), Neck=(0, 10, -20),
                                                          Head=(0, 15, 0)))), (14, base)])
    fall = D(Hips=(0, 85, 0), HipsLoc=(0, 0, -0.42), Neck=(-10, 0, 10), Head=(10, 0, 0), Jaw=(30, 0, 0),
             FrontLeg_L=(-30, 0, 0), FrontLeg_R=(-10, 0, 0), BackLeg_L=(20, 0, 0), BackLeg_R=(35, 0, 0),
             Tail1=(0, 0, 0))
    stagger = merge(base, D(Hips=(0, 20, 0), HipsLoc=(0, 0, -0.08), Neck=(-15, 0, 0), Jaw=(30, 0, 0)))
    rig.clip(arm, "death", [(1, base), (8, stagger), (20, fall), (26, merge(fall, D(HipsLoc=(0, 0, 0.03)))),
                            (34, fall), (40, fall)])


def build():
    scene.reset()
    arm = rig.armature("zombie_dog", skeleton())
    mb = MeshBuilder()
    body(mb)
    rig.skin(mb.build("zombie_dog_Body"), arm)
    clips(arm)
    rig.rest_pose(arm)
    export.glb(os.path.join(scene.assets_dir("characters"), "zombie_dog.glb"))


if __name__ == "__main__":
    build()
