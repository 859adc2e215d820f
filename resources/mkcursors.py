#!/usr/bin/env python3
"""Draws the cursors of the painting tools and writes them as 32 x 32 two-colour cursor files.

Each cursor is black ink with a one-pixel white halo, so that it shows on any image; the hot spot of
each is fixed by the tool framework. Run from this folder; the results are committed.
"""
import struct

SIZE = 32


class Canvas:
    def __init__(self):
        self.ink = set()

    def dot(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.ink.add((x, y))

    def line(self, x0, y0, x1, y1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, l, t, r, b, fill=False):
        for y in range(t, b + 1):
            for x in range(l, r + 1):
                if fill or x in (l, r) or y in (t, b):
                    self.dot(x, y)

    def circle(self, cx, cy, radius, fill=False):
        for y in range(cy - radius - 1, cy + radius + 2):
            for x in range(cx - radius - 1, cx + radius + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if (d <= radius + 0.5) if fill else (abs(d - radius) < 0.6):
                    self.dot(x, y)

    def cross(self, x, y, arm=3):
        self.line(x - arm, y, x - 1, y)
        self.line(x + 1, y, x + arm, y)
        self.line(x, y - arm, x, y - 1)
        self.line(x, y + 1, x, y + arm)


def crosshair(c, x=16, y=16):
    c.line(x, y - 8, x, y - 2)
    c.line(x, y + 2, x, y + 8)
    c.line(x - 8, y, x - 2, y)
    c.line(x + 2, y, x + 8, y)


def draw(number):
    c = Canvas()
    if number == 6002:  # eyedropper
        c.line(6, 27, 17, 16)
        c.line(7, 27, 18, 16)
        c.rect(17, 10, 22, 15, True)
        c.circle(23, 8, 3, True)
    elif number == 6003:  # move a floating selection
        c.line(16, 11, 16, 27)
        c.line(8, 19, 24, 19)
        for a, b in ((16, 11), (16, 27)):
            c.line(a - 3, b + (3 if b == 11 else -3), a, b)
            c.line(a + 3, b + (3 if b == 11 else -3), a, b)
        for a, b in ((8, 19), (24, 19)):
            c.line(a + (3 if a == 8 else -3), b - 3, a, b)
            c.line(a + (3 if a == 8 else -3), b + 3, a, b)
    elif number == 6008:  # rectangle selector
        crosshair(c)
        c.rect(20, 20, 28, 27)
    elif number == 6009:  # flood fill
        c.line(8, 22, 8, 16)
        c.line(9, 16, 16, 9)
        c.line(16, 9, 25, 18)
        c.line(25, 18, 17, 26)
        c.line(17, 26, 9, 18)
        c.rect(7, 23, 9, 25, True)
    elif number == 6010:  # text
        c.cross(3, 3)
        c.line(10, 10, 20, 10)
        c.line(15, 10, 15, 24)
        c.line(13, 24, 17, 24)
    elif number == 6011:  # ellipse
        crosshair(c)
        c.circle(24, 24, 4)
    elif number == 6012:  # rectangle
        crosshair(c)
        c.rect(20, 21, 28, 27)
    elif number == 6013:  # line
        crosshair(c)
        c.line(20, 28, 28, 20)
    elif number == 6014:  # zoom
        c.circle(10, 9, 6)
        c.line(15, 14, 22, 21)
        c.line(16, 14, 23, 21)
        c.line(15, 15, 22, 22)
    elif number in (6015, 6016, 6018, 6021, 6025):  # tools that paint from their tip
        c.cross(3, 3)
        if number == 6015:  # airbrush
            c.rect(12, 12, 26, 16)
            c.line(8, 14, 11, 14)
            c.line(20, 17, 20, 24)
        elif number == 6016:  # brush
            c.line(8, 8, 20, 20)
            c.line(9, 8, 21, 20)
            c.rect(20, 20, 25, 25, True)
        elif number == 6018:  # pen
            c.line(7, 7, 24, 24)
            c.line(8, 7, 25, 24)
            c.line(7, 8, 24, 25)
        elif number == 6021:  # spray can
            c.rect(14, 14, 22, 28)
            c.rect(16, 11, 20, 13, True)
            for p in ((8, 8), (10, 11), (7, 12), (11, 7)):
                c.dot(*p)
        else:  # selective undo
            c.circle(17, 17, 7)
            c.line(17, 10, 13, 7)
            c.line(17, 10, 13, 13)
    elif number == 6017:  # eraser
        c.rect(5, 11, 17, 23)
        c.line(5, 11, 11, 5)
        c.line(17, 11, 23, 5)
        c.line(11, 5, 23, 5)
        c.line(23, 5, 23, 17)
        c.line(17, 23, 23, 17)
    elif number in (6019, 6020):  # colour replacer, and while pressed
        c.rect(5, 5, 15, 15)
        if number == 6020:
            crosshair(c)
        else:
            c.cross(10, 10, 2)
    elif number == 6022:  # lasso
        c.circle(18, 11, 8)
        c.line(12, 17, 10, 27)
    elif number == 6023:  # magic wand
        c.cross(7, 8, 4)
        c.line(10, 11, 24, 25)
        c.line(11, 11, 25, 25)
    elif number == 6024:  # polygon
        crosshair(c)
        c.line(20, 28, 23, 20)
        c.line(23, 20, 28, 24)
        c.line(28, 24, 20, 28)
    return c.ink


HOTSPOTS = {6002: (6, 27), 6003: (16, 19), 6008: (16, 16), 6009: (8, 22), 6010: (3, 3), 6011: (16, 16),
            6012: (16, 16), 6013: (16, 16), 6014: (10, 9), 6015: (3, 3), 6016: (3, 3), 6017: (11, 17),
            6018: (3, 3), 6019: (10, 10), 6020: (16, 16), 6021: (3, 3), 6022: (10, 27), 6023: (7, 8),
            6024: (16, 16), 6025: (3, 3)}


def write_cursor(number, hotspot):
    ink = draw(number)
    halo = set()
    for (x, y) in ink:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in ink and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                    halo.add(p)
    xor_rows, and_rows = [], []
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        xr, ar = 0, 0
        for x in range(SIZE):
            bit = 1 << (31 - x)
            if (x, y) in halo:
                xr |= bit  # white
            elif (x, y) not in ink:
                ar |= bit  # transparent
        xor_rows.append(struct.pack(">I", xr))
        and_rows.append(struct.pack(">I", ar))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, 0, 0, 0, 2, 0)
    colours = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + colours + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open("cursor%d.cur" % number, "wb") as f:
        f.write(directory + entry + image)


for n, spot in HOTSPOTS.items():
    write_cursor(n, spot)
