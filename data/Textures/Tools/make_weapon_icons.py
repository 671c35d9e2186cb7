#!/usr/bin/env python3
"""Writes the HUD's weapon icons (Textures/UI/Fists.png, Pistol.png, Rifle.png, Shotgun.png, RPG.png, GrenadeLauncher.png, and EmptySlot.png
for a slot without a weapon): white shapes
on a clear ground, 64 x 64, side views pointing right. Run from anywhere: python3 make_weapon_icons.py"""
import os

from make_vehicle_icons import OUT, disc, png

WHITE, CLEAR = (255, 255, 255, 255), (0, 0, 0, 0)


def fists(x, y):  # y up
    knuckles = any(disc(x, y, 20 + 8 * i, 40, 5) for i in range(4))
    palm = 15 <= x <= 49 and 18 <= y <= 40
    thumb = 10 <= x <= 20 and 22 <= y <= 32
    return WHITE if knuckles or palm or thumb else CLEAR


def gun(barrel_end, grip_x, stock=False, pump=False):
    def shape(x, y):
        barrel = 8 <= x <= barrel_end and 34 <= y <= 42
        grip = grip_x <= x <= grip_x + 8 and 16 <= y <= 36 and x - grip_x >= (36 - y) // 4
        butt = stock and 2 <= x <= 12 and 26 <= y <= 42
        fore = pump and barrel_end - 22 <= x <= barrel_end - 8 and 28 <= y <= 34
        return WHITE if barrel or grip or butt or fore else CLEAR
    return shape


def tube(x, y):  # a shoulder launcher: a wide tube with a warhead
    body = 4 <= x <= 50 and 32 <= y <= 44
    head = disc(x, y, 54, 38, 7)
    grip = 22 <= x <= 28 and 18 <= y <= 32
    return WHITE if body or head or grip else CLEAR


def drum(x, y):  # a grenade launcher: a short barrel over a round drum
    barrel = 8 <= x <= 58 and 36 <= y <= 44
    cylinder = disc(x, y, 30, 30, 9)
    grip = 14 <= x <= 20 and 14 <= y <= 36
    return WHITE if barrel or cylinder or grip else CLEAR


def empty(x, y):
    ring = disc(x, y, 32, 32, 14) and not disc(x, y, 32, 32, 11)
    return (255, 255, 255, 110) if ring else CLEAR


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "Fists.png"), fists)
    png(os.path.join(OUT, "Pistol.png"), gun(44, 14))
    png(os.path.join(OUT, "Rifle.png"), gun(60, 22, stock=True))
    png(os.path.join(OUT, "Shotgun.png"), gun(60, 20, stock=True, pump=True))
    png(os.path.join(OUT, "RPG.png"), tube)
    png(os.path.join(OUT, "GrenadeLauncher.png"), drum)
    png(os.path.join(OUT, "EmptySlot.png"), empty)
