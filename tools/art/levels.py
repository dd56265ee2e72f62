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
from artlib.mesh import MeshBuilder, shade, shown  # noqa: E402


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


def marker(radius, seed):
    """A checkpoint's mark on the ground: a yellow ring round a dark disc with a cross, flat."""
    mb = MeshBuilder()
    yellow, dark = "#e0c040", "#3a3428"
    mb.cylinder((0, 0, 0), (0, 0, 0.03), radius, yellow, segments=16)
    mb.cylinder((0, 0, 0.03), (0, 0, 0.036), radius * 0.78, dark, segments=16)
    for a in (45, -45):
        mb.box((0, 0, 0.038), (radius * 1.2, 0.16, 0.006), yellow, rot=(0, 0, a))
    for k in range(4):  # chevrons round the ring, pointing in
        a = math.radians(90 * k)
        mb.box((math.cos(a) * radius * 0.9, math.sin(a) * radius * 0.9, 0.032), (0.12, 0.3, 0.004), dark,
               rot=(0, 0, 90 * k))
    return kit.centred(mb)


def plank_wall(length, height, seed, wood=shown("#7a6a50")):
    """A kennel's wall: posts and horizontal planks, a few missing, a wire strip along the top."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    thick = 0.3
    n = max(1, int(round(length / 1.5)))
    for i in range(n + 1):
        x = -length / 2 + i * length / n
        mb.box((x, 0, height / 2), (0.14, thick, height), shade(wood, 0.7))
    rows = int(height / 0.3)
    for r in range(rows):
        if rng.random() < 0.12:
            continue
        mb.box((rng.uniform(-0.05, 0.05), 0, 0.15 + r * 0.3), (length, thick * 0.5, 0.26),
               shade(wood, rng.choice((0.85, 1.0, 1.1))))
    mb.cylinder((-length / 2, 0, height - 0.02), (length / 2, 0, height - 0.02), 0.03, shown("#5a5e62"), segments=6)
    return kit.centred(mb)


def sliding_gate(length, height, seed):
    """The yard's sliding gate: a yellow frame with black chevrons and a wire panel."""
    mb = MeshBuilder()
    yellow = "#d8c23a"
    for z in (0.1, height - 0.1):
        mb.box((0, 0, z), (length, 0.3, 0.2), yellow)
    for x in (-length / 2 + 0.1, 0, length / 2 - 0.1):
        mb.box((x, 0, height / 2), (0.2, 0.3, height), yellow)
    for i in range(int(length / 0.8)):
        x = -length / 2 + 0.4 + i * 0.8
        mb.box((x, -0.16, height - 0.1), (0.25, 0.02, 0.2), "#1a1a1a", rot=(0, 40, 0))
    for i in range(int(length / 0.4)):
        mb.box((-length / 2 + 0.2 + i * 0.4, 0, height / 2), (0.03, 0.04, height - 0.3), "#8a9096")
    for j in range(int(height / 0.4)):
        mb.box((0, 0, 0.3 + j * 0.4), (length - 0.2, 0.04, 0.03), "#8a9096")
    return kit.centred(mb)


def shutter(length, height, seed):
    """A shop's roller shutter: grey slats, a bottom bar and a padlock."""
    mb = MeshBuilder()
    grey = shown("#8a8a84")
    mb.box((0, 0, height / 2), (length, 0.2, height), grey)
    for j in range(int(height / 0.25)):
        mb.box((0, -0.11, 0.12 + j * 0.25), (length, 0.02, 0.04), shade(grey, 0.75))
    mb.box((0, -0.12, 0.08), (length, 0.05, 0.16), shown("#4a4a48"))
    mb.box((0, -0.16, 0.25), (0.1, 0.04, 0.12), shown("#c0a030"))
    mb.box((0, 0, height - 0.1), (length + 0.3, 0.3, 0.2), shown("#5a5a56"))
    return kit.centred(mb)


def plain_block(width, height, depth, seed):
    """A street block for the campaign's long streets: near white (the scene tints it), panes
    without frames, so a street of them stays cheap to draw."""
    return kit.building(width, height, depth, "#f0ece4", seed, shop=(seed % 3 == 0), frames=False)


def facade(length, height, thickness, seed):
    """The building closing a street's end: a tall wall of windows on both faces, near white
    (the scene tints it)."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    colour = "#f0ece4"
    mb.box((0, 0, height / 2), (length, thickness, height), colour)
    mb.box((0, 0, height + 0.15), (length + 0.3, thickness + 0.3, 0.3), shade(colour, 0.7))
    mb.box((0, 0, 0.4), (length + 0.1, thickness + 0.1, 0.8), shade(colour, 0.6))
    floors = max(2, int(height // 3))
    for sign in (1, -1):
        kit.windows_on_face(mb, rng, 1, sign, thickness / 2, length, height, floors, int(length // 2.6), colour,
                            frames=False)
    return kit.centred(mb)


def shop_wall(length, height, seed, sign=False):
    mb = kit.brick_wall(length, height, 0.4, shown("#9a8f7a"), seed, damaged=True)
    if sign:  # a painted board over the shutter
        lo = min(v[2] for v in mb.verts)
        mb.box((0, -0.26, lo + 1.2), (length * 0.85, 0.06, 1.1), shown("#b04a3a"))
        for i in range(6):
            mb.box((-length * 0.3 + i * length * 0.12, -0.3, lo + 1.2), (0.35, 0.02, 0.6), shown("#f0e6c8"))
    return kit.centred(mb)


def slab(width, length, thickness, colour, seed):
    """A flat roof: a slab with a parapet edge and a few vents."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.box((0, 0, thickness / 2), (width, length, thickness), colour)
    for sx in (1, -1):
        mb.box((sx * (width / 2 - 0.1), 0, thickness + 0.15), (0.2, length, 0.3), shade(colour, 0.8))
        mb.box((0, sx * (length / 2 - 0.1), thickness + 0.15), (width, 0.2, 0.3), shade(colour, 0.8))
    for _ in range(3):
        mb.box((rng.uniform(-width / 3, width / 3), rng.uniform(-length / 3, length / 3), thickness + 0.3),
               (0.6, 0.6, 0.6), shown("#6a6a66"))
    return kit.centred(mb)


def fuel_tanks(seed):
    """Two fuel tanks lying on saddles, three metres tall like the box they fill."""
    mb = MeshBuilder()
    for x in (-1.0, 1.0):
        mb.cylinder((x, -2.9, 1.95), (x, 2.9, 1.95), 0.95, shown("#9a9a90"), segments=12)
        for y in (-2.2, 2.2):
            mb.box((x, y, 0.55), (1.4, 0.3, 1.1), shown("#5a5a56"))
        mb.box((x, 0, 2.95), (0.4, 0.6, 0.1), shown("#6a6a66"))
    mb.box((0, -2.95, 1.95), (0.8, 0.02, 0.5), shown("#c02020"))
    return kit.centred(mb)


def pallets(seed):
    rng = random.Random(seed)
    mb = MeshBuilder()
    wood = shown("#8a6a3a")
    for k in range(3):
        z = k * 0.15
        for i in range(5):
            mb.box((0, -0.8 + i * 0.4, z + 0.12), (1.9, 0.3, 0.03), shade(wood, 1.05))
        for x in (-0.8, 0, 0.8):
            mb.box((x, 0, z + 0.05), (0.12, 1.9, 0.1), shade(wood, 0.7))
    mb.box((0.35, 0.3, 0.45 + 0.35), (0.9, 0.9, 0.7), shown("#7a6a4a"), rot=(0, 0, rng.uniform(-10, 10)))
    mb.box((-0.45, -0.4, 0.45 + 0.3), (0.8, 0.7, 0.6), shown("#6a5a3a"), rot=(0, 0, rng.uniform(-10, 10)))
    return kit.centred(mb)


def runway(width, length, seed):
    """Area 51's strip of tarmac: worn asphalt, white edge lines and centre dashes."""
    mb = ground(width, length, shown("#4e4a40"), seed, lines=shown("#d8d2b0"), cracks=20)
    for sx in (1, -1):
        mb.box((sx * (width / 2 - 0.3), 0, 0.004), (0.15, length - 1, 0.008), shown("#c8c2a0"))
    return kit.centred(mb)


# ---------------------------------------------------------------- the dead forest

def forest_ground(width, length, path_width, path_shift, seed):
    """Dark soil with leaf litter and a worn trail down its length (the trail's centre at y = path_shift)."""
    rng = random.Random(seed)
    mb = ground(width, length, shown("#37382a"), seed, cracks=110)
    mb.box((0, path_shift, 0.004), (path_width, length - 6, 0.008), shown("#55493a"))
    for _ in range(40):
        mb.box((rng.uniform(-path_width / 2, path_width / 2), path_shift + rng.uniform(-length / 2 + 4, length / 2 - 4),
                0.009), (rng.uniform(0.3, 0.9), rng.uniform(0.3, 0.9), 0.004),
               shown(rng.choice(("#4a3f30", "#62553f"))), rot=(0, 0, rng.uniform(0, 90)))
    for _ in range(90):  # leaf heaps and grass tufts off the trail
        x = rng.choice((-1, 1)) * rng.uniform(path_width / 2 + 0.5, width / 2 - 0.5)
        mb.box((x, rng.uniform(-length / 2 + 1, length / 2 - 1), 0.02), (rng.uniform(0.4, 1.2), rng.uniform(0.4, 1.2),
               0.05), shown(rng.choice(("#4a3a22", "#3e4a2a", "#5a4628"))), taper=(0.6, 0.6),
               rot=(0, 0, rng.uniform(0, 90)))
    return kit.centred(mb)


TREE_HEIGHT = 6.0  # every tree is made this tall; the scene scales each to its own height


def tree(seed, crown):
    """A forest tree TREE_HEIGHT tall standing on its base: a tapering trunk, bare branches, and
    with crown a few lumps of dusk-dark leaves. Centred on the trunk's height, like a box of it."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    bark = rng.choice((shown("#3b2f25"), shown("#33281f"), shown("#40342a")))
    h = TREE_HEIGHT
    lean = (rng.uniform(-0.25, 0.25), rng.uniform(-0.25, 0.25))
    mb.cylinder((0, 0, 0), (lean[0], lean[1], h * (0.8 if crown else 0.92)), 0.24, bark, r1=0.07, segments=7)
    for k in range(3):  # roots
        a = 2 * math.pi * k / 3 + rng.uniform(0, 1)
        mb.cylinder((0, 0, 0.3), (math.cos(a) * 0.6, math.sin(a) * 0.6, 0.0), 0.1, bark, r1=0.03, segments=5)
    for b in range(4 if not crown else 3):
        z = h * rng.uniform(0.45, 0.8)
        a = rng.uniform(0, 2 * math.pi)
        reach = rng.uniform(1.0, 1.8)
        t = z / h
        base = (lean[0] * t, lean[1] * t, z)
        tip = (base[0] + math.cos(a) * reach, base[1] + math.sin(a) * reach, z + rng.uniform(0.5, 1.3))
        mb.cylinder(base, tip, 0.07, shade(bark, 0.9), r1=0.02, segments=5)
        if not crown and rng.random() < 0.7:  # a twig off the branch
            mid = tuple((p + q) / 2 for p, q in zip(base, tip))
            mb.cylinder(mid, (mid[0] + rng.uniform(-0.5, 0.5), mid[1] + rng.uniform(-0.5, 0.5), mid[2] + 0.6), 0.03,
                        bark, r1=0.01, segments=4)
    if crown:
        leaves = rng.choice((shown("#4b4f36"), shown("#55503a"), shown("#3f4630")))
        top = (lean[0] * 0.8, lean[1] * 0.8, h * 0.78)
        for k in range(4):
            off = (rng.uniform(-0.6, 0.6), rng.uniform(-0.6, 0.6), rng.uniform(-0.2, 0.6))
            r = rng.uniform(0.9, 1.3)
            mb.ball(tuple(a + b for a, b in zip(top, off)), r, shade(leaves, rng.uniform(0.85, 1.15)), segments=7,
                    rings=4, scale=(1, 1, 0.75))
    # scale to exactly TREE_HEIGHT so the scene's scale is height / TREE_HEIGHT
    top = max(v[2] for v in mb.verts)
    mb.verts = [(x * h / top, y * h / top, z * h / top) for x, y, z in mb.verts]
    return kit.centred(mb, h)


def log(length, radius, seed):
    """A fallen trunk along x: bark, pale cut ends, a broken branch stub."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.cylinder((-length / 2, 0, radius), (length / 2, 0, radius), radius, shown("#4a3a2c"), segments=8)
    for sx in (1, -1):
        mb.cylinder((sx * length / 2, 0, radius), (sx * (length / 2 + 0.02), 0, radius), radius * 0.85,
                    shown("#8a7458"), segments=8)
    x = rng.uniform(-1, 1)
    mb.cylinder((x, 0, radius * 1.6), (x + 0.3, -0.2, radius * 2.6), 0.08, shown("#3e3024"), r1=0.03, segments=5)
    for _ in range(4):
        mb.box((rng.uniform(-length / 2, length / 2), 0, radius * 2 - 0.02), (rng.uniform(0.3, 0.8), 0.3, 0.05),
               shown("#3f4a2a"))  # moss
    return kit.centred(mb)


def rock(seed):
    """A boulder one unit across: a lumpy low-poly ball (the scene scales it)."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.ball((0, 0, 0), 0.5, shown("#5a5a54"), segments=7, rings=4)
    mb.verts = [(x * rng.uniform(0.8, 1.15), y * rng.uniform(0.8, 1.15), z * rng.uniform(0.8, 1.1))
                for x, y, z in mb.verts]
    mb.ball((0.25, 0.1, -0.25), 0.3, shown("#4e4e48"), segments=6, rings=3)
    lo = [min(v[i] for v in mb.verts) for i in range(3)]
    hi = [max(v[i] for v in mb.verts) for i in range(3)]
    mb.verts = [tuple((v[i] - (lo[i] + hi[i]) / 2) / (hi[i] - lo[i]) for i in range(3)) for v in mb.verts]
    return kit.centred(mb)


def cabin(width, height, depth, seed):
    """A log cabin: log walls, a gable roof of dark planks, a door and shuttered windows on its
    +x side (the game's -x), a chimney. Centred on its walls' box."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    wood = shown("#4b3a2a")
    for r in range(int(height / 0.3)):
        z = 0.15 + r * 0.3
        for sy in (1, -1):
            mb.cylinder((-width / 2 - 0.15, sy * depth / 2, z), (width / 2 + 0.15, sy * depth / 2, z), 0.16,
                        shade(wood, rng.choice((0.9, 1.0, 1.1))), segments=6)
        for sx in (1, -1):
            mb.cylinder((sx * width / 2, -depth / 2 - 0.15, z), (sx * width / 2, depth / 2 + 0.15, z), 0.16,
                        shade(wood, rng.choice((0.9, 1.0, 1.1))), segments=6)
    mb.box((0, 0, height / 2), (width - 0.1, depth - 0.1, height), shade(wood, 0.6))        # inner walls
    roof = shown("#2e2a26")
    rise = 1.4
    for sy in (1, -1):  # the two roof slopes
        mb.box((0, sy * depth / 4, height + rise / 2), (width + 0.6, math.hypot(depth / 2 + 0.3, rise), 0.18), roof,
               rot=(sy * math.degrees(math.atan2(rise, depth / 2 + 0.3)), 0, 0))
    for sx in (1, -1):  # gables
        mb.add([(sx * width / 2, -depth / 2, height), (sx * width / 2, depth / 2, height),
                (sx * width / 2, 0, height + rise)], [(0, 1, 2) if sx > 0 else (2, 1, 0)], shade(wood, 0.8))
    mb.box((width / 2 + 0.18, 0, 1.0), (0.08, 1.1, 2.0), shown("#221a14"))                          # door
    for sy in (-1.5, 1.5):
        mb.box((width / 2 + 0.18, sy, 1.7), (0.06, 0.8, 0.7), shown("#1a1e22"))
        mb.box((width / 2 + 0.2, sy, 1.7), (0.04, 0.9, 0.12), shown("#5a4630"), rot=(35, 0, 0))  # boards
    mb.box((-width / 2 + 0.8, depth / 4, height + rise), (0.6, 0.6, 1.6), shown("#5a524a"))      # chimney
    return kit.centred(mb, height)


LEVELS = {
    "street": lambda: dict(
        [("Building_%d" % h, kit.building(6, h, 11, c, h, shop=(h % 3 == 0)))
         for h, c in ((7, "#9a8a70"), (8, "#8a6f5a"), (9, "#9a8a70"), (10, "#6a7060"), (11, "#6f7a86"),
                      (12, "#9a8a70"), (13, "#6f7a86"), (14, "#7a5c50"), (15, "#6f7a86"))] + [
            ("Road", ground(30, 90, shown("#4a4c50"), 1, lines=shown("#d8d2b0"))),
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
        "Runway": runway(6, 56, 21),
        "Land": ground(120, 120, shown("#6e6248"), 22, cracks=90),
    },
    "forest": lambda: {
        "Ground": forest_ground(40, 94, 4.5, -2, 61),
        "Cabin": cabin(6, 3, 5, 62),
        "Log": log(5, 0.35, 63),
        "Rock": rock(64),
        **{"DeadTree%d" % i: tree(70 + i, crown=False) for i in range(1, 4)},
        **{"Tree%d" % i: tree(80 + i, crown=True) for i in range(1, 4)},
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
        "Land": ground(170, 180, shown("#6e6654"), 32, cracks=160),
        "Yard": ground(40, 40, shown("#8b7d5e"), 21, cracks=50),
        "MainStreet": ground(14, 120, shown("#3b3b3d"), 33, lines=shown("#d8d2b0"), cracks=60),
        "MarketRow": ground(14, 106, shown("#3b3b3d"), 34, lines=shown("#d8d2b0"), cracks=50),
        "DepotYard": ground(40, 46, shown("#7a705c"), 35, cracks=50),
        "Marker": marker(1.2, 36),
        "Kennel6": plank_wall(6, 2.4, 37),
        "Kennel5": plank_wall(5, 2.4, 38),
        "Kennel3": plank_wall(3, 2.4, 39),
        "KennelDoor": plank_wall(6, 2.4, 40, wood=shown("#6a5a40")),
        "Gate": sliding_gate(8, 3, 41),
        "Shutter": shutter(6, 3, 42),
        "ShopWall": shop_wall(12, 8, 43),
        "ShopFront": shop_wall(3, 8, 44),
        "ShopSign": shop_wall(6, 5, 45, sign=True),
        "ShopRoof": slab(12, 12, 0.4, "#7a7266", 46),
        "EndBlock": facade(30, 12, 2, 47),
        "Barricade": kit.sandbags(3, 1.2, 0.6, 48),
        "Warehouse": hangar(12, 8, 10, 49),
        "FuelTanks": fuel_tanks(50),
        "Pallets": pallets(51),
        **{"DepotWall%d" % n: kit.brick_wall(n, 4, 0.5, shown("#5a5a52"), 52 + n) for n in (2, 8, 16, 20, 46)},
        **{"Block%d_%d" % (w, h): plain_block(w, h, 12, 100 + 20 * w + h)
           for w, hs in ((14, range(6, 17)), (12, range(7, 16))) for h in hs},
    },
    "arena": lambda: {
        "Floor": ground(50, 50, shown("#5a4a3c"), 41, cracks=70),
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
