"""Flat 2D drawing for UI pictures: shapes as coverage masks, layered with straight alpha.

Coordinates are in the final picture's pixels (y down); drawing happens at 4x and is averaged
down, which smooths the edges the same way every run.
"""
import math

import numpy as np

SS = 4


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        ys, xs = np.mgrid[0:height * SS, 0:width * SS].astype(np.float64)
        self.x = (xs + 0.5) / SS
        self.y = (ys + 0.5) / SS
        self.rgb = np.zeros((height * SS, width * SS, 3))
        self.a = np.zeros((height * SS, width * SS))

    def fill(self, mask, colour, alpha=1.0):
        """Paints colour ('#rrggbb' or an HxWx3 array) over the mask with the given opacity."""
        m = np.clip(mask, 0, 1) * alpha
        c = np.array(_rgb(colour)) if isinstance(colour, str) else colour
        out_a = m + self.a * (1 - m)
        safe = np.where(out_a > 0, out_a, 1)
        self.rgb = (c * m[..., None] + self.rgb * (self.a * (1 - m))[..., None]) / safe[..., None]
        self.a = out_a

    def erase(self, mask):
        self.a = self.a * (1 - np.clip(mask, 0, 1))

    def pixels(self):
        h, w = self.h, self.w
        premul = self.rgb * self.a[..., None]
        a = self.a.reshape(h, SS, w, SS).mean(axis=(1, 3))
        rgb = premul.reshape(h, SS, w, SS, 3).mean(axis=(1, 3))
        rgb = rgb / np.where(a > 0, a, 1)[..., None]
        out = np.concatenate([rgb, a[..., None]], axis=2)
        return (np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8)

    # -------- shapes (each returns a 0/1 mask at the drawing resolution)

    def circle(self, cx, cy, r):
        return ((self.x - cx) ** 2 + (self.y - cy) ** 2 <= r * r).astype(float)

    def ring(self, cx, cy, r, width):
        d = np.sqrt((self.x - cx) ** 2 + (self.y - cy) ** 2)
        return (np.abs(d - r) <= width / 2).astype(float)

    def rect(self, x0, y0, x1, y1, radius=0.0):
        if radius <= 0:
            return ((self.x >= x0) & (self.x <= x1) & (self.y >= y0) & (self.y <= y1)).astype(float)
        cx = np.clip(self.x, x0 + radius, x1 - radius)
        cy = np.clip(self.y, y0 + radius, y1 - radius)
        return ((self.x - cx) ** 2 + (self.y - cy) ** 2 <= radius * radius).astype(float) * \
            ((self.x >= x0) & (self.x <= x1) & (self.y >= y0) & (self.y <= y1))

    def line(self, x0, y0, x1, y1, width):
        px, py = self.x - x0, self.y - y0
        dx, dy = x1 - x0, y1 - y0
        t = np.clip((px * dx + py * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
        return ((px - t * dx) ** 2 + (py - t * dy) ** 2 <= (width / 2) ** 2).astype(float)

    def polygon(self, pts):
        """Even-odd fill of a closed polygon."""
        inside = np.zeros_like(self.x, dtype=bool)
        n = len(pts)
        for i in range(n):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % n]
            cond = (y0 > self.y) != (y1 > self.y)
            xi = (x1 - x0) * (self.y - y0) / ((y1 - y0) if y1 != y0 else 1e-9) + x0
            inside ^= cond & (self.x < xi)
        return inside.astype(float)

    def arc(self, cx, cy, r, width, a0, a1):
        """A ring between angles a0..a1 (degrees, 0 = right, counter-clockwise on screen)."""
        ang = np.degrees(np.arctan2(-(self.y - cy), self.x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        sel = (ang >= lo) & (ang <= hi) if lo <= hi else (ang >= lo) | (ang <= hi)
        return self.ring(cx, cy, r, width) * sel

    def radial(self, cx, cy):
        return np.sqrt((self.x - cx) ** 2 + (self.y - cy) ** 2)


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
