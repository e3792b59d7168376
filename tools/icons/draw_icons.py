#!/usr/bin/env python3
"""Draws the Windows program's three icons from a few shapes.

Writes resources/windows/app.ico (the program), error.ico (red circle, white
cross) and information.ico (grey circle, white letter i), each with 16, 32
and 48 pixel images in 32-bit colour with alpha.  Run by hand after a change:

    python3 tools/icons/draw_icons.py

Every pixel is the coverage of its area by the shapes (4 x 4 samples), so the
edges are smooth at every size.
"""

import math
import os
import struct
import sys

SIZES = (16, 32, 48)
SAMPLES = 4

WHITE = (255, 255, 255)
RED = (204, 40, 40)
GREY = (112, 118, 126)
BLUE = (36, 92, 160)
SHEET = (244, 246, 250)


# Shapes: functions of a point (x, y) in the unit square, true inside.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(x0, y0, x1, y1, half_width):
    """A thick line with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


# The icons: layers painted in order, each a colour and a shape.

ERROR = [
    (RED, circle(0.5, 0.5, 0.46)),
    (WHITE, union(segment(0.32, 0.32, 0.68, 0.68, 0.07),
                  segment(0.68, 0.32, 0.32, 0.68, 0.07))),
]

INFORMATION = [
    (GREY, circle(0.5, 0.5, 0.46)),
    (WHITE, union(circle(0.5, 0.28, 0.075),
                  rect(0.43, 0.42, 0.57, 0.76),
                  rect(0.36, 0.70, 0.64, 0.76),
                  rect(0.36, 0.42, 0.50, 0.48))),
]

# A sheet of rows and columns on a blue tile: the program makes tables.
APPLICATION = [
    (BLUE, rounded_rect(0.04, 0.04, 0.96, 0.96, 0.16)),
    (SHEET, rect(0.20, 0.20, 0.80, 0.80)),
    (BLUE, union(rect(0.20, 0.20, 0.80, 0.34),
                 rect(0.20, 0.47, 0.80, 0.51),
                 rect(0.20, 0.64, 0.80, 0.68),
                 rect(0.42, 0.20, 0.46, 0.80))),
]


def render(layers, size):
    """Rows top to bottom of (b, g, r, a) pixels."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            colour = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    sample = None
                    for rgb, shape in layers:
                        if shape(x, y):
                            sample = rgb
                    if sample is not None:
                        alpha += 1.0
                        for i in range(3):
                            colour[i] += sample[i]
            if alpha:
                rgb = [round(c / alpha) for c in colour]
            else:
                rgb = [0, 0, 0]
            a = round(255 * alpha / (SAMPLES * SAMPLES))
            row.append((rgb[2], rgb[1], rgb[0], a))
        rows.append(row)
    return rows


def dib(rows):
    """A 32-bit icon image: header, colour rows bottom-up, an empty AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(p) for row in reversed(rows) for p in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def ico(layers):
    images = [dib(render(layers, size)) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.path.join(top, "resources", "windows")
    os.makedirs(folder, exist_ok=True)
    for name, layers in (("app.ico", APPLICATION), ("error.ico", ERROR),
                         ("information.ico", INFORMATION)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(ico(layers))
    return 0


if __name__ == "__main__":
    sys.exit(main())
