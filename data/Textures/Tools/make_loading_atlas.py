#!/usr/bin/env python3
"""Writes UI/Loading.png: the loading screen's spinner, bar background and bar in one atlas.

Layout (pixels, origin at the lower-left as the sprites give their rectangles):
  spinner  0,0     128x128  a ring whose brightness fades around it, so its turning shows
  back     128,0   128x16   the bar's dark track
  bar      128,32  128x16   the bar's warm fill
Run from anywhere; it writes next to this folder's parent.
"""
import math
import os
import struct
import zlib

W, H = 256, 128


def png(path, width, height, rows):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    # pixels[y][x] with y up from the bottom; PNG rows go top-down.
    px = [[(0, 0, 0, 0)] * W for _ in range(H)]

    # Spinner: ring between radii 40 and 58 around (64, 64), bright at its head, fading over 300 degrees.
    for y in range(128):
        for x in range(128):
            dx, dy = x + 0.5 - 64, y + 0.5 - 64
            r = math.hypot(dx, dy)
            edge = min(r - 40, 58 - r)
            if edge <= -1:
                continue
            cover = max(0.0, min(1.0, edge + 1) if edge < 1 else 1.0)
            a = (math.degrees(math.atan2(dy, dx)) + 360) % 360
            fade = max(0.0, 1 - a / 300)
            alpha = int(255 * cover * (0.15 + 0.85 * fade))
            px[y][x] = (255, int(200 + 40 * fade), int(90 + 120 * fade), alpha)

    # Track: dark with a lighter rim.
    for y in range(0, 16):
        for x in range(128, 256):
            rim = y in (0, 15) or x in (128, 255)
            px[y][x] = (90, 96, 110, 230) if rim else (22, 26, 34, 220)

    # Fill: warm gradient from bottom to top.
    for y in range(32, 48):
        t = (y - 32) / 15
        for x in range(128, 256):
            px[y][x] = (255, int(150 + 80 * t), int(40 + 60 * t), 255)

    rows = [sum((list(p) for p in px[y]), []) for y in reversed(range(H))]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "UI", "Loading.png")
    png(out, W, H, rows)
    print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()
