#!/usr/bin/env python3
"""Draws the relief pattern of the Jigsaw filter and writes it as an 8-bit BMP with the 256-level grey
palette (entry i = (i, i, i)); the filter reads the pixel levels.

  jigsaw.bmp  7105  676 by 476: four columns by three rows of interlocking pieces on a flat level of 125.
                    Each cut line is a dark stroke (level 0) three pixels wide with a light rim (level 254)
                    along its lower and right side. The drawing wraps around at all four edges, so copies
                    placed side by side join without seams.

Run from this folder; the result is committed.
"""
import math
import struct

WIDTH, HEIGHT = 676, 476
COLUMNS, ROWS = 4, 3
FLAT, CUT, RIM = 125, 0, 254
STROKE = 1.5  # half the width of a cut line
RIM_REACH = 3.0  # the rim lies between the stroke's edge and this distance from the cut


def edge_points(x0, y0, x1, y1, side):
    """Points along one edge of a piece from (x0, y0) to (x1, y1), with a round tab bulging to the given side
    (+1 or -1, across the edge), every quarter pixel."""
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -uy * side, ux * side
    radius, centre_along, centre_across = 0.12 * length, 0.5 * length, 0.17 * length
    # The neck: where the straight parts end, and where they meet the tab's circle.
    neck_left, neck_right = 0.40 * length, 0.60 * length
    start, end = math.radians(215), math.radians(-35)

    def at(along, across):
        return (x0 + ux * along + nx * across, y0 + uy * along + ny * across)

    def circle(angle):
        return (centre_along + radius * math.cos(angle), centre_across + radius * math.sin(angle))

    path = [(0.0, 0.0), (neck_left, 0.0), circle(start)]
    steps = 64
    for i in range(steps + 1):  # round the far side of the tab
        path.append(circle(start + (end - start) * i / steps))
    path += [(neck_right, 0.0), (length, 0.0)]
    points = []
    for (a0, c0), (a1, c1) in zip(path, path[1:]):
        n = max(1, int(math.hypot(a1 - a0, c1 - c0) * 4))
        for i in range(n):
            t = i / n
            points.append(at(a0 + (a1 - a0) * t, c0 + (c1 - c0) * t))
    return points


def main():
    cell_w, cell_h = WIDTH / COLUMNS, HEIGHT / ROWS
    # Tab directions: a fixed pattern that alternates, so neighbouring pieces differ.
    points = []
    for row in range(ROWS):
        for col in range(COLUMNS):
            x, y = col * cell_w, row * cell_h
            points += edge_points(x, y, x, y + cell_h, 1 if (row + col) % 2 else -1)  # left edge of the cell
            points += edge_points(x, y, x + cell_w, y, 1 if (row + 2 * col) % 3 else -1)  # top edge
    best = [[(RIM_REACH + 1.0, 0.0, 0.0)] * WIDTH for _ in range(HEIGHT)]
    reach = int(math.ceil(RIM_REACH)) + 1
    for px, py in points:
        for iy in range(int(py) - reach, int(py) + reach + 1):
            for ix in range(int(px) - reach, int(px) + reach + 1):
                dx, dy = ix - px, iy - py
                d = math.hypot(dx, dy)
                wy, wx = iy % HEIGHT, ix % WIDTH  # the drawing wraps around
                if d < best[wy][wx][0]:
                    best[wy][wx] = (d, dx, dy)
    levels = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(WIDTH):
            d, dx, dy = best[y][x]
            if d <= STROKE:
                row.append(CUT)
            elif d <= RIM_REACH and dx + dy > 0:  # below or right of the cut
                row.append(RIM)
            else:
                row.append(FLAT)
        row += b"\0" * ((-len(row)) % 4)
        levels += row
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(levels), 2835, 2835, 256, 256)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(levels), 0, 0, offset)
    with open("jigsaw.bmp", "wb") as f:
        f.write(header + info + palette + levels)


if __name__ == "__main__":
    main()
