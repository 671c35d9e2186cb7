#!/usr/bin/env python3
"""Writes the get-in button's vehicle icons (Textures/UI/GetInCar.png, GetInMotorbike.png): white shapes on
a clear ground, 64 x 64. Run from anywhere: python3 make_vehicle_icons.py"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "UI")
N = 64


def png(path, pixel):
    rows = b"".join(b"\0" + b"".join(struct.pack("4B", *pixel(x, N - 1 - y)) for x in range(N)) for y in range(N))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def car(x, y):  # y up
    body = 8 <= x <= 56 and 16 <= y <= 30
    cabin = 18 <= x <= 46 and 30 <= y <= 42 and not (22 <= x <= 42 and 32 <= y <= 39)
    wheel = disc(x, y, 18, 14, 7) or disc(x, y, 46, 14, 7)
    return (255, 255, 255, 255) if body or cabin or wheel else (0, 0, 0, 0)


def motorbike(x, y):
    wheel = (disc(x, y, 14, 16, 10) and not disc(x, y, 14, 16, 6)) or (disc(x, y, 50, 16, 10) and not disc(x, y, 50, 16, 6))
    frame = 18 <= x <= 44 and 22 <= y <= 30
    seat = 16 <= x <= 32 and 30 <= y <= 34
    bars = 42 <= x <= 48 and 26 <= y <= 44
    return (255, 255, 255, 255) if wheel or frame or seat or bars else (0, 0, 0, 0)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "GetInCar.png"), car)
    png(os.path.join(OUT, "GetInMotorbike.png"), motorbike)
