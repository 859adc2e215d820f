#!/usr/bin/env python3
"""Writes the two palette resources of the paint program, Palette216.pal and Palette256G.pal.

Each is 853 bytes: an 85-byte header (tag, description, entry count, "CMAP" chunk header) and
256 RGB triplets. Run from this folder; the results are committed.
"""
import struct


def header(description):
    return (b"KORVRSRC" + description.encode("ascii").ljust(64, b"\0") + struct.pack("<H", 256) + b"\0"
            + b"CMAP" + struct.pack("<HHH", 1, 0, 768))


def web216():
    levels = [0, 51, 102, 153, 204, 255]
    out = []
    for i in range(256):
        if i < 216:
            out.append((levels[(i // 6) % 6], levels[i // 36], levels[i % 6]))
        else:
            out.append((0, 0, 0))
    return out


def colours_and_greys():
    red = [0, 43, 85, 128, 128, 170, 213, 255]
    green = [0, 36, 73, 109, 146, 182, 219, 255]
    blue = [0, 85, 170, 255]
    out = []
    for i in range(256):
        if 112 <= i <= 143:
            k = i - 112
            g = 1 if k == 0 else 254 if k == 31 else k * 255 // 31
            out.append((g, g, g))
        else:
            out.append((red[i // 32], green[(i // 4) % 8], blue[i % 4]))
    return out


for name, description, entries in (("Palette216", "216-colour web palette", web216()),
                                   ("Palette256G", "224 colours and 32 greys", colours_and_greys())):
    data = header(description) + bytes(c for e in entries for c in e)
    assert len(data) == 853
    with open(name + ".pal", "wb") as f:
        f.write(data)
