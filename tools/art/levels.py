"""Level pieces: one .glb per level, each piece its own mesh (address it as "file.glb#Name").

Every piece is centred on its bounding box like the engine's unit cube and sized like the box
it replaces in the scenes (see assets/README.md), so swapping a box for a piece keeps its place.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, kit, scene  # noqa: E402
from artlib.mesh import MeshBuilder, shade  # noqa: E402


def ground(width, length, colour, seed, lines=None, cracks=40):
    """A flat ground slab 0.1 deep with patches and optional lane marks."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.box((0, 0, -0.05), (width, length, 0.1), colour)
    for _ in range(cracks):
        mb.box((rng.uniform(-width / 2 + 1, width / 2 - 1), rng.uniform(-length / 2 + 1, length / 2 - 1), 0.002),
               (rng.uniform(0.6, 2.5), rng.uniform(0.6, 2.5), 0.004), shade(colour, rng.choice((0.8, 1.15))),
               rot=(0, 0, rng.uniform(0, 90)))
    if lines:
        for y in range(int(-length / 2) + 3, int(length / 2) - 2, 6):
            mb.box((0, y, 0.003), (0.25, 2.5, 0.006), lines)
    return kit.centred(mb)


def sidewalk(width, length, colour):
    mb = MeshBuilder()
    mb.box((0, 0, 0.1), (width, length, 0.2), colour)
    mb.box((0, 0, 0.1), (width + 0.04, length, 0.12), shade(colour, 0.8))
    for y in range(int(-length / 2) + 2, int(length / 2), 2):
        mb.box((0, y, 0.201), (width, 0.04, 0.002), shade(colour, 0.75))
    return kit.centred(mb)


def barricade(length, height, depth, seed):
    """Planks, a car door and tyres piled across the street."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    for i in range(int(length / 2)):
        x = -length / 2 + 1 + i * 2
        mb.box((x, 0, height * 0.45), (0.2, 0.2, height * 0.9), "#4a3a26", rot=(0, rng.uniform(-8, 8), 0))
    for j in range(5):
        z = 0.3 + j * (height - 0.5) / 4
        mb.box((rng.uniform(-0.3, 0.3), -0.15, z), (length * rng.uniform(0.9, 1.0), 0.06, 0.3),
               rng.choice(("#6b5a3a", "#5a4a30", "#7a6644")), rot=(0, rng.uniform(-3, 3), 0))
    for i in range(7):
        x = rng.uniform(-length / 2 + 1, length / 2 - 1)
        mb.cylinder((x, 0.1, 0.18), (x, 0.5, 0.18), 0.35, "#1c1c1c", segments=10)
    mb.box((2.5, -0.3, 0.7), (1.1, 0.08, 0.9), "#6a2a24", rot=(0, 12, 0))
    mb.box((-4, 0.2, 0.4), (2.0, 0.9, 0.8), "#a89a70")                                       # sandbag lump
    return kit.centred(mb)


def bus_wreck(seed):
    rng = random.Random(seed)
    mb = MeshBuilder()
    yellow, soot = "#6a5e34", "#242220"
    mb.box((0, 0, 1.5), (2.6, 9.0, 2.4), yellow)
    mb.box((0, 0, 2.75), (2.5, 8.9, 0.1), shade(yellow, 0.7))
    for i in range(7):
        y = -3.6 + i * 1.2
        for sx in (1, -1):
            mb.box((sx * 1.31, y, 2.0), (0.02, 1.0, 0.7), soot)
    mb.box((0, -4.51, 1.9), (2.2, 0.02, 1.0), soot)
    for sx in (1, -1):
        for y in (-3.0, 3.0):
            mb.cylinder((sx * 1.0, y, 0.3), (sx * 1.32, y, 0.3), 0.3, "#3a3836", segments=10)
    for _ in range(10):
        mb.box((rng.uniform(-1.0, 1.0), rng.uniform(-4, 4), 2.81), (rng.uniform(0.4, 1.0), rng.uniform(0.5, 1.5),
               0.02), rng.choice((soot, "#5a3a20")))
    mb.box((1.31, 1.0, 1.2), (0.03, 3.0, 0.9), "#6a4a22")
    return kit.centred(mb)


def watchtower(width, height, seed):
    mb = MeshBuilder()
    wood = "#5a4a38"
    cabin = 2.2
    leg_h = height - cabin
    for sx in (1, -1):
        for sy in (1, -1):
            mb.cylinder((sx * width * 0.42, sy * width * 0.42, 0), (sx * width * 0.35, sy * width * 0.35, leg_h), 0.08,
                        wood, segments=6)
    for z in (leg_h * 0.33, leg_h * 0.66):
        mb.box((0, 0, z), (width * 0.8, width * 0.8, 0.08), shade(wood, 0.8))
    mb.box((0, 0, leg_h + 0.05), (width * 1.1, width * 1.1, 0.1), wood)
    mb.box((0, 0, leg_h + 0.55), (width * 1.1, width * 1.1, 1.0), shade(wood, 1.1))          # parapet
    for sx in (1, -1):
        for sy in (1, -1):
            mb.box((sx * width * 0.5, sy * width * 0.5, leg_h + 1.4), (0.1, 0.1, 1.6), wood)
    mb.box((0, 0, height - 0.12), (width * 1.3, width * 1.3, 0.25), "#3a3630", taper=(0.6, 0.6))  # roof
    mb.box((width * 0.5, 0, leg_h + 1.4), (0.3, 0.3, 0.2), "#2a2a2a")                          # spotlight
    mb.box((width * 0.66, 0, leg_h + 1.4), (0.02, 0.22, 0.16), "#fff0b0")
    return kit.centred(mb)


def guard_booth(size, seed):
    mb = MeshBuilder()
    c = "#b8b0a0"
    mb.box((0, 0, size / 2), (size, size, size * 0.95), c)
    mb.box((0, 0, size - 0.05), (size + 0.3, size + 0.3, 0.15), "#5a5550")
    for sx in (1, -1):
        mb.box((sx * (size / 2 + 0.02), 0, size * 0.6), (0.03, size * 0.7, size * 0.35), "#2a3440")
        mb.box((0, sx * (size / 2 + 0.02), size * 0.6), (size * 0.7, 0.03, size * 0.35), "#2a3440")
    mb.box((0, -size / 2 - 0.03, size * 0.33), (0.9, 0.04, 1.9), "#4a4a48")
    mb.box((0, -size / 2 - 0.04, 0.25), (size, 0.05, 0.5), "#d8c23a")
    for i in range(5):
        mb.box((-size / 2 + 0.3 + i * 0.6, -size / 2 - 0.07, 0.25), (0.25, 0.02, 0.5), "#222222", rot=(0, 30, 0))
    return kit.centred(mb)


def gate_barrier(length, seed):
    mb = MeshBuilder()
    n = 8
    for i in range(n):
        x = -length / 2 + (i + 0.5) * length / n
        mb.box((x, 0, 0), (length / n, 0.25, 0.25), "#d8c23a" if i % 2 == 0 else "#c02020")
    mb.box((-length / 2 - 0.2, 0, 0), (0.4, 0.4, 0.45), "#3a3a3a")
    return kit.centred(mb)


def platform(width, height, depth, seed):
    mb = MeshBuilder()
    wood = "#6f5a40"
    for sx in (1, -1):
        for sy in (1, -1):
            mb.box((sx * (width / 2 - 0.15), sy * (depth / 2 - 0.15), height / 2), (0.25, 0.25, height), shade(wood, 0.7))
    mb.box((0, 0, height - 0.1), (width, depth, 0.2), wood)
    for i in range(int(width / 0.4)):
        mb.box((-width / 2 + 0.2 + i * 0.4, 0, height + 0.005), (0.02, depth, 0.01), shade(wood, 0.6))
    mb.box((0, 0, height * 0.4), (width * 0.95, 0.08, 0.15), shade(wood, 0.7), rot=(0, 20, 0))
    for k in range(4):                                                                        # stairs
        mb.box((0, -depth / 2 - 0.3 - k * 0.3, height - (k + 1) * height / 5), (1.2, 0.3, 0.08), wood)
    return kit.centred(mb)


def hangar(width, height, length, seed):
    mb = MeshBuilder()
    c = "#8a8e88"
    segs = 8
    r = width / 2
    # A quonset hut: half-cylinder roof over low walls.
    for i in range(segs):
        a0 = math.pi * i / segs
        a1 = math.pi * (i + 1) / segs
        xa, za = r * math.cos(a0), 1.0 + (height - 1.0) * math.sin(a0)
        xb, zb = r * math.cos(a1), 1.0 + (height - 1.0) * math.sin(a1)
        verts = [(xa, -length / 2, za), (xb, -length / 2, zb), (xb, length / 2, zb), (xa, length / 2, za),
                 (xa * 0.98, -length / 2, za - 0.1), (xb * 0.98, -length / 2, zb - 0.1),
                 (xb * 0.98, length / 2, zb - 0.1), (xa * 0.98, length / 2, za - 0.1)]
        faces = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (3, 7, 6, 2)]
        mb.add(verts, faces, shade(c, 0.9 + 0.1 * (i % 2)))
    mb.box((0, 0, 0.5), (width, length, 1.0), shade(c, 0.8))
    mb.box((0, -length / 2, height * 0.45), (width * 0.98, 0.2, height * 0.9), shade(c, 0.7))
    mb.box((0, -length / 2 - 0.1, height * 0.33), (width * 0.6, 0.05, height * 0.66), "#4a4e48")  # door
    for i in range(6):
        mb.box((-width * 0.3 + i * width * 0.12, -length / 2 - 0.13, height * 0.33), (0.05, 0.02, height * 0.64),
               "#3a3e38")
    mb.box((0, -length / 2 - 0.12, height * 0.78), (width * 0.4, 0.04, 0.8), "#e8e4d8")     # sign panel
    mb.box((0, -length / 2 - 0.15, height * 0.78), (width * 0.3, 0.03, 0.35), "#a02020")
    mb.box((0, length / 2, height * 0.45), (width * 0.98, 0.2, height * 0.9), shade(c, 0.7))
    return kit.centred(mb)


def bunker(width, height, depth, seed):
    mb = MeshBuilder()
    c = "#7e7c72"
    mb.box((0, 0, height / 2), (width, depth, height), c, taper=(0.85, 0.85))
    mb.box((0, 0, height + 0.2), (width * 0.9, depth * 0.9, 0.4), shade(c, 0.9))
    mb.box((0, -depth * 0.43 - 0.05, height * 0.65), (width * 0.6, 0.1, 0.25), "#1a1a1a")     # gun slit
    mb.box((0, depth * 0.5, height * 0.35), (1.2, 0.1, height * 0.7), "#4a4a46")
    for sx in (1, -1):
        mb.box((sx * width * 0.3, 0, height + 0.55), (0.15, 0.15, 0.7), "#5a5a5a")           # vents
    return kit.centred(mb)


def radar(seed):
    mb = MeshBuilder()
    mb.cylinder((0, 0, 0), (0, 0, 3.0), 0.15, "#6a6e72", segments=8)
    mb.box((0, 0, 0.2), (1.2, 1.2, 0.4), "#5a5e60")
    mb.cylinder((0, 0.1, 3.0), (0, -0.5, 3.6), 1.2, "#d0d4d8", r1=0.05, segments=10)
    mb.cylinder((0, -0.3, 3.45), (0, -1.0, 3.9), 0.04, "#3a3a3a", segments=5)
    return kit.centred(mb)


def arena_wall(length, height, thickness, seed):
    """A stretch of the pit's wall: breeze blocks, a tyre row at the foot, floodlight bracket."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    c = "#6a4a3a"
    mb.box((0, 0, height / 2), (length, thickness, height), c)
    for row in range(int(height / 0.5)):
        for i in range(int(length / 1.1) + 1):
            x = -length / 2 + (i + (0.5 if row % 2 else 0)) * 1.1
            if abs(x) < length / 2 - 0.3:
                mb.box((x, -thickness / 2 - 0.005, row * 0.5 + 0.25), (1.04, 0.01, 0.44),
                       shade(c, rng.choice((0.9, 1.0, 1.1))))
    mb.box((0, 0, height + 0.1), (length, thickness + 0.2, 0.2), shade(c, 0.7))
    for i in range(int(length / 0.8)):
        x = -length / 2 + 0.4 + i * 0.8
        mb.cylinder((x, -thickness / 2 - 0.3, 0.0), (x, -thickness / 2 - 0.3, 0.3), 0.32, "#1c1c1c", segments=8)
    for k in range(3):
        mb.box((rng.uniform(-3, 3), -thickness / 2 - 0.02, rng.uniform(1, 3)), (rng.uniform(0.6, 1.5), 0.02,
               rng.uniform(0.3, 0.8)), "#5a1818")                                             # old blood
    return kit.centred(mb)


def pillar(diameter, height, seed):
    mb = MeshBuilder()
    c = "#8f8070"
    mb.cylinder((0, 0, 0), (0, 0, height), diameter / 2, c, segments=12)
    mb.cylinder((0, 0, 0), (0, 0, 0.3), diameter / 2 + 0.08, shade(c, 0.8), segments=12)
    mb.cylinder((0, 0, height - 0.25), (0, 0, height + 0.02), diameter / 2 + 0.1, shade(c, 0.8), segments=12)
    for k in range(4):
        a = k * math.pi / 2 + 0.4
        mb.box((math.cos(a) * diameter / 2, math.sin(a) * diameter / 2, 1.2 + k * 0.4), (0.25, 0.25, 0.3),
               "#4a4038", rot=(0, 0, math.degrees(a)))
    return kit.centred(mb)


def centre_stage(size, height, seed):
    mb = MeshBuilder()
    c = "#7a6a5a"
    mb.box((0, 0, height / 2), (size, size, height), c)
    mb.box((0, 0, height + 0.005), (size * 0.8, size * 0.8, 0.01), shade(c, 0.8))
    mb.box((0, 0, height + 0.01), (size * 0.3, size * 0.3, 0.01), "#8a2020")
    return kit.centred(mb)


LEVELS = {
    "street": lambda: dict(
        [("Building_%d" % h, kit.building(6, h, 11, c, h, shop=(h % 3 == 0)))
         for h, c in ((7, "#9a8a70"), (8, "#8a6f5a"), (9, "#9a8a70"), (10, "#6a7060"), (11, "#6f7a86"),
                      (12, "#9a8a70"), (13, "#6f7a86"), (14, "#7a5c50"), (15, "#6f7a86"))] + [
            ("Road", ground(30, 90, "#4a4c50", 1, lines="#d8d2b0")),
            ("Sidewalk", sidewalk(3, 88, "#8d8d88")),
            ("Barricade", barricade(18, 3, 1, 2)),
            ("BrickWall", kit.brick_wall(18, 3, 1, "#6b4a3a", 3)),
            ("BurntCar", kit.car(paint="#8f2f2a", seed=4)),
            ("BurntCarB", kit.car(paint="#2f4f8f", seed=5)),
            ("BusWreck", bus_wreck(6)),
            ("LampPost", kit.lamp(5.0)),
            ("Fence", kit.chain_fence(4, 2, 7, wire=False)),
            ("Container", kit.container(6, 2.4, 2.6, "#3f6a8a", 8)),
        ]),
    "area51": lambda: {
        "Ground": ground(60, 60, "#8a7a5a", 11, cracks=80),
        "Hangar": hangar(16, 8, 20, 12),
        "Bunker": bunker(6, 2.5, 5, 13),
        "Watchtower": watchtower(2, 8, 14),
        "ChainFence": kit.chain_fence(8, 3, 15),
        "ConcreteWall": kit.brick_wall(8, 3, 0.4, "#8a8880", 16, damaged=True),
        "Container": kit.container(8, 3, 2.6, "#5a6a48", 17),
        "ContainerRed": kit.container(8, 3, 2.6, "#8a3f3a", 18),
        "FloodLight": kit.lamp(7.0, arm=0.6, colour="#5a5e62", light="#f0f4ff"),
        "Radar": radar(19),
        "BurntCar": kit.car(paint="#4a5a3a", seed=20),
    },
    "checkpoint": lambda: {
        "Ground": ground(40, 40, "#8b7d5e", 21, cracks=50),
        "Fence": kit.chain_fence(40, 3, 22),
        "WallFront": kit.brick_wall(16, 3, 0.4, "#5f6a58", 23),
        "GateBarrier": gate_barrier(8, 24),
        "GuardBooth": guard_booth(3, 25),
        "Platform": platform(4, 2, 4, 26),
        "Sandbags": kit.sandbags(4, 1, 1, 27),
        "ContainerBlue": kit.container(8, 3, 2.6, "#3f6a8a", 28),
        "ContainerRed": kit.container(8, 3, 2.6, "#8a3f3a", 29),
        "Tower": watchtower(2, 8, 30),
        "LampPost": kit.lamp(5.0),
        "BurntCar": kit.car(paint="#6a6a6a", seed=31),
    },
    "arena": lambda: {
        "Floor": ground(50, 50, "#5a4a3c", 41, cracks=70),
        "ArenaWall": arena_wall(8.8, 4, 0.8, 42),
        "Pillar": pillar(1.2, 4, 43),
        "CentreStage": centre_stage(4, 0.3, 44),
        "FloodLight": kit.lamp(6.0, arm=0.8),
        "BurntCar": kit.car(paint="#7a3a20", seed=45),
        "Container": kit.container(6, 2.4, 2.6, "#6a5a3a", 46),
    },
}


def build(level):
    scene.reset()
    for name, mb in LEVELS[level]().items():
        scene.link(mb.build(name))
    export.glb(os.path.join(scene.assets_dir("levels"), level + ".glb"), animations=False)


if __name__ == "__main__":
    for level in scene.script_args() or list(LEVELS):
        build(level)
