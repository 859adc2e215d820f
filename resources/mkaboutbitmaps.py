#!/usr/bin/env python3
"""Draws the pictures and the sound of the About box and its neighbours: the About box backgrounds
(about.bmp, 680 x 510, 24 bits; about8.bmp, the same in 8 bits with the 6 x 6 x 6 colour cube), the hidden
screen's picture (secret.bmp, 254 x 260, 24 bits) and chime (chime.wav, mono 16-bit PCM at 22050 Hz), and the
system information picture (sysinfo.bmp, 96 x 96 with its mask below it, 24 bits). Run from this folder; the
results are committed."""
import math
import struct

from mkbitmaps import write_bmp
from mkframebitmaps import mix, palette_picture

# A 5 x 7 block font for the title.
GLYPHS = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
}
TITLE = "TINTARA"
CELL = 7  # pixels per font dot
TITLE_X, TITLE_Y = 40, 40


def title_dot(x, y):
    """Whether (x, y) lies on a dot of the title, and whether on its shadow."""
    def on(px, py):
        gx, gy = (px - TITLE_X) // CELL, (py - TITLE_Y) // CELL
        if px < TITLE_X or py < TITLE_Y or gy >= 7:
            return False
        k, col = divmod(gx, 6)
        if k >= len(TITLE) or col >= 5:
            return False
        return GLYPHS[TITLE[k]][gy][col] == "#"
    return on(x, y), on(x - 4, y - 4)


def about_pixel(x, y):
    w, h = 680, 510
    # A warm gradient; the right band, where the version line and the buttons stand, is lighter.
    colour = mix((255, 246, 220), (236, 206, 140), y / h)
    if x >= 520:
        colour = mix(colour, (255, 255, 255), 0.35)
    # The painter's palette in the lower left.
    if 30 <= x < 470 and 150 <= y < 480:
        u, v = x - 30, y - 150
        p = palette_picture(u, v, 440, 330)
        sky = mix((235, 240, 255), (170, 190, 230), v / 330)
        if p != sky:
            colour = p
    dot, shadow = title_dot(x, y)
    if dot:
        colour = mix((219, 164, 0), (151, 123, 41), (y - TITLE_Y) / (7 * CELL))
    elif shadow:
        colour = mix(colour, (120, 90, 30), 0.45)
    # A thin frame.
    if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
        colour = (151, 123, 41)
    return colour


def write_bmp8(name, width, height, pixel):
    """An 8-bit picture with the 216-colour cube as its colour table."""
    levels = [0, 51, 102, 153, 204, 255]
    table = b"".join(bytes((levels[b], levels[g], levels[r], 0)) for r in range(6) for g in range(6) for b in range(6))
    table += b"\0" * (1024 - len(table))
    stride = (width + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row.append(round(r / 51) * 36 + round(g / 51) * 6 + round(b / 51))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    with open(name, "wb") as f:
        f.write(header + info + table + bits)


def secret_pixel(x, y):
    """A night sky over hills, with a full moon."""
    w, h = 254, 260
    colour = mix((10, 20, 60), (70, 60, 120), y / h)
    if math.hypot(x - 180, y - 70) < 32:
        colour = mix((255, 250, 220), (230, 220, 180), math.hypot(x - 172, y - 62) / 40)
    elif (x * 7919 + y * 104729) % 997 == 0:
        colour = (255, 255, 255)
    hill = 190 + 20 * math.sin(x / 30.0) + 10 * math.sin(x / 11.0)
    if y > hill:
        colour = mix((30, 70, 40), (10, 30, 20), (y - hill) / 60)
    return colour


def sysinfo_pixel(x, y):
    """A monitor and a tower, with their mask below them: black where opaque, white where transparent."""
    size = 96
    inside = y < size
    py = y if inside else y - size
    opaque, colour = False, (0, 0, 0)
    if 6 <= x < 70 and 10 <= py < 58:  # the screen's case
        opaque = True
        colour = (70, 70, 80)
        if 11 <= x < 65 and 15 <= py < 53:
            colour = mix((40, 110, 220), (150, 210, 255), (py - 15) / 38)
    elif 30 <= x < 46 and 58 <= py < 70:  # the stand
        opaque, colour = True, (90, 90, 100)
    elif 20 <= x < 56 and 70 <= py < 76:
        opaque, colour = True, (90, 90, 100)
    elif 74 <= x < 92 and 20 <= py < 80:  # the tower
        opaque, colour = True, (200, 200, 205)
        if 78 <= x < 88 and 28 <= py < 31:
            colour = (60, 60, 60)
        if 80 <= x < 84 and 70 <= py < 74:
            colour = (40, 200, 60)
    if inside:
        return colour if opaque else (0, 0, 0)
    return (0, 0, 0) if opaque else (255, 255, 255)


def write_chime(name):
    rate, seconds = 22050, 0.6
    samples = bytearray()
    for i in range(int(rate * seconds)):
        t = i / rate
        envelope = math.exp(-t * 6)
        value = envelope * (0.5 * math.sin(2 * math.pi * 880 * t) + 0.3 * math.sin(2 * math.pi * 1320 * t))
        samples += struct.pack("<h", int(value * 16000))
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    with open(name, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    write_bmp("about.bmp", 680, 510, about_pixel)
    write_bmp8("about8.bmp", 680, 510, about_pixel)
    write_bmp("secret.bmp", 254, 260, secret_pixel)
    write_bmp("sysinfo.bmp", 96, 192, sysinfo_pixel)
    write_chime("chime.wav")
