"""The HUD's and the menu's flat pictures: button icons, the coin, crosshairs, the aiming
vignette, menu frames and bars, and the particle sprites. Drawn with numpy, no rendering."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

from artlib import png, scene  # noqa: E402
from artlib.paint import Canvas, star  # noqa: E402

WHITE, INK = "#ffffff", "#101418"
ICON = 128


def icon_base():
    c = Canvas(ICON, ICON)
    c.fill(c.circle(64, 64, 60), INK, 0.45)
    c.fill(c.ring(64, 64, 58, 4), WHITE, 0.85)
    return c


def icon_fire(c):
    # A cartridge standing up: pointed bullet, brass case, rim.
    c.fill(c.polygon([(52, 56), (64, 24), (76, 56)]), WHITE)
    c.fill(c.circle(64, 44, 12) * c.rect(52, 30, 76, 56), WHITE)
    c.fill(c.rect(52, 60, 76, 98, 2), WHITE)
    c.fill(c.rect(48, 100, 80, 106, 2), WHITE)


def icon_aim(c):
    c.fill(c.ring(64, 64, 30, 5), WHITE)
    for x0, y0, x1, y1 in ((64, 20, 64, 46), (64, 82, 64, 108), (20, 64, 46, 64), (82, 64, 108, 64)):
        c.fill(c.line(x0, y0, x1, y1, 5), WHITE)
    c.fill(c.circle(64, 64, 5), WHITE)


def icon_reload(c):
    c.fill(c.arc(64, 64, 30, 9, 110, 400), WHITE)
    # Arrowhead at the arc's open end, pointing along the turn.
    a = math.radians(110)
    tip = (64 + 30 * math.cos(a), 64 - 30 * math.sin(a))
    c.fill(c.polygon([(tip[0] - 16, tip[1] - 14), (tip[0] + 14, tip[1] - 2), (tip[0] - 6, tip[1] + 18)]), WHITE)


def icon_grenade(c):
    c.fill(c.circle(62, 74, 26) + c.rect(50, 40, 74, 60, 4), WHITE)
    c.fill(c.rect(36, 66, 90, 69) + c.rect(36, 80, 90, 83) + c.rect(60, 50, 64, 100), INK, 0.9)
    c.fill(c.rect(52, 34, 72, 44, 2), WHITE)
    c.fill(c.line(70, 38, 92, 58, 6), WHITE)                 # lever
    c.fill(c.ring(44, 34, 8, 4), WHITE)                      # pin ring


def icon_jump(c):
    for y in (40, 64):
        c.fill(c.polygon([(64, y - 14), (94, y + 16), (84, y + 26), (64, y + 6), (44, y + 26), (34, y + 16)]), WHITE)
    c.fill(c.rect(40, 96, 88, 102, 2), WHITE)


def icon_pause(c):
    c.fill(c.rect(42, 36, 58, 92, 3) + c.rect(70, 36, 86, 92, 3), WHITE)


def icon_weapons(c):
    # A rifle in profile over a swap arrow.
    c.fill(c.polygon([(22, 52), (88, 52), (88, 46), (106, 46), (106, 52), (110, 52), (110, 58), (70, 58),
                      (64, 74), (56, 74), (58, 58), (44, 58), (30, 66), (22, 66)]), WHITE)
    c.fill(c.rect(66, 58, 74, 78, 1), WHITE)                 # magazine
    c.fill(c.line(36, 92, 92, 92, 6), WHITE)
    c.fill(c.polygon([(92, 82), (106, 92), (92, 102)]), WHITE)
    c.fill(c.polygon([(36, 82), (22, 92), (36, 102)]), WHITE)


def coin():
    c = Canvas(128, 128)
    c.fill(c.circle(64, 66, 58), "#8a5a10")                  # edge seen below the face
    c.fill(c.circle(64, 62, 58), "#e8b020")
    c.fill(c.ring(64, 62, 50, 4), "#b07a10")
    d = c.radial(48, 44)
    shine = np.clip(1 - d / 70, 0, 1)[..., None] * np.array([1.0, 0.95, 0.7]) + \
        (1 - np.clip(1 - d / 70, 0, 1))[..., None] * np.array([0.91, 0.69, 0.13])
    c.fill(c.circle(64, 62, 46), shine)
    c.fill(c.polygon(star(64, 64, 30, 13)), "#b07a10")
    c.fill(c.polygon(star(64, 61, 28, 12)), "#fff2a0")
    return c


def crosshair():
    c = Canvas(64, 64)
    for x0, y0, x1, y1 in ((32, 6, 32, 24), (32, 40, 32, 58), (6, 32, 24, 32), (40, 32, 58, 32)):
        c.fill(c.line(x0, y0, x1, y1, 6), "#000000", 0.6)
    c.fill(c.circle(32, 32, 3.5), "#000000", 0.6)
    for x0, y0, x1, y1 in ((32, 7, 32, 23), (32, 41, 32, 57), (7, 32, 23, 32), (41, 32, 57, 32)):
        c.fill(c.line(x0, y0, x1, y1, 2.5), WHITE)
    c.fill(c.circle(32, 32, 2), WHITE)
    return c


def crosshair_dot():
    c = Canvas(32, 32)
    c.fill(c.circle(16, 16, 6), "#000000", 0.5)
    c.fill(c.circle(16, 16, 4), "#ff3a2a")
    return c


def crosshair_sniper():
    """The scope: black outside the lens, thin cross with thick outer posts and range dots."""
    n = 512
    c = Canvas(n, n)
    m = n / 2
    c.fill(1 - c.circle(m, m, m - 6), "#000000")
    c.fill(c.ring(m, m, m - 8, 6), "#000000", 0.8)
    c.fill(c.line(m, 0, m, n, 2), "#000000")
    c.fill(c.line(0, m, n, m, 2), "#000000")
    for x0, y0, x1, y1 in ((m, 20, m, m - 90), (m, m + 90, m, n - 20), (20, m, m - 90, m), (m + 90, m, n - 20, m)):
        c.fill(c.line(x0, y0, x1, y1, 8), "#000000")
    for k in range(1, 5):
        for dx, dy in ((k * 18, 0), (-k * 18, 0), (0, k * 18), (0, -k * 18)):
            c.fill(c.circle(m + dx, m + dy, 2.6), "#000000")
    c.fill(c.circle(m, m, 2.5), "#e02020")
    return c


def hit_marker():
    """Four short diagonal strokes round the aim point, white on a dark edge."""
    c = Canvas(64, 64)
    strokes = [(14, 14, 26, 26), (50, 14, 38, 26), (14, 50, 26, 38), (50, 50, 38, 38)]
    for x0, y0, x1, y1 in strokes:
        c.fill(c.line(x0, y0, x1, y1, 7), "#000000", 0.6)
    for x0, y0, x1, y1 in strokes:
        c.fill(c.line(x0, y0, x1, y1, 3.5), WHITE)
    return c


def minimap_frame():
    """The round minimap's bezel: a dark ring with a light inner edge and a tick at the top (ahead)."""
    n = 256
    c = Canvas(n, n)
    m = n / 2
    c.fill(c.ring(m, m, m - 6, 10), "#1a1f26", 0.9)
    c.fill(c.ring(m, m, m - 11, 2.5), "#c8d0d8", 0.8)
    c.fill(c.ring(m, m, m - 1.5, 2.5), "#000000", 0.5)
    c.fill(c.polygon([(m - 9, 2), (m + 9, 2), (m, 18)]), "#e8ecf0")
    return c


def aim_vignette():
    n = 512
    c = Canvas(n, n)
    d = c.radial(n / 2, n / 2) / (n / 2)
    c.fill(np.ones_like(d), "#000000", np.clip((d - 0.55) / 0.5, 0, 1) ** 1.5 * 0.85)
    return c


# ---------------------------------------------------------------- menu widgets


def button(fill_top, fill_bottom, border):
    w, h = 256, 80
    c = Canvas(w, h)
    c.fill(c.rect(2, 4, w - 2, h - 1, 14), "#000000", 0.35)
    t = np.clip(c.y / h, 0, 1)[..., None]
    grad = np.array(_hex(fill_top)) * (1 - t) + np.array(_hex(fill_bottom)) * t
    c.fill(c.rect(2, 2, w - 2, h - 4, 14), border)
    c.fill(c.rect(5, 5, w - 5, h - 7, 11), grad)
    c.fill(c.rect(10, 8, w - 10, h * 0.42, 8), WHITE, 0.15)
    return c


def _hex(s):
    s = s.lstrip("#")
    return [int(s[i:i + 2], 16) / 255 for i in (0, 2, 4)]


def frame_highlight():
    c = Canvas(256, 256)
    c.fill(c.rect(4, 4, 252, 252, 16) - c.rect(12, 12, 244, 244, 10), "#ffc828")
    c.fill(c.rect(12, 12, 244, 244, 10) - c.rect(16, 16, 240, 240, 8), "#ffe890", 0.6)
    return c


def panel():
    c = Canvas(256, 256)
    c.fill(c.rect(0, 0, 256, 256, 18), "#14181c", 0.85)
    c.fill(c.rect(0, 0, 256, 256, 18) - c.rect(4, 4, 252, 252, 15), "#5a6470")
    return c


def padlock():
    c = Canvas(128, 128)
    c.fill(c.arc(64, 54, 22, 10, 0, 180) + c.rect(37, 54, 47, 64) + c.rect(81, 54, 91, 64), "#c8ccd0")
    c.fill(c.rect(28, 58, 100, 114, 8), "#e0b030")
    c.fill(c.rect(28, 58, 100, 66, 4), "#f0d070")
    c.fill(c.circle(64, 82, 8) + c.polygon([(59, 84), (69, 84), (72, 102), (56, 102)]), "#5a3a10")
    return c


def checkbox():
    c = Canvas(64, 64)
    c.fill(c.rect(4, 4, 60, 60, 8), "#e8e8e8")
    c.fill(c.rect(8, 8, 56, 56, 5), "#2a3038")
    return c


def checkmark():
    c = Canvas(64, 64)
    c.fill(c.line(14, 34, 27, 47, 9) + c.line(27, 47, 52, 16, 9), "#4ad04a")
    return c


def arrow_down():
    c = Canvas(64, 64)
    c.fill(c.polygon([(12, 22), (52, 22), (32, 46)]), WHITE)
    return c


def bar(colour_top, colour_bottom, back=False):
    w, h = 256, 32
    c = Canvas(w, h)
    t = np.clip(c.y / h, 0, 1)[..., None]
    grad = np.array(_hex(colour_top)) * (1 - t) + np.array(_hex(colour_bottom)) * t
    if back:
        c.fill(c.rect(0, 0, w, h, 8), "#000000", 0.6)
        c.fill(c.rect(2, 2, w - 2, h - 2, 6), grad, 0.9)
    else:
        c.fill(c.rect(0, 0, w, h, 8), grad)
        c.fill(c.rect(4, 3, w - 4, h * 0.4, 5), WHITE, 0.25)
    return c


# ---------------------------------------------------------------- particle sprites


def soft(c, n, colour, power=1.5):
    d = c.radial(n / 2, n / 2) / (n / 2)
    c.fill(np.ones_like(d), colour, np.clip(1 - d, 0, 1) ** power)
    return c


def fx_muzzle_flash():
    n = 128
    c = Canvas(n, n)
    soft(c, n, "#ff9a30", 2.0)
    c.fill(c.polygon(star(64, 64, 60, 14, points=6, turn=-90)), "#ffc050", 0.8)
    c.fill(c.polygon(star(64, 64, 40, 10, points=6, turn=-60)), "#fff0b0", 0.9)
    c.fill(c.circle(64, 64, 12), "#ffffff")
    return c


def fx_blood():
    import random
    rng = random.Random(5)
    n = 64
    c = Canvas(n, n)
    c.fill(c.circle(32, 32, 14), "#8a0a0a", 0.95)
    for _ in range(9):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(14, 26)
        c.fill(c.circle(32 + r * math.cos(a), 32 + r * math.sin(a), rng.uniform(2.5, 6)), "#7a0808", 0.9)
    return c


def fx_spark():
    n = 64
    c = Canvas(n, n)
    soft(c, n, "#ffb040", 3.0)
    c.fill(c.line(32, 4, 32, 60, 3) + c.line(4, 32, 60, 32, 3), "#fff0c0", 0.9)
    c.fill(c.circle(32, 32, 4), "#ffffff")
    return c


def fx_smoke():
    import random
    rng = random.Random(9)
    n = 128
    c = Canvas(n, n)
    for _ in range(7):
        x, y, r = rng.uniform(40, 88), rng.uniform(40, 88), rng.uniform(20, 34)
        d = c.radial(x, y) / r
        c.fill(np.ones_like(d), "#9a9a9a", np.clip(1 - d, 0, 1) ** 1.2 * 0.45)
    return c


def fx_explosion():
    import random
    rng = random.Random(13)
    n = 128
    c = Canvas(n, n)
    for colour, count, spread, size in (("#802010", 6, 34, 26), ("#ff6a10", 8, 26, 22), ("#ffd040", 5, 14, 18)):
        for _ in range(count):
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(0, spread)
            d = c.radial(64 + r * math.cos(a), 64 + r * math.sin(a)) / size
            c.fill(np.ones_like(d), colour, np.clip(1 - d, 0, 1) ** 0.8)
    return c


def fx_bullet_hole():
    n = 64
    c = Canvas(n, n)
    d = c.radial(32, 32) / 30
    c.fill(np.ones_like(d), "#202020", np.clip(1 - d, 0, 1) ** 2 * 0.8)
    c.fill(c.circle(32, 32, 7), "#050505")
    return c


# ---------------------------------------------------------------- inventory and minimap


def slot_frame():
    c = Canvas(128, 128)
    c.fill(c.rect(2, 2, 126, 126, 14), INK, 0.5)
    c.fill(c.rect(2, 2, 126, 126, 14) - c.rect(6, 6, 122, 122, 11), WHITE, 0.8)
    return c


def powerup_base():
    c = Canvas(128, 128)
    c.fill(c.rect(8, 8, 120, 120, 18), INK, 0.55)
    return c


def powerup_healthkit():
    c = powerup_base()
    c.fill(c.rect(22, 34, 106, 104, 10), "#f2f2f2")
    c.fill(c.rect(48, 22, 80, 36, 4) - c.rect(54, 26, 74, 36), "#d0d0d0")
    c.fill(c.rect(56, 44, 72, 94) + c.rect(39, 61, 89, 77), "#d02020")
    return c


def powerup_invincibility():
    c = powerup_base()
    shield = [(64, 18), (104, 32), (100, 74), (64, 110), (28, 74), (24, 32)]
    c.fill(c.polygon(shield), "#3a8ae8")
    c.fill(c.polygon([(64, 28), (94, 39), (91, 72), (64, 99)]), "#7ab8ff")
    return c


def powerup_speedboost():
    c = powerup_base()
    c.fill(c.polygon([(74, 14), (34, 70), (60, 70), (50, 114), (94, 52), (68, 52), (82, 14)]), "#ffd030")
    return c


def powerup_damage():
    c = powerup_base()
    c.fill(c.circle(64, 56, 34) + c.rect(44, 70, 84, 100, 6), "#f0ece0")
    c.fill(c.circle(50, 56, 10) + c.circle(78, 56, 10) + c.polygon([(64, 66), (58, 80), (70, 80)]), INK)
    for x in (52, 64, 76):
        c.fill(c.rect(x - 2, 90, x + 2, 100), INK)
    c.fill(c.polygon(star(100, 28, 18, 8, points=8)), "#ff5020")
    return c


def powerup_infiniteammo():
    c = powerup_base()
    c.fill(c.ring(44, 64, 18, 10) + c.ring(84, 64, 18, 10), "#ffb020")
    for x in (34, 50, 66, 82):
        c.fill(c.rect(x, 96, x + 10, 114, 2), "#c8a040")
        c.fill(c.circle(x + 5, 96, 5), "#b0b4b8")
    return c


def marker(shape, colour):
    c = Canvas(32, 32)
    if shape == "dot":
        c.fill(c.circle(16, 16, 11), "#000000", 0.6)
        c.fill(c.circle(16, 16, 8), colour)
    elif shape == "square":
        c.fill(c.rect(5, 5, 27, 27, 3), "#000000", 0.6)
        c.fill(c.rect(8, 8, 24, 24, 2), colour)
    elif shape == "triangle":
        c.fill(c.polygon([(16, 3), (30, 28), (2, 28)]), "#000000", 0.6)
        c.fill(c.polygon([(16, 8), (26, 25), (6, 25)]), colour)
    else:  # arrow, pointing up (forward)
        c.fill(c.polygon([(16, 2), (29, 29), (16, 22), (3, 29)]), "#000000", 0.6)
        c.fill(c.polygon([(16, 6), (25, 25), (16, 19), (7, 25)]), colour)
    return c


PICTURES = {
    "icon_fire": lambda: _icon(icon_fire), "icon_aim": lambda: _icon(icon_aim),
    "icon_reload": lambda: _icon(icon_reload), "icon_grenade": lambda: _icon(icon_grenade),
    "icon_jump": lambda: _icon(icon_jump), "icon_pause": lambda: _icon(icon_pause),
    "icon_weapons": lambda: _icon(icon_weapons),
    "coin": coin, "crosshair": crosshair, "crosshair_dot": crosshair_dot,
    "crosshair_sniper": crosshair_sniper, "aim_vignette": aim_vignette, "hit_marker": hit_marker,
    "minimap_frame": minimap_frame,
    "button_grey": lambda: button("#6a7078", "#3a3f46", "#1c1f23"),
    "button_green": lambda: button("#5ac85a", "#2a8a2e", "#174a1a"),
    "frame_highlight": frame_highlight, "panel": panel, "padlock": padlock, "checkbox": checkbox,
    "checkmark": checkmark, "arrow_down": arrow_down,
    "bar_back": lambda: bar("#2a2e34", "#40464e", back=True), "bar_fill": lambda: bar("#f0c040", "#c07a10"),
    "fx_muzzle_flash": fx_muzzle_flash, "fx_blood": fx_blood, "fx_spark": fx_spark, "fx_smoke": fx_smoke,
    "fx_explosion": fx_explosion, "fx_bullet_hole": fx_bullet_hole,
    "slot_frame": slot_frame, "powerup_healthkit": powerup_healthkit,
    "powerup_invincibility": powerup_invincibility, "powerup_speedboost": powerup_speedboost,
    "powerup_damage": powerup_damage, "powerup_infiniteammo": powerup_infiniteammo,
    "minimap_zombie": lambda: marker("dot", "#e03020"), "minimap_dog": lambda: marker("triangle", "#ff8a20"),
    "minimap_soldier": lambda: marker("square", "#e03020"), "minimap_companion": lambda: marker("dot", "#3a8ae8"),
    "minimap_player": lambda: marker("arrow", "#ffffff"),
}


def _icon(glyph):
    c = icon_base()
    glyph(c)
    return c


if __name__ == "__main__":
    out = scene.assets_dir("ui")
    for name in scene.script_args() or sorted(PICTURES):
        png.write(os.path.join(out, name + ".png"), PICTURES[name]().pixels())
        print("wrote", os.path.join(out, name + ".png"))
