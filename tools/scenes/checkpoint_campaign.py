#!/usr/bin/env python3
"""Writes scenes/checkpoint.json: the army yard, the street north of its gate, the market row and
the depot, and the ten-level checkpoint campaign the mover walks the player through.

The route is data below (ROUTE): each level's start and its checkpoints in the order of travel.
Every checkpoint is a trigger with its wave of enemies (switched on when the player arrives) and
a ground marker; every level opens with its cutscenes. Run it after changing the route, the
waves or the captions, then `build/undeadfront check scenes/checkpoint.json`.

    python3 tools/scenes/checkpoint_campaign.py          # write the scene
    python3 tools/scenes/checkpoint_campaign.py --check  # exit 1 when the scene differs from it
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "scenes", "checkpoint.json")

ZOMBIE = "prefabs/zombie.json"
DOG = "prefabs/zombiedog.json"
COMPANION = "prefabs/companion.json"
SHOOTER = "prefabs/shooter.json"
MAP_MARKER_HEIGHT = 39.5  # metres over the ground: where the map centre is (the camera 40 m up, less 0.5)
# The art's models (tools/art); a box drawn by one keeps its collider at the box's size.
YARD = "assets/levels/checkpoint.glb#"
CRATE = "assets/props/crate.glb#Crate"
BUS = "assets/levels/street.glb#BusWreck"
# The flat pieces (slabs 0.1 deep, asphalt, gravel): the land's top is level with the ground
# plane that is walked on; the strips painted over it stand 1.2 cm higher.
LAND_Y = -0.048
STRIP_Y = LAND_Y + 0.012

# ---------------------------------------------------------------- the route

# One entry per level: where the level starts (the last checkpoint of the level before) and its
# checkpoints, (x, z) on the ground, walked in straight lines.
ROUTE = [
    {"start": (0, -15), "cps": [(0, -8), (-10, -6), (-10, 4)]},
    {"cps": [(-4, 10), (5, 11), (12, 4), (4, -2)]},
    {"cps": [(2, 6), (0, 14), (0, 26), (0, 36)]},
    {"cps": [(-3, 46), (3, 56), (-2, 66), (2, 76), (0, 86)]},
    {"cps": [(0, 96), (-3, 106), (0, 116)]},
    {"cps": [(2, 126), (0, 136), (10, 140), (20, 140)]},
    {"cps": [(30, 137), (40, 143), (50, 138), (60, 142), (70, 140)]},
    {"cps": [(80, 137), (90, 143), (100, 140), (108, 128)]},
    {"cps": [(110, 120), (118, 113), (124, 104), (116, 96), (104, 94), (98, 104)]},
    {"cps": [(104, 112), (112, 110), (118, 102), (114, 96)]},
]
# The closing entry: its one checkpoint (the depot gate) is walked to only once every level is
# played, and arriving there returns to the menu. The route's very last place is never reached.
CLOSING = (126, 90)
NEVER = (132, 86)

CAPTIONS = [
    ("HQ to Bravo: the yard is overrun. Hold it and push to the gate.", "Contact front! They are coming over the sandbags."),
    ("Bravo, the kennel block is open. Watch the containers.", "Something is moving behind the crates!"),
    ("HQ: the gate motor is back. We are opening it for you.", "The street beyond is crawling with them."),
    ("Bravo, clear Main Street block by block.", "Movement in the doorways, both sides!"),
    ("HQ: survivors reported near the bus stop. Keep moving north.", "Here they come, a whole crowd!"),
    ("Bravo, turn east at the crossing onto Market Row.", "Watch the corner shops!"),
    ("HQ: Market Row is the last way to the depot. Do not stop.", "The shutters are opening!"),
    ("Bravo, the depot gate is ahead. Keep your ammo up.", "They are pouring out of the depot!"),
    ("HQ: the depot kennels were never locked. Dogs incoming.", "Hold the line in the yard!"),
    ("HQ: extraction is at the depot gate. Clear the last of them.", "This is it, Bravo. Everything they have."),
]

# Extra events on chosen checkpoints, by (level, checkpoint of that level).
GATE_AT = (2, 1)  # the yard gate slides open as the player reaches the checkpoint before it
# A pack behind a door, part of that checkpoint's wave, let loose when the door opens: dogs in
# the kennels and zombies in the shop, all set on the player as the wave comes on. A zombie only
# chases what it sees, and from inside the shop the front walls hide the checkpoint: left to
# its eyes, one would wander behind the open shutter until it happened into view.
PACKS = {
    (1, 2): ("yardkennel", [(14, 15), (15.5, 15.6), (16, 14.2)], "dog"),
    (6, 2): ("shutter", [(56.5, 126), (58.5, 127), (59, 124.5)], "zombie"),
    (8, 1): ("depotkennel", [(128.5, 106.5), (128.8, 108), (128.5, 109.5)], "dog"),
}
# Where the kennel dogs walk up and down until they are set on the player.
KENNEL_POINTS = {"yardkennel": [(13.5, 15), (16.5, 15)], "depotkennel": [(128.5, 106), (128.5, 110)]}
# A companion soldier who joins the player at a checkpoint, standing by until then.
COMPANIONS = {(4, 0): (3, 92), (7, 0): (77, 134)}
# A turret soldier (prefabs/shooter.json) standing guard over a level's last checkpoint, on from
# the level's start. It counts itself into the level's total (so it is in no wave: a wave's
# enemies are counted by the level already), and it sees and shoots only within `range`, so it
# is met at that last checkpoint, whose wave's clearing walks nowhere.
SHOOTERS = {3: ((-3.5, 95), 180)}  # level: ((x, z), facing); beside the bus at the end of Main Street
SHOOTER_RANGE = 16

# ---------------------------------------------------------------- scene pieces


def box(name, pos, scale, color, rot=None, collider=True, static=True, art=None, tint=False):
    """A solid box; with `art`, drawn by that model at its own size, the collider keeping the box
    (and with tint, the model, made near white, takes the box's colour)."""
    if art:
        renderer = {"type": "MeshRenderer", "mesh": art}
        if tint:
            renderer["color"] = color
        o = {"name": name, "static": static, "position": list(pos), "scale": [1, 1, 1], "components": [renderer]}
        if collider:
            o["components"].append({"type": "BoxCollider", "size": list(scale)})
    else:
        o = {"name": name, "static": static, "position": list(pos), "scale": list(scale),
             "components": [{"type": "MeshRenderer", "mesh": "cube", "color": color}]}
        if collider:
            o["components"].append({"type": "BoxCollider"})
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


def painted(name, pos, art, rot=None):
    """A flat strip on the ground (asphalt, gravel): drawn only, walked on through the floor."""
    o = {"name": name, "position": [pos[0], STRIP_Y, pos[1]],
         "components": [{"type": "MeshRenderer", "mesh": YARD + art, "castShadows": False}]}
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


def ground():
    """The plane walked on everywhere, and the land drawn over it (170 by 180 m)."""
    return [{"name": "Ground", "static": True, "position": [55, 0, 65], "scale": [17, 1, 18],
             "components": [{"type": "MeshCollider", "mesh": "plane"}]},
            {"name": "Land", "position": [55, LAND_Y, 65],
             "components": [{"type": "MeshRenderer", "mesh": YARD + "Land", "castShadows": False}]}]


def yard():
    wall = "#5f6a58"
    children = [
        painted("Gravel", (0, 0), "Yard"),
        box("FenceBackL", (-12, 1.5, 20), (16, 3, 0.4), wall, art=YARD + "Fence"),
        box("FenceBackR", (12, 1.5, 20), (16, 3, 0.4), wall, art=YARD + "Fence"),
        box("FenceLeft", (-20, 1.5, 0), (40, 3, 0.4), wall, rot=90, art=YARD + "Fence"),
        box("FenceRight", (20, 1.5, 0), (40, 3, 0.4), wall, rot=90, art=YARD + "Fence"),
        box("WallFront", (0, 1.5, -20), (40, 3, 0.4), wall, art=YARD + "WallFront"),
        box("GuardBooth", (8, 1.5, 16.5), (3, 3, 3), "#b8b0a0", art=YARD + "GuardBooth"),
        box("Platform", (6, 1, -16), (4, 2, 4), "#6f5a40", art=YARD + "Platform"),
        box("SandbagsA", (-5, 0.5, 1), (4, 1, 1), "#a89a70", art=YARD + "Sandbags"),
        box("SandbagsB", (-12, 0.5, -12), (4, 1, 1), "#a89a70", rot=-20, art=YARD + "Sandbags"),
        box("ContainerA", (-15, 1.3, 12), (3, 2.6, 8), "#3f6a8a", art=YARD + "ContainerBlue"),
        box("ContainerB", (16, 1.3, -6), (3, 2.6, 8), "#8a3f3a", art=YARD + "ContainerRed"),
        box("CrateA", (-6, 0.5, 15), (1, 1, 1), "#8a6a3a", art=CRATE),
        box("CrateB", (-4.8, 0.5, 15.4), (1, 1, 1), "#8a6a3a", art=CRATE),
        box("Tower", (-16, 4, -16), (2, 8, 2), "#5a5048", art=YARD + "Tower"),
        box("KennelBack", (15, 1.2, 17.5), (6, 2.4, 0.3), "#7a6a50", art=YARD + "Kennel6"),
        box("KennelLeft", (12, 1.2, 15), (5, 2.4, 0.3), "#7a6a50", rot=90, art=YARD + "Kennel5"),
        box("KennelRight", (18, 1.2, 15), (5, 2.4, 0.3), "#7a6a50", rot=90, art=YARD + "Kennel5"),
    ]
    return {"name": "Yard", "children": children}


def street_blocks():
    """Main Street (north of the gate), the crossing and Market Row (east)."""
    children = [painted("MainStreet", (0, 80), "MainStreet"),
                painted("MarketRow", (60, 140), "MarketRow", rot=90)]
    colors = ["#8c7b6b", "#6b7a8c", "#9a8f7a", "#7d6a5c", "#8a8f94", "#a08670"]
    i = 0
    for z in range(28, 132, 16):  # both sides of Main Street, with alleys between the blocks
        h = 6 + (i * 5) % 9
        children.append(box(f"BlockW{i}", (-14, h / 2, z), (14, h, 12), colors[i % 6], art=f"{YARD}Block14_{h}", tint=True))
        children.append(box(f"BlockE{i}", (14, (h + 3) / 2, z + 4), (14, h + 3, 12), colors[(i + 3) % 6],
                            art=f"{YARD}Block14_{h + 3}", tint=True))
        i += 1
    for x in range(22, 96, 16):  # both sides of Market Row
        h = 7 + (i * 3) % 8
        children.append(box(f"BlockN{i}", (x, h / 2, 155), (12, h, 12), colors[i % 6], art=f"{YARD}Block12_{h}", tint=True))
        if x != 54:  # the shop whose shutter opens
            children.append(box(f"BlockS{i}", (x + 4, (h + 2) / 2, 125), (12, h + 2, 12), colors[(i + 2) % 6],
                                art=f"{YARD}Block12_{h + 2}", tint=True))
        i += 1
    shop = "#9a8f7a"
    children += [
        box("ShopBack", (58, 4, 119.2), (12, 8, 0.4), shop, rot=180, art=YARD + "ShopWall"),
        box("ShopWest", (52.2, 4, 125), (12, 8, 0.4), shop, rot=90, art=YARD + "ShopWall"),
        box("ShopEast", (63.8, 4, 125), (12, 8, 0.4), shop, rot=-90, art=YARD + "ShopWall"),
        box("ShopRoof", (58, 8, 125), (12, 0.4, 12), shop, art=YARD + "ShopRoof"),
        box("ShopFrontW", (53.5, 4, 130.8), (3, 8, 0.4), shop, art=YARD + "ShopFront"),
        box("ShopFrontE", (62.5, 4, 130.8), (3, 8, 0.4), shop, art=YARD + "ShopFront"),
        box("ShopSign", (58, 5.5, 130.8), (6, 5, 0.4), "#b04a3a", art=YARD + "ShopSign"),
        box("NorthEnd", (0, 6, 162), (30, 12, 2), "#7d6a5c", art=YARD + "EndBlock", tint=True),
        box("EastEnd", (122, 6, 140), (30, 12, 2), "#7d6a5c", rot=90, art=YARD + "EndBlock", tint=True),
        box("Bus", (-5.5, 1.6, 100), (2.6, 3.2, 10), "#c8a23a", art=BUS),
        box("CarA", (4.5, 0.8, 60), (2, 1.6, 4.4), "#6b2f2f", art=YARD + "BurntCar"),
        box("CarB", (45, 0.8, 146), (2, 1.6, 4.4), "#2f4f6b", rot=90, art=YARD + "BurntCar"),
        box("BarricadeA", (-5, 0.6, 72), (3, 1.2, 0.6), "#a89a70", art=YARD + "Barricade"),
        box("BarricadeB", (64, 0.6, 134.5), (3, 1.2, 0.6), "#a89a70", art=YARD + "Barricade"),
    ]
    return {"name": "Streets", "children": children}


def depot():
    wall = "#5a5a52"
    children = [
        painted("DepotYard", (112, 110), "DepotYard"),
        box("DepotNorthW", (96, 2, 133), (8, 4, 0.5), wall, rot=180, art=YARD + "DepotWall8"),
        box("DepotNorthE", (124, 2, 133), (16, 4, 0.5), wall, rot=180, art=YARD + "DepotWall16"),
        box("DepotWest", (92, 2, 110), (46, 4, 0.5), wall, rot=90, art=YARD + "DepotWall46"),
        box("DepotEast", (132, 2, 110), (46, 4, 0.5), wall, rot=-90, art=YARD + "DepotWall46"),
        box("DepotSouthW", (102, 2, 87), (20, 4, 0.5), wall, art=YARD + "DepotWall20"),
        box("DepotSouthE", (131, 2, 87), (2, 4, 0.5), wall, art=YARD + "DepotWall2"),
        box("Warehouse", (124, 4, 124), (12, 8, 10), "#6f6a60", rot=180, art=YARD + "Warehouse"),
        box("FuelTanks", (100, 1.5, 120), (4, 3, 6), "#9a9a90", art=YARD + "FuelTanks"),
        box("KennelBack", (130, 1.2, 108), (6, 2.4, 0.3), "#7a6a50", rot=90, art=YARD + "Kennel6"),
        box("KennelSouth", (128.5, 1.2, 105), (3, 2.4, 0.3), "#7a6a50", art=YARD + "Kennel3"),
        box("KennelNorth", (128.5, 1.2, 111), (3, 2.4, 0.3), "#7a6a50", art=YARD + "Kennel3"),
        box("Pallets", (108, 0.6, 102), (2, 1.2, 2), "#8a6a3a", art=YARD + "Pallets"),
    ]
    return {"name": "Depot", "children": children}


def door(name, pos, scale, slide, wait, color, art, rot=None):
    """A sliding door (along its own -x) with its sound; opened by an extra event."""
    o = box(name, pos, scale, color, rot=rot, static=False, art=YARD + art)
    o["id"] = name.lower()
    o["components"] += [{"type": "AudioSource", "clip": "reload", "playOnAwake": False},
                        {"type": "Door", "translateValue": slide, "easeTime": 1.2, "ease": "CubicOut",
                         "waitTime": wait}]
    return o


def doors():
    return {"name": "Doors", "children": [
        door("YardGate", (0, 1.5, 19.5), (8, 3, 0.3), 8, 600, "#d8c23a", "Gate"),
        door("YardKennel", (15, 1.2, 12.5), (6, 2.4, 0.3), 6, 600, "#6a5a40", "KennelDoor"),
        door("DepotKennel", (127, 1.2, 108), (6, 2.4, 0.3), 6, 600, "#6a5a40", "KennelDoor", rot=90),
        door("Shutter", (58, 1.5, 131.1), (6, 3, 0.3), 6, 600, "#8a8a84", "Shutter"),
    ]}


# ---------------------------------------------------------------- the campaign


def at(p, y=0.0):
    return [p[0], y, p[1]]


def local(p, origin, y=0.0):
    return [round(p[0] - origin[0], 3), y, round(p[1] - origin[1], 3)]


def wave_size(level, cp):
    return 2 + level // 3 + (cp % 2)


def wave_positions(cp, nxt, n):
    """Enemies a few metres past the checkpoint, spread across the way ahead, clear of walls."""
    dx, dz = nxt[0] - cp[0], nxt[1] - cp[1]
    length = math.hypot(dx, dz) or 1.0
    fx, fz = dx / length, dz / length
    sx, sz = fz, -fx
    out = []
    for i in range(n):
        side = (i - (n - 1) / 2) * 2.2
        for ahead in (9 + 3 * (i % 2), 7, 13, 5, 15):
            for shift in (side, side * 0.5, -side, 0):
                p = (round(cp[0] + fx * ahead + sx * shift, 2), round(cp[1] + fz * ahead + sz * shift, 2))
                if not blocked(p, RECTS, 0.8) and p not in out:
                    break
            else:
                continue
            break
        out.append(p)
    return out


def enemy(name, pos, wave_at, facing, kennel=None):
    yaw = math.degrees(math.atan2(facing[0] - pos[0], facing[1] - pos[1]))  # towards the checkpoint
    o = {"prefab": ZOMBIE if kennel is None else DOG, "name": name, "active": True,
         "position": local(pos, wave_at), "rotation": [0, round(yaw, 1), 0]}
    if kennel is not None:
        o["set"] = {"Dog:ZombieDogAIController.PatrolPoints": [f"@{kennel}p{i}" for i in range(len(KENNEL_POINTS[kennel]))]}
    return o


def checkpoint(level, j, cp, nxt, origin, cp_index):
    n = wave_size(level, j)
    spots = wave_positions(cp, nxt, n)
    members = []
    start_events = []
    if (level, j) in PACKS:
        door_id, pack, kind = PACKS[(level, j)]
        kennel = door_id if kind == "dog" else None
        for i, p in enumerate(pack):
            name = f"Dog{i + 1}" if kennel else f"P{i + 1}"
            members.append(enemy(name, p, cp, cp, kennel))
            target = f"@wave{cp_index}/{name}/Dog:ZombieDogAIController" if kennel else f"@wave{cp_index}/{name}:ZombieAI"
            start_events.append({"target": target, "call": "FoundPlayer" if kennel else "Alert"})
        spots = spots[3:]
    members += [enemy(f"E{i + 1}", p, cp, cp) for i, p in enumerate(spots)]
    last = j == len(ROUTE[level]["cps"]) - 1
    wave = {"id": f"wave{cp_index}", "name": "Wave", "active": False, "position": local(cp, cp),
            "components": [{"type": "CheckpointWaveScript", "GCS": "@gc", "WalkOnDelay": 2.0,
                            "OnWaveStartEvents": start_events,
                            # the last wave ends the level: the end screen's Next walks on
                            "OnWaveClearedEvents": [] if last else [{"target": "@mover:MoveBetweenPointsHelperScript", "call": "NextCP"}]}],
            "children": members}
    # the mark on the ground, over the painted strips
    marker = {"name": "Marker", "position": [0, 0.045, 0],
              "components": [{"type": "MeshRenderer", "mesh": YARD + "Marker", "castShadows": False}]}
    # The checkpoint on the minimap: a disc at the height of the map's centre (StayInside1),
    # held at the map's rim while the checkpoint is farther.
    map_marker = {"name": "MapMarker", "position": [0, MAP_MARKER_HEIGHT, 0], "scale": [3, 0.05, 3],
                  "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#ffd23a", "castShadows": False},
                                 {"type": "StayInside1", "MinimapCam": "@player/MinimapCamera", "MinimapSize": 27}]}
    return {"id": f"cp{cp_index}", "name": f"CP{j + 1}", "position": local(cp, origin),
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 3]},
                           {"type": "DestinationScript", "MVPHS": "@mover", "Enemies": f"@wave{cp_index}",
                            "OnPlayerReachEvents": [{"target": f"@cp{cp_index}/Marker", "call": "SetActive", "arg": False},
                                                    {"target": f"@cp{cp_index}/MapMarker", "call": "SetActive", "arg": False}]}],
            "children": [wave, marker, map_marker]}


def cutscenes(level, first_cp):
    radio, threat = CAPTIONS[level]
    return {"name": "CutScenes", "children": [
        {"name": "RadioCall", "active": False,
         "components": [{"type": "CutSceneScript", "Description": radio, "CutSceneDuration": 3.5,
                         "ExtraEvents": [{"EventName": "Radio static", "waitTime": 0.2,
                                          "DoThis": [{"target": f"@level{level}/Sounds/Radio:AudioSource", "call": "Play"}]}]}]},
        {"name": "Threat", "active": False,
         "components": [{"type": "CutSceneScript", "Description": threat, "CutSceneDuration": 2.5,
                         # the camera turns to where the first wave will come from
                         "OnCutSceneStartEvents": [{"target": "@mover:MoveBetweenPointsHelperScript", "call": "setDirection", "arg": first_cp}],
                         "ExtraEvents": [{"EventName": "Scream", "waitTime": 0.8,
                                          "DoThis": [{"target": f"@level{level}/Sounds/Scream:AudioSource", "call": "Play"}]}]}]},
    ]}


def level_root(level, origin, first_cp, cps, next_level_id):
    events = [{"target": "@gc/HUD/CutSceneText:Text", "call": "text", "arg": ""},
              {"target": "@mover:MoveBetweenPointsHelperScript", "call": "NextCP"}]
    root = {"id": f"level{level}", "name": f"Level{level + 1}", "active": False, "position": at(origin),
            "components": [
                {"type": "LevelScript", "GCS": "@gc", "CutScenesParent": f"@level{level}/CutScenes",
                 "CutSceneEndEvents": events},
                {"type": "CheckpointLevelScoreScript", "GCS": "@gc", "Waves": [], "LevelNumber": level + 1},
                {"type": "OnSwitchOnOffEvents",
                 "OnSwitchOffEvents": [{"target": f"@{next_level_id}", "call": "SetActive", "arg": True}]}],
            "children": [cutscenes(level, first_cp),
                         {"name": "Sounds", "children": [
                             {"name": "Radio", "components": [{"type": "AudioSource", "clip": "radio_voice", "playOnAwake": False, "volume": 0.6}]},
                             {"name": "Scream", "components": [{"type": "AudioSource", "clip": "zombie_scream", "playOnAwake": False, "volume": 0.55}]}]}]
            + cps}
    return root


def campaign():
    levels, locations, gobjs, extras = [], [], [], []
    origin = ROUTE[0]["start"]
    cp_index = 0
    for level, entry in enumerate(ROUTE):
        cps = entry["cps"]
        following = ROUTE[level + 1]["cps"][0] if level + 1 < len(ROUTE) else CLOSING
        first = cp_index
        objects = []
        for j, cp in enumerate(cps):
            nxt = cps[j + 1] if j + 1 < len(cps) else following
            objects.append(checkpoint(level, j, cp, nxt, origin, cp_index))
            locations.append(f"@cp{cp_index}")
            extras.append({"Level": level + 1, "StartExtraEvent": extra_event(level, j)})
            cp_index += 1
        next_id = f"level{level + 1}" if level + 1 < len(ROUTE) else "closing"
        root = level_root(level, origin, first, objects, next_id)
        root["components"][1]["Waves"] = [f"@wave{i}" for i in range(first, cp_index)]
        for (lv, j), spot in COMPANIONS.items():
            if lv == level:
                root["children"].append({"prefab": COMPANION, "id": f"ally{level}", "name": "Companion", "active": False,
                                         "position": local(spot, origin), "rotation": [0, 0, 0]})
        if level in SHOOTERS:
            spot, facing = SHOOTERS[level]
            root["children"].append({"prefab": SHOOTER, "name": "TurretSoldier", "position": local(spot, origin),
                                     "rotation": [0, facing, 0], "set": {":ShooterEnemy.range": SHOOTER_RANGE}})
        levels.append(root)
        gobjs.append({"GO": [f"@level{level}"] + [f"@cp{i}" for i in range(first + 1, cp_index)]})
        origin = cps[-1]
    closing = {"id": "closing", "name": "Extraction", "active": False, "position": at(origin),
               "children": [{"id": f"cp{cp_index}", "name": "DepotGate", "position": local(CLOSING, origin),
                             "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 3]},
                                            {"type": "DestinationScript", "MVPHS": "@mover"}]},
                            {"id": "never", "name": "Beyond", "position": local(NEVER, origin)}]}
    locations += [f"@cp{cp_index}", "@never"]
    gobjs.append({"GO": ["@closing"]})
    levels.append(closing)
    return levels, locations, gobjs, extras


def extra_event(level, j):
    if (level, j) == GATE_AT:
        return [{"target": "@yardgate:Door", "call": "OpenDoor"}]
    events = []
    if (level, j) in PACKS:
        events.append({"target": f"@{PACKS[(level, j)][0]}:Door", "call": "OpenDoor"})
    if (level, j) in COMPANIONS:
        events.append({"target": f"@ally{level}", "call": "SetActive", "arg": True})
    return events


def checkpoint_hud():
    return {"id": "cphud", "name": "CheckpointHUD",
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": [{"name": "CP", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                 "anchoredPosition": [0, -102], "sizeDelta": [220, 32]},
                {"type": "Text", "text": "CP: 0", "fontSize": 22, "color": "#f0e6c8", "alignment": "MiddleCenter",
                 "raycastTarget": False}]}]}


def mover(locations, gobjs, extras):
    return {"id": "mover", "name": "CheckpointMover", "components": [
        {"type": "MoveBetweenPointsHelperScript", "GCS": "@gc", "MoveLocations": locations,
         "JsI": "@player/Controls/Joystick:FPSJoystick",
         "FPSCamera": "@player/Main Camera", "LevelGObjs": gobjs, "ExtraEventsPerLevel": extras,
         "CP": "@cphud/CP:Text"}]}


def player(start):
    return {"prefab": "prefabs/player.json", "id": "player", "position": at(start), "rotation": [0, 0, 0],
            "set": {":FPSPlayerController.onDeath": [{"target": "@gc:GameControllerScript", "call": "OnPlayerDeath"}],
                    "Main Camera:Camera.backgroundColor": "#a59a85"}}


def controller(level_count):
    guns = [f"@player/Main Camera/Guns/Gun{i}" for i in range(1, 12)]  # every gun slot of the player
    # Next in the scene: the end screen goes, and the level that is on goes off, which switches
    # the following level on (its cutscenes then walk the player on). Switched off from the last
    # to the first, so only the level that was on moves on.
    next_events = [{"target": "@gc/Screens/LevelComplete", "call": "SetActive", "arg": False}]
    next_events += [{"target": f"@level{k}", "call": "SetActive", "arg": False} for k in reversed(range(level_count))]
    return {"prefab": "prefabs/controller.json", "id": "gc", "set": {
        ":GameControllerScript.Player": "@player", ":GameControllerScript.MiniMapCamera": "@player/MinimapCamera",
        ":GameControllerScript.M_Player": "@player:FPSPlayerController", ":GameControllerScript.StandingFPS": True, ":GameControllerScript.AvailableGuns": guns,
        ":GameControllerScript.OnNextLevelEvents": next_events}}


def sun_and_sky():
    return [{"name": "Sun", "rotation": [40, 30, 0],
             "components": [{"type": "Light", "shadows": True, "lightType": "Directional", "color": "#ffe7c0", "intensity": 0.9}]},
            {"name": "RenderSettings", "components": [
                {"type": "RenderSettings", "sky": True, "skyColor": "#5d86b8", "horizonColor": "#a59a85",
                 "ambientLight": [0.4, 0.38, 0.34, 1], "fog": True, "fogMode": "Linear",
                 "fogColor": "#a59a85", "fogStartDistance": 25, "fogEndDistance": 90}]}]


# ---------------------------------------------------------------- sanity of the layout


def footprints(objects):
    """Ground rectangles (x0, z0, x1, z1) of every box with a collider."""
    out = []
    for o in objects:
        comps = [c["type"] for c in o.get("components", [])]
        if "BoxCollider" in comps and not any(c.get("isTrigger") for c in o["components"]):
            (x, y, z), scale = o["position"], o["scale"]
            size = next((c.get("size", [1, 1, 1]) for c in o["components"] if c["type"] == "BoxCollider"), [1, 1, 1])
            sx, sy, sz = (a * b for a, b in zip(scale, size))
            if y - sy / 2 > 2.2:
                continue  # overhead (a roof, a sign): walked under
            if abs(o.get("rotation", [0, 0, 0])[1]) in (90, 270):
                sx, sz = sz, sx
            out.append((o["name"], x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2))
        out += footprints(o.get("children", []))
    return out


def blocked(p, rects, margin):
    return [r[0] for r in rects if r[1] - margin <= p[0] <= r[3] + margin and r[2] - margin <= p[1] <= r[4] + margin]


def check_layout(rects):
    """Every walk is a straight line: it must clear every solid box (the yard gate opens first)."""
    doors_open = {"YardGate"}
    points = [ROUTE[0]["start"]] + [cp for entry in ROUTE for cp in entry["cps"]] + [CLOSING]
    problems = []
    for a, b in zip(points, points[1:]):
        steps = int(math.hypot(b[0] - a[0], b[1] - a[1]) * 4) + 1
        for s in range(steps + 1):
            t = s / steps
            hit = [n for n in blocked((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), rects, 0.6)
                   if n not in doors_open]
            if hit:
                problems.append(f"walk {a} -> {b} runs into {hit}")
                break
    return problems


def kennel_points():
    return {"name": "KennelPoints", "children": [
        {"id": f"{k}p{i}", "name": f"{k}{i}", "position": at(p)} for k, ps in KENNEL_POINTS.items() for i, p in enumerate(ps)]}


WORLD = ground() + [yard(), street_blocks(), depot(), doors(), kennel_points()]
RECTS = footprints(WORLD)


def level_sound():
    """The campaign's music and ambience, and its sound switches (docs/audio.md)."""
    return {"prefab": "prefabs/levelsound.json", "id": "levelsound",
            "set": {"Music:AudioSource.clip": "music_checkpoint", "Ambience:AudioSource.clip": "ambience_level"}}


def main():
    levels, locations, gobjs, extras = campaign()
    world, rects = WORLD, RECTS
    problems = check_layout(rects)
    for level in levels:
        for cp in level.get("children", []):
            for wave in cp.get("children", []):
                if wave.get("name") != "Wave":
                    continue
                base = (level["position"][0] + cp["position"][0], level["position"][2] + cp["position"][2])
                for e in wave["children"]:
                    p = (base[0] + e["position"][0], base[1] + e["position"][2])
                    if blocked(p, rects, 0.4):
                        problems.append(f"{level['name']}/{cp['name']}/{e['name']} at {p} stands in {blocked(p, rects, 0.4)}")
    for level, (spot, _) in SHOOTERS.items():
        if blocked(spot, rects, 0.4):
            problems.append(f"Level{level + 1}/TurretSoldier at {spot} stands in {blocked(spot, rects, 0.4)}")
        last = ROUTE[level]["cps"][-1]
        if math.hypot(spot[0] - last[0], spot[1] - last[1]) > SHOOTER_RANGE * 0.8:
            problems.append(f"Level{level + 1}/TurretSoldier at {spot} is not within sight of its last checkpoint")
    if problems:
        raise SystemExit("\n".join(problems))
    objects = sun_and_sky() + world + [player(ROUTE[0]["start"]), {"name": "Levels", "children": levels},
                                       mover(locations, gobjs, extras), checkpoint_hud(),
                                       controller(len(ROUTE)), level_sound()]
    text = json.dumps({"format": 1, "objects": objects}, indent=1) + "\n"
    if "--check" in sys.argv[1:]:
        with open(OUT) as f:
            if f.read() != text:
                raise SystemExit("scenes/checkpoint.json differs from what tools/scenes/checkpoint_campaign.py "
                                 "writes: edit the script, run it, and commit both")
        return
    with open(OUT, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
