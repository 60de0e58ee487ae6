#!/usr/bin/env python3
"""Renders glyph.json into quelvane.ico: each size in 16 and in 256 colours, with a transparency mask,
and the 256 px size once as a PNG image in the 256 colours (Windows Vista and later read PNG images
of that size; uncompressed, its two bitmaps would take three quarters of the icon).

Standard library only. Usage: make_icon.py [output.ico]; without an argument it rewrites the icon
beside this script, which is the file the resource script embeds.
"""
import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUPERSAMPLE = 4

VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
         (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def palette256():
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    greys = [(v, v, v) for v in range(8, 248, 6)][:256 - len(cube)]
    return (cube + greys + [(0, 0, 0)] * 256)[:256]


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def curve_segments(gamma, inset, steps=64):
    """y = x ** (1 / gamma) inside the axes, as line segments in unit coordinates (y down)."""
    span = 1.0 - 2 * inset
    points = [(inset + t * span, 1.0 - inset - (t ** (1.0 / gamma)) * span) for t in (i / steps for i in range(steps + 1))]
    return list(zip(points, points[1:]))


GRID = 32  # cells per side of the unit square in which each curve's segments are filed


def segment_grid(segments, reach):
    """For each grid cell, the segments whose box, grown by reach, meets the cell."""
    cells = [[[] for _ in range(GRID)] for _ in range(GRID)]

    def span(low, high):
        return range(max(0, int(low * GRID)), min(GRID - 1, int(high * GRID)) + 1)

    for a, b in segments:
        for row in span(min(a[1], b[1]) - reach, max(a[1], b[1]) + reach):
            for column in span(min(a[0], b[0]) - reach, max(a[0], b[0]) + reach):
                cells[row][column].append((a, b))
    return cells


def near_curve(x, y, grid, reach):
    segments = grid[min(GRID - 1, max(0, int(y * GRID)))][min(GRID - 1, max(0, int(x * GRID)))]
    for a, b in segments:
        if min(a[0], b[0]) - reach <= x <= max(a[0], b[0]) + reach and \
                min(a[1], b[1]) - reach <= y <= max(a[1], b[1]) + reach and distance_to_segment(x, y, a, b) <= reach:
            return True
    return False


def distance_to_segment(x, y, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / length))
    return math.hypot(x - a[0] - t * dx, y - a[1] - t * dy)


def inside_tile(x, y, radius):
    cx = min(max(x, radius), 1.0 - radius)
    cy = min(max(y, radius), 1.0 - radius)
    return math.hypot(x - cx, y - cy) <= radius


def sample(x, y, glyph):
    """Colour at one unit-square point, or None outside the tile."""
    radius = glyph["corner_radius"]
    if not inside_tile(x, y, radius):
        return None
    colour = hex_colour(glyph["tile"])
    if not inside_tile((x - 0.5) * 1.08 + 0.5, (y - 0.5) * 1.08 + 0.5, radius):
        colour = hex_colour(glyph["tile_edge"])
    inset, half = glyph["axis_inset"], glyph["stroke"] / 2
    on_vertical = abs(x - inset) <= half and inset - half <= y <= 1 - inset + half
    on_horizontal = abs(y - (1 - inset)) <= half and inset - half <= x <= 1 - inset + half
    if on_vertical or on_horizontal:
        colour = hex_colour(glyph["axes"])
    for curve in glyph["curves"]:
        if near_curve(x, y, curve["grid"], half):
            colour = hex_colour(curve["colour"])
    return colour


def render(size, glyph):
    """Rows top to bottom of (r, g, b) or None for transparent pixels."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = []
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    c = sample((px + (sx + 0.5) / SUPERSAMPLE) / size, (py + (sy + 0.5) / SUPERSAMPLE) / size, glyph)
                    if c is not None:
                        hits.append(c)
            if len(hits) * 2 < SUPERSAMPLE * SUPERSAMPLE:
                row.append(None)
            else:
                row.append(tuple(sum(c[i] for c in hits) // len(hits) for i in range(3)))
        rows.append(row)
    return rows


def nearest(colour, palette):
    return min(range(len(palette)), key=lambda i: sum((colour[k] - palette[i][k]) ** 2 for k in range(3)))


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def bmp_image(rows, bits, palette):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, 0, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    xor, mask = b"", b""
    found = {}  # palette index of each colour met: an icon has few colours and many pixels
    for row in reversed(rows):  # bottom-up, as in every DIB
        for c in row:
            if c is not None and c not in found:
                found[c] = nearest(c, palette)
        indices = [0 if c is None else found[c] for c in row]
        if bits == 4:
            data = bytes((indices[i] << 4) | (indices[i + 1] if i + 1 < size else 0) for i in range(0, size, 2))
        else:
            data = bytes(indices)
        xor += padded(data)
        bitsrow = bytearray((size + 7) // 8)
        for i, c in enumerate(row):
            if c is None:
                bitsrow[i // 8] |= 0x80 >> (i % 8)
        mask += padded(bytes(bitsrow))
    return header + colours + xor + mask


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_image(rows, palette):
    """Rows in 8-bit RGBA, top-down, each colour the palette's nearest as in the 256-colour bitmap;
    transparent pixels are black with alpha 0."""
    size = len(rows)
    found = {}
    raw = b""
    for row in rows:
        raw += b"\0"  # no filter: the rows of a flat picture compress as well without
        for c in row:
            if c is None:
                raw += b"\0\0\0\0"
                continue
            if c not in found:
                found[c] = palette[nearest(c, palette)]
            raw += bytes(found[c]) + b"\xff"
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def build_icon(glyph):
    images = []
    for size in glyph["sizes"]:
        rows = render(size, glyph)
        if size == 256:
            images.append((size, 32, png_image(rows, palette256())))
            continue
        images.append((size, 4, bmp_image(rows, 4, VGA16)))
        images.append((size, 8, bmp_image(rows, 8, palette256())))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, bits, blob in images:
        # A 256-pixel image is written as 0 in the directory's byte fields, as the format has it.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16 if bits == 4 else 0, 0, 1, bits,
                               len(blob), offset)
        offset += len(blob)
        blobs += blob
    return directory + entries + blobs


def main():
    with open(os.path.join(HERE, "glyph.json"), encoding="utf-8") as source:
        glyph = json.load(source)
    for curve in glyph["curves"]:
        curve["grid"] = segment_grid(curve_segments(curve["gamma"], glyph["axis_inset"]), glyph["stroke"] / 2)
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "quelvane.ico")
    with open(target, "wb") as out:
        out.write(build_icon(glyph))


if __name__ == "__main__":
    main()
