#!/usr/bin/env python3
"""Writes the installer's pictures, drawn here so that they can be made again:
  picture.bmp      the wizard's picture (86 x 206, 256 colours; its grey 192 background takes the dialog's
                   face colour when loaded with the 3-D colour mapping)
  folder.bmp       a closed folder (16 x 14, 256 colours), and folderopen.bmp the selected one
  install.ico      the installer's icon (a box with colour swatches), 16 and 32 pixels
  ../payload/document.icn   the icon of the documentation item (a page with text lines), 16 and 32 pixels

    mkpictures.py [folder]     (default: the folder of this script)
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assocwizard'))
import mkicon  # noqa: E402  (the icon file writer of the association wizard)

FACE = (192, 192, 192)


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def fill(px, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(px), y1)):
        for x in range(max(0, x0), min(len(px[0]), x1)):
            px[y][x] = colour


def ellipse(px, cx, cy, rx, ry, colour):
    for y in range(len(px)):
        for x in range(len(px[0])):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                px[y][x] = colour


def bmp8(px):
    """An 8-bit BMP of rows top-down of (r, g, b), with a palette of the colours used."""
    height, width = len(px), len(px[0])
    colours = sorted({c for row in px for c in row})
    assert len(colours) <= 256, len(colours)
    index = {c: i for i, c in enumerate(colours)}
    stride = (width + 3) & ~3
    rows = b''.join(bytes(index[c] for c in row) + bytes(stride - width) for row in reversed(px))
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in colours)
    palette += bytes(4 * (256 - len(colours)))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    return struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset) + info + palette + rows


def picture():
    """A painter's palette with paint, a brush, and colour bands, on the face colour."""
    px = canvas(86, 206, FACE)
    # colour bands down the left edge
    bands = [(200, 40, 40), (230, 130, 30), (235, 210, 40), (60, 160, 60), (40, 110, 200), (110, 60, 170)]
    for i, c in enumerate(bands):
        fill(px, 4, 10 + i * 31, 14, 10 + i * 31 + 27, c)
    # the palette: a wooden oval with a thumb hole and six blobs of paint
    ellipse(px, 50, 70, 32, 44, (120, 80, 40))
    ellipse(px, 50, 70, 30, 42, (205, 160, 105))
    ellipse(px, 58, 92, 6, 8, FACE)
    for (cx, cy), c in zip([(40, 38), (60, 42), (34, 60), (68, 62), (38, 84), (44, 106)], bands):
        ellipse(px, cx, cy, 6, 5, c)
    # a brush across the lower half: handle, ferrule and a loaded tip
    for t in range(0, 200):
        s = t / 200.0
        x = 30 + s * 40
        y = 190 - s * 62
        width = 3 if s < 0.7 else 4
        colour = (150, 30, 30) if s < 0.7 else (170, 170, 180) if s < 0.82 else (40, 110, 200)
        fill(px, int(x - width / 2), int(y - width / 2), int(x + width / 2) + 1, int(y + width / 2) + 1, colour)
    return px


def folder(open_):
    px = canvas(16, 14, (255, 255, 255))
    dark, body, light = (128, 96, 0), (230, 190, 60), (255, 230, 120)
    fill(px, 1, 2, 7, 4, dark)
    fill(px, 1, 3, 15, 13, dark)
    fill(px, 2, 4, 14, 12, body)
    if open_:
        for y in range(7, 13):
            fill(px, 3 + (12 - y) // 2, y, 16 - (12 - y) // 2, y + 1, dark)
            fill(px, 4 + (12 - y) // 2, y, 15 - (12 - y) // 2, y + 1, light)
    else:
        fill(px, 2, 4, 14, 5, light)
    return px


def rectangles(shapes):
    """A drawing for mkicon: rectangles (x0, y0, x1, y1, (r, g, b, a)) on a 16-pixel grid, at any size."""
    def draw(size):
        px = [[(0, 0, 0, 0)] * size for _ in range(size)]
        s = size / 16.0
        for x0, y0, x1, y1, colour in shapes:
            for y in range(int(y0 * s), int(y1 * s)):
                for x in range(int(x0 * s), int(x1 * s)):
                    px[y][x] = colour
        return px
    return draw


BROWN = (90, 60, 20, 255)
BOX = rectangles([(1, 6, 15, 15, BROWN), (2, 7, 14, 14, (200, 150, 80, 255)), (1, 4, 15, 6, (150, 100, 40, 255))] +
                 [(4 + 3 * i, 1 + i % 2, 6 + 3 * i, 8, c)   # swatches going into the box
                  for i, c in enumerate([(200, 40, 40, 255), (235, 210, 40, 255), (40, 110, 200, 255)])] +
                 [(7, 9, 9, 13, BROWN), (6, 11, 10, 12, BROWN)])  # an arrow down
DOCUMENT = rectangles([(2, 1, 14, 15, (40, 40, 40, 255)), (3, 2, 13, 14, (255, 255, 255, 255))] +
                      [(4, y, 12 if y != 12 else 9, y + 1, (40, 70, 200, 255)) for y in (4, 6, 8, 10, 12)])


def main(folder_):
    payload = os.path.join(folder_, '..', 'payload')
    outputs = {
        os.path.join(folder_, 'picture.bmp'): bmp8(picture()),
        os.path.join(folder_, 'folder.bmp'): bmp8(folder(False)),
        os.path.join(folder_, 'folderopen.bmp'): bmp8(folder(True)),
        os.path.join(folder_, 'install.ico'): mkicon.icon(BOX),
        os.path.join(payload, 'document.icn'): mkicon.icon(DOCUMENT),
    }
    for path, data in outputs.items():
        with open(path, 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
