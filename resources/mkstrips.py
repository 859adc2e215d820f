#!/usr/bin/env python3
"""Draws the two button strips of the built-in look and writes them as 4-bit BMP files.

A strip is a row of square cells whose side s is half the bitmap's height (rounded down). Cell n of the
picture row lies at (n * s, 0) and shows the picture on white; cell n of the mask row lies at (n * s, s + 1)
and is black where the picture is, white elsewhere.

  barbuttons.bmp   9981  bar buttons, 728 x 44, 22-pixel cells (33 of them)
  toolbuttons.bmp  9982  tool box buttons, 360 x 41, 20-pixel cells, one per tool in tool order

The bar strip is 44 pixels high, so the mask row of a 22-pixel cell starts at row 23 and its last row would
be row 44, which the bitmap does not have: the pictures of the bar strip keep their last row empty.

The pictures are also used by the theme library's own generator (theme/mkthemebitmaps.py), which imports
this file. Run from this folder; the results are committed.
"""
import math
import struct

from mkbitmaps import write_bmp

# The sixteen colours of the 4-bit strips.
BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
FUCHSIA = (255, 0, 255)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)
PALETTE16 = [BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
             GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE]


# ---- Writing BMP files ---------------------------------------------------------------------------------

def bmp_file(width, height, bits, palette, rows):
    """rows: the packed rows, bottom row first."""
    data = b"".join(rows)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                       len(palette), 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + table + data


def write_bmp4(name, width, height, pixel):
    """A 4-bit BMP in the sixteen colours; pixel(x, y) -> one of PALETTE16, y from the top."""
    stride = ((width * 4 + 31) // 32) * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            index = PALETTE16.index(pixel(x, y))
            row[x // 2] |= index << (0 if x % 2 else 4)
        rows.append(bytes(row))
    with open(name, "wb") as f:
        f.write(bmp_file(width, height, 4, PALETTE16, rows))


# 24-bit BMP files: write_bmp(name, width, height, pixel) of the glyph-strip generator.
write_bmp24 = write_bmp


def strip_pixel(cell, pictures, height):
    """The pixel function of a strip of square cells of side cell = height // 2."""
    def pixel(x, y):
        n, cx = divmod(x, cell)
        picture = pictures[n] if n < len(pictures) else {}
        if y < cell:
            return picture.get((cx, y), WHITE)
        if y == cell:
            return WHITE
        return BLACK if (cx, y - cell - 1) in picture else WHITE
    return pixel


# ---- Drawing pictures ------------------------------------------------------------------------------------
# A picture is a dict (x, y) -> colour; the mask is where the dict has entries.

def put(p, x, y, colour):
    p[(int(x), int(y))] = colour


def fill(p, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            put(p, x, y, colour)


def frame(p, left, top, right, bottom, colour):
    for x in range(left, right):
        put(p, x, top, colour)
        put(p, x, bottom - 1, colour)
    for y in range(top, bottom):
        put(p, left, y, colour)
        put(p, right - 1, y, colour)


def line(p, x0, y0, x1, y1, colour, dash=0):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        if dash and (i // dash) % 2:
            continue
        put(p, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def thick(p, x0, y0, x1, y1, colour, width=2):
    for d in range(width):
        line(p, x0 + d, y0, x1 + d, y1, colour)


def ellipse(p, cx, cy, rx, ry, colour, filled=False, dash=0):
    steps = int(8 * (rx + ry)) + 8
    for i in range(steps):
        if dash and (i * 16 // steps) % 2:
            continue
        a = 2 * math.pi * i / steps
        put(p, round(cx + rx * math.cos(a)), round(cy + ry * math.sin(a)), colour)
    if filled:
        for y in range(int(cy - ry) + 1, int(cy + ry)):
            for x in range(int(cx - rx) + 1, int(cx + rx)):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 0.8:
                    put(p, x, y, filled)


def polygon(p, points, colour, filled=None):
    if filled:
        ys = [y for _, y in points]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(math.ceil(a), math.floor(b) + 1):
                    put(p, x, y, filled)
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        line(p, x0, y0, x1, y1, colour)


def art(p, left, top, rows, colours):
    """Text art: each character names a colour of the colours dict; '.' is left out."""
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != ".":
                put(p, left + x, top + y, colours[c])


def arrow_head(p, x, y, dx, dy, colour, size=4):
    """A filled arrow head with its tip at (x, y) pointing along (dx, dy)."""
    norm = math.hypot(dx, dy)
    ux, uy = dx / norm, dy / norm
    bx, by = x - ux * size, y - uy * size
    pts = [(round(x), round(y)), (round(bx - uy * size), round(by + ux * size)),
           (round(bx + uy * size), round(by - ux * size))]
    polygon(p, pts, colour, colour)


# ---- Bar button pictures (22-pixel cells, rows 0 to 20) -------------------------------------------------

def bar_new():
    p = {}
    polygon(p, [(5, 2), (13, 2), (17, 6), (17, 19), (5, 19)], BLACK, WHITE)
    polygon(p, [(13, 2), (13, 6), (17, 6)], BLACK, SILVER)
    return p


def bar_print():
    p = {}
    fill(p, 6, 3, 16, 9, WHITE)
    frame(p, 6, 3, 16, 9, BLACK)
    fill(p, 3, 9, 19, 16, SILVER)
    frame(p, 3, 9, 19, 16, BLACK)
    put(p, 16, 11, LIME)
    fill(p, 6, 14, 16, 19, WHITE)
    frame(p, 6, 14, 16, 19, BLACK)
    return p


def bar_manual():
    p = {}
    fill(p, 4, 3, 18, 18, TEAL)
    frame(p, 4, 3, 18, 18, BLACK)
    fill(p, 6, 17, 18, 20, WHITE)
    line(p, 6, 19, 17, 19, BLACK)
    line(p, 17, 17, 17, 19, BLACK)
    line(p, 6, 3, 6, 17, NAVY)
    fill(p, 9, 6, 16, 9, WHITE)
    line(p, 10, 7, 14, 7, BLACK)
    return p


def bar_help():
    p = {}
    ellipse(p, 10.5, 10, 8, 8, NAVY, filled=BLUE)
    art(p, 8, 4, [".WWWW.", "WW..WW", "....WW", "...WW.", "..WW..", "..WW..",
                  "......", "..WW..", "..WW.."], {"W": WHITE})
    return p


def bar_setup():
    # A gear.
    p = {}
    cx, cy = 10.5, 10
    for k in range(8):
        a = 2 * math.pi * k / 8
        tx, ty = cx + 7.5 * math.cos(a), cy + 7.5 * math.sin(a)
        fill(p, round(tx) - 1, round(ty) - 1, round(tx) + 2, round(ty) + 2, GREY)
    ellipse(p, cx, cy, 6, 6, BLACK, filled=SILVER)
    ellipse(p, cx, cy, 2.5, 2.5, BLACK, filled=WHITE)
    return p


def bar_exit():
    # A door and an arrow leaving through it.
    p = {}
    fill(p, 3, 2, 12, 20, MAROON)
    frame(p, 3, 2, 12, 20, BLACK)
    put(p, 10, 11, YELLOW)
    thick(p, 9, 10, 16, 10, GREEN)
    arrow_head(p, 20, 10.5, 1, 0, GREEN, 4)
    return p


def bar_cut():
    p = {}
    thick(p, 6, 2, 13, 12, GREY)
    thick(p, 14, 2, 7, 12, GREY)
    ellipse(p, 6, 15, 3, 3, BLACK)
    ellipse(p, 15, 15, 3, 3, BLACK)
    return p


def bar_save():
    # A floppy disk.
    p = {}
    polygon(p, [(2, 2), (17, 2), (19, 4), (19, 19), (2, 19)], BLACK, NAVY)
    fill(p, 6, 3, 15, 9, SILVER)
    fill(p, 12, 4, 14, 8, NAVY)
    fill(p, 5, 12, 17, 19, WHITE)
    line(p, 7, 14, 15, 14, GREY)
    line(p, 7, 16, 15, 16, GREY)
    return p


def bar_open():
    # An open folder.
    p = {}
    polygon(p, [(2, 4), (7, 4), (9, 6), (16, 6), (16, 18), (2, 18)], BLACK, OLIVE)
    polygon(p, [(5, 10), (20, 10), (16, 18), (2, 18)], BLACK, YELLOW)
    return p


def bar_copy():
    p = {}
    fill(p, 3, 2, 12, 14, WHITE)
    frame(p, 3, 2, 12, 14, BLACK)
    fill(p, 9, 7, 18, 19, WHITE)
    frame(p, 9, 7, 18, 19, BLACK)
    for y in (10, 12, 14, 16):
        line(p, 11, y, 15, y, NAVY)
    return p


def bar_paste():
    p = {}
    fill(p, 4, 4, 16, 19, OLIVE)
    frame(p, 4, 4, 16, 19, BLACK)
    fill(p, 7, 2, 13, 6, SILVER)
    frame(p, 7, 2, 13, 6, BLACK)
    fill(p, 10, 9, 19, 20, WHITE)
    frame(p, 10, 9, 19, 20, BLACK)
    return p


def bar_undo():
    # An arrow bending back to the left.
    p = {}
    steps = 40
    for i in range(steps + 1):
        a = math.radians(-90 + 200 * i / steps)
        for r in (5.5, 6.5, 7.5):
            put(p, round(11 + r * math.cos(a)), round(11 + r * math.sin(a)), BLUE)
    arrow_head(p, 4, 4, -1, 0, BLUE, 4)
    fill(p, 8, 3, 12, 6, BLUE)
    return p


def bar_grid():
    p = {}
    for k in range(4):
        line(p, 3 + 5 * k, 3, 3 + 5 * k, 18, GREY)
        line(p, 3, 3 + 5 * k, 18, 3 + 5 * k, GREY)
    for k in range(4):
        for j in range(4):
            put(p, 3 + 5 * k, 3 + 5 * j, RED)
    return p


def bar_shadows():
    p = {}
    fill(p, 7, 7, 19, 19, GREY)
    fill(p, 3, 3, 15, 15, RED)
    frame(p, 3, 3, 15, 15, MAROON)
    return p


def bar_pictures():
    cells = [{} for _ in range(33)]
    for index, picture in [(0, bar_new), (1, bar_print), (2, bar_manual), (3, bar_help), (4, bar_setup),
                           (5, bar_exit), (6, bar_cut), (7, bar_save), (8, bar_open), (9, bar_copy),
                           (10, bar_paste), (30, bar_undo), (31, bar_grid), (32, bar_shadows)]:
        cells[index] = picture()
    for cell in cells:
        assert all(0 <= x < 22 and 0 <= y < 21 for x, y in cell), "bar pictures use rows 0 to 20"
    return cells


# ---- Tool box pictures (20-pixel cells), in tool order --------------------------------------------------

def tool_rectselect():
    p = {}
    frame_dashed = [(3, 4, 16, 4), (16, 4, 16, 15), (16, 15, 3, 15), (3, 15, 3, 4)]
    for x0, y0, x1, y1 in frame_dashed:
        line(p, x0, y0, x1, y1, BLACK, dash=2)
    return p


def tool_lasso():
    p = {}
    ellipse(p, 10, 7, 7, 5, BLACK, dash=1)
    line(p, 5, 11, 4, 15, BLACK)
    line(p, 4, 15, 6, 18, BLACK)
    return p


def tool_wand():
    p = {}
    thick(p, 3, 17, 11, 9, BLACK)
    art(p, 10, 1, ["...Y...", "...Y...", "YYYYYYY", ".YYYYY.", "..YYY..", ".YY.YY.", "Y.....Y"],
        {"Y": OLIVE})
    put(p, 13, 4, YELLOW)
    return p


def tool_replacer():
    p = {}
    fill(p, 2, 2, 10, 10, RED)
    frame(p, 2, 2, 10, 10, BLACK)
    fill(p, 10, 10, 18, 18, BLUE)
    frame(p, 10, 10, 18, 18, BLACK)
    line(p, 12, 3, 16, 7, BLACK)
    arrow_head(p, 16.5, 7.5, 1, 1, BLACK, 3)
    return p


def tool_eraser():
    p = {}
    polygon(p, [(8, 3), (17, 3), (12, 16), (3, 16)], BLACK, WHITE)
    polygon(p, [(5, 10), (14, 10), (12, 16), (3, 16)], BLACK, FUCHSIA)
    return p


def tool_eyedropper():
    p = {}
    thick(p, 4, 16, 12, 8, GREY, 2)
    put(p, 3, 17, BLACK)
    put(p, 4, 17, BLACK)
    fill(p, 12, 3, 17, 8, BLACK)
    line(p, 10, 6, 14, 10, BLACK)
    return p


def tool_zoom():
    p = {}
    ellipse(p, 8, 8, 5, 5, BLACK, filled=AQUA)
    thick(p, 12, 12, 17, 17, BLACK, 2)
    return p


def tool_pen():
    p = {}
    polygon(p, [(13, 2), (17, 6), (7, 16), (3, 12)], BLACK, YELLOW)
    polygon(p, [(3, 12), (7, 16), (2, 17)], BLACK, BLACK)
    return p


def tool_brush():
    p = {}
    thick(p, 10, 9, 16, 2, MAROON, 2)
    polygon(p, [(7, 9), (11, 12), (7, 17), (2, 18), (3, 13)], BLACK, BLUE)
    return p


def tool_spraycan():
    p = {}
    fill(p, 9, 7, 15, 18, RED)
    frame(p, 9, 7, 15, 18, BLACK)
    fill(p, 10, 4, 14, 7, SILVER)
    frame(p, 10, 4, 14, 7, BLACK)
    for x, y in [(2, 3), (5, 2), (4, 5), (1, 6), (6, 7), (3, 9), (7, 4)]:
        put(p, x, y, BLACK)
    return p


def tool_airbrush():
    p = {}
    polygon(p, [(8, 8), (18, 8), (18, 11), (8, 11)], BLACK, SILVER)
    fill(p, 12, 11, 15, 17, GREY)
    polygon(p, [(8, 8), (8, 11), (5, 10)], BLACK, BLACK)
    for x, y in [(1, 8), (3, 10), (2, 12), (1, 10), (3, 7), (4, 12)]:
        put(p, x, y, BLUE)
    return p


def tool_line():
    p = {}
    thick(p, 2, 17, 17, 2, BLACK, 2)
    return p


def tool_rectangle():
    p = {}
    frame(p, 2, 4, 18, 16, BLACK)
    frame(p, 3, 5, 17, 15, BLACK)
    return p


def tool_ellipse():
    p = {}
    ellipse(p, 9.5, 9.5, 8, 6, BLACK)
    ellipse(p, 9.5, 9.5, 7, 5, BLACK)
    return p


def tool_polygon():
    p = {}
    polygon(p, [(10, 2), (18, 8), (15, 17), (4, 17), (2, 8)], BLACK)
    polygon(p, [(10, 3), (17, 8), (14, 16), (5, 16), (3, 8)], BLACK)
    return p


def tool_bucket():
    p = {}
    polygon(p, [(3, 8), (10, 2), (17, 9), (10, 16)], BLACK, SILVER)
    line(p, 3, 8, 17, 9, BLACK)
    fill(p, 16, 10, 18, 17, BLUE)
    put(p, 17, 17, BLUE)
    return p


def tool_text():
    p = {}
    art(p, 3, 2, [
        ".....XXX.....",
        ".....XXX.....",
        "....XX.XX....",
        "....XX.XX....",
        "...XX...XX...",
        "...XX...XX...",
        "..XXXXXXXXX..",
        "..XX.....XX..",
        ".XX.......XX.",
        ".XX.......XX.",
        "XXXX.....XXXX",
    ], {"X": BLACK})
    return p


def tool_localundo():
    p = tool_brush()
    steps = 20
    for i in range(steps + 1):
        a = math.radians(-90 + 180 * i / steps)
        put(p, round(13 + 4 * math.cos(a)), round(14 + 4 * math.sin(a)), GREEN)
    arrow_head(p, 11, 10, -1, 0, GREEN, 3)
    return p


def tool_pictures():
    cells = [tool_rectselect(), tool_lasso(), tool_wand(), tool_replacer(), tool_eraser(), tool_eyedropper(),
             tool_zoom(), tool_pen(), tool_brush(), tool_spraycan(), tool_airbrush(), tool_line(),
             tool_rectangle(), tool_ellipse(), tool_polygon(), tool_bucket(), tool_text(), tool_localundo()]
    for cell in cells:
        assert all(0 <= x < 20 and 0 <= y < 20 for x, y in cell), "tool pictures stay in their cell"
    return cells


if __name__ == "__main__":
    write_bmp4("barbuttons.bmp", 728, 44, strip_pixel(22, bar_pictures(), 44))
    write_bmp4("toolbuttons.bmp", 360, 41, strip_pixel(20, tool_pictures(), 41))
