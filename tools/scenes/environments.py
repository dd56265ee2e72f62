#!/usr/bin/env python3
"""The menu's environments other than the city streets: one scene file each, all build index 2.

scenes/project.json lists the files of build index 2 in the menu's environment order; the
environment chosen in the menu picks which one a load of scene 2 reads:

  0 scenes/environment.json  CITY STREETS  (the street, written by hand)
  1 scenes/forest.json       DEAD FOREST   Streets rule, zombies and dogs among dead trees in fog
  2 scenes/area51.json       AREA 51       Area51 rule, hazmat zombies in a fenced base at night
  3 scenes/soldiers.json     SOLDIER CAMP  SoldierGame rule, soldiers patrolling a camp at dusk

Each world has its own ground, obstacles, light, fog and enemy spots. What every level shares
(the player with its guns, the level controller and its screens, the cutscenes, the spawn
points, the breakable props and pickups) is taken from the street, so run this after changing
those there:

    python3 tools/scenes/environments.py
    build/undeadfront check scenes/forest.json scenes/area51.json scenes/soldiers.json
    python3 tools/scenes/environments.py --check  # exit 1 when a scene differs from what it writes
"""
import copy
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "..", "scenes")

AREA51 = "assets/levels/area51.glb#"
CAMP = "assets/levels/checkpoint.glb#"
CAMP_ART = "assets/levels/camp.glb#"  # the camp's own pieces: tent, campfire, turret
FOREST = "assets/levels/forest.glb#"
TREE_HEIGHT = 6.0  # how tall tools/art/levels.py makes every tree


# ---------------------------------------------------------------- pieces

def load(name):
    with open(os.path.join(SCENES, name)) as f:
        return json.load(f)


def save(name, scene, check=False):
    text = json.dumps(scene, indent=1) + "\n"
    path = os.path.join(SCENES, name)
    if check:
        with open(path) as f:
            if f.read() != text:
                raise SystemExit("scenes/%s differs from what tools/scenes/environments.py writes: edit the "
                                 "script, run it, and commit both" % name)
        return
    with open(path, "w") as f:
        f.write(text)


def dog(n, x, z):
    return {"prefab": "prefabs/zombiedog.json", "name": "D%d" % n, "active": False,
            "position": [x, 0, z], "rotation": [0, 180, 0],
            "set": {"Dog:ZombieDogAIController.PatrolPoints": ["@zombies/DogPatrol/D%dA" % n,
                                                              "@zombies/DogPatrol/D%dB" % n]}}


def bullet_zone(player):
    player["children"] = [{"name": "BulletDetector", "layer": "Player", "components": [
        {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 1, 0], "radius": 0.55, "height": 2},
        {"type": "BulletDetector", "MFPSC": "@player:FPSPlayerController"}]}]


def turret():
    """The camp's gun emplacement (assets/levels/camp.glb): the Turret turns Head and fires Shell
    from Head/Muzzle; the box collider on the root is what bullets hit."""
    return {"id": "turret", "name": "Turret", "tag": "Turret", "layer": "KrelZombie", "position": [0, 0, 43],
            "components": [{"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1.4, 1.2, 1.4]},
                           {"type": "Turret", "range": 30, "fireRate": 0.8, "head": "@turret/Head",
                            "muzzle": "@turret/Head/Muzzle", "projectileTemplate": "@turret/Shell"},
                           {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "maxDistance": 60}],
            "children": [
                {"name": "Base", "position": [0, 0.6, 0],
                 "components": [{"type": "MeshRenderer", "mesh": CAMP_ART + "TurretBase"}]},
                {"name": "Head", "position": [0, 1.45, 0], "children": [
                    # drawn round the head's pivot, its barrel ending at the muzzle
                    {"name": "Gun", "components": [{"type": "MeshRenderer", "mesh": CAMP_ART + "TurretHead"}]},
                    {"name": "Muzzle", "position": [0, 0.05, 1.1]}]},
                {"name": "Shell", "active": False, "scale": [0.18, 0.18, 0.4],
                 "components": [{"type": "TurretProjectile", "speed": 18, "damage": 8},
                                {"type": "MeshRenderer", "mesh": CAMP_ART + "TurretShell", "castShadows": False}]}]}


def solid(name, pos, size, mesh=None, color=None, scale=None, rot=None, collider=None):
    """A static obstacle: a model (or a built-in shape) with a box collider of its size."""
    renderer = {"type": "MeshRenderer", "mesh": mesh or "cube"}
    if color:
        renderer["color"] = color
    obj = {"name": name, "static": True, "position": list(pos),
           "components": [renderer, {"type": "BoxCollider", "size": list(collider or size)}]}
    if scale:
        obj["scale"] = list(scale)
    if rot is not None:
        obj["rotation"] = [0, rot, 0]
    return obj


def wall(name, pos, size, rot=None):
    """An invisible static box that keeps everyone inside the play area."""
    obj = {"name": name, "static": True, "position": list(pos),
           "components": [{"type": "BoxCollider", "size": list(size)}]}
    if rot is not None:
        obj["rotation"] = [0, rot, 0]
    return obj


def decal(name, pos, scale, color, rot=None):
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": "cube", "color": color}]}
    if rot is not None:
        obj["rotation"] = [0, rot, 0]
    return obj


def floor(width, length, color=None):
    comps = [{"type": "MeshCollider", "mesh": "plane"}]
    if color:
        comps.insert(0, {"type": "MeshRenderer", "mesh": "plane", "color": color, "castShadows": False})
    return {"name": "Floor", "static": True, "scale": [width / 10, 1, length / 10], "components": comps}


def bounds(half_x, z_min, z_max):
    mid, length = (z_min + z_max) / 2, z_max - z_min
    return {"name": "Bounds", "children": [
        wall("EdgeL", (-half_x - 0.5, 4, mid), (1, 8, length + 2)),
        wall("EdgeR", (half_x + 0.5, 4, mid), (1, 8, length + 2)),
        wall("EdgeBack", (0, 4, z_min - 0.5), (2 * half_x + 2, 8, 1)),
        wall("EdgeFront", (0, 4, z_max + 0.5), (2 * half_x + 2, 8, 1))]}


def light(rotation, color, intensity):
    return {"name": "Sun", "rotation": rotation, "components": [
        {"type": "Light", "shadows": True, "lightType": "Directional", "color": color, "intensity": intensity}]}


def sky(sky_color, horizon, ambient, fog_start, fog_end):
    return {"name": "RenderSettings", "components": [
        {"type": "RenderSettings", "sky": True, "skyColor": sky_color, "horizonColor": horizon,
         "ambientLight": ambient, "fog": True, "fogMode": "Linear", "fogColor": horizon,
         "fogStartDistance": fog_start, "fogEndDistance": fog_end}]}


# ---------------------------------------------------------------- what every level shares

def shared(street, name):
    return copy.deepcopy(next(o for o in street["objects"] if o.get("name") == name or o.get("id") == name))


def place_player(street, at, horizon):
    player = shared(street, "player")
    player["position"] = list(at)
    player["set"]["Main Camera:Camera.backgroundColor"] = horizon
    return player


def place_spawns(street, points):
    spawns = shared(street, "spawns")
    for child, p in zip(spawns["children"], points):
        child["position"] = list(p)
    return spawns


def place_props(street, spots):
    """The street's breakable props and pickups, moved to this world's spots (by name)."""
    props = shared(street, "Props")

    def move(children):
        for child in children:
            if child.get("name") in spots:
                child["position"] = list(spots[child["name"]])
            move(child.get("children", []) if child.get("name") == "Pickups" else [])
    move(props["children"])
    return props


def level_start(street, radio, threat):
    start = shared(street, "levelstart")
    radio_call, threat_call = start["children"][0]["children"]
    radio_call["components"][0]["Description"] = radio
    threat_call["components"][0]["Description"] = threat
    return start


def controller(street, flags, candidates_field, candidates):
    gc = shared(street, "gc")
    s = gc["set"]
    s.pop(":GameControllerScript.ZombiesAvailable", None)
    s[":GameControllerScript.Streets"] = False
    s.update(flags)
    s[":GameControllerScript." + candidates_field] = candidates
    return gc


def zombies(spots, prefab, dogs):
    kids = [{"prefab": prefab, "name": "Z%d" % n, "position": [x, 0, z], "rotation": [0, 180, 0]}
            for n, (x, z) in enumerate(spots, 1)]
    points = {"name": "DogPatrol", "children": []}
    for n, (x, z) in enumerate(dogs, 1):
        kids.append(dog(n, x, z))
        points["children"] += [{"name": "D%dA" % n, "position": [x - 3, 0, z]},
                               {"name": "D%dB" % n, "position": [x + 3, 0, z - 4]}]
    group = {"id": "zombies", "name": "Zombies", "children": kids + [points]}
    return group, ["@zombies/" + k["name"] for k in kids]


def level_sound(music, ambience):
    """The world's own music and ambience, and the level's sound switches (docs/audio.md)."""
    return {"prefab": "prefabs/levelsound.json", "id": "levelsound",
            "set": {"Music:AudioSource.clip": music, "Ambience:AudioSource.clip": ambience}}


def shooters(posts):
    """Turret soldiers (prefabs/shooter.json) standing guard; they count towards the level's
    total, so each stands inside the play area where the player can reach and shoot it."""
    return {"name": "Shooters", "children": [
        {"prefab": "prefabs/shooter.json", "name": name, "position": list(pos), "rotation": [0, rot, 0]}
        for name, pos, rot in posts]}


def scene(objects):
    return {"format": 1, "objects": objects}


# ---------------------------------------------------------------- the dead forest

FOREST_ZOMBIES = [(-6, -20), (5, -18), (-2, -12), (8, -8), (-9, -4), (2, -2), (-5, 4), (10, 6),
                  (-12, 10), (4, 12), (-3, 16), (9, 18), (-8, 22), (1, 24), (12, 26), (-11, 28),
                  (6, 30), (-4, 32), (10, 35), (-9, 36), (2, 38), (-14, 40), (13, 41), (-1, 42)]
FOREST_DOGS = [(-7, 14), (7, 22), (-5, 34), (8, 2)]


def tree(n, x, z, rng):
    """A tree of the forest's models (assets/levels/forest.glb), TREE_HEIGHT tall as made, scaled
    to its own height; the draws from rng stay as they were, so the forest keeps its layout."""
    height = rng.uniform(5, 8)
    dead = rng.random() < 0.45
    tilt, turn = rng.uniform(30, 60), rng.uniform(0, 360)
    rng.uniform(30, 60), rng.uniform(0, 360)
    if not dead:
        rng.uniform(2.4, 3.4), rng.choice(["#4b4f36", "#55503a", "#3f4630"])
    model = "%s%d" % ("DeadTree" if dead else "Tree", 1 + int(tilt + turn) % 3)
    s = round(height / TREE_HEIGHT, 3)
    return {"name": "Tree%d" % n, "static": True, "position": [x, 0, z], "rotation": [0, rng.uniform(0, 360), 0],
            "components": [{"type": "BoxCollider", "center": [0, height / 2, 0], "size": [0.6, height, 0.6]}],
            "children": [{"name": "Model", "position": [0, round(height / 2, 3), 0], "scale": [s, s, s],
                          "components": [{"type": "MeshRenderer", "mesh": FOREST + model}]}]}


def forest_trees(keep_clear):
    rng = random.Random(7)
    trees, n = [], 0
    while n < 70:
        x, z = rng.uniform(-17, 17), rng.uniform(-40, 45)
        if abs(x) < 2.5 or any(math.hypot(x - cx, z - cz) < r for cx, cz, r in keep_clear):
            continue
        n += 1
        trees.append(tree(n, round(x, 2), round(z, 2), rng))
    return trees


def log(name, x, z, rot):
    return {"name": name, "static": True, "position": [x, 0.35, z], "rotation": [0, rot, 0],
            "components": [{"type": "BoxCollider", "size": [5, 0.7, 0.7]}],
            "children": [{"name": "Wood", "position": [0, 0.1, 0],
                          "components": [{"type": "MeshRenderer", "mesh": FOREST + "Log"}]}]}


def forest(street):
    clear = [(x, z, 1.8) for x, z in FOREST_ZOMBIES + FOREST_DOGS] + [
        (0, -36, 6), (10, 10, 5), (-9, -26, 3), (6, -28, 2), (-4, 20, 2), (3, 34, 2), (13, -12, 3), (-13, 0, 3)]
    world = {"name": "Forest", "children": [
        floor(40, 94),
        {"name": "GroundArt", "static": True, "position": [0, -0.05, 0],
         "components": [{"type": "MeshRenderer", "mesh": FOREST + "Ground", "castShadows": False}]},
        {"name": "Trees", "children": forest_trees(clear)},
        {"name": "Cabin", "children": [solid("Walls", (10, 1.5, 10), (6, 3, 5), mesh=FOREST + "Cabin")]},
        {"name": "Logs", "children": [log("Log1", -9, -26, 20), log("Log2", 6, -28, 70), log("Log3", -4, 20, 100),
                                      log("Log4", 3, 34, 160), log("Log5", 13, -12, 40)]},
        {"name": "Rocks", "children": [
            solid("Rock%d" % (i + 1), (x, 0.5, z), (1, 1, 1), mesh=FOREST + "Rock", scale=(s, s * 0.7, s))
            for i, (x, z, s) in enumerate([(-13, 0, 1.8), (14, 24, 2.2), (-6, 40, 1.5), (8, -20, 1.4)])]},
        bounds(18, -42, 46)]}
    group, candidates = zombies(FOREST_ZOMBIES, "prefabs/zombie.json", FOREST_DOGS)
    horizon = "#4a524a"
    return scene([
        light([25, -60, 0], "#c8b8a0", 0.55),
        sky("#2b332e", horizon, [0.30, 0.32, 0.30, 1], 8, 48),
        world,
        place_player(street, (0, 0, -36), horizon),
        group,
        place_props(street, {"Barrel1": (-2.8, 0.53, -22), "Barrel2": (3.2, 0.53, -6), "Barrel3": (-3.5, 0.53, 14),
                             "Crate1": (3.4, 0.5, -30), "Crate2": (-3.6, 0.5, 2), "CopCar": (5.5, 0.55, 26),
                             "MedkitA": (-2.5, 0.5, -31), "GrenadesA": (2.5, 0.5, -32), "SpeedA": (-1.5, 0.5, -18)}),
        level_start(street, "Ranger post to Bravo: the forest trail is crawling. Clear it, every last one.",
                    "Something moves between the trees. Here they come!"),
        place_spawns(street, [(-2, 0, -38), (0, 0, -36), (2, 0, -38), (-1.5, 0, -33), (1.5, 0, -33)]),
        controller(street, {":GameControllerScript.Streets": True}, "ZombiesAvailable", candidates),
        level_sound("music_forest", "ambience_forest")])


# ---------------------------------------------------------------- the Area51 base

# Every spot stands clear of the hangar, the containers and the towers: a zombie placed inside a
# solid can never be shot, and its level could never be finished.
AREA51_ZOMBIES = [(-4, -14), (4, -12), (-12, -10), (12, -8), (0, -6), (-20, -4), (20, -2), (-6, 0),
                  (3, 3), (-22, 1), (22, 8), (0, 8), (-8, 12), (8, 14), (-3, 18), (18, 18),
                  (-7, 22), (4, 22), (-7, 26), (12, 24), (0, 26), (-18, 26), (21, 27), (8, -18)]
AREA51_DOGS = [(-14, 0), (14, 12), (0, 20), (-6, -10)]


def fence_ring(half):
    parts, n = [], 0
    for side, (fixed, rot) in enumerate([(-half, 0), (half, 0), (-half, 90), (half, 90)]):
        for k in range(int(2 * half / 8)):
            along = -half + 4 + 8 * k
            n += 1
            pos = (along, 1.6, fixed) if rot == 0 else (fixed, 1.6, along)
            parts.append(solid("Fence%d" % n, pos, (8.1, 3.2, 0.2), mesh=AREA51 + "ChainFence", rot=rot or None))
    return parts


def area51(street):
    world = {"name": "Base", "children": [
        floor(64, 64),
        # the base's ground level with the floor walked on, the land beyond it a little lower
        {"name": "GroundArt", "static": True, "position": [0, -0.05, 0],
         "components": [{"type": "MeshRenderer", "mesh": AREA51 + "Ground", "castShadows": False}]},
        {"name": "Land", "position": [0, -0.06, 0],
         "components": [{"type": "MeshRenderer", "mesh": AREA51 + "Land", "castShadows": False}]},
        {"name": "Runway", "position": [0, -0.033, 2],
         "components": [{"type": "MeshRenderer", "mesh": AREA51 + "Runway", "castShadows": False}]},
        {"name": "Fence", "children": fence_ring(28)},
        solid("Hangar", (-17, 4, 14), (16, 8, 20.3), mesh=AREA51 + "Hangar"),
        solid("BunkerA", (19, 1.7, -12), (6, 3.4, 5.1), mesh=AREA51 + "Bunker"),
        solid("BunkerB", (16, 1.7, 4), (6, 3.4, 5.1), mesh=AREA51 + "Bunker", rot=90),
        solid("TowerA", (-25, 4, -25), (2.6, 8, 2.6), mesh=AREA51 + "Watchtower"),
        solid("TowerB", (25, 4, -25), (2.6, 8, 2.6), mesh=AREA51 + "Watchtower"),
        solid("TowerC", (25, 4, 25), (2.6, 8, 2.6), mesh=AREA51 + "Watchtower"),
        solid("ContainerA", (7, 1.3, -2), (3.1, 2.6, 8.2), mesh=AREA51 + "Container"),
        solid("ContainerB", (10.5, 1.3, -2), (3.1, 2.6, 8.2), mesh=AREA51 + "ContainerRed"),
        solid("ContainerC", (-8, 1.3, -16), (3.1, 2.6, 8.2), mesh=AREA51 + "Container", rot=90),
        solid("WallA", (-14, 1.6, -8), (8.4, 3.2, 0.5), mesh=AREA51 + "ConcreteWall"),
        solid("WallB", (-12, 1.6, 2), (8.4, 3.2, 0.5), mesh=AREA51 + "ConcreteWall", rot=90),
        solid("WallC", (4, 1.6, 16), (8.4, 3.2, 0.5), mesh=AREA51 + "ConcreteWall"),
        solid("Radar", (20, 1.97, 20), (2.3, 3.9, 2), mesh=AREA51 + "Radar"),
        solid("Jeep", (-4, 0.62, 6), (2.1, 1.3, 4.5), mesh=AREA51 + "BurntCar", rot=30),
        {"name": "FloodLights", "children": [
            {"name": "Flood%d" % (i + 1), "position": [x, 3.52, z],
             "components": [{"type": "MeshRenderer", "mesh": AREA51 + "FloodLight"}]}
            for i, (x, z) in enumerate([(-27, 0), (27, 0), (0, 27), (0, -27)])]}]}
    group, candidates = zombies(AREA51_ZOMBIES, "prefabs/zombie_area51.json", AREA51_DOGS)
    horizon = "#27303d"
    return scene([
        light([50, 30, 0], "#a8b8dc", 0.6),
        sky("#141a26", horizon, [0.28, 0.30, 0.38, 1], 14, 60),
        world,
        place_player(street, (0, 0, -25), horizon),
        group,
        place_props(street, {"Barrel1": (3, 0.53, -16), "Barrel2": (-9, 0.53, -6), "Barrel3": (9, 0.53, 10),
                             "Crate1": (-3, 0.5, -22), "Crate2": (5, 0.5, -8), "CopCar": (14, 0.55, -18),
                             "MedkitA": (-2.5, 0.5, -23), "GrenadesA": (2.5, 0.5, -24), "SpeedA": (-1, 0.5, -18)}),
        shooters([("GuardPost", (8, 0, 26), 200)]),  # inside the north fence
        level_start(street, "Command to Bravo: Area 51 is overrun and the lab is open. Clear the base.",
                    "The sirens woke them. Here they come!"),
        place_spawns(street, [(-3, 0, -26), (0, 0, -25), (3, 0, -26), (-1.5, 0, -22), (1.5, 0, -22)]),
        controller(street, {":GameControllerScript.Area51": True}, "ZombiesAvailable", candidates),
        level_sound("music_area51", "ambience_base")])


# ---------------------------------------------------------------- the soldiers' camp

CAMP_SOLDIERS = [(-13.5, -4), (-5, 0), (4.5, -1), (12, -3.5), (-11, 4), (-5, 5), (5, 4), (12, 3),
                 (-14, 9.5), (-4, 10), (2.5, 9.5), (11, 8.5), (-13, 15.5), (-4, 15), (3, 15.5), (10.5, 16)]


def tent(name, x, z, rot):
    """A tent that stops bullets where it is drawn: its walls and its two roof slopes. One box
    round it all was an invisible wall at head height over the eaves, where a player sees and
    aims at a soldier behind the tent and every shot stopped. Drawn as camp.glb#Tent, a wall tent
    built to these boxes, its door toward the camp's gate (-z) for the tents standing along z."""
    def roof(side, sign):
        return {"name": side, "static": True, "position": [0.8 * sign, 1.6, 0], "rotation": [0, 0, -35 * sign],
                "scale": [2.0, 0.12, 4.4], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}
    return {"name": name, "static": True, "position": [x, 0, z], "rotation": [0, rot, 0],
            "components": [{"type": "BoxCollider", "center": [0, 0.6, 0], "size": [3.2, 1.2, 4.2]}],
            "children": [{"name": "Canvas", "position": [0, 1.1, 0], "rotation": [0, 180, 0],
                          "components": [{"type": "MeshRenderer", "mesh": CAMP_ART + "Tent"}]},
                         roof("RoofL", -1), roof("RoofR", 1)]}


def camp_world():
    fences = [solid("FenceN", (0, 1.6, 20), (40.1, 3.2, 0.2), mesh=CAMP + "Fence"),
              solid("FenceW", (-20, 1.6, 0), (40.1, 3.2, 0.2), mesh=CAMP + "Fence", rot=90),
              solid("FenceE", (20, 1.6, 0), (40.1, 3.2, 0.2), mesh=CAMP + "Fence", rot=90),
              solid("WallSW", (-12, 1.6, -20), (16.4, 3.2, 0.5), mesh=CAMP + "WallFront"),
              solid("WallSE", (12, 1.6, -20), (16.4, 3.2, 0.5), mesh=CAMP + "WallFront")]
    return {"name": "Camp", "children": [
        floor(48, 52, "#7a6a4e"),
        # the plain around the camp, drawn only, out to beyond the fog: through the fence the
        # ground had ended in a line a few metres past it
        {"name": "FarGround", "static": True, "position": [0, -0.2, 0], "scale": [20, 1, 20],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#7a6a4e", "castShadows": False}]},
        {"name": "GroundArt", "static": True, "components": [{"type": "MeshRenderer", "mesh": CAMP + "Ground"}]},
        {"name": "Perimeter", "children": fences},
        {"name": "Gate", "position": [-4.3, 4.3, -20], "rotation": [0, 0, 90],  # raised: the way in is open
         "components": [{"type": "MeshRenderer", "mesh": CAMP + "GateBarrier"}]},
        solid("GuardBooth", (5.5, 1.53, -17.5), (3.3, 3.1, 3.3), mesh=CAMP + "GuardBooth"),
        {"name": "Tents", "children": [tent("Tent%d" % (i + 1), x, z, r) for i, (x, z, r) in enumerate(
            [(-9, -1, 0), (-1, -2, 0), (9, -1, 0), (-9, 13, 90), (7, 13, 90), (1, 6, 90)])]},
        {"name": "Sandbags", "children": [
            solid("Bags%d" % (i + 1), (x, 0.5, z), (3.9, 1, 1), mesh=CAMP + "Sandbags", rot=r)
            for i, (x, z, r) in enumerate([(-4, -13, 0), (4, -12, 0), (-15, -10, 90), (15, 6, 90),
                                           (-3, 18, 0), (4, 18, 0), (12, -10, 30)])]},
        solid("Tower", (-17, 4, 17), (2.6, 8, 2.6), mesh=CAMP + "Tower"),
        solid("TowerB", (17, 4, -17), (2.6, 8, 2.6), mesh=CAMP + "Tower"),
        solid("Platform", (15, 1.0, 16), (4, 2, 5.4), mesh=CAMP + "Platform"),
        solid("Supplies", (-15, 1.3, 4), (3.1, 2.6, 8.2), mesh=CAMP + "ContainerBlue"),
        solid("Armoury", (16, 1.3, -4), (3.1, 2.6, 8.2), mesh=CAMP + "ContainerRed", rot=180),
        solid("Truck", (-7, 0.62, -14), (2.1, 1.3, 4.5), mesh=CAMP + "BurntCar", rot=70),
        {"name": "Lamps", "children": [
            {"name": "Lamp%d" % (i + 1), "position": [x, 2.52, z],
             "components": [{"type": "MeshRenderer", "mesh": CAMP + "LampPost"}]}
            for i, (x, z) in enumerate([(-5, -18), (5, 19), (-19, 8), (19, 0)])]},
        campfire((-3, 0.15, 6)),
        bounds(19.5, -24, 19.5)]}


def campfire(at):
    """The camp's fire: logs, a wavering glow, tongues of flame that lick up and die in half a second (drawn
    added, so where they crowd the fire flares), and a slow column of smoke that widens and fades
    as it rises. Both only show: their scatter never draws from the game's random stream."""
    flames = {"type": "ParticleSystem", "duration": 1, "lifetime": 0.5, "rate": 40, "maxParticles": 40,
              "color": "#ffb04a", "endColor": [1, 0.45, 0.2, 0], "speed": 0.25, "size": 0.55, "endScale": 0.3,
              "gravityModifier": -0.35, "texture": "assets/ui/fx_explosion.png", "additive": True}
    smoke = {"type": "ParticleSystem", "duration": 1, "lifetime": 5, "rate": 3, "maxParticles": 20,
             "color": [0.3, 0.28, 0.27, 0.6], "endColor": [1.4, 1.4, 1.4, 0], "speed": 0.15, "size": 0.6,
             "endScale": 4.5, "gravityModifier": -0.03, "texture": "assets/ui/fx_smoke.png"}
    return {"name": "Campfire", "position": list(at),
            "components": [{"type": "MeshRenderer", "mesh": CAMP_ART + "Campfire", "castShadows": False}],
            "children": [{"name": "Glow", "position": [0, 0.6, 0], "components": [
                             {"type": "Light", "lightType": "Point", "color": "#ff8a3a", "intensity": 1.6,
                              "range": 7},
                             {"type": "LightFlicker", "amount": 0.3, "rate": 10}]},
                         {"name": "Flames", "position": [0, 0.3, 0], "components": [flames]},
                         {"name": "Smoke", "position": [0, 0.8, 0], "components": [smoke]}]}


def soldiers(street):
    kids, points = [], {"name": "Patrol", "children": []}
    for n, (x, z) in enumerate(CAMP_SOLDIERS, 1):
        # the sentries of the first row watch the gate; the others face into the camp and come
        # as the player moves in or the fight is heard (all watching the gate came at once)
        kids.append({"prefab": "prefabs/soldier.json", "name": "S%d" % n, "position": [x, 0, z],
                     "rotation": [0, 180 if n <= 4 else 0, 0],
                     "set": {":AISoldierScript.PatrolPoints": ["@soldiers/Patrol/S%dA" % n,
                                                               "@soldiers/Patrol/S%dB" % n]}})
        points["children"] += [{"name": "S%dA" % n, "position": [x - 2, 0, z]},
                               {"name": "S%dB" % n, "position": [x + 2, 0, z + 1.5]}]
    group = {"id": "soldiers", "name": "Soldiers", "children": kids + [points]}
    horizon = "#9a7658"
    player = place_player(street, (0, 0, -22), horizon)
    bullet_zone(player)
    gun = turret()
    gun["position"] = [0, 0, 14]
    return scene([
        light([18, -40, 0], "#ffb070", 0.85),
        sky("#6a5a6e", horizon, [0.40, 0.34, 0.32, 1], 18, 70),
        camp_world(),
        player,
        group,
        place_props(street, {"Barrel1": (-2, 0.53, -8), "Barrel2": (13, 0.53, 8), "Barrel3": (-13, 0.53, -4),
                             "Crate1": (-10, 0.5, -17), "Crate2": (-11, 0.5, 9), "CopCar": (10, 0.55, -14),
                             "MedkitA": (-2.5, 0.5, -21), "GrenadesA": (2.5, 0.5, -22), "SpeedA": (-1, 0.5, -17)}),
        # behind the sandbags at the camp's north wall, looking down the camp at the gate
        shooters([("TurretSoldierL", (-8, 0, 17.5), 180), ("TurretSoldierR", (9, 0, 17.5), 180)]),
        level_start(street, "HQ to Bravo: the rebels hold the old army camp. Take it back.",
                    "The sentries spotted you. Contact!"),
        place_spawns(street, [(-3, 0, -23), (0, 0, -22), (3, 0, -23), (-1.5, 0, -21), (1.5, 0, -21)]),
        controller(street, {":GameControllerScript.SoldierGame": True}, "SoldierAvailable",
                   ["@soldiers/" + k["name"] for k in kids]),
        gun,
        level_sound("music_camp", "ambience_camp")])


def main():
    check = "--check" in sys.argv[1:]
    street = load("environment.json")
    save("forest.json", forest(street), check)
    save("area51.json", area51(street), check)
    save("soldiers.json", soldiers(street), check)


if __name__ == "__main__":
    main()
