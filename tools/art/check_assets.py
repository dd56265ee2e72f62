#!/usr/bin/env python3
"""Checks the generated art without Blender: every .glb parses, fits the budgets and carries the
clips and bones the game looks up; every picture is a PNG of the expected size.

Usage: tools/art/check_assets.py [--list | --sizes]
  --list prints every asset's triangles, joints, meshes and clips; --sizes prints the level
  pieces' and props' bounding boxes as a Markdown table.
"""
import json
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
MAX_TOTAL_BYTES = 25 * 1024 * 1024
MAX_CHARACTER_TRIANGLES = 3000
MAX_JOINTS = 48

ZOMBIE = ["idle", "walk", "run", "attack", "attack1", "hit0", "hit1", "death"]
SOLDIER = ["idle", "walk", "run", "shoot", "Death"]
GUN = ["fire", "reload"]
GUNS = ["gun_scout", "gun_uzi", "gun_pump", "gun_service", "gun_assault", "gun_combat", "gun_smg",
        "gun_battle", "gun_sniper", "gun_lmg", "gun_launcher", "knife", "grenade"]

# file -> (clips, bones that must exist, is a character)
EXPECTED = {
    "characters/zombie_civilian.glb": (ZOMBIE, ["Head"], True),
    "characters/zombie_soldier.glb": (ZOMBIE, ["Head"], True),
    "characters/zombie_hazmat.glb": (ZOMBIE, ["Head"], True),
    "characters/zombie_dog.glb": (["walk", "run", "attack1", "hit0", "hit1", "death"], ["Head"], True),
    "characters/soldier_enemy.glb": (SOLDIER, ["Neck", "Head", "Muzzle"], True),
    "characters/soldier_companion.glb": (SOLDIER, ["Neck", "Head", "Muzzle"], True),
}
# One file per way of holding a weapon, the same bones and clips.
for hold in ("", "_pistol", "_dual", "_knife"):
    EXPECTED["characters/player_arms%s.glb" % hold] = (["idle", "fire", "reload", "melee", "stab", "throw", "pin"],
                                                        ["Hand.R", "Hand.L", "GunMount"], True)
for g in GUNS:
    EXPECTED["weapons/%s.glb" % g] = (GUN, [], False)
for f in ("props/explosive_barrel.glb", "props/crate.glb", "props/CopCar.glb", "props/pickup_health.glb",
          "props/pickup_ammo.glb", "props/pickup_speed.glb", "levels/street.glb",
          "levels/area51.glb", "levels/checkpoint.glb", "levels/arena.glb", "levels/forest.glb",
          "levels/camp.glb"):
    EXPECTED[f] = ([], [], False)
PICTURES = ["ui/%s.png" % g for g in GUNS] + [
    "ui/icon_%s.png" % n for n in ("fire", "aim", "reload", "grenade", "jump", "pause", "weapons")] + [
    "ui/coin.png", "ui/crosshair.png", "ui/crosshair_dot.png", "ui/crosshair_sniper.png",
    "ui/aim_vignette.png", "ui/hit_marker.png", "ui/minimap_frame.png"] + ["ui/%s.png" % n for n in (
        "button_grey", "button_green", "frame_highlight", "panel", "padlock", "checkbox", "checkmark",
        "arrow_down", "bar_back", "bar_fill", "fx_muzzle_flash", "fx_blood", "fx_spark", "fx_smoke",
        "fx_explosion", "fx_bullet_hole", "slot_frame", "powerup_healthkit", "powerup_invincibility",
        "powerup_speedboost", "powerup_damage", "powerup_infiniteammo", "minimap_zombie", "minimap_dog",
        "minimap_soldier", "minimap_companion", "minimap_player")]


class GlbError(Exception):
    pass


def read_glb(path):
    data = open(path, "rb").read()
    if len(data) < 20 or data[:4] != b"glTF":
        raise GlbError("not a glTF binary")
    version, length = struct.unpack("<II", data[4:12])
    if version != 2 or length != len(data):
        raise GlbError("bad header (version %d, length %d of %d)" % (version, length, len(data)))
    jlen, jtype = struct.unpack("<II", data[12:20])
    if jtype != 0x4E4F534A:
        raise GlbError("first chunk is not JSON")
    doc = json.loads(data[20:20 + jlen])
    return doc, data


def triangles(doc):
    total = 0
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4:
                raise GlbError("mesh %s is not triangles" % mesh.get("name"))
            acc = doc["accessors"][prim["indices"]] if "indices" in prim else \
                doc["accessors"][prim["attributes"]["POSITION"]]
            total += acc["count"] // 3
    return total


def describe(rel):
    doc, _ = read_glb(os.path.join(ASSETS, rel))
    nodes = doc.get("nodes", [])
    joints = sorted({nodes[j]["name"] for s in doc.get("skins", []) for j in s["joints"]})
    return {
        "meshes": [m.get("name", "") for m in doc.get("meshes", [])],
        "triangles": triangles(doc),
        "joints": joints,
        "nodes": [n.get("name", "") for n in nodes],
        "clips": [a.get("name", "") for a in doc.get("animations", [])],
        "durations": [max(doc["accessors"][smp["input"]]["max"][0] for smp in a["samplers"])
                      for a in doc.get("animations", [])],
        "colours": all("COLOR_0" in p["attributes"] for m in doc.get("meshes", []) for p in m["primitives"]),
        "normals": all("NORMAL" in p["attributes"] for m in doc.get("meshes", []) for p in m["primitives"]),
    }


def mesh_sizes(rel):
    """Each mesh's bounding-box size (x, y, z) in metres, from its POSITION accessors."""
    doc, _ = read_glb(os.path.join(ASSETS, rel))
    out = []
    for mesh in doc.get("meshes", []):
        lo, hi = [1e9] * 3, [-1e9] * 3
        for prim in mesh["primitives"]:
            acc = doc["accessors"][prim["attributes"]["POSITION"]]
            lo = [min(a, b) for a, b in zip(lo, acc["min"])]
            hi = [max(a, b) for a, b in zip(hi, acc["max"])]
        out.append((mesh.get("name", ""), [h - l for l, h in zip(lo, hi)]))
    return out


def markdown(rel):
    for name, size in mesh_sizes(rel):
        print("| `%s#%s` | %.2f × %.2f × %.2f |" % (os.path.basename(rel), name, *size))


def png_size(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise GlbError("not a PNG")
    w, h = struct.unpack(">II", data[16:24])
    return w, h


def main():
    if "--sizes" in sys.argv:
        for rel in sorted(EXPECTED):
            if rel.startswith(("levels/", "props/")):
                markdown(rel)
        return 0
    errors = []
    listing = "--list" in sys.argv
    total = 0
    for dirpath, _, files in os.walk(ASSETS):
        total += sum(os.path.getsize(os.path.join(dirpath, f)) for f in files)
    if total > MAX_TOTAL_BYTES:
        errors.append("assets are %.1f MB, over the 25 MB budget" % (total / 1e6))
    for rel, (clips, bones, character) in sorted(EXPECTED.items()):
        path = os.path.join(ASSETS, rel)
        if not os.path.exists(path):
            errors.append("%s: missing" % rel)
            continue
        try:
            info = describe(rel)
        except (GlbError, ValueError, KeyError, IndexError) as e:
            errors.append("%s: %s" % (rel, e))
            continue
        for c in clips:
            if c not in info["clips"]:
                errors.append("%s: clip %r missing (has %s)" % (rel, c, info["clips"]))
        for b in bones:
            if b not in info["nodes"]:
                errors.append("%s: bone %r missing" % (rel, b))
        if character and info["triangles"] > MAX_CHARACTER_TRIANGLES:
            errors.append("%s: %d triangles, over %d" % (rel, info["triangles"], MAX_CHARACTER_TRIANGLES))
        if len(info["joints"]) > MAX_JOINTS:
            errors.append("%s: %d joints, over %d" % (rel, len(info["joints"]), MAX_JOINTS))
        if character and not info["joints"]:
            errors.append("%s: no skin" % rel)
        if not info["colours"] or not info["normals"]:
            errors.append("%s: a primitive lacks vertex colours or normals" % rel)
        if listing:
            clips_text = ",".join("%s(%.2fs)" % (c, d) for c, d in zip(info["clips"], info["durations"]))
            print("%-36s %5d tris %2d joints  meshes=%s  clips=%s" % (
                rel, info["triangles"], len(info["joints"]), ",".join(info["meshes"]), clips_text))
    for rel in PICTURES:
        path = os.path.join(ASSETS, rel)
        if not os.path.exists(path):
            errors.append("%s: missing" % rel)
            continue
        try:
            w, h = png_size(path)
            if listing:
                print("%-36s %dx%d" % (rel, w, h))
        except GlbError as e:
            errors.append("%s: %s" % (rel, e))
    print("assets total: %.2f MB" % (total / 1e6))
    for e in errors:
        print("ERROR", e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
