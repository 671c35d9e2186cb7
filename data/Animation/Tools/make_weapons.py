#!/usr/bin/env python3
"""The player's guns, written to data/Resources/Prefabs/Weapons/:
- Pistol.json, Rifle.json, Shotgun.json: a gun object (the RangedWeapon) with a box model and a child
  "Muzzle" at the barrel's end, from which shots start and whose axes spread them.
Kinds: WeaponTypes Pistol 1, Rifle 2, Shotgun 4; RangedWeaponType Pistol 0, Shotgun 2, AssaultRifle 4;
AmmoTypes mm9 0, NATO556mm 2, cal12 4; WeaponNameList Glock 8, M4A1 12, Shotgun 14.
Run from anywhere: python3 data/Animation/Tools/make_weapons.py
"""
import os

from rigtools import write_template

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(DATA, "Resources", "Prefabs", "Weapons")

GUNS = [
    # name, length, colour, weapon fields
    ("Pistol", 0.22, [0.15, 0.15, 0.17, 1], {
        "Type": 1, "RangedWeaponType": 0, "AmmoType": 0, "WeaponNameInList": 8, "Damage": 20, "AttackDelay": 0.3,
        "ScatterAngle": 1, "AmmoCartridgeCapacity": 12, "RechargeDelay": 1.2, "FireKickPower": 1}),
    ("Rifle", 0.7, [0.2, 0.22, 0.16, 1], {
        "Type": 2, "RangedWeaponType": 4, "AmmoType": 2, "WeaponNameInList": 12, "Damage": 25, "AttackDelay": 0.12,
        "ScatterAngle": 2, "AmmoCartridgeCapacity": 30, "RechargeDelay": 2, "FireKickPower": 0.6}),
    ("Shotgun", 0.8, [0.3, 0.18, 0.1, 1], {
        "Type": 4, "RangedWeaponType": 2, "AmmoType": 4, "WeaponNameInList": 14, "Damage": 12, "AttackDelay": 0.8,
        "ScatterAngle": 6, "AmmoCartridgeCapacity": 6, "ShotgunBulletsCount": 8, "RechargeDelay": 2.5,
        "FireKickPower": 2}),
]


def gun(name, length, colour, fields):
    return [
        {"id": 1, "name": name, "components": [{"type": "RangedWeapon", "fields": dict(fields, image="Textures/UI/" + name + ".png")}]},
        {"id": 2, "name": "Model", "parent": 1, "transform": {"p": [0, 0, length / 2], "s": [0.06, 0.1, length]},
         "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                        {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard", "color": colour}]}}]},
        {"id": 3, "name": "Muzzle", "parent": 1, "transform": {"p": [0, 0.02, length]}},
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, length, colour, fields in GUNS:
        write_template(os.path.join(OUT, name + ".json"), gun(name, length, colour, fields))


if __name__ == "__main__":
    main()
