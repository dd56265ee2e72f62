"""Level and prop pieces. Each is built standing on z = 0 and then centred on its bounding box,
like the engine's unit cube, so a piece can take the place of a scaled box of the same size."""
import math
import random

from mathutils import Vector

from .mesh import MeshBuilder, mix, shade

GLASS, GLASS_LIT, FRAME = "#2a3440", "#c8b070", "#1e1e1e"


def centred(mb, height=None):
    """Moves the piece so its bounding box is centred on the origin; with height, so that its
    main block (standing on z = 0, centred in x and y) is, whatever sticks out of the roof."""
    lo = Vector([min(v[i] for v in mb.verts) for i in range(3)])
    hi = Vector([max(v[i] for v in mb.verts) for i in range(3)])
    c = (lo + hi) / 2 if height is None else Vector((0, 0, height / 2))
    mb.verts = [tuple(Vector(v) - c) for v in mb.verts]
    return mb


class Pieces:
    """Routes each primitive of a prop to the piece it breaks off with. Unsplit, every primitive
    goes into one builder in the order drawn (the whole model); split, into one builder per piece."""

    def __init__(self, split):
        self.split = split
        self.whole = MeshBuilder()
        self.parts = {}

    def __call__(self, piece):
        if not self.split:
            return self.whole
        return self.parts.setdefault(piece, MeshBuilder())

    def result(self):
        """The whole model centred, or {piece: (builder centred, offset)}: each piece centred on
        its own box, its offset being where that centre sits in the whole model (Blender axes)."""
        if not self.split:
            return centred(self.whole)
        verts = [v for mb in self.parts.values() for v in mb.verts]
        lo = Vector([min(v[i] for v in verts) for i in range(3)])
        hi = Vector([max(v[i] for v in verts) for i in range(3)])
        whole_centre = (lo + hi) / 2
        out = {}
        for name, mb in self.parts.items():
            plo = Vector([min(v[i] for v in mb.verts) for i in range(3)])
            phi = Vector([max(v[i] for v in mb.verts) for i in range(3)])
            out[name] = (centred(mb), tuple((plo + phi) / 2 - whole_centre))
        return out


def windows_on_face(mb, rng, axis, sign, extent, along, height, floors, per_floor, colour, w=1.1, h=1.4,
                    start=0.9, lit_chance=0.15, broken_chance=0.15, frames=True):
    """Windows on the face at axis = sign * extent: a dark pane in a frame, some lit, some boarded
    (without frames: the pane alone, a third of the triangles, for far and many blocks)."""
    floor_h = height / floors
    for f in range(floors):
        z = f * floor_h + start + h / 2 if f == 0 else f * floor_h + floor_h * 0.35 + h / 2
        if z + h / 2 > height - 0.2:
            continue
        for i in range(per_floor):
            t = (i + 0.5) / per_floor * along - along / 2
            roll = rng.random()
            pane = GLASS_LIT if roll < lit_chance else "#6b4a2a" if roll < lit_chance + broken_chance else GLASS
            depth = 0.06
            if not frames:
                centre = (sign * (extent + 0.02), t, z) if axis == 0 else (t, sign * (extent + 0.02), z)
                mb.box(centre, (depth, w, h) if axis == 0 else (w, depth, h), pane)
            elif axis == 0:
                mb.box((sign * (extent + 0.01), t, z), (0.05, w + 0.16, h + 0.16), FRAME)
                mb.box((sign * (extent + 0.03), t, z), (depth, w, h), pane)
                mb.box((sign * (extent + 0.08), t, z - h / 2 - 0.05), (0.16, w + 0.3, 0.1), shade(colour, 0.8))
            else:
                mb.box((t, sign * (extent + 0.01), z), (w + 0.16, 0.05, h + 0.16), FRAME)
                mb.box((t, sign * (extent + 0.03), z), (w, depth, h), pane)
                mb.box((t, sign * (extent + 0.08), z - h / 2 - 0.05), (w + 0.3, 0.16, 0.1), shade(colour, 0.8))


def building(width, height, depth, colour, seed, shop=False, frames=True):
    """A block of flats: walls, a cornice, floors of windows on all four sides, a roof, a door."""
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.box((0, 0, height / 2), (width, depth, height), colour)
    mb.box((0, 0, height + 0.15), (width + 0.3, depth + 0.3, 0.3), shade(colour, 0.7))      # cornice
    mb.box((0, 0, 0.4), (width + 0.1, depth + 0.1, 0.8), shade(colour, 0.6))               # plinth
    floors = max(2, int(height // 3))
    windows_on_face(mb, rng, 0, 1, width / 2, depth, height, floors, max(2, int(depth // 2.6)), colour, frames=frames)
    windows_on_face(mb, rng, 0, -1, width / 2, depth, height, floors, max(2, int(depth // 2.6)), colour, frames=frames)
    windows_on_face(mb, rng, 1, 1, depth / 2, width, height, floors, max(1, int(width // 2.6)), colour, frames=frames)
    windows_on_face(mb, rng, 1, -1, depth / 2, width, height, floors, max(1, int(width // 2.6)), colour, frames=frames)
    for sign in (1, -1):
        mb.box((sign * (width / 2 + 0.04), 0, 1.1), (0.08, 1.3, 2.2), "#3a2a1e")           # doors
        if shop:
            mb.box((sign * (width / 2 + 0.25), 0, 3.1), (0.5, depth * 0.8, 0.12), "#8a2a22")  # awning
    mb.box((0.8, 1.5, height + 0.7), (1.2, 1.2, 1.0), shade(colour, 0.55))                 # roof hut
    mb.cylinder((-1.2, -2.0, height + 0.3), (-1.2, -2.0, height + 1.6), 0.5, "#6a6a66", segments=8)  # tank
    return centred(mb, height)


def brick_wall(length, height, thickness, colour, seed, damaged=True):
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.box((0, 0, height / 2), (length, thickness, height), colour)
    mb.box((0, 0, height + 0.08), (length + 0.1, thickness + 0.1, 0.16), shade(colour, 0.7))
    n = int(length // 2)
    for i in range(n + 1):
        x = -length / 2 + i * length / n
        mb.box((x, 0, height / 2), (0.35, thickness + 0.12, height + 0.1), shade(colour, 0.85))  # piers
    if damaged:
        for _ in range(int(length)):
            x = rng.uniform(-length / 2 + 0.5, length / 2 - 0.5)
            z = rng.uniform(0.3, height - 0.4)
            mb.box((x, -thickness / 2 - 0.01, z), (rng.uniform(0.3, 0.7), 0.03, rng.uniform(0.15, 0.3)),
                   shade(colour, rng.choice((0.6, 1.2))))
    return centred(mb)


def chain_fence(length, height, seed, post="#5a5e62", mesh_col="#8a9096", wire=True):
    mb = MeshBuilder()
    n = max(1, int(round(length / 2.5)))
    for i in range(n + 1):
        x = -length / 2 + i * length / n
        mb.cylinder((x, 0, 0), (x, 0, height), 0.05, post, segments=6)
    mb.cylinder((-length / 2, 0, height - 0.05), (length / 2, 0, height - 0.05), 0.03, post, segments=6)
    mb.cylinder((-length / 2, 0, 0.1), (length / 2, 0, 0.1), 0.025, post, segments=6)
    # The mesh as a thin panel with a diamond grid of wires, light enough to see through.
    for i in range(int(length / 0.5)):
        x = -length / 2 + (i + 0.5) * 0.5
        mb.box((x, 0, height / 2), (0.025, 0.02, height - 0.2), mesh_col)
    for j in range(int(height / 0.5)):
        mb.box((0, 0, 0.25 + j * 0.5), (length, 0.02, 0.025), mesh_col)
    if wire:
        mb.cylinder((-length / 2, 0.08, height + 0.15), (length / 2, 0.08, height + 0.15), 0.05, "#6a6e72",
                    segments=6)
    return centred(mb)


def lamp(height=5.0, arm=1.2, colour="#3a3a3a", light="#ffe8a0"):
    mb = MeshBuilder()
    mb.box((0, 0, 0.15), (0.35, 0.35, 0.3), colour)
    mb.cylinder((0, 0, 0), (0, 0, height), 0.08, colour, r1=0.06, segments=8)
    mb.cylinder((0, 0, height - 0.1), (arm, 0, height), 0.05, colour, segments=6)
    mb.box((arm, 0, height - 0.05), (0.5, 0.25, 0.15), colour, taper=(0.7, 0.7))
    mb.box((arm, 0, height - 0.14), (0.4, 0.18, 0.03), light)
    return centred(mb)


def container(length, width, height, colour, seed):
    rng = random.Random(seed)
    mb = MeshBuilder()
    mb.box((0, 0, height / 2), (width, length, height), colour)
    ribs = int(length / 0.5)
    for i in range(ribs):
        y = -length / 2 + (i + 0.5) * length / ribs
        for sx in (1, -1):
            mb.box((sx * (width / 2 + 0.02), y, height / 2), (0.04, 0.18, height - 0.2), shade(colour, 0.8))
    for sy in (1, -1):
        mb.box((0, sy * (length / 2 + 0.02), height / 2), (width - 0.1, 0.04, height - 0.1), shade(colour, 0.75))
        for sx in (-0.3, 0.3):
            mb.box((sx * width, sy * (length / 2 + 0.05), height / 2), (0.05, 0.05, height - 0.3), "#3a3a3a")
    mb.box((0, 0, 0.05), (width + 0.06, length + 0.06, 0.1), shade(colour, 0.6))
    mb.box((0, 0, height - 0.04), (width + 0.06, length + 0.06, 0.1), shade(colour, 0.85))
    if rng.random() < 0.7:
        mb.box((width / 2 + 0.05, rng.uniform(-1, 1), height * 0.4), (0.02, 1.2, 0.6), "#5a3a2a")  # rust
    return centred(mb)


def car(length=4.4, width=2.0, height=1.4, paint="#8f2f2a", burnt=True, seed=1, police=False, split=False):
    """A saloon car; burnt: scorched paint, no glass, sitting on its rims. Split, it comes apart
    for a breakable prop: Body, Hood (the front with its lights), Cabin, Wheel<side><end>,
    LightBar (police)."""
    rng = random.Random(seed)
    # Fire leaves a grey-brown shell with only a hint of the old paint.
    body = mix(paint, "#2e2a27", 0.8) if burnt else paint
    soot = "#1e1c1a"
    glass = soot if burnt else "#26323c"
    to = Pieces(split)
    lift = 0.05 if burnt else 0.18
    hood = length * 0.26  # the front (-y) stretch that breaks off as the hood
    if split:
        to("Body").box((0, hood / 2, lift + 0.42), (width, length - hood, 0.55), body, taper=(0.97, 0.98))
        to("Hood").box((0, -length / 2 + hood / 2, lift + 0.42), (width, hood, 0.55), body, taper=(0.97, 0.94))
    else:
        to("Body").box((0, 0, lift + 0.42), (width, length, 0.55), body, taper=(0.97, 0.98))
    to("Cabin").box((0, 0.15, lift + 0.95), (width * 0.86, length * 0.48, 0.5), body, taper=(0.8, 0.72))
    to("Cabin").box((0, 0.15, lift + 0.95), (width * 0.87, length * 0.4, 0.38), glass, taper=(0.8, 0.7))
    to("Hood").box((0, -length / 2 - 0.02, lift + 0.35), (width * 0.9, 0.06, 0.18), "#2a2a2a")       # bumpers
    to("Body").box((0, length / 2 + 0.02, lift + 0.35), (width * 0.9, 0.06, 0.18), "#2a2a2a")
    lights = "#2a2a2a" if burnt else "#f0e8c0"
    for sx in (1, -1):
        to("Hood").box((sx * width * 0.35, -length / 2 - 0.03, lift + 0.55), (0.3, 0.04, 0.12), lights)
        to("Body").box((sx * width * 0.35, length / 2 + 0.03, lift + 0.55), (0.3, 0.04, 0.12),
                       "#3a1a1a" if burnt else "#b02020")
        for sy in (1, -1):
            y = sy * length * 0.32
            r = 0.3 if burnt else 0.34
            # glTF mirrors x, so the model's right (-x here) is R
            wheel = to("Wheel%s%s" % ("L" if sx > 0 else "R", "F" if sy < 0 else "B"))
            wheel.cylinder((sx * (width / 2 - 0.18), y, r), (sx * (width / 2 + 0.02), y, r), r,
                           "#3a3836" if burnt else "#1a1a1a", segments=10)
            wheel.cylinder((sx * (width / 2 + 0.0), y, r), (sx * (width / 2 + 0.03), y, r), r * 0.55,
                           "#5a5550" if burnt else "#9a9a9a", segments=8)
    if burnt:
        for sx in (1, -1):
            to("Body").box((sx * (width / 2 + 0.004), 0, lift + 0.3), (0.02, length * 0.8, 0.22),
                           mix(paint, "#5a3a22", 0.4))
        for _ in range(6):
            to("Body").box((rng.uniform(-0.7, 0.7), rng.uniform(-1.8, 1.8), lift + 0.71), (rng.uniform(0.3, 0.6),
                           rng.uniform(0.3, 0.8), 0.02), rng.choice((soot, "#6a3a20", "#4a2a1a")))
    if police:
        to("LightBar").box((0, 0.1, lift + 1.22), (1.0, 0.25, 0.1), "#222222")
        to("LightBar").box((0.27, 0.1, lift + 1.3), (0.42, 0.22, 0.1), "#2050e0")
        to("LightBar").box((-0.27, 0.1, lift + 1.3), (0.42, 0.22, 0.1), "#e02020")
        for sx in (1, -1):
            to("Body").box((sx * (width / 2 + 0.005), 0.1, lift + 0.45), (0.02, length * 0.55, 0.22), "#f2f2f2")
            to("Body").box((sx * (width / 2 + 0.01), -0.2, lift + 0.45), (0.02, 0.9, 0.14), "#1a2a6a")
    return to.result()


def sandbags(length, height, depth, seed):
    rng = random.Random(seed)
    mb = MeshBuilder()
    rows = max(2, int(round(height / 0.25)))
    for r in range(rows):
        n = int(length / 0.6)
        off = 0.3 if r % 2 else 0.0
        for i in range(n):
            x = -length / 2 + off + (i + 0.5) * 0.6
            if x > length / 2 - 0.25:
                continue
            c = rng.choice(("#a89a70", "#9a8c64", "#b0a27a"))
            mb.box((x, 0, r * height / rows + height / rows / 2), (0.58, depth * rng.uniform(0.85, 1.0),
                   height / rows * 0.95), c, taper=(0.9, 0.85))
    return centred(mb)


def crate(size=1.0, wood="#8a6a3a"):
    mb = MeshBuilder()
    s = size
    mb.box((0, 0, s / 2), (s * 0.96, s * 0.96, s * 0.96), wood)
    dark = shade(wood, 0.7)
    t = s * 0.1
    for a in (-1, 1):
        for b in (-1, 1):
            # Posts stand a hair proud of the edges so no two faces share a plane.
            mb.box((a * (s / 2 - t / 2), b * (s / 2 - t / 2), s / 2), (t + 0.004, t + 0.004, s + 0.004), dark)
            mb.box((a * (s / 2 - t / 2), 0, s / 2 + b * (s / 2 - t / 2)), (t, s, t), dark)  # edges
            mb.box((0, a * (s / 2 - t / 2), s / 2 + b * (s / 2 - t / 2)), (s, t, t), dark)
    for a in (-1, 1):
        mb.box((a * s / 2, 0, s / 2), (0.03, s * 0.95, t * 0.9), dark, rot=(45, 0, 0))       # braces
        mb.box((0, a * s / 2, s / 2), (s * 0.95, 0.03, t * 0.9), dark, rot=(0, 45, 0))
    return centred(mb)


def crate_pieces(size=1.0, wood="#8a6a3a"):
    """The crate as it splinters: Lid, Base and four walls (WallFront, WallBack, WallLeft,
    WallRight), each a board panel with its frame and brace, together the crate's cube."""
    to = Pieces(True)
    s = size
    t = s * 0.1
    dark = shade(wood, 0.7)
    panel = s * 0.08
    for piece, z in (("Base", panel / 2), ("Lid", s - panel / 2)):
        to(piece).box((0, 0, z), (s - 2 * panel, s - 2 * panel, panel), wood)
        for b in (-1, 1):
            to(piece).box((0, b * (s / 2 - t / 2 - panel), z), (s - 2 * panel, t, panel + 0.01), dark)
    # front and back (y) are full width; left and right (x) fit between them
    for piece, sy in (("WallFront", -1), ("WallBack", 1)):
        y = sy * (s / 2 - panel / 2)
        to(piece).box((0, y, s / 2), (s, panel, s), wood)
        for a in (-1, 1):
            to(piece).box((a * (s / 2 - t / 2), y + sy * 0.006, s / 2), (t, panel, s + 0.004), dark)
            to(piece).box((0, y + sy * 0.006, s / 2 + a * (s / 2 - t / 2)), (s, panel, t), dark)
        to(piece).box((0, y + sy * 0.012, s / 2), (s * 0.95, panel, t * 0.9), dark, rot=(0, 45, 0))
    for piece, sx in (("WallLeft", 1), ("WallRight", -1)):
        x = sx * (s / 2 - panel / 2)
        to(piece).box((x, 0, s / 2), (panel, s - 2 * panel, s - 2 * panel), wood)
        to(piece).box((x + sx * 0.006, 0, s / 2), (panel, s * 0.78, t * 0.9), dark, rot=(45, 0, 0))
    return to.result()


def barrel(radius=0.3, height=0.9, paint="#b81e14", split=False):
    """The red explosive drum; split, it bursts into thirds: Top (lid, bung), Middle (the yellow
    band and the warning label) and Bottom."""
    to = Pieces(split)
    third = height / 3
    sections = ("Bottom", "Middle", "Top")
    if split:
        for i, piece in enumerate(sections):
            to(piece).cylinder((0, 0, i * third), (0, 0, (i + 1) * third - 0.004), radius, paint, segments=14)
    else:
        to("Middle").cylinder((0, 0, 0), (0, 0, height), radius, paint, segments=14)
    for z in (0.02, height * 0.33, height * 0.66, height - 0.015):
        piece = sections[min(2, int(z / third))]
        to(piece).cylinder((0, 0, z - 0.02), (0, 0, z + 0.02), radius + 0.015, shade(paint, 0.7), segments=14)
    to("Middle").cylinder((0, 0, height * 0.42), (0, 0, height * 0.58), radius + 0.005, "#e8c020", segments=14)
    to("Middle").box((0, -radius - 0.012, height / 2), (0.18, 0.02, 0.14), "#f2f2f2", rot=(0, 45, 0))  # warning
    to("Middle").box((0, -radius - 0.02, height / 2), (0.09, 0.02, 0.07), "#1a1a1a", rot=(0, 45, 0))
    to("Top").cylinder((0.12, 0.05, height), (0.12, 0.05, height + 0.03), 0.04, "#5a5a5a", segments=6)  # bung
    return to.result()


def medkit():
    mb = MeshBuilder()
    mb.box((0, 0, 0.12), (0.45, 0.3, 0.24), "#eeeeea")
    mb.box((0, 0, 0.245), (0.2, 0.05, 0.03), "#8a8a88")                                   # handle
    for sy in (-1, 1):
        # The bars stand at slightly different depths so their faces never share a plane.
        mb.box((0, sy * 0.151, 0.12), (0.06, 0.004, 0.18), "#d02020")
        mb.box((0, sy * 0.152, 0.12), (0.18, 0.004, 0.06), "#d02020")
    return centred(mb)


def ammo_box():
    mb = MeshBuilder()
    mb.box((0, 0, 0.11), (0.4, 0.2, 0.22), "#56603c")
    mb.box((0, 0, 0.235), (0.42, 0.22, 0.04), "#48502f")
    mb.box((0, 0, 0.27), (0.14, 0.04, 0.03), "#2a2a2a")
    mb.box((0, -0.101, 0.11), (0.24, 0.004, 0.06), "#e8c020")
    return centred(mb)


def speed_can():
    """The speed boost pickup: a green energy can with a white lightning bolt, one unit tall and
    wide, so it takes the place of the unit cube the pickups are scaled from."""
    mb = MeshBuilder()
    green, dark = "#32b860", "#1e7a3c"
    mb.cylinder((0, 0, 0.0), (0, 0, 1.0), 0.42, green, segments=12)
    for z in (0.0, 0.93):
        mb.cylinder((0, 0, z), (0, 0, z + 0.07), 0.46, dark, segments=12)
    mb.cylinder((0, 0, 1.0), (0, 0, 1.08), 0.16, "#d8d8d8", segments=8)                   # cap
    # The bolt on the front (-y): two slanted bars meeting in a zigzag.
    mb.box((0.06, -0.43, 0.66), (0.14, 0.04, 0.34), "#f4f4f0", rot=(0, -25, 0))
    mb.box((-0.06, -0.43, 0.36), (0.14, 0.04, 0.34), "#f4f4f0", rot=(0, -25, 0))
    mb.box((0.0, -0.432, 0.51), (0.3, 0.04, 0.07), "#f4f4f0")
    mb.verts = [(x / 1.08 * 1.0, y / 1.08 * 1.0, z / 1.08) for x, y, z in mb.verts]     # one unit tall
    return centred(mb)
