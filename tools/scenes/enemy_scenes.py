#!/usr/bin/env python3
"""The enemies of the street levels, and the pieces the other environments share.

scenes/environment.json: its Zombies group gets zombie dogs (D1..D4, with patrol points) beside
the zombies, and the level controller's candidates list takes them in. Only the Zombies group
and the candidates list are touched; the rest of the scene is left as it is.

The dog, the turret and the player's bullet zone are used by tools/scenes/environments.py, which
writes the other environments (forest, Area51, the soldiers' camp). Run it after this one:

    python3 tools/scenes/enemy_scenes.py
    python3 tools/scenes/environments.py
    build/undeadfront check scenes/environment.json
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "..", "scenes")

DOGS = [(-3, 20), (3, 28), (-4, 38), (4, 10)]  # where each dog patrols from (x, z)


def load(name):
    with open(os.path.join(SCENES, name)) as f:
        return json.load(f)


def save(name, scene):
    with open(os.path.join(SCENES, name), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def find(scene, ident):
    return next(o for o in scene["objects"] if o.get("id") == ident)


def dog(n, x, z):
    return {"prefab": "prefabs/zombiedog.json", "name": "D%d" % n, "active": False,
            "position": [x, 0, z], "rotation": [0, 180, 0],
            "set": {"Dog:ZombieDogAIController.PatrolPoints": ["@zombies/DogPatrol/D%dA" % n,
                                                              "@zombies/DogPatrol/D%dB" % n]}}


def with_dogs(scene):
    zombies = find(scene, "zombies")
    kids = [c for c in zombies["children"] if not c.get("name", "").startswith("D")]
    points = {"name": "DogPatrol", "children": []}
    for n, (x, z) in enumerate(DOGS, 1):
        kids.append(dog(n, x, z))
        points["children"] += [{"name": "D%dA" % n, "position": [x - 3, 0, z]},
                               {"name": "D%dB" % n, "position": [x + 3, 0, z - 4]}]
    zombies["children"] = kids + [points]
    candidates = ["@zombies/" + c["name"] for c in kids]
    find(scene, "gc")["set"][":GameControllerScript.ZombiesAvailable"] = candidates
    return scene


def bullet_zone(player):
    player["children"] = [{"name": "BulletDetector", "layer": "Player", "components": [
        {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 1, 0], "radius": 0.55, "height": 2},
        {"type": "BulletDetector", "MFPSC": "@player:FPSPlayerController"}]}]


def turret():
    return {"id": "turret", "name": "Turret", "tag": "Turret", "layer": "KrelZombie", "position": [0, 0, 43],
            "components": [{"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1.4, 1.2, 1.4]},
                           {"type": "Turret", "range": 30, "fireRate": 0.8, "head": "@turret/Head",
                            "muzzle": "@turret/Head/Muzzle", "projectileTemplate": "@turret/Shell"},
                           {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "maxDistance": 60}],
            "children": [
                {"name": "Base", "position": [0, 0.6, 0], "scale": [1.4, 1.2, 1.4],
                 "components": [{"type": "MeshRenderer", "mesh": "cube", "color": "#4a4f55"}]},
                {"name": "Head", "position": [0, 1.45, 0], "children": [
                    {"name": "Dome", "scale": [0.9, 0.6, 0.9],
                     "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#5d646b"}]},
                    {"name": "Barrel", "position": [0, 0.05, 0.6], "scale": [0.14, 0.14, 0.9],
                     "components": [{"type": "MeshRenderer", "mesh": "cube", "color": "#222222"}]},
                    {"name": "Muzzle", "position": [0, 0.05, 1.1]}]},
                {"name": "Shell", "active": False, "scale": [0.18, 0.18, 0.4],
                 "components": [{"type": "TurretProjectile", "speed": 18, "damage": 8},
                                {"type": "MeshRenderer", "mesh": "sphere", "color": "#ff7a2a"}]}]}


def main():
    save("environment.json", with_dogs(load("environment.json")))


if __name__ == "__main__":
    main()
