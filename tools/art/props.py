"""Props: the red explosive barrel, the wooden crate, the police car ("CopCar") and the
health and ammunition pickups that dead zombies drop, and the speed boost lying in the streets.

The breakable ones also carry the pieces they break into, one mesh each, centred on its own
box; each piece's node has an extra "offset": where its centre sits in the whole model, in the
game's axes (x right, y up, z forward), which tools/scenes/props.py reads to build the prefabs."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, kit, scene  # noqa: E402

COP_CAR = dict(paint="#1a1a1e", burnt=False, police=True, seed=3)

# file -> (whole mesh, how to make it, how to make its pieces or None)
PROPS = {
    "explosive_barrel": ("ExplosiveBarrel", lambda: kit.barrel(), lambda: kit.barrel(split=True)),
    "crate": ("Crate", lambda: kit.crate(1.0), lambda: kit.crate_pieces(1.0)),
    "CopCar": ("CopCar", lambda: kit.car(**COP_CAR), lambda: kit.car(split=True, **COP_CAR)),
    "pickup_health": ("PickupHealth", kit.medkit, None),
    "pickup_ammo": ("PickupAmmo", kit.ammo_box, None),
    "pickup_speed": ("PickupSpeed", kit.speed_can, None),
}


def game_axes(v):
    """Blender (x, y, z up, front -y) to the game's (x right, y up, z forward); glTF mirrors x."""
    return [round(-v[0], 4), round(v[2], 4), round(-v[1], 4)]


def build(name):
    scene.reset()
    mesh_name, make, pieces = PROPS[name]
    scene.link(make().build(mesh_name))
    if pieces:
        for piece, (mb, offset) in sorted(pieces().items()):
            obj = scene.link(mb.build(piece))
            obj["offset"] = game_axes(offset)
    export.glb(os.path.join(scene.assets_dir("props"), name + ".glb"), animations=False, extras=pieces is not None)


if __name__ == "__main__":
    for prop in scene.script_args() or list(PROPS):
        build(prop)
