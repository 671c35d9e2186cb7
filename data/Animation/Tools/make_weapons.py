#!/usr/bin/env python3
"""The player's guns, written to data/Resources/Prefabs/Weapons/:
- Pistol.json, Rifle.json, Shotgun.json: a gun object (the RangedWeapon) with a box model and a child
  "Muzzle" at the barrel's end, from which shots start and whose axes spread them.
Kinds: WeaponTypes Pistol 1, Rifle 2, Shotgun 4; RangedWeaponType Pistol 0, Shotgun 2, AssaultRifle 4;
AmmoTypes mm9 0, NATO556mm 2, cal12 4; WeaponNameList Glock 8, M4A1 12, Shotgun 14.
The pistol carries its combo controller: from the third kill in a row a damage burst (10 % a stack, up
to three) with a red rage glow, at the sixth a finisher that flashes, ends them and blocks combos for 5 s.
- Bat.json, Knife.json: melee weapons whose attacks (the player's MeleeDoubleArm and MeleeStab states) arm a
  trigger sphere "BatHit" / "KnifeHit" ahead of the grip.
- Minigun.json (spins up before it fires), EnergyGun.json (shoots on stamina, a laser beam), FireEyes.json (two
  beams from the eyes; the weapon object sits at the hero's grip, its muzzles up at the eyes).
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

# name, objects
SPECIAL = [('Bat',
  [{'id': 1,
    'name': 'Bat',
    'components': [{'type': 'MeleeWeapon',
                    'fields': {'Archetype': 2,
                               'Type': 0,
                               'WeaponNameInList': 2,
                               'WeaponDamageType': 1,
                               'MeleeType': 2,
                               'Damage': 40,
                               'AttackDelay': 0.8,
                               'image': 'Textures/UI/Fists.png',
                               'MeleeAnimations': [{'AnimationState': 30,
                                                    'DamageTrigger': {'ref': 3, 'component': 'MeleeDamageTrigger'},
                                                    'AnimationLength': 0.8},
                                                   {'AnimationState': 31,
                                                    'DamageTrigger': {'ref': 3, 'component': 'MeleeDamageTrigger'},
                                                    'AnimationLength': 0.8}]}}]},
   {'id': 2,
    'name': 'Model',
    'parent': 1,
    'transform': {'p': [0, 0, 0.4], 's': [0.07, 0.07, 0.8]},
    'components': [{'type': 'MeshFilter', 'fields': {'mesh': 'Cube'}},
                   {'type': 'MeshRenderer',
                    'fields': {'materials': [{'shader': 'Standard', 'color': [0.55, 0.38, 0.2, 1]}]}}]},
   {'id': 3,
    'name': 'BatHit',
    'parent': 1,
    'transform': {'p': [-0.2, -0.1, 0.6]},
    'components': [{'type': 'SphereCollider', 'enabled': False, 'fields': {'isTrigger': True, 'radius': 0.6}},
                   {'type': 'MeleeDamageTrigger'}]}]),
 ('Knife',
  [{'id': 1,
    'name': 'Knife',
    'components': [{'type': 'MeleeWeapon',
                    'fields': {'Archetype': 2,
                               'Type': 0,
                               'WeaponNameInList': 6,
                               'WeaponDamageType': 1,
                               'MeleeType': 1,
                               'Damage': 30,
                               'AttackDelay': 0.5,
                               'image': 'Textures/UI/Fists.png',
                               'MeleeAnimations': [{'AnimationState': 20,
                                                    'DamageTrigger': {'ref': 3, 'component': 'MeleeDamageTrigger'},
                                                    'AnimationLength': 0.6},
                                                   {'AnimationState': 21,
                                                    'DamageTrigger': {'ref': 3, 'component': 'MeleeDamageTrigger'},
                                                    'AnimationLength': 0.6}]}}]},
   {'id': 2,
    'name': 'Model',
    'parent': 1,
    'transform': {'p': [0, 0, 0.12], 's': [0.03, 0.05, 0.24]},
    'components': [{'type': 'MeshFilter', 'fields': {'mesh': 'Cube'}},
                   {'type': 'MeshRenderer',
                    'fields': {'materials': [{'shader': 'Standard', 'color': [0.75, 0.77, 0.8, 1]}]}}]},
   {'id': 3,
    'name': 'KnifeHit',
    'parent': 1,
    'transform': {'p': [-0.1, -0.1, 0.45]},
    'components': [{'type': 'SphereCollider', 'enabled': False, 'fields': {'isTrigger': True, 'radius': 0.45}},
                   {'type': 'MeleeDamageTrigger'}]}]),
 ('Minigun',
  [{'id': 1,
    'name': 'Minigun',
    'components': [{'type': 'MinigunRangedWeapon',
                    'fields': {'Type': 3,
                               'RangedWeaponType': 8,
                               'AmmoType': 3,
                               'WeaponNameInList': 24,
                               'Damage': 15,
                               'AttackDelay': 0.06,
                               'ScatterAngle': 3,
                               'AmmoCartridgeCapacity': 200,
                               'IsFiniteAmmo': False,
                               'RechargeDelay': 3,
                               'FireKickPower': 0.3,
                               'AttackDistance': 120,
                               'RotatedObject': {'ref': 2},
                               'RotateToShooting': 10,
                               'CrankingCounter': 20,
                               'Tracer': {'ref': 1},
                               'image': 'Textures/UI/Rifle.png'}}]},
   {'id': 2,
    'name': 'Barrels',
    'parent': 1,
    'transform': {'p': [0, 0, 0.4], 's': [0.16, 0.16, 0.8]},
    'components': [{'type': 'MeshFilter', 'fields': {'mesh': 'Cube'}},
                   {'type': 'MeshRenderer',
                    'fields': {'materials': [{'shader': 'Standard', 'color': [0.25, 0.25, 0.28, 1]}]}}]},
   {'id': 3, 'name': 'Muzzle', 'parent': 1, 'transform': {'p': [0, 0, 0.82]}}]),
 ('EnergyGun',
  [{'id': 1,
    'name': 'EnergyGun',
    'components': [{'type': 'EnergyAmmoRangedWeapon',
                    'fields': {'Type': 2,
                               'RangedWeaponType': 6,
                               'AmmoType': 8,
                               'WeaponNameInList': 20,
                               'WeaponDamageType': 2,
                               'Damage': 35,
                               'AttackDelay': 0.35,
                               'AttackDistance': 100,
                               'ShotSfx': 1,
                               'EnergyPerShot': 10,
                               'AmmoCartridgeCapacity': 10,
                               'image': 'Textures/UI/Pistol.png'}},
                   {'type': 'LaserTracer',
                    'fields': {'LaserPrefab': {'asset': 'Prefabs/Effects/LaserBeam'},
                               'SegmentLength': 5,
                               'LaserScatter': 0.15,
                               'LifeTime': 0.5}}]},
   {'id': 2,
    'name': 'Model',
    'parent': 1,
    'transform': {'p': [0, 0, 0.25], 's': [0.08, 0.12, 0.5]},
    'components': [{'type': 'MeshFilter', 'fields': {'mesh': 'Cube'}},
                   {'type': 'MeshRenderer',
                    'fields': {'materials': [{'shader': 'Standard', 'color': [0.2, 0.6, 0.9, 1]}]}}]},
   {'id': 3, 'name': 'Muzzle', 'parent': 1, 'transform': {'p': [0, 0.02, 0.52]}}]),
 ('FireEyes',
  [{'id': 1,
    'name': 'FireEyes',
    'components': [{'type': 'FireEyes',
                    'fields': {'Type': 2,
                               'RangedWeaponType': 9,
                               'AmmoType': -1,
                               'WeaponNameInList': -10,
                               'WeaponDamageType': 2,
                               'Damage': 20,
                               'AttackDelay': 0.15,
                               'AttackDistance': 80,
                               'ShotSfx': 2,
                               'IsFiniteAmmo': False,
                               'AmmoCartridgeCapacity': 1000,
                               'IgnoreMuzzleDirection': True,
                               'SecondMuzzle': {'ref': 3, 'component': 'Transform'},
                               'image': 'Textures/UI/Pistol.png'}},
                   {'type': 'FireEyesTracer',
                    'fields': {'LaserPrefab': {'asset': 'Prefabs/Effects/FireBeam'},
                               'SegmentLength': 4,
                               'LaserScatter': 0.1,
                               'LifeTime': 0.3}}]},
   {'id': 2, 'name': 'Muzzle', 'parent': 1, 'transform': {'p': [0.04, 0.35, -0.2]}},
   {'id': 3, 'name': 'SecondMuzzle', 'parent': 1, 'transform': {'p': [-0.04, 0.35, -0.2]}}])]


def gun(name, length, colour, fields):
    return [
        {"id": 1, "name": name, "components": [{"type": "RangedWeapon", "fields": dict(fields, image="Textures/UI/" + name + ".png")}]},
        {"id": 2, "name": "Model", "parent": 1, "transform": {"p": [0, 0, length / 2], "s": [0.06, 0.1, length]},
         "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                        {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard", "color": colour}]}}]},
        {"id": 3, "name": "Muzzle", "parent": 1, "transform": {"p": [0, 0.02, length]}},
    ]


def ref(oid, component):
    return {"ref": oid, "component": component}


def sparks(colour, rate, fields=None):
    """A particle system that waits to be played."""
    return {"type": "ParticleSystem", "fields": dict({
        "playOnAwake": False, "looping": True, "startLifetime": 0.5, "startSpeed": 0.8, "startSize": 0.08,
        "startColor": colour, "rateOverTime": rate, "coneAngle": 60, "radius": 0.1}, **(fields or {}))}


def combo(objects):
    """The pistol's combo controller, its effects and their visuals."""
    root = objects[0]
    root["components"] += [
        {"type": "SpecialWeaponComboController", "fields": {"comboEffectTriggers": [
            {"ComboTriggerMultiplier": 3, "ComboEffects": [ref(1, "DamageBurstCombo"), ref(1, "EnrageCombo")]},
            {"ComboTriggerMultiplier": 6, "ComboEffects": [ref(5, "EnrageCombo")]}]}},
        {"type": "DamageBurstCombo", "fields": {"MaxStacks": 3, "EffectDuration": 10, "DamagePercentPerStack": 10}},
        {"type": "EnrageCombo", "fields": {"MaxStacks": 3, "EffectDuration": 10, "VFX": ref(4, "BaseComboVFX")}},
    ]
    objects += [
        {"id": 4, "name": "EnrageVFX", "parent": 1, "transform": {"p": [0, 0.05, 0.1]}, "components": [
            sparks([1, 0.15, 0.05, 0.9], 30),
            {"type": "BaseComboVFX", "fields": {"ParticleEffects": [ref(4, "ParticleSystem")],
                                                "OneshotParticles": [ref(4, "ParticleSystem")]}}]},
        {"id": 5, "name": "Finisher", "parent": 1, "components": [
            {"type": "EnrageCombo", "fields": {"IsFinisher": True, "EffectDuration": 5, "VFX": ref(5, "BaseGameObjectsVFX")}},
            {"type": "BaseGameObjectsVFX", "fields": {"GameObjects": [{"ref": 6}]}}]},
        # Switched on by the finisher: emits while on, fades after half a second and switches itself off.
        {"id": 6, "name": "FinisherFlash", "parent": 5, "active": False, "components": [
            sparks([1, 0.85, 0.2, 1], 120, {"startSpeed": 3, "startSize": 0.12}),
            {"type": "EmitOnEnable"},
            {"type": "FadeOutParticles", "fields": {"DelayBeforeFade": 0.5}},
            {"type": "DelayedDisableObject", "fields": {"Delay": 2}}]},
    ]
    return objects


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, length, colour, fields in GUNS:
        objects = gun(name, length, colour, fields)
        if name == "Pistol":
            objects = combo(objects)
        write_template(os.path.join(OUT, name + ".json"), objects)
    for name, objects in SPECIAL:
        write_template(os.path.join(OUT, name + ".json"), objects)


if __name__ == "__main__":
    main()
