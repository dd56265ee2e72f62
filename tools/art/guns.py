"""The eleven guns of the shop, the knife and the grenade, each with "fire" and "reload" clips.

Model space: the right hand's grip at the origin, the barrel along -y in Blender (+z once
exported), z up, metres. The root part is named after the gun; "Muzzle" marks the barrel's tip.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, scene  # noqa: E402
from artlib.mesh import shade  # noqa: E402
from artlib.parts import PartModel  # noqa: E402

DARK, STEEL, SILVER = "#26282b", "#474b51", "#a9adb2"
POLY, WOOD, TAN, OLIVE = "#34342f", "#5a3820", "#b59767", "#56603c"


def pistol(m, body, slide_col, grip_col, length=0.19, scale=1.0):
    b = m.part(m.name)
    s = m.part("Slide", pivot=(0, 0, 0.07 * scale))
    L = length
    s.box((0, -L / 2 + 0.02, 0.075 * scale), (0.032 * scale, L, 0.038 * scale), slide_col)
    s.box((0, 0.01, 0.098 * scale), (0.012, 0.01, 0.01), DARK)                   # rear sight
    s.box((0, -L + 0.04, 0.098 * scale), (0.008, 0.01, 0.01), DARK)              # front sight
    b.box((0, -L / 2 + 0.03, 0.045 * scale), (0.028 * scale, L - 0.03, 0.026 * scale), body)  # frame
    b.box((0, 0.02, -0.02), (0.03 * scale, 0.045, 0.11 * scale), grip_col, rot=(-14, 0, 0))
    b.box((0, -0.03, 0.02), (0.01, 0.04, 0.008), body)                           # trigger guard
    b.cylinder((0, -L + 0.025, 0.075 * scale), (0, -L + 0.015, 0.075 * scale), 0.009, DARK, segments=6)
    b.box((0, -0.032, 0.028), (0.006, 0.008, 0.02), DARK, rot=(15, 0, 0))            # trigger
    b.box((0, 0.026, 0.066 * scale), (0.01, 0.012, 0.018), DARK, rot=(20, 0, 0))     # hammer
    for i in range(3):                                                            # grip serrations
        s.box((-0.0165 * scale, -0.0 + i * 0.012, 0.075 * scale), (0.003, 0.005, 0.03 * scale), DARK)
    s.box((-0.0165 * scale, -0.05, 0.08 * scale), (0.003, 0.035, 0.015 * scale), "#111111")  # port
    mag = m.part("Mag", pivot=(0, 0.02, -0.02))
    mag.box((0, 0.025, -0.05), (0.024 * scale, 0.035, 0.07 * scale), DARK, rot=(-14, 0, 0))
    mag.box((0, 0.036, -0.088), (0.028 * scale, 0.042, 0.01), STEEL, rot=(-14, 0, 0))  # base plate
    m.marker("Muzzle", (0, -L + 0.02, 0.075 * scale))


def rifle_common(m, receiver, furniture, length, barrel_len, mag_kind="curved", stock=True, scope=False,
                 handguard=None, barrel_r=0.011, height=0.06):
    b = m.part(m.name)
    rl = length
    b.box((0, -rl / 2 + 0.06, 0.05), (0.045, rl, height), receiver)                    # receiver
    b.box((0, 0.015, -0.025), (0.032, 0.04, 0.1), furniture, rot=(-18, 0, 0))           # grip
    b.box((0, -0.05, 0.005), (0.01, 0.06, 0.01), receiver)                              # guard
    hg = handguard or furniture
    b.box((0, -rl + 0.02, 0.045), (0.05, 0.2, 0.055), hg)                               # handguard
    front = -rl - 0.08
    b.cylinder((0, front + 0.1, 0.055), (0, front - barrel_len + 0.1, 0.055), barrel_r, DARK, segments=8)
    tip = front - barrel_len + 0.1
    b.cylinder((0, tip + 0.045, 0.055), (0, tip, 0.055), barrel_r * 1.7, "#1a1a1a", segments=8)  # muzzle brake
    b.box((0, tip + 0.08, 0.08), (0.01, 0.015, 0.03), DARK)                               # front sight
    b.box((0, -0.045, 0.02), (0.006, 0.01, 0.028), DARK, rot=(15, 0, 0))                 # trigger
    b.box((-0.0235, -0.1, 0.062), (0.004, 0.06, 0.022), "#111111")                       # ejection port
    for i in range(3):                                                                     # vents
        b.box((-0.0265, -rl - 0.04 + i * 0.05, 0.047), (0.004, 0.03, 0.018), shade(hg, 0.6))
    b.box((0, -rl / 2 + 0.06, 0.05 + height / 2 + 0.004), (0.02, rl * 0.55, 0.01), DARK)  # top rail
    if stock:
        b.box((0, 0.16, 0.035), (0.04, 0.22, 0.07), furniture, taper=(1, 1.0), shift=(0, 0.0))
        b.box((0, 0.27, 0.02), (0.042, 0.03, 0.11), furniture)                           # butt
        b.box((0, 0.29, 0.02), (0.044, 0.012, 0.112), "#151515")                         # butt pad
    if scope:
        b.cylinder((0, 0.04, 0.125), (0, -0.22, 0.125), 0.022, DARK, segments=8)
        b.cylinder((0, -0.22, 0.125), (0, -0.27, 0.125), 0.03, DARK, segments=8)
        b.box((0, -0.09, 0.095), (0.02, 0.1, 0.02), DARK)
    else:
        b.box((0, 0.02, 0.09), (0.014, 0.03, 0.02), DARK)                               # rear sight
    # The charging handle is on the right (-x), the side the pictures show.
    bolt = m.part("Bolt", pivot=(-0.026, -0.06, 0.065))
    bolt.box((-0.026, -0.06, 0.065), (0.012, 0.03, 0.012), SILVER)
    bolt.cylinder((-0.026, -0.06, 0.065), (-0.05, -0.06, 0.065), 0.006, SILVER, segments=6)
    mag = m.part("Mag", pivot=(0, -0.09, 0.02))
    if mag_kind == "curved":
        mag.box((0, -0.09, -0.02), (0.03, 0.06, 0.09), receiver)
        mag.box((0, -0.105, -0.1), (0.03, 0.058, 0.08), receiver, rot=(-20, 0, 0))
    elif mag_kind == "box":
        mag.box((0, -0.09, -0.04), (0.03, 0.06, 0.13), receiver)
        mag.box((0, -0.09, -0.108), (0.034, 0.064, 0.012), shade(receiver, 0.7))
    elif mag_kind == "drum":
        mag.box((0.0, -0.09, -0.06), (0.1, 0.1, 0.1), OLIVE)
    m.marker("Muzzle", (0, front - barrel_len + 0.1, 0.055))


def gun_scout(m):
    pistol(m, "#5b5f46", TAN, "#3e3a2c", length=0.17, scale=0.95)


def gun_service(m):
    pistol(m, POLY, DARK, "#1f1f1f", length=0.2)


def gun_uzi(m):
    """Two machine pistols, right one at the origin, left one mirrored across."""
    for side, x in (("", 0.0), ("L", 0.2)):
        b = m.part(m.name) if side == "" else m.part("Uzi.L", pivot=(x, 0, 0))
        b.box((x, -0.06, 0.05), (0.04, 0.22, 0.06), DARK)
        b.box((x, -0.02, 0.0), (0.034, 0.045, 0.1), POLY)
        b.cylinder((x, -0.17, 0.055), (x, -0.22, 0.055), 0.01, DARK, segments=6)
        b.box((x, 0.04, 0.085), (0.012, 0.02, 0.02), DARK)
        b.box((x + 0.022, -0.02, 0.07), (0.008, 0.05, 0.015), STEEL)
        mag = m.part("Mag" + ("." + side if side else ""), pivot=(x, -0.02, -0.02))
        mag.box((x, -0.02, -0.09), (0.025, 0.035, 0.12), STEEL)
    m.marker("Muzzle", (0, -0.22, 0.055))
    m.marker("Muzzle.L", (0.2, -0.22, 0.055))


def gun_pump(m):
    b = m.part(m.name)
    b.box((0, -0.08, 0.05), (0.045, 0.22, 0.065), DARK)
    b.box((0, 0.015, -0.025), (0.032, 0.04, 0.1), WOOD, rot=(-18, 0, 0))
    b.box((0, 0.18, 0.03), (0.04, 0.24, 0.07), WOOD)
    b.box((0, 0.3, 0.015), (0.042, 0.03, 0.11), "#302820")
    b.cylinder((0, -0.18, 0.065), (0, -0.66, 0.065), 0.016, DARK, segments=8)
    b.cylinder((0, -0.18, 0.03), (0, -0.6, 0.03), 0.014, STEEL, segments=8)            # tube
    b.box((0, -0.64, 0.086), (0.008, 0.01, 0.01), SILVER)
    pump = m.part("Pump", pivot=(0, -0.36, 0.03))
    pump.box((0, -0.36, 0.03), (0.05, 0.14, 0.045), WOOD)
    shell = m.part("Shell", pivot=(0, -0.05, 0.005))
    shell.cylinder((0, -0.02, 0.005), (0, -0.08, 0.005), 0.011, "#b02020", segments=6)
    shell.cylinder((0, -0.005, 0.005), (0, -0.02, 0.005), 0.0115, "#c8a040", segments=6)
    m.marker("Muzzle", (0, -0.66, 0.065))


def gun_combat(m):
    rifle_common(m, DARK, POLY, 0.3, 0.38, mag_kind="box", barrel_r=0.016, handguard=POLY)


def gun_assault(m):
    rifle_common(m, "#2e3033", "#5a4030", 0.32, 0.3, mag_kind="curved", handguard=WOOD)


def gun_smg(m):
    rifle_common(m, POLY, DARK, 0.22, 0.12, mag_kind="box", stock=False, handguard=POLY)
    m.part(m.name).box((0, 0.12, 0.06), (0.03, 0.16, 0.02), STEEL)                    # folding stock


def gun_battle(m):
    rifle_common(m, "#3c3f36", WOOD, 0.38, 0.38, mag_kind="box", handguard=WOOD, height=0.065)


def gun_sniper(m):
    rifle_common(m, "#3b4031", OLIVE, 0.3, 0.6, mag_kind="box", scope=True, handguard=OLIVE)


def gun_lmg(m):
    rifle_common(m, DARK, POLY, 0.4, 0.42, mag_kind="drum", barrel_r=0.016, height=0.075)
    b = m.part(m.name)
    b.box((0, -0.2, 0.115), (0.02, 0.2, 0.02), DARK)                                   # carry handle
    for sx in (1, -1):
        b.cylinder((0, -0.72, 0.05), (0.06 * sx, -0.76, -0.12), 0.007, STEEL, segments=5)  # bipod


def gun_launcher(m):
    b = m.part(m.name)
    b.box((0, -0.05, 0.05), (0.05, 0.2, 0.06), OLIVE)
    b.box((0, 0.015, -0.025), (0.034, 0.045, 0.1), POLY, rot=(-18, 0, 0))
    b.box((0, 0.16, 0.04), (0.04, 0.22, 0.06), POLY)
    b.box((0, 0.27, 0.025), (0.045, 0.03, 0.11), POLY)
    b.cylinder((0, -0.3, 0.07), (0, -0.58, 0.07), 0.032, DARK, segments=10)
    b.cylinder((0, -0.55, 0.07), (0, -0.6, 0.07), 0.038, OLIVE, segments=10)
    b.box((0, -0.38, 0.02), (0.02, 0.03, 0.07), POLY)                                  # fore grip
    b.box((0, -0.12, 0.12), (0.03, 0.05, 0.04), "#c06018")                             # sight
    drum = m.part("Drum", pivot=(0, -0.2, 0.06))
    drum.cylinder((0, -0.14, 0.06), (0, -0.28, 0.06), 0.06, "#4a5236", segments=6)
    for i in range(6):
        import math
        a = 2 * math.pi * (i + 0.5) / 6
        drum.cylinder((0.045 * math.cos(a), -0.139, 0.06 + 0.045 * math.sin(a)),
                      (0.045 * math.cos(a), -0.1385, 0.06 + 0.045 * math.sin(a)), 0.014, "#b08a30", segments=5)
    m.marker("Muzzle", (0, -0.6, 0.07))


def knife(m):
    b = m.part(m.name)
    b.box((0, 0.02, 0), (0.026, 0.11, 0.03), "#202020", taper=(1, 1))                  # handle
    b.box((0, -0.04, 0), (0.03, 0.012, 0.05), STEEL)                                  # guard
    # Laid along -y so the taper narrows the blade toward its tip.
    b.box((0, -0.13, 0.004), (0.007, 0.034, 0.17), SILVER, taper=(0.5, 0.15), rot=(90, 0, 0))
    m.marker("Tip", (0, -0.22, 0))


def grenade(m):
    b = m.part(m.name)
    b.ball((0, 0, 0), 0.032, OLIVE, segments=8, rings=6, scale=(1, 1, 1.2))
    for z in (-0.02, 0.0, 0.02):
        b.cylinder((0, 0, z - 0.002), (0, 0, z + 0.002), 0.034, "#48502f", segments=8)
    b.cylinder((0, 0, 0.036), (0, 0, 0.05), 0.012, STEEL, segments=6)
    b.box((0.0, 0.016, 0.02), (0.012, 0.006, 0.06), STEEL, rot=(12, 0, 0))            # spoon
    pin = m.part("Pin", pivot=(0.02, 0, 0.045))
    pin.cylinder((0.012, 0, 0.045), (0.035, 0, 0.045), 0.003, SILVER, segments=4)
    pin.cylinder((0.035, 0, 0.037), (0.035, 0, 0.053), 0.009, SILVER, segments=6, caps=False)


GUNS = ["gun_scout", "gun_uzi", "gun_pump", "gun_service", "gun_assault", "gun_combat", "gun_smg",
        "gun_battle", "gun_sniper", "gun_lmg", "gun_launcher", "knife", "grenade"]


def recoil(kick, back, frames):
    return [(1, (0, 0, 0), (0, 0, 0)), (2, (0, back, 0.003), (-kick, 0, 0)), (frames, (0, 0, 0), (0, 0, 0))]


def clips(m, name):
    root = m.name
    parts = set(m.objects)
    if name == "knife":
        m.clip("fire", {root: [(1, (0, 0, 0), (0, 0, 0)), (5, (0.12, 0.05, 0.05), (10, -30, -50)),
                               (11, (-0.18, -0.1, -0.05), (-10, 20, 60)), (18, (0, 0, 0), (0, 0, 0))]})
        m.clip("attack1", {root: [(1, (0, 0, 0), (0, 0, 0)), (6, (0, 0.08, 0.02), (-20, 0, 0)),
                                  (10, (0, -0.2, 0.0), (10, 0, 0)), (20, (0, 0, 0), (0, 0, 0))]})
        m.clip("reload", {root: [(1, (0, 0, 0), (0, 0, 0)), (10, (0, 0, 0.05), (0, 180, 0)),
                                 (20, (0, 0, 0.05), (0, 360, 0)), (30, (0, 0, 0), (0, 360, 0))]})
        return
    if name == "grenade":
        m.clip("reload", {root: [(1, (0, 0, 0), (0, 0, 0)), (8, (0, 0, 0.03), (0, 0, 20)),
                                 (20, (0, 0, 0), (0, 0, 0))],
                          "Pin": [(1, (0, 0, 0), (0, 0, 0)), (8, (0, 0, 0), (0, 0, 0)),
                                  (14, (0.12, 0.02, 0.06), (0, 40, 90)), (20, (0.2, 0.05, -0.2), (0, 90, 180))]})
        m.clip("fire", {root: [(1, (0, 0, 0), (0, 0, 0)), (6, (0, 0.15, 0.12), (40, 0, 0)),
                               (12, (0, -1.2, 0.5), (-300, 0, 0)), (20, (0, -3.0, 0.6), (-700, 0, 0))],
                        "Pin": [(1, (0.2, 0.05, -0.2), (0, 90, 180)), (20, (0.2, 0.05, -0.2), (0, 90, 180))]})
        return
    slide = "Slide" if "Slide" in parts else "Bolt" if "Bolt" in parts else None
    heavy = name in ("gun_pump", "gun_sniper", "gun_launcher", "gun_battle", "gun_combat")
    kick = 9 if heavy else 4
    fire = {root: recoil(kick, 0.035 if heavy else 0.02, 14 if heavy else 5)}
    if slide:
        fire[slide] = [(1, (0, 0, 0), (0, 0, 0)), (2, (0, 0.03, 0), (0, 0, 0)), (4, (0, 0, 0), (0, 0, 0))]
    if name == "gun_pump":
        fire = {root: recoil(10, 0.04, 24),
                "Pump": [(1, (0, 0, 0), (0, 0, 0)), (8, (0, 0, 0), (0, 0, 0)), (13, (0, 0.1, 0), (0, 0, 0)),
                         (19, (0, 0, 0), (0, 0, 0)), (24, (0, 0, 0), (0, 0, 0))]}
    if name == "gun_sniper":
        fire["Bolt"] = [(1, (0, 0, 0), (0, 0, 0)), (10, (0, 0, 0), (0, 0, 0)), (14, (0, 0, 0), (0, 70, 0)),
                        (18, (0, 0.08, 0), (0, 70, 0)), (22, (0, 0, 0), (0, 70, 0)), (26, (0, 0, 0), (0, 0, 0))]
        fire[root] = recoil(12, 0.05, 26)
    if name == "gun_launcher":
        fire["Drum"] = [(1, (0, 0, 0), (0, 0, 0)), (6, (0, 0, 0), (0, 0, 0)), (12, (0, 0, 0), (0, 60, 0))]
        fire[root] = recoil(14, 0.05, 12)
    m.clip("fire", fire)
    tilt = [(1, (0, 0, 0), (0, 0, 0)), (8, (0, 0, -0.03), (-10, -25, 0)), (38, (0, 0, -0.03), (-10, -25, 0)),
            (46, (0, 0, 0), (0, 0, 0))]
    reload = {root: tilt}
    mags = [p for p in parts if p.startswith("Mag")]
    for mag in mags:
        reload[mag] = [(1, (0, 0, 0), (0, 0, 0)), (9, (0, 0, 0), (0, 0, 0)), (14, (0, 0.02, -0.3), (15, 0, 0)),
                       (24, (0, 0.02, -0.3), (15, 0, 0)), (31, (0, 0, 0), (0, 0, 0)), (46, (0, 0, 0), (0, 0, 0))]
    if slide:
        reload[slide] = [(1, (0, 0, 0), (0, 0, 0)), (33, (0, 0, 0), (0, 0, 0)), (36, (0, 0.04, 0), (0, 0, 0)),
                         (39, (0, 0, 0), (0, 0, 0)), (46, (0, 0, 0), (0, 0, 0))]
    if "Shell" in parts:
        shell = [(1, (0, 0, 0), (0, 0, 0))]
        for i in range(3):
            f = 8 + i * 10
            shell += [(f, (0.02, 0, -0.12), (0, 0, 0)), (f + 5, (0, -0.05, 0), (0, 0, 0)),
                      (f + 6, (0, 0, 0), (0, 0, 0))]
        shell.append((46, (0, 0, 0), (0, 0, 0)))
        reload["Shell"] = shell
        reload["Pump"] = [(1, (0, 0, 0), (0, 0, 0)), (38, (0, 0, 0), (0, 0, 0)), (41, (0, 0.1, 0), (0, 0, 0)),
                          (44, (0, 0, 0), (0, 0, 0)), (46, (0, 0, 0), (0, 0, 0))]
    if "Drum" in parts:
        reload["Drum"] = [(1, (0, 0, 0), (0, 0, 0)), (8, (0, 0, 0), (0, 0, 0)), (14, (0.06, 0, 0), (0, 0, 0)),
                          (20, (0.06, 0, 0), (0, 120, 0)), (28, (0.06, 0, 0), (0, 240, 0)),
                          (34, (0.06, 0, 0), (0, 360, 0)), (40, (0, 0, 0), (0, 360, 0)), (46, (0, 0, 0), (0, 360, 0))]
    m.clip("reload", reload)


def build(name, write=True):
    scene.reset()
    m = PartModel(name)
    globals()[name](m)
    m.build()
    if write:
        clips(m, name)
        export.glb(os.path.join(scene.assets_dir("weapons"), name + ".glb"))
    return m


if __name__ == "__main__":
    for gun in scene.script_args() or GUNS:
        build(gun)
