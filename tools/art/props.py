"""Props: the red explosive barrel, the wooden crate, the police car ("CopCar") and the
health and ammunition pickups that dead zombies drop, and the speed boost lying in the streets."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import export, kit, scene  # noqa: E402

PROPS = {
    "explosive_barrel": ("ExplosiveBarrel", lambda: kit.barrel()),
    "crate": ("Crate", lambda: kit.crate(1.0)),
    "CopCar": ("CopCar", lambda: kit.car(paint="#1a1a1e", burnt=False, police=True, seed=3)),
    "pickup_health": ("PickupHealth", kit.medkit),
    "pickup_ammo": ("PickupAmmo", kit.ammo_box),
    "pickup_speed": ("PickupSpeed", kit.speed_can),
}


def build(name):
    scene.reset()
    mesh_name, make = PROPS[name]
    scene.link(make().build(mesh_name))
    export.glb(os.path.join(scene.assets_dir("props"), name + ".glb"), animations=False)


if __name__ == "__main__":
    for prop in scene.script_args() or list(PROPS):
        build(prop)
