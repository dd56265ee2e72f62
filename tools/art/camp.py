"""The soldiers' camp: an army ridge tent, the campfire and the automatic turret (its base, its
turning head with the barrel, and the tracer round it fires), in assets/levels/camp.glb.

Colours are given as they should show (mesh.shown), like the shapes these pieces replace did.
Tent, Campfire and TurretBase are centred on the box they replace, their ground at −height/2;
TurretHead is drawn round its pivot (the point it turns about) with the muzzle at (0, 0.05, 1.1)
in glTF axes, where the turret's Muzzle object is; TurretShell is a unit box, scaled by the scene.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, kit, scene  # noqa: E402
from artlib.mesh import MeshBuilder, shade, shown  # noqa: E402

CANVAS, ROOF, MUD = shown("#4f5a3a"), shown("#5b6644"), shown("#3e3526")
POLE, ROPE = shown("#5a4630"), shown("#b8ad8a")
STEEL, HOUSING, GUNMETAL = shown("#4a4f55"), shown("#5d646b"), shown("#222222")
BAGS = (shown("#a89a70"), shown("#9a8c64"), shown("#b0a27a"))


def prism(mb, outline, length, colour):
    """The outline (x, z points, counter-clockwise seen from −y) drawn out along y, closed."""
    n = len(outline)
    verts = [(x, y, z) for y in (-length / 2, length / 2) for x, z in outline]
    faces = [tuple(range(n)), tuple(reversed(range(n, 2 * n)))]
    faces += [(i, n + i, n + (i + 1) % n, (i + 1) % n) for i in range(n)]
    mb.add(verts, faces, colour)


def slope(mb, top, bottom, width, thickness, colour, y=0.0):
    """A flat panel running along y from the edge at top (x, z) down to the edge at bottom."""
    dx, dz = bottom[0] - top[0], bottom[1] - top[1]
    angle = math.degrees(math.atan2(-dz, dx))
    centre = ((top[0] + bottom[0]) / 2, y, (top[1] + bottom[1]) / 2)
    mb.box(centre, (math.hypot(dx, dz), width, thickness), colour, rot=(0, angle, 0))


def rope(mb, a, b):
    mb.cylinder(a, b, 0.012, ROPE, segments=4, caps=False)
    mb.box(b, (0.05, 0.05, 0.16), POLE)                                                       # peg


def tent(width=3.2, height=2.2, length=4.2, seed=1):
    """A canvas wall tent along y, its door at the front (−y): side walls 1.2 m high, two roof
    sheets over the ridge pole, the door flaps tied back, guy ropes to pegs. Walls and roof
    follow the boxes that stop bullets in the scene (walls 3.2 × 1.2 × 4.2, roof slopes from the
    ridge, 2.17 m up, to the wall tops), so a shot stops where the canvas is drawn."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    wall, ridge = 1.2, height - 0.06
    prism(mb, [(-width / 2, 0), (width / 2, 0), (width / 2, wall), (0, ridge - 0.04), (-width / 2, wall)],
          length, CANVAS)
    eave = width / 2 + 0.18
    drop = (ridge + 0.03 - wall) / (width / 2) * eave  # the roof's fall from the ridge to its eave
    low = ridge + 0.03 - drop
    for sx in (1, -1):
        slope(mb, (0, ridge + 0.03), (sx * eave, low), length + 0.3, 0.05, ROOF)
        for y in (-length / 4, length / 4):                                                  # seams
            slope(mb, (0, ridge + 0.06), (sx * eave, low + 0.03), 0.06, 0.02, shade(ROOF, 0.8), y=y)
        mb.box((sx * (width / 2 + 0.01), 0, 0.09), (0.02, length, 0.18), MUD)                # mud on the skirt
        mb.box((sx * (width / 2 + 0.012), length * 0.15, wall * 0.55), (0.02, 0.6, 0.3), shade(CANVAS, 0.45))  # vent
    for sy in (1, -1):
        mb.box((0, sy * (length / 2 + 0.01), 0.09), (width, 0.02, 0.18), MUD)
    mb.cylinder((0, -length / 2 - 0.2, ridge + 0.08), (0, length / 2 + 0.2, ridge + 0.08), 0.04, POLE, segments=5)
    for sy in (1, -1):
        mb.cylinder((0, sy * (length / 2 + 0.05), 0), (0, sy * (length / 2 + 0.05), ridge + 0.12), 0.04, POLE,
                    segments=5)
    # the doorway: dark inside, both flaps rolled and tied to the sides
    y = -length / 2 - 0.015
    mb.add([(-0.5, y, 0), (0.5, y, 0), (0.05, y, ridge - 0.2), (-0.05, y, ridge - 0.2)], [(0, 1, 2, 3)],
           shown("#14160f"))
    for sx in (1, -1):
        mb.cylinder((sx * 0.55, y - 0.03, 0.15), (sx * 0.14, y - 0.03, ridge - 0.3), 0.07, shade(CANVAS, 1.15),
                    segments=5)
    # guy ropes: from the ridge ends ahead and behind, from the eaves out to the sides
    for sy in (1, -1):
        rope(mb, (0, sy * (length / 2 + 0.2), ridge + 0.1), (0, sy * (length / 2 + 1.0), 0.04))
        for t in (-0.3, 0.3):
            for sx in (1, -1):
                rope(mb, (sx * eave, sy * length * t + rng.uniform(-0.05, 0.05), low),
                     (sx * (eave + 0.55), sy * length * t, 0.04))
    return kit.centred(mb, height)


def campfire(seed=2):
    """A ring of stones round a bed of embers, logs leaning together over it, low flames."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    stones = 11
    for i in range(stones):
        a = 2 * math.pi * (i + rng.uniform(-0.15, 0.15)) / stones
        r = 0.5 + rng.uniform(-0.03, 0.04)
        size = rng.uniform(0.11, 0.15)
        first = len(mb.verts)
        mb.ball((r * math.cos(a), r * math.sin(a), size * 0.55), size, shown(rng.choice(("#6a6660", "#5a5752", "#7a756c"))),
                segments=6, rings=3, scale=(1.2, 1.0, 0.75))
        mb.verts[first:] = [(x + rng.uniform(-0.02, 0.02), y + rng.uniform(-0.02, 0.02), max(0.0, z))
                            for x, y, z in mb.verts[first:]]
    mb.cylinder((0, 0, 0), (0, 0, 0.03), 0.44, shown("#2e2a26"), segments=10)               # ash
    mb.cylinder((0, 0, 0.02), (0, 0, 0.06), 0.3, shown("#c8602a"), segments=9)              # embers
    for _ in range(7):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0.05, 0.3)
        mb.box((r * math.cos(a), r * math.sin(a), 0.065), (0.07, 0.05, 0.03), shown(rng.choice(("#ff9a30", "#ffc050"))),
               rot=(0, 0, rng.uniform(0, 90)))
    for i in range(5):                                                                       # logs, teepee
        a = 2 * math.pi * (i + 0.3) / 5 + rng.uniform(-0.1, 0.1)
        foot = (0.36 * math.cos(a), 0.36 * math.sin(a), 0.03)
        top = (0.05 * math.cos(a), 0.05 * math.sin(a), 0.5)
        mb.cylinder(foot, top, 0.045, shown("#4a3a2c"), segments=5)
        mb.cylinder(top, (top[0] * 0.6, top[1] * 0.6, 0.54), 0.04, shown("#1c1814"), segments=5)  # charred tip
    for a in (0.4, 2.2):                                                                     # two lying across
        c, s = math.cos(a), math.sin(a)
        mb.cylinder((-0.33 * c, -0.33 * s, 0.08), (0.33 * c, 0.33 * s, 0.08), 0.05, shown("#3e3024"), segments=5)
    for (x, y), h, r in (((0.0, 0.0), 0.62, 0.17), ((0.1, -0.06), 0.4, 0.12), ((-0.1, 0.07), 0.45, 0.11)):
        mb.cylinder((x, y, 0.05), (x * 1.5, y * 1.5, 0.05 + h), r, shown("#ff7a1e"), r1=0.015, segments=6)
        mb.cylinder((x, y, 0.05), (x * 1.4, y * 1.4, 0.05 + h * 0.6), r * 0.6, shown("#ffd24a"), r1=0.01,
                    segments=5, phase=0.0)
    return kit.centred(mb, 0.3)


def turret_base(width=1.4, height=1.2, seed=3):
    """The turret's mount: a concrete plinth in a ring of sandbags, a steel column, the turntable."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.cylinder((0, 0, 0), (0, 0, 0.22), width / 2, shown("#7a7770"), segments=8)
    bags = 9
    for i in range(bags):
        a = 2 * math.pi * i / bags
        mb.box((0.66 * math.cos(a), 0.66 * math.sin(a), 0.16), (0.22, 0.44, 0.3), rng.choice(BAGS),
               rot=(0, 0, math.degrees(a)), taper=(0.85, 0.9))
    for i in range(4):                                                                       # hazard band
        a = math.pi / 4 + i * math.pi / 2
        mb.box((0.53 * math.cos(a), 0.53 * math.sin(a), 0.225), (0.3, 0.1, 0.01),
               shown("#d8b020") if i % 2 else shown("#1c1c1c"), rot=(0, 0, math.degrees(a) + 90))
    mb.cylinder((0, 0, 0.22), (0, 0, 0.36), 0.42, STEEL, segments=8)
    mb.cylinder((0, 0, 0.36), (0, 0, height - 0.18), 0.22, STEEL, segments=8)
    mb.cylinder((0, 0, height - 0.18), (0, 0, height), 0.4, shade(STEEL, 1.2), segments=10)  # turntable
    for i in range(4):                                                                       # braces
        a = i * math.pi / 2
        mb.box((0.28 * math.cos(a), 0.28 * math.sin(a), 0.5), (0.3, 0.06, 0.28), shade(STEEL, 0.8),
               rot=(0, 0, math.degrees(a)), taper=(0.3, 1.0))
    mb.box((0.3, 0.0, 0.6), (0.2, 0.34, 0.26), shown("#56603c"))                            # ammo can
    mb.box((0.3, 0.0, 0.745), (0.08, 0.2, 0.03), GUNMETAL)
    return kit.centred(mb, height)


def turret_head():
    """The turning gun: an armoured housing on a yoke, a sloped shield, a sensor with a red eye and
    the barrel with its cooling jacket and muzzle brake. Drawn round its pivot; front −y."""
    mb = MeshBuilder()
    mb.cylinder((0, 0, -0.25), (0, 0, -0.12), 0.34, shade(STEEL, 1.1), segments=10)          # yoke
    mb.box((0, 0.05, 0.02), (0.8, 0.85, 0.3), HOUSING, taper=(0.85, 0.8))
    mb.box((0, 0.1, 0.21), (0.6, 0.6, 0.12), shade(HOUSING, 0.85), taper=(0.8, 0.8))
    mb.box((0, -0.43, 0.04), (0.86, 0.08, 0.46), shade(HOUSING, 1.1), rot=(-18, 0, 0))       # shield
    for sx in (1, -1):
        mb.box((sx * 0.46, 0.05, 0.0), (0.1, 0.5, 0.2), shade(HOUSING, 0.7))                   # side plates
    mb.box((0.25, 0.1, 0.34), (0.18, 0.22, 0.12), GUNMETAL)                                     # sensor
    mb.box((0.25, -0.015, 0.34), (0.08, 0.02, 0.06), shown("#ff2a1a"))
    mb.cylinder((-0.28, 0.3, 0.27), (-0.3, 0.36, 0.75), 0.012, GUNMETAL, segments=4)          # antenna
    mb.cylinder((0, -0.4, 0.05), (0, -1.02, 0.05), 0.06, GUNMETAL, segments=8)                 # barrel
    mb.cylinder((0, -0.46, 0.05), (0, -0.78, 0.05), 0.09, shade(STEEL, 0.75), segments=8)      # jacket
    for y in (-0.52, -0.6, -0.68):
        mb.cylinder((0, y, 0.05), (0, y - 0.025, 0.05), 0.1, GUNMETAL, segments=8)
    mb.cylinder((0, -0.98, 0.05), (0, -1.1, 0.05), 0.085, GUNMETAL, segments=6)                # muzzle brake
    mb.box((0, -1.06, 0.05), (0.2, 0.03, 0.04), shown("#111111"))
    return mb


def turret_shell():
    """The tracer round the turret fires: a glowing slug with a bright tip, one unit each way
    (the scene scales it), pointing −y (forward)."""
    mb = MeshBuilder()
    mb.cylinder((0, 0.5, 0), (0, -0.2, 0), 0.42, shown("#ff7a2a"), segments=8)
    mb.cylinder((0, -0.2, 0), (0, -0.5, 0), 0.42, shown("#ffd070"), r1=0.08, segments=8)
    mb.cylinder((0, 0.51, 0), (0, 0.3, 0), 0.5, shown("#ff5a1a"), segments=8)
    lo = [min(v[i] for v in mb.verts) for i in range(3)]
    hi = [max(v[i] for v in mb.verts) for i in range(3)]
    mb.verts = [tuple((v[i] - (lo[i] + hi[i]) / 2) / (hi[i] - lo[i]) for i in range(3)) for v in mb.verts]
    return mb


PIECES = {
    "Tent": tent,
    "Campfire": campfire,
    "TurretBase": turret_base,
    "TurretHead": turret_head,
    "TurretShell": turret_shell,
}


def build():
    scene.reset()
    for name, make in PIECES.items():
        scene.link(make().build(name))
    export.glb(os.path.join(scene.assets_dir("levels"), "camp.glb"), animations=False)


if __name__ == "__main__":
    build()
