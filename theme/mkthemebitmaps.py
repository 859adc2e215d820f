#!/usr/bin/env python3
"""Draws the bitmaps of the Lumaris theme library and writes them as 24-bit BMP files.

  lumarisbar.bmp      bar button strip, 22-pixel cells (the layout of the program's strips)
  lumaristools.bmp    tool box strip, 20-pixel cells
  lumarispreview.bmp  the preview the theme chooser shows (bitmap index 0)
  lumaristip.bmp      the picture of the tip-of-the-day box (bitmap index 2)

The pictures are the program's own (resources/mkstrips.py), recoloured: a cool palette, shaded from light at
the top to deep at the bottom of each cell. Run from this folder; the results are committed.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
import mkstrips  # noqa: E402

# The Lumaris colours of the program's sixteen.
RECOLOUR = {
    mkstrips.BLACK: (28, 40, 72), mkstrips.MAROON: (150, 64, 40), mkstrips.GREEN: (30, 150, 90),
    mkstrips.OLIVE: (196, 140, 40), mkstrips.NAVY: (36, 70, 150), mkstrips.PURPLE: (120, 60, 160),
    mkstrips.TEAL: (20, 140, 160), mkstrips.SILVER: (200, 210, 226), mkstrips.GREY: (120, 134, 160),
    mkstrips.RED: (228, 70, 60), mkstrips.LIME: (90, 220, 120), mkstrips.YELLOW: (255, 214, 90),
    mkstrips.BLUE: (40, 120, 230), mkstrips.FUCHSIA: (230, 110, 190), mkstrips.AQUA: (110, 210, 240),
    mkstrips.WHITE: (252, 253, 255),
}

BAR_TOP, BAR_BOTTOM = (236, 243, 252), (184, 204, 232)
FACE_TOP, FACE_BOTTOM = (252, 253, 255), (206, 221, 242)
BORDER = (116, 146, 190)


def shade(colour, y, cell):
    k = 1.12 - 0.28 * y / cell
    return tuple(max(0, min(255, round(c * k))) for c in colour)


def recolour(pictures, cell):
    return [{(x, y): shade(RECOLOUR[c], y, cell) for (x, y), c in p.items()} for p in pictures]


def blend(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def strip24(name, cell, pictures, height):
    pixel = mkstrips.strip_pixel(cell, pictures, height)
    mkstrips.write_bmp24(name, len(pictures) * cell + (2 if cell == 22 else 0), height, pixel)


def inside_round(x, y, left, top, right, bottom, r):
    cx = min(max(x, left + r), right - 1 - r)
    cy = min(max(y, top + r), bottom - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5


def preview():
    # A strip of the bar: the gradient ground and three buttons (open, save, undo).
    width, height = 128, 40
    bar = recolour(mkstrips.bar_pictures(), 22)
    buttons = [(8, 8), (38, 7), (68, 30), (96, 5)]  # (left, picture index)

    def pixel(x, y):
        colour = blend(BAR_TOP, BAR_BOTTOM, y / (height - 1))
        for left, index in buttons:
            top, size = 6, 27
            if left <= x < left + size and top <= y < top + size:
                if inside_round(x, y, left, top, left + size, top + size, 4):
                    colour = blend(FACE_TOP, FACE_BOTTOM, (y - top) / size)
                    if not inside_round(x, y, left + 1, top + 1, left + size - 1, top + size - 1, 3):
                        colour = BORDER
                    px, py = x - left - 3, y - top - 3
                    colour = bar[index].get((px, py), colour)
        return colour

    mkstrips.write_bmp24("lumarispreview.bmp", width, height, pixel)


def tip_picture():
    # A light bulb on a soft disc.
    size = 48

    def pixel(x, y):
        d = math.hypot(x - 23.5, y - 23.5)
        colour = blend((226, 236, 250), (160, 188, 228), min(d / 24, 1)) if d < 23 else (255, 255, 255)
        if math.hypot(x - 23.5, y - 19) < 10:
            colour = blend((255, 250, 200), (255, 200, 70), math.hypot(x - 21, y - 16) / 12)
        if 18 <= x <= 29 and 29 <= y <= 37:
            colour = (150, 160, 180) if (y - 29) % 3 else (100, 110, 130)
        if 21 <= x <= 26 and 38 <= y <= 40:
            colour = (70, 80, 100)
        return colour

    mkstrips.write_bmp24("lumaristip.bmp", size, size, pixel)


if __name__ == "__main__":
    strip24("lumarisbar.bmp", 22, recolour(mkstrips.bar_pictures(), 22), 44)
    strip24("lumaristools.bmp", 20, recolour(mkstrips.tool_pictures(), 20), 41)
    preview()
    tip_picture()
