"""The shared human skeleton, body and clips of zombies and soldiers.

One skeleton for every human so the clips are written once: 17 bones (plus weapon bones for
soldiers), feet on the ground at the origin, facing -y in Blender (+z once exported).
"""
import math

from . import rig
from .mesh import MeshBuilder, shade

S = math.sin
TAU = 2 * math.pi


def _sides():
    return (("L", 1), ("R", -1))


def skeleton(extra=()):
    bones = [
        ("Hips", (0, 0, 0.95), (0, 0, 1.05), None),
        ("Spine", (0, 0, 1.05), (0, 0, 1.25), "Hips"),
        ("Chest", (0, 0, 1.25), (0, 0, 1.45), "Spine"),
        ("Neck", (0, 0, 1.45), (0, 0, 1.55), "Chest"),
        ("Head", (0, 0, 1.55), (0, 0, 1.82), "Neck"),
    ]
    for side, sx in _sides():
        bones += [
            ("UpperArm." + side, (0.2 * sx, 0, 1.42), (0.23 * sx, 0, 1.14), "Chest"),
            ("Forearm." + side, (0.23 * sx, 0, 1.14), (0.25 * sx, 0, 0.9), "UpperArm." + side),
            ("Hand." + side, (0.25 * sx, 0, 0.9), (0.26 * sx, 0, 0.8), "Forearm." + side),
            ("Thigh." + side, (0.1 * sx, 0, 0.93), (0.11 * sx, 0, 0.5), "Hips"),
            ("Shin." + side, (0.11 * sx, 0, 0.5), (0.11 * sx, 0, 0.09), "Thigh." + side),
            ("Foot." + side, (0.11 * sx, 0, 0.09), (0.11 * sx, -0.15, 0.03), "Shin." + side),
        ]
    return bones + list(extra)


def body(mb: MeshBuilder, c):
    """The base figure. c: colours skin, shirt, pants, shoes, hair, eyes; optional sleeves,
    forearms, hands, shins; hair=None for a bald or hooded head, face=False for a masked one."""
    skin, shirt, pants, shoes = c["skin"], c["shirt"], c["pants"], c["shoes"]
    seg = 8
    mb.box((0, 0, 0.97), (0.34, 0.2, 0.17), pants, "Hips")
    mb.box((0, 0, 1.15), (0.32, 0.19, 0.22), shirt, "Spine", taper=(1.05, 1.0))
    mb.box((0, 0, 1.35), (0.4, 0.23, 0.22), shirt, "Chest", taper=(1.0, 0.9))
    mb.box((0, 0, 1.455), (0.3, 0.17, 0.04), shade(shirt, 0.85), "Chest")                 # collar
    mb.cylinder((0, 0, 1.44), (0, 0, 1.6), 0.055, skin, "Neck", segments=6)
    head(mb, c)
    sleeve = c.get("sleeves", shirt)
    for side, sx in _sides():
        mb.ball((0.2 * sx, 0, 1.41), 0.07, sleeve, "UpperArm." + side, segments=6, rings=4)   # shoulder
        mb.cylinder((0.2 * sx, 0, 1.42), (0.23 * sx, 0, 1.13), 0.065, sleeve, "UpperArm." + side,
                    r1=0.055, segments=seg)
        mb.cylinder((0.23 * sx, 0, 1.15), (0.25 * sx, 0, 0.91), 0.052, c.get("forearms", skin),
                    "Forearm." + side, r1=0.042, segments=seg)
        hands = c.get("hands", skin)
        mb.box((0.255 * sx, -0.005, 0.86), (0.045, 0.09, 0.1), hands, "Hand." + side)
        mb.box((0.255 * sx, -0.01, 0.79), (0.04, 0.08, 0.06), shade(hands, 0.9), "Hand." + side,
               rot=(12, 0, 0))                                                              # fingers
        mb.box((0.255 * sx - 0.0 * sx, -0.06, 0.86), (0.025, 0.03, 0.06), hands, "Hand." + side,
               rot=(-20, 0, 0))                                                             # thumb
        mb.cylinder((0.1 * sx, 0, 0.97), (0.11 * sx, 0, 0.49), 0.085, pants, "Thigh." + side,
                    r1=0.065, segments=seg)
        mb.cylinder((0.11 * sx, 0, 0.51), (0.11 * sx, 0, 0.08), 0.065, c.get("shins", pants),
                    "Shin." + side, r1=0.05, segments=seg)
        mb.box((0.11 * sx, -0.05, 0.045), (0.1, 0.25, 0.09), shoes, "Foot." + side, taper=(1, 0.8))
        mb.box((0.11 * sx, -0.05, 0.005), (0.105, 0.26, 0.015), shade(shoes, 0.6), "Foot." + side)  # sole


def head(mb, c):
    skin = c["skin"]
    mb.box((0, 0, 1.68), (0.21, 0.23, 0.26), skin, "Head", taper=(1.05, 1.0))
    mb.box((0, -0.095, 1.585), (0.17, 0.06, 0.07), shade(skin, 0.92), "Head")              # jaw
    if c.get("hair", "") is not None:
        hair = c.get("hair", shade(skin, 0.5))
        mb.box((0, 0.005, 1.815), (0.225, 0.245, 0.05), hair, "Head")
        mb.box((0, 0.1, 1.72), (0.225, 0.05, 0.18), hair, "Head")                           # back of head
    if not c.get("face", True):
        return
    for sx in (1, -1):
        mb.box((0.05 * sx, -0.118, 1.7), (0.05, 0.01, 0.03), c["eyes"], "Head")
        mb.box((0.05 * sx, -0.12, 1.728), (0.065, 0.02, 0.018), shade(skin, 0.7), "Head")   # brows
        mb.box((0.112 * sx, 0.0, 1.68), (0.02, 0.05, 0.07), shade(skin, 0.9), "Head")       # ears
    mb.box((0, -0.13, 1.665), (0.035, 0.03, 0.06), shade(skin, 0.95), "Head", taper=(1, 0.5))  # nose
    mb.box((0, -0.126, 1.6), (0.09, 0.012, 0.025), c.get("mouth", shade(skin, 0.45)), "Head")


# ---------------------------------------------------------------- poses


def P(**bones):
    """A pose from keyword bones: Upper_L=(x, y, z) -> 'UpperArm.L' style names."""
    names = {"Arm": "UpperArm", "Fore": "Forearm", "Hand": "Hand", "Thigh": "Thigh", "Shin": "Shin",
             "Foot": "Foot"}
    out = {}
    for key, value in bones.items():
        if key == "HipsLoc":
            continue
        if "_" in key:
            part, side = key.split("_")
            name = names[part] + "." + side
        else:
            name = key
        out[name] = (value, (0, 0, 0))
    if "HipsLoc" in bones:
        rot = out.get("Hips", ((0, 0, 0), None))[0]
        out["Hips"] = (rot, bones["HipsLoc"])
    return out


def merge(*poses):
    out = {}
    for p in poses:
        for bone, (rot, loc) in p.items():
            if bone in out:
                r0, l0 = out[bone]
                rot = tuple(a + b for a, b in zip(r0, rot))
                loc = tuple(a + b for a, b in zip(l0, loc))
            out[bone] = (rot, loc)
    return out


def legs(phase, swing, knee, bob, lift=0.0):
    """A walking or running leg cycle; phase 0..1, swing and knee in degrees, bob in metres."""
    a = TAU * phase
    pose = {}
    for side, offset in (("L", 0.0), ("R", math.pi)):
        s = S(a + offset)
        thigh = -swing * s
        # The knee bends most while the foot swings forward off the ground.
        bend = knee * max(0.0, S(a + offset + 1.2)) + 8
        pose["Thigh." + side] = ((thigh - lift, 0, 0), (0, 0, 0))
        pose["Shin." + side] = ((bend, 0, 0), (0, 0, 0))
        pose["Foot." + side] = ((-bend * 0.4 - thigh * 0.3, 0, 0), (0, 0, 0))
    pose["Hips"] = ((0, S(a) * 4, 0), (0, 0, -bob * abs(S(a))))
    return pose


# ---------------------------------------------------------------- zombie clips


def zombie_arms(reach, sway, phase):
    a = TAU * phase
    return P(Arm_L=(-reach + 8 * S(a), 0, -8 + sway * S(a)), Fore_L=(-15, 0, 0),
             Arm_R=(-reach - 8 * S(a), 0, 8 - sway * S(a)), Fore_R=(-20, 0, 0),
             Hand_L=(10, 0, 0), Hand_R=(10, 0, 0))


def zombie_clips(arm_obj):
    def idle(p):
        a = TAU * p
        return merge(P(Spine=(8 + 2 * S(a), 0, 3 * S(a)), Chest=(6, 0, 0),
                       Head=(10 + 4 * S(a), 10 * S(a), 12)),
                     zombie_arms(25, 4, p), legs(0, 0, 0, 0),
                     P(Thigh_L=(-4, 0, 3), Thigh_R=(3, 0, -3), Shin_L=(8, 0, 0), Shin_R=(8, 0, 0)))

    def walk(p):
        a = TAU * p
        return merge(legs(p, 24, 38, 0.035),
                     P(Spine=(12, 6 * S(a), 0), Chest=(6, 0, 0), Head=(8, -10 * S(a), 14)),
                     zombie_arms(80, 6, p))

    def run(p):
        a = TAU * p
        return merge(legs(p, 42, 75, 0.07),
                     P(Spine=(24, 8 * S(a), 0), Chest=(8, 0, 0), Head=(-12, 0, 8 * S(a))),
                     P(Arm_L=(50 * S(a) - 40, 0, -15), Fore_L=(-50, 0, 0),
                       Arm_R=(-50 * S(a) - 40, 0, 15), Fore_R=(-50, 0, 0)))

    base = idle(0)
    rig.clip(arm_obj, "idle", rig.cycle(60, idle))
    rig.clip(arm_obj, "walk", rig.cycle(36, walk))
    rig.clip(arm_obj, "run", rig.cycle(20, run))
    raised = merge(P(Spine=(-6, 0, 0), Chest=(-8, 0, 0), Head=(-10, 0, 0),
                     Arm_L=(-150, 0, -10), Fore_L=(-30, 0, 0), Arm_R=(-150, 0, 10), Fore_R=(-30, 0, 0)),
                   legs(0, 0, 0, 0), P(Thigh_R=(-15, 0, 0), Shin_R=(20, 0, 0)))
    swipe = merge(P(Spine=(25, 0, 0), Chest=(12, 0, 0), Head=(10, 0, 0),
                    Arm_L=(-40, 0, 25), Fore_L=(-10, 0, 0), Arm_R=(-40, 0, -25), Fore_R=(-10, 0, 0)),
                  P(Thigh_R=(-30, 0, 0), Shin_R=(30, 0, 0), Thigh_L=(10, 0, 0), Shin_L=(10, 0, 0)))
    rig.clip(arm_obj, "attack", [(1, base), (10, raised), (16, swipe), (24, swipe), (36, base)])
    grab = merge(P(Spine=(30, 0, 0), Chest=(10, 0, 0), Head=(-25, 0, 0),
                   Arm_L=(-95, 0, -20), Fore_L=(-35, 0, 0), Arm_R=(-95, 0, 20), Fore_R=(-35, 0, 0)),
                 P(Thigh_R=(-35, 0, 0), Shin_R=(35, 0, 0), Thigh_L=(12, 0, 0), Shin_L=(15, 0, 0),
                   HipsLoc=(0, -0.12, -0.06)))
    bite = merge(grab, P(Head=(35, 0, 0), Spine=(6, 0, 0)))
    rig.clip(arm_obj, "attack1", [(1, base), (9, grab), (14, bite), (18, grab), (22, bite), (32, base)])
    hit_back = merge(base, P(Spine=(-22, 0, 0), Chest=(-10, 0, 0), Head=(-25, 0, 0),
                             Arm_L=(-20, 0, -30), Arm_R=(-20, 0, 30), HipsLoc=(0, 0.05, 0)))
    hit_side = merge(base, P(Spine=(-5, 15, 20), Chest=(0, 10, 10), Head=(-10, 25, 20),
                             Arm_R=(10, 0, -40), Arm_L=(-40, 0, -20)))
    rig.clip(arm_obj, "hit0", [(1, base), (4, hit_back), (16, base)])
    rig.clip(arm_obj, "hit1", [(1, base), (4, hit_side), (16, base)])
    rig.clip(arm_obj, "death", death_keys(base, arms_out=True))


def death_keys(base, arms_out, lying_extra=None):
    knees = merge(base, P(Spine=(-10, 0, 10), Head=(-30, 0, 0), Thigh_L=(-50, 0, 0), Thigh_R=(-40, 0, 0),
                          Shin_L=(90, 0, 0), Shin_R=(80, 0, 0), HipsLoc=(0, 0.05, -0.3),
                          Arm_L=(-30, 0, -30), Arm_R=(-30, 0, 30)))
    spread = 60 if arms_out else 30
    lying = P(Hips=(-88, 0, 0), HipsLoc=(0, 0.35, -0.8), Spine=(-2, 0, 0), Chest=(0, 0, 0),
              Head=(-5, 0, 25), Arm_L=(-10, 0, -spread), Arm_R=(-10, 0, spread),
              Fore_L=(-20, 0, 0), Fore_R=(-10, 0, 0), Thigh_L=(-8, 0, -6), Thigh_R=(-4, 0, 10),
              Shin_L=(12, 0, 0), Shin_R=(4, 0, 0), Foot_L=(60, 0, 0), Foot_R=(60, 0, 0))
    if lying_extra:
        lying = merge(lying, lying_extra)
    return [(1, base), (10, knees), (26, lying), (32, merge(lying, P(HipsLoc=(0, 0, 0.03)))),
            (40, lying), (45, lying)]


# ---------------------------------------------------------------- soldier


def soldier_bones():
    """Rifle bones: the rifle rides the chest so it stays aimed; Muzzle marks its barrel's tip."""
    return [("Weapon", (-0.1, -0.12, 1.32), (-0.1, -0.3, 1.32), "Chest"),
            ("Muzzle", (-0.1, -0.82, 1.34), (-0.1, -0.9, 1.34), "Weapon")]


def rifle(mb: MeshBuilder, metal, wood):
    b = "Weapon"
    mb.box((-0.1, -0.2, 1.31), (0.05, 0.2, 0.08), wood, b)          # stock
    mb.box((-0.1, -0.38, 1.33), (0.055, 0.22, 0.085), metal, b)     # receiver
    mb.box((-0.1, -0.4, 1.27), (0.035, 0.05, 0.1), metal, b, rot=(-15, 0, 0))  # magazine
    mb.box((-0.1, -0.31, 1.27), (0.03, 0.035, 0.07), wood, b)       # grip
    mb.box((-0.1, -0.56, 1.33), (0.05, 0.16, 0.06), wood, b)        # handguard
    mb.cylinder((-0.1, -0.6, 1.34), (-0.1, -0.84, 1.34), 0.012, metal, b, segments=6)
    mb.box((-0.1, -0.36, 1.385), (0.02, 0.08, 0.025), metal, b)     # sight


def soldier_hold():
    """Arms around the chest-mounted rifle."""
    return P(Arm_R=(-45, 0, -30), Fore_R=(-60, 0, 20), Hand_R=(0, 0, 0),
             Arm_L=(-65, 0, -25), Fore_L=(-45, 0, -35), Hand_L=(0, 0, 0))


def soldier_clips(arm_obj):
    hold = soldier_hold()

    def idle(p):
        a = TAU * p
        return merge(hold, P(Spine=(2 + 1.5 * S(a), 0, 0), Chest=(1.5 * S(a), 0, 0), Head=(0, 0, 4 * S(a)),
                             Thigh_L=(0, 0, 4), Thigh_R=(0, 0, -4)))

    def walk(p):
        a = TAU * p
        return merge(hold, legs(p, 25, 40, 0.03), P(Spine=(5, 0, 4 * S(a)), Head=(0, 0, -3 * S(a))))

    def run(p):
        a = TAU * p
        return merge(hold, legs(p, 40, 80, 0.06), P(Spine=(14, 0, 6 * S(a)), Head=(-8, 0, 0)))

    base = idle(0)
    rig.clip(arm_obj, "idle", rig.cycle(60, idle))
    rig.clip(arm_obj, "walk", rig.cycle(32, walk))
    rig.clip(arm_obj, "run", rig.cycle(20, run))
    kick = merge(base, P(Chest=(-6, 0, 0), Spine=(-3, 0, 0), Head=(-3, 0, 0)))
    rig.clip(arm_obj, "shoot", [(1, base), (3, kick), (6, base), (8, kick), (11, base), (13, kick), (18, base)])
    # The rifle falls flat beside the body instead of pointing at the sky.
    rig.clip(arm_obj, "Death", death_keys(base, arms_out=False, lying_extra={"Weapon": ((85, 0, -30), (0, 0, 0))}))
