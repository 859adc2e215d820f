#!/usr/bin/env python3
"""Draws the bitmap resources of the paint program's dialogs and writes them as 24-bit BMP files.

Glyph strips (for the owner-drawn glyph buttons): for tiles of t by t pixels the bitmap is 2t + 1 pixels
high; rows 0 to t - 1 hold the glyphs side by side (tile k at x = k * t), row t is unused, rows t + 1 to 2t
hold the masks, black where the glyph is opaque and white elsewhere. A glyph is white wherever its mask is.

  anchors.bmp      7101  the five anchors of the attributes dialog (20-pixel tiles)
  textstyle.bmp    7102  bold, italic, underline, left, centre, right (14-pixel tiles)
  shadowdirs.bmp   7104  the eight shadow directions (20-pixel tiles)
  rotatedirs.bmp   8601  the two rotation directions of the filter dialog (18-pixel tiles)
  filtermodes.bmp  7103  the filter panes' mouse modes: zoom, pan (12-pixel tiles)

And the default matrix tile, a 120 by 120 picture:

  defaulttile.bmp  6402

Run from this folder; the results are committed.
"""
import math
import struct

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
INK = (0, 0, 0)
BLUE = (0, 0, 160)


def write_bmp(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b), y counted from the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    with open(name, "wb") as f:
        f.write(header + info + bits)


def write_strip(name, tile, glyphs):
    """glyphs: one dict per tile mapping (x, y) inside the tile to a colour."""
    width = tile * len(glyphs) + 1
    height = 2 * tile + 1

    def pixel(x, y):
        k, gx = divmod(x, tile)
        if k >= len(glyphs) or y == tile:
            return WHITE
        if y < tile:
            return glyphs[k].get((gx, y), WHITE)
        return BLACK if (gx, y - tile - 1) in glyphs[k] else WHITE

    write_bmp(name, width, height, pixel)


def from_art(art, colour):
    """A glyph from rows of text: any character but '.' is opaque."""
    return {(x, y): colour for y, row in enumerate(art) for x, c in enumerate(row) if c != "."}


def fill_rect(glyph, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            glyph[(x, y)] = colour


def line(glyph, x0, y0, x1, y1, colour, thickness=1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for dy in range(thickness):
            for dx in range(thickness):
                glyph[(x + dx - thickness // 2, y + dy - thickness // 2)] = colour


def anchors():
    # A page outline with the image block at the anchored place: upper left, upper right, lower right,
    # lower left, centre.
    places = [(2, 2), (9, 2), (9, 9), (2, 9), (6, 6)]
    out = []
    for px, py in places:
        g = {}
        for i in range(1, 19):
            g[(i, 1)] = g[(i, 18)] = g[(1, i)] = g[(18, i)] = INK
        fill_rect(g, px + 1, py + 1, px + 9, py + 9, BLUE)
        out.append(g)
    return out


TEXTSTYLE_ART = [
    [  # bold
        "..............",
        "..............",
        "...XXXXXXX....",
        "...XXX..XXX...",
        "...XXX..XXX...",
        "...XXX..XXX...",
        "...XXXXXXX....",
        "...XXX..XXX...",
        "...XXX...XXX..",
        "...XXX...XXX..",
        "...XXX..XXX...",
        "...XXXXXXX....",
        "..............",
        "..............",
    ],
    [  # italic
        "..............",
        "..............",
        "......XXXXX...",
        ".......XX.....",
        ".......XX.....",
        "......XX......",
        "......XX......",
        ".....XX.......",
        ".....XX.......",
        "....XX........",
        "....XX........",
        "..XXXXX.......",
        "..............",
        "..............",
    ],
    [  # underline
        "..............",
        "..............",
        "..XXX....XXX..",
        "...X......X...",
        "...X......X...",
        "...X......X...",
        "...X......X...",
        "...X......X...",
        "...X......X...",
        "....X....X....",
        ".....XXXX.....",
        "..............",
        "..XXXXXXXXXX..",
        "..............",
    ],
    [  # left
        "..............",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        ".XXXXXXXX.....",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        ".XXXXXXXX.....",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        ".XXXXXXXX.....",
        "..............",
    ],
    [  # centre
        "..............",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        "...XXXXXXXX...",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        "...XXXXXXXX...",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        "...XXXXXXXX...",
        "..............",
    ],
    [  # right
        "..............",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        ".....XXXXXXXX.",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        ".....XXXXXXXX.",
        "..............",
        ".XXXXXXXXXXXX.",
        "..............",
        ".....XXXXXXXX.",
        "..............",
    ],
]


def arrow(tile, dx, dy, colour):
    """An arrow from the centre of the tile towards (dx, dy)."""
    g = {}
    c = (tile - 1) / 2
    length = tile * 0.4
    norm = math.hypot(dx, dy)
    ux, uy = dx / norm, dy / norm
    tx, ty = c + ux * length, c + uy * length
    sx, sy = c - ux * length * 0.6, c - uy * length * 0.6
    line(g, round(sx), round(sy), round(tx), round(ty), colour, 2)
    for side in (1, -1):
        ax = ux * math.cos(2.5) - side * uy * math.sin(2.5)
        ay = uy * math.cos(2.5) + side * ux * math.sin(2.5)
        line(g, round(tx), round(ty), round(tx + ax * 6), round(ty + ay * 6), colour, 2)
    return g


def shadow_directions():
    # 0 up-left, 1 up, 2 up-right, 3 right, 4 left, 5 down-left, 6 down, 7 down-right.
    ways = [(-1, -1), (0, -1), (1, -1), (1, 0), (-1, 0), (-1, 1), (0, 1), (1, 1)]
    return [arrow(20, dx, dy, INK) for dx, dy in ways]


def fill_triangle(glyph, a, b, c, colour):
    xs = [p[0] for p in (a, b, c)]
    ys = [p[1] for p in (a, b, c)]

    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    for y in range(math.floor(min(ys)), math.ceil(max(ys)) + 1):
        for x in range(math.floor(min(xs)), math.ceil(max(xs)) + 1):
            s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
            if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                glyph[(x, y)] = colour


def rotate_direction(tile, clockwise):
    """Three quarters of a circle with an arrow head at its end."""
    g = {}
    c = (tile - 1) / 2
    r = tile * 0.3
    sweep = -1 if clockwise else 1  # counter-clockwise on the screen for 1
    start = 90
    steps = 48
    points = []
    for i in range(steps + 1):
        a = math.radians(start + sweep * 250 * i / steps)
        points.append((c + r * math.cos(a), c - r * math.sin(a)))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(g, round(x0), round(y0), round(x1), round(y1), INK, 2)
    a = math.radians(start + sweep * 250)
    ex, ey = c + r * math.cos(a), c - r * math.sin(a)
    # Tangent in the direction of travel, and the normal.
    tx, ty = -math.sin(a) * sweep, -math.cos(a) * sweep
    nx, ny = -ty, tx
    tip = (ex + tx * 4, ey + ty * 4)
    fill_triangle(g, tip, (ex + nx * 4, ey + ny * 4), (ex - nx * 4, ey - ny * 4), INK)
    return g


FILTERMODE_ART = [
    [  # zoom: a magnifying glass
        "............",
        "...XXXX.....",
        "..X....X....",
        ".X......X...",
        ".X......X...",
        ".X......X...",
        ".X......X...",
        "..X....X....",
        "...XXXXXX...",
        ".......XXX..",
        "........XXX.",
        ".........XX.",
    ],
    [  # pan: four arrows from the centre
        ".....XX.....",
        "....XXXX....",
        "...X.XX.X...",
        ".X...XX...X.",
        "XX...XX...XX",
        "XXXXXXXXXXXX",
        "XXXXXXXXXXXX",
        "XX...XX...XX",
        ".X...XX...X.",
        "...X.XX.X...",
        "....XXXX....",
        ".....XX.....",
    ],
]


def default_tile(x, y):
    # Bricks: 30 by 15 pixel bricks in offset rows, mortar lines between them.
    row = y // 15
    shift = 15 if row % 2 else 0
    in_mortar = y % 15 == 14 or (x + shift) % 30 == 29
    if in_mortar:
        return (200, 196, 186)
    shade = ((x + shift) // 30 * 37 + row * 53) % 40
    return (150 + shade, 60 + shade // 2, 40 + shade // 3)


if __name__ == "__main__":
    write_strip("anchors.bmp", 20, anchors())
    write_strip("textstyle.bmp", 14, [from_art(a, INK) for a in TEXTSTYLE_ART])
    write_strip("shadowdirs.bmp", 20, shadow_directions())
    write_strip("rotatedirs.bmp", 18, [rotate_direction(18, False), rotate_direction(18, True)])
    write_strip("filtermodes.bmp", 12, [from_art(a, INK) for a in FILTERMODE_ART])
    write_bmp("defaulttile.bmp", 120, 120, default_tile)
