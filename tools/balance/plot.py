#!/usr/bin/env python3
"""Draws the autoplay bot's report as a PNG (clear time and damage taken, level by level) and
prints the balance table in Markdown. Standard library only: the picture is written with zlib.

    python3 tools/balance/plot.py REPORT.json OUT.png > table.md
"""
import json
import struct
import sys
import zlib

# A 5 x 7 pixel font: each glyph is seven rows of five bits.
FONT = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11100 10010 10001 10001 10001 10010 11100",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111", "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 10001 11001 10101 10011 10001 10001", "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", " ": "00000 00000 00000 00000 00000 00000 00000",
    "(": "00010 00100 01000 01000 01000 00100 00010", ")": "01000 00100 00010 00010 00010 00100 01000",
    "-": "00000 00000 00000 11111 00000 00000 00000", "/": "00001 00010 00010 00100 01000 01000 10000",
    ".": "00000 00000 00000 00000 00000 01100 01100", ":": "00000 01100 01100 00000 01100 01100 00000",
}

WHITE, INK, GRID = (255, 255, 255), (40, 40, 40), (220, 220, 220)
CLEARED, FAILED, DAMAGE = (60, 150, 80), (200, 60, 50), (70, 110, 190)
SECTION = {"environment": (245, 245, 235), "checkpoint": (235, 242, 250), "bonus": (250, 238, 238)}


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = bytearray(WHITE * (width * height))

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, min(x0, x1)), min(self.w, max(x0, x1))
        y0, y1 = max(0, min(y0, y1)), min(self.h, max(y0, y1))
        row = bytes(colour) * (x1 - x0)
        for y in range(y0, y1):
            at = (y * self.w + x0) * 3
            self.px[at:at + len(row)] = row

    def text(self, x, y, words, colour=INK, scale=2):
        for ch in words.upper():
            rows = FONT.get(ch, FONT[" "]).split()
            for r, bits in enumerate(rows):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale, colour)
            x += 6 * scale

    def png(self, path):
        raw = b"".join(b"\0" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                      chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def label(level):
    if level["mode"] == "environment":
        return "E%d L%d" % (level["environment"] + 1, level["level"])
    return ("C%d" if level["mode"] == "checkpoint" else "B%d") % level["level"]


def nice_step(top):
    for step in (1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000):
        if top / step <= 5:
            return step
    return 2000


def panel(canvas, levels, key, title, y0, height, colour_of, left, bar):
    values = [lv[key] for lv in levels]
    top = max(values + [1])
    step = nice_step(top)
    top = step * ((top + step - 1) // step)
    canvas.text(left, y0 - 24, title)
    for i, lv in enumerate(levels):  # the kind of level behind its bar
        canvas.rect(left + i * bar, y0, left + (i + 1) * bar, y0 + height, SECTION.get(lv["mode"], WHITE))
    tick = 0
    while tick <= top:
        y = y0 + height - int(height * tick / top)
        canvas.rect(left, y, left + bar * len(levels), y + 1, GRID)
        canvas.text(left - 6 * 2 * len(str(int(tick))) - 8, y - 7, str(int(tick)))
        tick += step
    for i, lv in enumerate(levels):
        h = int(height * lv[key] / top)
        canvas.rect(left + i * bar + 2, y0 + height - h, left + (i + 1) * bar - 2, y0 + height, colour_of(lv))
    canvas.rect(left, y0 + height, left + bar * len(levels), y0 + height + 2, INK)


def draw(levels, path):
    bar, left = 26, 90
    width = max(640, left + bar * len(levels) + 30)
    canvas = Canvas(width, 620)
    canvas.text(left, 12, "AUTOPLAY BALANCE RUN", scale=3)
    panel(canvas, levels, "time", "CLEAR TIME (S)  GREEN CLEARED  RED FAILED", 90, 200, 
          lambda lv: CLEARED if lv["result"] == "cleared" else FAILED, left, bar)
    panel(canvas, levels, "damageTaken", "DAMAGE TAKEN", 350, 160, lambda lv: DAMAGE, left, bar)
    for i, lv in enumerate(levels):  # level names, upright, one letter a row
        for r, ch in enumerate(label(lv).replace(" ", "")):
            canvas.text(left + i * bar + 7, 520 + r * 16, ch)
    canvas.png(path)


def table(levels):
    rows = ["| # | mode | env | level | weapon | result | time s | kills | headshots | damage | shots hit / fired | coins |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for i, lv in enumerate(levels, 1):
        env = str(lv["environment"] + 1) if lv["mode"] == "environment" else ""
        rows.append("| %d | %s | %s | %d | %s | %s | %.1f | %d / %d | %d | %d | %d / %d | %d |" % (
            i, lv["mode"], env, lv["level"], lv["weapon"], lv["result"], lv["time"], lv["kills"], lv["enemies"],
            lv["headshots"], lv["damageTaken"], lv["shotsHit"], lv["shotsFired"], lv["coinsEarned"]))
    return "\n".join(rows)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        levels = json.load(f)["levels"]
    if not levels:
        sys.exit("plot.py: the report holds no levels")
    draw(levels, sys.argv[2])
    print(table(levels))


if __name__ == "__main__":
    main()
