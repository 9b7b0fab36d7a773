#!/usr/bin/env python3
"""Writes the sample server's pictures: small flat-colour PNGs with a diagonal stripe, made here
from nothing but zlib, so every picture the sample data names is our own file."""
import os
import struct
import sys
import zlib


def png(width, height, colour, stripe):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            on = (x + y) // 6 % 2 == 0
            row += bytes(stripe if on else colour)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


PALETTE = [
    ((66, 184, 255), (255, 255, 255)),
    ((255, 128, 160), (255, 236, 240)),
    ((120, 200, 120), (230, 250, 230)),
    ((250, 190, 80), (255, 245, 220)),
    ((150, 120, 230), (236, 230, 255)),
    ((90, 90, 90), (200, 200, 200)),
]


def main(folder):
    os.makedirs(folder, exist_ok=True)
    sizes = {"avatar": (48, 48), "cover": (96, 64), "photo": (80, 80), "icon": (32, 32), "banner": (120, 48)}
    for kind, (w, h) in sizes.items():
        for i, (colour, stripe) in enumerate(PALETTE, start=1):
            with open(os.path.join(folder, f"{kind}{i}.png"), "wb") as f:
                f.write(png(w, h, colour, stripe))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "files", "images"))
