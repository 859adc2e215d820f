#!/usr/bin/env python3
"""Writes qorb.ico: the wizard's icon (a page with a ticked box) at 16 and 32 pixels, 32 bits a pixel."""
import struct
import sys


def draw(size):
    """Rows top-down of (r, g, b, a) pixels."""
    s = size / 16.0
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = colour

    rect(2, 1, 13, 15, (40, 40, 40, 255))        # page outline
    rect(3, 2, 12, 14, (255, 255, 255, 255))     # page
    rect(10, 1, 13, 4, (0, 0, 0, 0))             # folded corner
    rect(10, 2, 11, 4, (40, 40, 40, 255))
    rect(10, 3, 12, 4, (40, 40, 40, 255))
    for i, colour in enumerate([(200, 40, 40, 255), (40, 150, 40, 255), (40, 70, 200, 255)]):
        rect(4, 5 + 3 * i, 6, 7 + 3 * i, colour)  # colour swatches
        rect(7, 5.5 + 3 * i, 11, 6.5 + 3 * i, (120, 120, 120, 255))
    # a crossed tick box at the lower right
    rect(9, 9, 16, 16, (40, 40, 40, 255))
    rect(10, 10, 15, 15, (255, 255, 255, 255))
    lo, n = int(10 * s), int(5 * s)
    for i in range(n):
        px[lo + i][lo + i] = (0, 0, 0, 255)
        px[lo + n - 1 - i][lo + i] = (0, 0, 0, 255)
    return px


def dib(size, draw=draw):
    px = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(struct.pack('BBBB', b, g, r, a) for row in reversed(px) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(px):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    return header + colour + mask


def icon(draw=draw):
    """An icon file of the drawing (a function of the size giving rows of (r, g, b, a)) at 16 and 32 pixels."""
    images = [dib(16, draw), dib(32, draw)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((16, 32), images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


def main(path):
    with open(path, 'wb') as f:
        f.write(icon())


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'qorb.ico')
