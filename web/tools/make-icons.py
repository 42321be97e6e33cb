#!/usr/bin/python3
"""Draws the page's home-screen icons from primitives: a stone wall under a
low sun on the game's night blue. Usage: make-icons.py OUT_DIR"""
import struct
import sys
import zlib


def png(path, size, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 3:(y + 1) * size * 3]) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def icon(size):
    night, sun, mortar = (29, 34, 48), (242, 179, 61), (20, 23, 33)
    stones = [(150, 146, 138), (128, 124, 118), (170, 165, 154)]
    pixels = bytearray(size * size * 3)
    rows, per_row = 5, 4
    wall_top = int(size * 0.48)
    brick_h = (size - wall_top) / rows
    brick_w = size / per_row
    gap = max(2, size // 64)
    for y in range(size):
        for x in range(size):
            u, v = x / size, y / size
            color = night
            if (u - 0.5) ** 2 + (v - 0.40) ** 2 < 0.17 ** 2:
                color = sun
            if y >= wall_top:
                row = int((y - wall_top) / brick_h)
                shift = brick_w / 2 if row % 2 else 0
                column = int((x + shift) / brick_w)
                in_x = (x + shift) % brick_w
                in_y = (y - wall_top) % brick_h
                if in_x < gap or in_y < gap:
                    color = mortar
                else:
                    color = stones[(row * 7 + column * 3) % len(stones)]
            pixels[(y * size + x) * 3:(y * size + x) * 3 + 3] = bytes(color)
    return pixels


if __name__ == "__main__":
    out = sys.argv[1]
    for size in (192, 512):
        png(f"{out}/icon-{size}.png", size, icon(size))
