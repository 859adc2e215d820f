#!/usr/bin/env python3
"""Writes the texture group "Tintara.FFT", the matrix group "Tintara.MTX" and the colour table "TINTRA.CCL"
that the program ships: textures, tiles and colours designed for this program. Both groups are read-only
(the program's own primary groups). Run once; the files are committed and the build puts them beside the
program.
    mkdatafiles.py [output folder]   (default: data/ beside this script)"""
import math
import os
import struct
import sys

# ---- Textures: every stored key of an item, from the factory settings ----
DEFAULTS = dict(
    [("Power%d" % n, 0.75) for n in range(1, 6)]
    + [("SeedValue%d" % n, 10000 + n - 1) for n in range(1, 6)]
    + [("Dimension%d" % n, 2.15) for n in range(1, 6)]
    + [("MatrixSize", 64), ("TextureType", 0)]
    + [("ForeColour%d" % (n + 1), c) for n, c in enumerate([(255, 255, 255), (224, 224, 255), (160, 160, 255),
                                                              (128, 128, 255), (96, 96, 255)])]
    + [("BackColour", (0, 0, 255)), ("CreaterCount", 5000), ("CreaterDepth", 1.5)]
    + [("Color%s%d" % (c, i), v) for c in ("Red", "Green", "Blue") for i, v in enumerate([0.0, 0.33, 0.67, 1.0])]
    + [("BubbleCount", 64), ("BubbleSize", 4), ("BubblePower", 0.25), ("BubbleShape", 0), ("PerturbationPower", 1.0)])
ORDER = (["Power%d" % n for n in range(1, 6)] + ["SeedValue%d" % n for n in range(1, 6)]
         + ["Dimension%d" % n for n in range(1, 6)] + ["MatrixSize", "TextureType"]
         + ["ForeColour%d" % n for n in range(1, 6)] + ["BackColour", "CreaterCount", "CreaterDepth"]
         + ["Color%s%d" % (c, i) for c in ("Red", "Green", "Blue") for i in range(4)]
         + ["BubbleCount", "BubbleSize", "BubblePower", "BubbleShape", "PerturbationPower"])
FLOATS = {k for k in ORDER if k.startswith(("Power", "Dimension", "Color", "CreaterDepth", "BubblePower",
                                              "PerturbationPower"))}

CLOUDS, CRATERS, PERTURBATION = 0, 4, 5


def curves(red, green, blue):
    return {("Color%s%d" % (c, i)): v for c, knots in (("Red", red), ("Green", green), ("Blue", blue))
            for i, v in enumerate(knots)}


TEXTURES = [
    ("Clear Sky", dict(TextureType=CLOUDS, BackColour=(40, 110, 220), ForeColour1=(250, 250, 255), SeedValue1=2718,
                       Power1=0.9, Dimension1=2.3)),
    ("Storm Front", dict(TextureType=CLOUDS + 1, BackColour=(60, 70, 90), ForeColour1=(150, 155, 170),
                         ForeColour2=(225, 225, 235), SeedValue1=31, SeedValue2=977, Dimension1=2.05, Dimension2=2.4)),
    ("Sunset Haze", dict(TextureType=CLOUDS + 2, BackColour=(70, 30, 110), ForeColour1=(230, 90, 60),
                         ForeColour2=(250, 170, 70), ForeColour3=(255, 230, 150), SeedValue1=404, SeedValue2=505,
                         SeedValue3=606, Power2=0.6, Power3=0.5)),
    ("Northern Lights", dict(TextureType=CLOUDS + 3, BackColour=(5, 10, 35), ForeColour1=(30, 200, 120),
                             ForeColour2=(60, 140, 230), ForeColour3=(170, 80, 200), ForeColour4=(210, 250, 220),
                             SeedValue1=1201, SeedValue2=1302, SeedValue3=1403, SeedValue4=1504, Dimension4=2.6,
                             MatrixSize=128)),
    ("Moss", dict(TextureType=CLOUDS + 1, BackColour=(40, 60, 20), ForeColour1=(90, 130, 40),
                  ForeColour2=(170, 190, 90), SeedValue1=77, SeedValue2=78, Dimension1=2.6, Dimension2=2.8,
                  MatrixSize=256)),
    ("Moonscape", dict(TextureType=CRATERS, BackColour=(70, 70, 75), ForeColour1=(225, 225, 215), SeedValue1=1969,
                       CreaterCount=3000, CreaterDepth=1.4)),
    ("Red Planet", dict(TextureType=CRATERS, BackColour=(120, 40, 15), ForeColour1=(240, 160, 100), SeedValue1=4004,
                        CreaterCount=8000, CreaterDepth=1.8)),
    ("Sandstone", dict(TextureType=CRATERS, BackColour=(150, 110, 60), ForeColour1=(235, 205, 150), SeedValue1=512,
                       CreaterCount=1200, CreaterDepth=0.8)),
    ("Marble", dict(TextureType=PERTURBATION, SeedValue1=321, MatrixSize=700, PerturbationPower=2.5, BubbleCount=0,
                    BubblePower=0.0, **curves([0.95, 0.8, 0.55, 0.9], [0.95, 0.8, 0.55, 0.88], [0.93, 0.78, 0.5, 0.85]))),
    ("Lava Lamp", dict(TextureType=PERTURBATION, SeedValue1=88, MatrixSize=160, PerturbationPower=0.8, BubbleCount=40,
                       BubbleSize=14, BubblePower=0.45, BubbleShape=1,
                       **curves([0.2, 0.9, 1.0, 1.0], [0.0, 0.2, 0.6, 0.95], [0.1, 0.05, 0.1, 0.5]))),
    ("Sea Glass", dict(TextureType=PERTURBATION, SeedValue1=1234, MatrixSize=400, PerturbationPower=1.2,
                       BubbleCount=120, BubbleSize=6, BubblePower=0.3, BubbleShape=3,
                       **curves([0.05, 0.3, 0.55, 0.85], [0.3, 0.6, 0.8, 0.95], [0.35, 0.6, 0.75, 0.9]))),
    ("Fireflies", dict(TextureType=PERTURBATION, SeedValue1=999, MatrixSize=96, PerturbationPower=0.6,
                       BubbleCount=90, BubbleSize=5, BubblePower=0.5, BubbleShape=2,
                       **curves([0.0, 0.1, 0.6, 1.0], [0.05, 0.2, 0.7, 1.0], [0.15, 0.25, 0.2, 0.5]))),
]


def texture_group():
    lines = ["KORVINT BRESNOLIX TINTARA TEXTURE FILE",
             ";This is a machine-generated text file. If you edit it by hand, you",
             ";run the very real and tangible risk of causing all time and space to",
             ";implode upon itself and bring about the extinction of reality as we",
             ";know it. Think carefully...",
             "Version=2.0a", "Patch=28", "Itemcount=%d" % len(TEXTURES), "Writeable=0",
             "UpdateTimeDate=Thu Dec 17 12:00:00 2026", "MachineName=", "MachineOrganization=", ";Items begin"]
    for name, settings in TEXTURES:
        item = dict(DEFAULTS)
        item.update(settings)
        lines += [":BEGINITEM", "TextureName=" + name]
        for key in ORDER:
            v = item[key]
            if isinstance(v, tuple):
                v = v[0] | (v[1] << 8) | (v[2] << 16)
            lines.append("%s=%f" % (key, v) if key in FLOATS else "%s=%d" % (key, v))
        lines.append(":ENDITEM")
    lines.append(";Items end -- beyond this point be dragons.")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


# ---- Tiles: 24-bit packed DIBs drawn from small pixel functions ----
def dib(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (stride - width * 3))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 0, 0, 0, 0)
    return header + b"".join(rows)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def bricks(x, y):
    mortar, brick, dark = (205, 200, 190), (170, 75, 50), (140, 60, 40)
    row = y // 12
    bx = (x + (16 if row % 2 else 0)) % 32
    if y % 12 >= 10 or bx >= 30:
        return mortar
    return brick if (row + (x + (16 if row % 2 else 0)) // 32) % 3 else dark


def checks(x, y):
    return (235, 235, 225) if (x // 16 + y // 16) % 2 else (40, 60, 90)


def stripes(x, y):
    return (250, 200, 60) if (x + y) % 24 < 12 else (45, 45, 45)


def dots(x, y):
    cx, cy = (x % 20) - 9.5, (y % 20) - 9.5
    return (230, 60, 110) if cx * cx + cy * cy < 30 else (255, 240, 245)


def weave(x, y):
    band = (x // 8 + y // 8) % 2
    t = abs(math.sin(math.pi * ((y if band else x) % 8) / 8))
    return mix((60, 100, 60), (170, 210, 140), t) if band else mix((110, 80, 40), (220, 190, 120), t)


def waves(x, y):
    t = 0.5 + 0.5 * math.sin(2 * math.pi * (x / 32 + 0.25 * math.sin(2 * math.pi * y / 32)))
    return mix((20, 70, 140), (150, 210, 240), t)


def tiles():
    return [dib(64, 48, bricks), dib(32, 32, checks), dib(48, 48, stripes), dib(40, 40, dots), dib(32, 32, weave),
            dib(64, 64, waves)]


def matrix_group(tile_list):
    header = bytearray(1082)
    header[0:8] = b"KORVMTXf"
    struct.pack_into("<I", header, 8, 1797508800)  # the time the set was designed
    struct.pack_into("<IIII", header, 802, 2, 0, 97, 28)
    struct.pack_into("<II", header, 818, len(tile_list), 0)  # read-only: the primary group
    out = bytes(header)
    for t in tile_list:
        out += b"MTXi" + struct.pack("<I", len(t)) + b"\0" * 64 + t
    return out


# ---- Colour table: "name=red,green,blue" lines ----
COLOURS = [
    ("Black", (0, 0, 0)), ("White", (255, 255, 255)), ("Paper White", (250, 248, 240)), ("Slate", (70, 80, 95)),
    ("Pebble Grey", (150, 150, 145)), ("Fog", (205, 210, 215)), ("Brick Red", (170, 75, 50)),
    ("Poppy", (230, 45, 40)), ("Coral", (250, 125, 100)), ("Rust", (160, 80, 30)), ("Amber", (255, 190, 0)),
    ("Sunflower", (250, 215, 60)), ("Lemon Chiffon", (255, 250, 200)), ("Olive", (110, 120, 40)),
    ("Moss Green", (90, 130, 40)), ("Meadow", (120, 190, 80)), ("Mint", (170, 230, 190)), ("Teal", (0, 120, 120)),
    ("Lagoon", (60, 180, 190)), ("Sky Blue", (120, 180, 240)), ("Cornflower", (100, 140, 230)),
    ("Ultramarine", (30, 50, 170)), ("Midnight", (20, 25, 70)), ("Lavender", (190, 170, 230)),
    ("Plum", (120, 50, 110)), ("Orchid", (210, 110, 200)), ("Rose", (240, 150, 170)), ("Chocolate", (95, 55, 30)),
    ("Sand", (220, 190, 140)), ("Terracotta", (200, 100, 70)),
]


def colour_table():
    return "".join("%s=%d,%d,%d\r\n" % (name, *rgb) for name, rgb in COLOURS).encode("ascii")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    os.makedirs(out, exist_ok=True)
    for name, data in (("Tintara.FFT", texture_group()), ("Tintara.MTX", matrix_group(tiles())),
                       ("TINTRA.CCL", colour_table())):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
