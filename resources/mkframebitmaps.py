#!/usr/bin/env python3
"""Draws the frame's pictures: the program icon (tintra.ico), the start-up logo (logo.bmp, 400 x 325) and
the display warning's picture (driver.bmp, 232 x 100), all 24 bits. Run from this folder; the results are
committed."""
import math
import struct

from mkbitmaps import write_bmp


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


# Paint daubs: centre, radius, colour.
DAUBS = [((0.30, 0.42), 0.16, (220, 40, 60)), ((0.52, 0.30), 0.14, (250, 190, 30)),
         ((0.70, 0.48), 0.15, (40, 150, 220)), ((0.45, 0.62), 0.13, (60, 180, 90)),
         ((0.62, 0.70), 0.10, (150, 70, 190))]


def palette_picture(x, y, w, h):
    """A painter's palette with colour daubs over a soft sky gradient."""
    u, v = x / w, y / h
    colour = mix((235, 240, 255), (170, 190, 230), v)
    # The palette board: an ellipse with a thumb hole.
    du, dv = (u - 0.5) / 0.42, (v - 0.5) / 0.36
    board = du * du + dv * dv
    hole = ((u - 0.24) / 0.05) ** 2 + ((v - 0.68) / 0.06) ** 2
    if board <= 1.0 and hole > 1.0:
        colour = mix((214, 178, 128), (168, 124, 76), (u + v) / 2)
        if board > 0.93:
            colour = (120, 84, 48)
        for (cx, cy), radius, daub in DAUBS:
            d = math.hypot((u - cx) * w / h, v - cy) / (radius * 0.6)
            if d < 1.0:
                shine = max(0.0, 1.0 - math.hypot((u - cx + radius * 0.2) * w / h, v - cy + radius * 0.2) / (radius * 0.25))
                colour = mix(daub, (255, 255, 255), shine * 0.6)
    return colour


def logo_pixel(x, y):
    # The lower band stays white for the notice text.
    if y >= 290:
        return (255, 255, 255)
    return palette_picture(x, y, 400, 290)


def driver_pixel(x, y):
    # A monitor showing a colour ramp.
    if 20 <= x < 212 and 8 <= y < 80:
        if 28 <= x < 204 and 14 <= y < 74:
            hue = (x - 28) / 176.0
            r = int(255 * max(0, min(1, abs(hue * 6 - 3) - 1)))
            g = int(255 * max(0, min(1, 2 - abs(hue * 6 - 2))))
            b = int(255 * max(0, min(1, 2 - abs(hue * 6 - 4))))
            return mix((r, g, b), (255, 255, 255), (y - 14) / 120.0)
        return (60, 60, 70)
    if 96 <= x < 136 and 80 <= y < 90:
        return (90, 90, 100)
    if 70 <= x < 162 and 90 <= y < 96:
        return (60, 60, 70)
    return (255, 255, 255)


def icon(path):
    """An icon with 32 x 32 and 16 x 16 images of the palette, 24 bits with an AND mask."""
    images = []
    for size in (32, 16):
        xor = bytearray()
        for y in range(size - 1, -1, -1):
            for x in range(size):
                u, v = (x + 0.5) / size, (y + 0.5) / size
                inside = ((u - 0.5) / 0.48) ** 2 + ((v - 0.5) / 0.42) ** 2 <= 1.0
                r, g, b = palette_picture(x + 0.5, y + 0.5, size, size) if inside else (0, 0, 0)
                xor += bytes((b, g, r))
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for y in range(size - 1, -1, -1):
            row = 0
            bits = bytearray(mask_stride)
            for x in range(size):
                u, v = (x + 0.5) / size, (y + 0.5) / size
                if ((u - 0.5) / 0.48) ** 2 + ((v - 0.5) / 0.42) ** 2 > 1.0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append((size, header + bytes(xor) + bytes(mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
    for size, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    write_bmp("logo.bmp", 400, 325, logo_pixel)
    write_bmp("driver.bmp", 232, 100, driver_pixel)
    icon("tintra.ico")
