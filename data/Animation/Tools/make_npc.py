#!/usr/bin/env python3
"""Writes the NPC animator and the NPC behaviour templates:

- Clips/NPC/Idle.json, Clips/NPC/Walk.json and Controllers/NPC.json: the calm people's graph on the primitive
  rig (Rigs/Humanoid.json). It has one parameter, the bool "Walk"; the walk's root motion carries the body at
  1.3 m/s, so the simple and pedestrian controllers move a character by setting "Walk" alone.
- Resources/Prefabs/NPC/SimpleController.json, PedestrianController.json: the calm controllers, each with its
  bumper in front of the character (a trigger on "Ignore Raycast" above the ground) and the NPC graph.
- Controllers/SmartFighter.json: the fighter's graph (on the player's clips): locomotion by "Forward",
  strafing while aiming, the gun states with NPCShootingAssistant, the melee states with NPCMeleeHitAssistant,
  the robots' ground smash, the seated driver's get-out (ForceGetOutReset on the forced one).
- Resources/Prefabs/NPC/SmartController.json: the fighter with its graph, navigation agent, sight trigger (15 m),
  auto-aim volume, three bumpers, friction materials and the robots' smash explosion.
- Resources/Prefabs/NPC/Weapons/{Gangster,Police,Robot,Civilian}Weapons.json: the fighters' weapon sets.
- Resources/PhysicMaterials/ZeroFriction.json, HighFriction.json: the fighter's feet while moving and standing.

The NPC templates themselves (Prefabs/Characters/Civilian and the others) come from make_characters.py and
link these. Run from anywhere: python3 make_npc.py
"""
import json
import math
import os

from rigtools import ARM_L, ARM_R, FORE_L, FORE_R, H, SHIN_L, SHIN_R, SPINE, THIGH_L, THIGH_R, curve, sampled, write_template

HERE = os.path.dirname(os.path.abspath(__file__))
ANIM = os.path.dirname(HERE)
DATA = os.path.dirname(ANIM)
CLIPS = os.path.join(ANIM, "Clips", "NPC")
CLIP_PATH = "Animation/Clips/NPC/"
PREFABS = os.path.join(DATA, "Resources", "Prefabs", "NPC")
CONTROLLER = "Animation/Controllers/NPC"

WALK_SPEED = 1.3  # m/s, a stroll


def idle():
    length = 3.0
    held = {ARM_L: (0, 0, -5), ARM_R: (0, 0, 5), SPINE: (1, 0, 0)}
    curves = [curve(p, "localEulerAngles", [[0] + list(a), [length] + list(a)]) for p, a in held.items()]
    # A slow breath through the hips.
    curves.append(curve(H, "localPosition", sampled(length, 6, lambda p: (0, 1.0 + 0.008 * math.sin(2 * math.pi * p), 0))))
    return {"name": "Idle", "length": length, "loop": True, "curves": curves, "root": {"velocity": [0, 0, 0]}}


def walk():
    length, leg, knee, arm = 1.1, 22, 28, 16

    def s(p, off=0.0):
        return math.sin(2 * math.pi * (p + off))

    curves = [
        curve(THIGH_L, "localEulerAngles", sampled(length, 8, lambda p: (-leg * s(p), 0, 0))),
        curve(THIGH_R, "localEulerAngles", sampled(length, 8, lambda p: (leg * s(p), 0, 0))),
        curve(SHIN_L, "localEulerAngles", sampled(length, 8, lambda p: (knee * (1 + s(p, 0.25)) / 2, 0, 0))),
        curve(SHIN_R, "localEulerAngles", sampled(length, 8, lambda p: (knee * (1 + s(p, 0.75)) / 2, 0, 0))),
        curve(ARM_L, "localEulerAngles", sampled(length, 8, lambda p: (arm * s(p), 0, -5))),
        curve(ARM_R, "localEulerAngles", sampled(length, 8, lambda p: (-arm * s(p), 0, 5))),
        curve(FORE_L, "localEulerAngles", sampled(length, 8, lambda p: (-arm * 0.6 - 8, 0, 0))),
        curve(FORE_R, "localEulerAngles", sampled(length, 8, lambda p: (-arm * 0.6 - 8, 0, 0))),
        curve(H, "localPosition", sampled(length, 8, lambda p: (0, 1.0 + 0.025 * math.cos(4 * math.pi * p), 0))),
    ]
    return {"name": "Walk", "length": length, "loop": True, "curves": curves, "root": {"velocity": [0, 0, WALK_SPEED]}}


def controller():
    def to(state, mode, duration):
        return {"to": state, "duration": duration, "conditions": [{"parameter": "Walk", "mode": mode}]}

    return {
        "parameters": [{"name": "Walk", "type": "bool"}],
        "layers": [{"name": "BaseLayer", "defaultState": "Idle", "states": [
            {"name": "Idle", "tag": "Ground", "clip": CLIP_PATH + "Idle", "transitions": [to("Walk", "If", 0.25)]},
            {"name": "Walk", "tag": "Ground", "clip": CLIP_PATH + "Walk", "transitions": [to("Idle", "IfNot", 0.25)]},
        ]}],
    }


def write_prefab(name, objects):
    write_template(os.path.join(PREFABS, name + ".json"), objects)


def graph():
    """The controller's own animator: off, only its graph is handed to the character."""
    return {"type": "Animator", "enabled": False, "fields": {"Controller": CONTROLLER}}


def calm(name, kind):
    return [
        {"id": 1, "name": name, "components": [
            graph(),
            {"type": kind, "fields": {"AnimatorWithController": {"ref": 1, "component": "Animator"},
                                      "StoppingDistance": 1, "RotateSpeed": 1.5,
                                      "ObstacleSensor": {"ref": 2, "component": "DummyNPCSensor"}}}]},
        # Ahead of the chest and clear of the ground, so the pavement never counts as an obstacle.
        {"id": 2, "name": "ObstacleSensor", "parent": 1, "layer": "Ignore Raycast", "transform": {"p": [0, 1.0, 0.6]},
         "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.3}},
                        {"type": "DummyNPCSensor"}]},
    ]


FIGHTER = "Animation/Controllers/SmartFighter"
PLAYER_CLIPS = "Animation/Clips/Player/"
GROUND = ["Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject", "BigDynamic", "SmallDynamic"]

# The fighter's animator parameters: name, type, default.
FIGHTER_PARAMS = [("Forward", "float", 0.0), ("Turn", "float", 0.0), ("StrafeDir", "float", 0.0), ("ShootSpeed", "float", 1.0),
                  ("OnGround", "bool"), ("Strafe", "bool"), ("IsMoving", "bool"), ("DoMelee", "bool"), ("DoSmash", "bool"),
                  ("RangedWeaponShoot", "bool"), ("RangedWeaponRecharge", "bool"), ("ForceGet", "bool"), ("DeadInCar", "bool"),
                  ("Melee", "int", -2), ("MeleeWeaponType", "int", 0), ("RangedWeaponType", "int", -1), ("VehicleType", "int", -1),
                  ("StartInCar", "trigger")]

# Melee states by the attack values of their animations (the "Melee" integer).
MELEE = [("MeleePunchLeft", "PunchLeft", -1, 3), ("MeleePunchRight", "PunchRight", 2, 7), ("MeleeStab", "Stab", 19, 23),
         ("MeleeDoubleArm", "DoubleArmHit", 29, 33), ("MeleeBattleAxe", "BattleAxeHit", 39, 42),
         ("MeleeLowKick", "LowKick", 99, 102), ("MeleeHighKick", "HighKick", 101, 106)]


def cond(p, mode="If", th=None):
    c = {"parameter": p, "mode": mode}
    if th is not None:
        c["threshold"] = th
    return c


def go(state, *conds, duration=0.15, exit_time=None):
    t = {"to": state, "duration": duration, "conditions": list(conds)}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    return t


def fighter_controller():
    clip = lambda name: PLAYER_CLIPS + name  # noqa: E731
    attacks = [go("GroundSmash", cond("DoSmash"), duration=0.1)] + [
        go(state, cond("DoMelee"), cond("Melee", "Greater", lo), cond("Melee", "Less", hi), duration=0.1)
        for state, _, lo, hi in MELEE]
    off = go("Airborne", cond("OnGround", "IfNot"), duration=0.2)
    base = [
        {"name": "Grounded", "tag": "Ground", "blendTree": {"type": "1D", "parameter": "Forward", "children": [
            {"clip": clip("Idle"), "threshold": 0}, {"clip": clip("Walk"), "threshold": 0.35},
            {"clip": clip("Run"), "threshold": 1}, {"clip": clip("Sprint"), "threshold": 2.5}]},
         "transitions": attacks + [off, go("Strafe", cond("Strafe"))]},
        {"name": "Strafe", "tag": "Ground", "blendTree": {"type": "2D", "parameter": "StrafeDir", "parameterY": "Forward", "children": [
            {"clip": clip("AimIdle"), "position": [0, 0]}, {"clip": clip("AimWalk"), "position": [0, 1]},
            {"clip": clip("AimWalkBack"), "position": [0, -1]}, {"clip": clip("StrafeLeft"), "position": [-1, 0]},
            {"clip": clip("StrafeRight"), "position": [1, 0]}]},
         "transitions": attacks + [off, go("Grounded", cond("Strafe", "IfNot"), duration=0.2)]},
        {"name": "Airborne", "tag": "Air", "clip": clip("Fall"), "transitions": [go("Grounded", cond("OnGround"), duration=0.1)]},
    ] + [
        {"name": state, "tag": "Melee", "clip": clip(c), "behaviours": [{"type": "NPCMeleeHitAssistant"}],
         "transitions": [go("Grounded", exit_time=0.9, duration=0.2)]} for state, c, _, _ in MELEE
    ] + [
        # The clip's "Smash" event reaches the character's root, which places the explosion.
        {"name": "GroundSmash", "tag": "Melee", "clip": clip("GroundSmash"), "transitions": [go("Grounded", exit_time=0.95, duration=0.15)]},
        {"name": "GetOut", "tag": "Vehicle", "clip": clip("GetOutLeft"), "transitions": [go("Grounded", exit_time=0.95, duration=0.15)]},
        {"name": "ForceGetOut", "tag": "Vehicle", "clip": clip("ForceGetOut"), "behaviours": [{"type": "ForceGetOutReset"}],
         "transitions": [go("Grounded", exit_time=0.95, duration=0.15)]},
        {"name": "DeadInCar", "tag": "Vehicle", "clip": clip("DeadInCar"), "transitions": []},
    ]
    anystate = [go("DeadInCar", cond("StartInCar"), cond("DeadInCar"), duration=0),
                go("ForceGetOut", cond("StartInCar"), cond("ForceGet"), duration=0),
                go("GetOut", cond("StartInCar"), duration=0)]
    upper = [
        {"name": "Empty", "transitions": [
            go("Recharge", cond("RangedWeaponRecharge"), duration=0.1),
            go("Shoot", cond("RangedWeaponShoot"), cond("RangedWeaponType", "Greater", -1), duration=0.05),
            go("Aim", cond("Strafe"), cond("RangedWeaponType", "Greater", -1), duration=0.15)]},
        {"name": "Aim", "tag": "Aim", "clip": clip("AimIdle"), "transitions": [
            go("Recharge", cond("RangedWeaponRecharge"), duration=0.1), go("Shoot", cond("RangedWeaponShoot"), duration=0.05),
            go("Empty", cond("Strafe", "IfNot"), duration=0.2)]},
        {"name": "Shoot", "tag": "Shoot", "clip": clip("Shoot"), "speedParameter": "ShootSpeed",
         "behaviours": [{"type": "NPCShootingAssistant"}], "transitions": [
             go("Recharge", cond("RangedWeaponRecharge"), duration=0.1),
             go("Aim", cond("RangedWeaponShoot", "IfNot"), cond("Strafe"), exit_time=0.95, duration=0.1),
             go("Empty", cond("RangedWeaponShoot", "IfNot"), exit_time=0.95, duration=0.15)]},
        {"name": "Recharge", "tag": "Recharge", "clip": clip("Recharge"), "transitions": [
            go("Aim", cond("RangedWeaponRecharge", "IfNot"), cond("Strafe"), duration=0.15),
            go("Empty", cond("RangedWeaponRecharge", "IfNot"), duration=0.2)]},
    ]
    params = []
    for p in FIGHTER_PARAMS:
        j = {"name": p[0], "type": p[1]}
        if len(p) > 2:
            j["default"] = p[2]
        params.append(j)
    return {"parameters": params, "layers": [
        {"name": "BaseLayer", "ikPass": True, "defaultState": "Grounded", "states": base, "anyState": anystate},
        {"name": "UpperBody", "weight": 1, "mask": ["metarig/hips/spine"], "defaultState": "Empty", "states": upper}]}


def ref(oid, component):
    return {"ref": oid, "component": component}


def bumper(oid, name, kind, at):
    return {"id": oid, "name": name, "parent": 1, "layer": "Ignore Raycast", "transform": {"p": at},
            "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.25}},
                           {"type": "SmartHumanoidCollisionTrigger",
                            "fields": {"SensorType": kind, "HumanoidController": ref(1, "SmartHumanoidController")}}]}


def smart():
    fighter = ref(1, "SmartHumanoidController")
    return [
        {"id": 1, "name": "SmartController", "components": [
            {"type": "Animator", "enabled": False, "fields": {"Controller": FIGHTER}},
            {"type": "NavMeshAgent", "fields": {"Radius": 0.3, "Height": 1.8, "Speed": 0, "UpdatePosition": False,
                                                "UpdateRotation": False}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1, "maxDistance": 40}},
            {"type": "SmartHumanoidAnimationController", "fields": {
                "GroundLayerMask": GROUND, "ZeroFrictionMaterial": "PhysicMaterials/ZeroFriction",
                "HighFrictionMaterial": "PhysicMaterials/HighFriction",
                "SmashPrefab": {"asset": "Prefabs/Effects/SmashExplosion"}}},
            {"type": "SmartHumanoidWeaponController", "fields": {"WeaponAudio": ref(1, "AudioSource")}},
            {"type": "SmartHumanoidController", "fields": {
                "AnimatorWithController": ref(1, "Animator"), "RunSpeed": 1, "WalkSpeed": 0.5,
                "AnimationController": ref(1, "SmartHumanoidAnimationController"),
                "WeaponController": ref(1, "SmartHumanoidWeaponController"),
                "AutoAimTrigger": ref(3, "CapsuleCollider"), "NavAgent": ref(1, "NavMeshAgent")}}]},
        {"id": 2, "name": "Sight", "parent": 1, "layer": "Ignore Raycast", "transform": {"p": [0, 1.2, 0]},
         "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 15}},
                        {"type": "NPCSensor", "fields": {"SmartNpcController": fighter}}]},
        {"id": 3, "name": "AutoAim", "parent": 1, "layer": "Ignore Raycast",
         "components": [{"type": "CapsuleCollider", "enabled": False,
                         "fields": {"isTrigger": True, "center": [0, 0.9, 0], "radius": 0.5, "height": 1.9, "direction": 1}}]},
        # Chest high, so the pavement and kerbs never count.
        bumper(4, "FrontBumper", 0, [0, 1.0, 0.6]),
        bumper(5, "RightBumper", 1, [0.5, 1.0, 0.15]),
        bumper(6, "LeftBumper", 2, [-0.5, 1.0, 0.15]),
    ]


def npc_pistol(oid, parent):
    return [{"id": oid, "name": "Pistol", "parent": parent, "components": [{"type": "RangedWeapon", "fields": {
                "Type": 1, "RangedWeaponType": 0, "AmmoType": 0, "Damage": 3, "AttackDelay": 0.9, "AttackDistance": 40,
                "ScatterAngle": 2, "AmmoCartridgeCapacity": 12, "AmmoOutOfCartridgeCount": 36, "RechargeDelay": 1.5,
                "RangedFireDistanceNPC": 15, "ShootAlarmRange": 0}}]},
            {"id": oid + 1, "name": "Model", "parent": oid, "transform": {"p": [0, 0, 0.11], "s": [0.06, 0.1, 0.22]},
             "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                            {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard", "color": [0.15, 0.15, 0.17, 1]}]}}]},
            {"id": oid + 2, "name": "Muzzle", "parent": oid, "transform": {"p": [0, 0.02, 0.22]}}]


def npc_melee(oid, parent, name, melee_type, damage, delay, attacks, model=None):
    anims = [{"AnimationState": a, "DamageTrigger": ref(oid + 1, "MeleeDamageTrigger"), "AnimationLength": 0.8} for a in attacks]
    objs = [{"id": oid, "name": name, "parent": parent, "components": [{"type": "MeleeWeapon", "fields": {
                "Archetype": 2, "Type": 0, "WeaponDamageType": 1, "MeleeType": melee_type, "Damage": damage,
                "AttackDelay": delay, "MeleeAnimations": anims}}]},
            {"id": oid + 1, "name": name + "Hit", "parent": oid, "transform": {"p": [0, 0, 0.5]},
             "components": [{"type": "SphereCollider", "enabled": False, "fields": {"isTrigger": True, "radius": 0.6}},
                            {"type": "MeleeDamageTrigger"}]}]
    if model:
        objs.append({"id": oid + 2, "name": "Model", "parent": oid, "transform": {"p": [0, 0, 0.4], "s": model},
                     "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                                    {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard", "color": [0.55, 0.38, 0.2, 1]}]}}]})
    return objs


def weapon_set(name, weapons):
    """The set's root and its two hand placeholders; the weapons hang below the right one."""
    return [{"id": 1, "name": name, "components": [{"type": "WeaponForSmartHumanoidNPC", "fields": {
                "RightHandWeaponPlaceholder": {"ref": 2}, "LeftHandWeaponPlaceholder": {"ref": 3}}}]},
            {"id": 2, "name": "RightHandPlaceholder", "parent": 1, "transform": {"p": [0, -0.05, 0.05]}},
            {"id": 3, "name": "LeftHandPlaceholder", "parent": 1}] + weapons


WEAPON_SETS = {
    "GangsterWeapons": npc_pistol(10, 2) + npc_melee(20, 2, "Bat", 2, 15, 1.0, [30, 31], model=[0.07, 0.07, 0.8]),
    "PoliceWeapons": npc_pistol(10, 2),
    "RobotWeapons": npc_melee(20, 2, "RobotFists", 0, 25, 1.2, [0, 3]),
    "CivilianWeapons": npc_melee(20, 2, "Fists", 0, 5, 1.0, [0, 3]),
}

MATERIALS = {"ZeroFriction": {"dynamicFriction": 0, "staticFriction": 0, "bounciness": 0,
                              "frictionCombine": "Minimum", "bounceCombine": "Average"},
             "HighFriction": {"dynamicFriction": 1, "staticFriction": 1, "bounciness": 0,
                              "frictionCombine": "Maximum", "bounceCombine": "Average"}}


def main():
    os.makedirs(CLIPS, exist_ok=True)
    os.makedirs(PREFABS, exist_ok=True)
    for c in (idle(), walk()):
        with open(os.path.join(CLIPS, c["name"] + ".json"), "w") as f:
            json.dump(c, f, separators=(",", ":"))
            f.write("\n")
    with open(os.path.join(ANIM, "Controllers", "NPC.json"), "w") as f:
        json.dump(controller(), f, indent=1)
        f.write("\n")
    write_prefab("SimpleController", calm("SimpleController", "SimpleHumanoidController"))
    write_prefab("PedestrianController", calm("PedestrianController", "PedestrianHumanoidController"))
    write_prefab("SmartController", smart())
    with open(os.path.join(ANIM, "Controllers", "SmartFighter.json"), "w") as f:
        json.dump(fighter_controller(), f, indent=1)
        f.write("\n")
    os.makedirs(os.path.join(PREFABS, "Weapons"), exist_ok=True)
    for name, objects in WEAPON_SETS.items():
        write_template(os.path.join(PREFABS, "Weapons", name + ".json"), weapon_set(name, objects))
    materials = os.path.join(DATA, "Resources", "PhysicMaterials")
    for name, record in MATERIALS.items():
        with open(os.path.join(materials, name + ".json"), "w") as f:
            json.dump(record, f, indent=1)
            f.write("\n")
    print("NPC animators: 2 clips, the fighter's graph; 3 controller templates; %d weapon sets" % len(WEAPON_SETS))


if __name__ == "__main__":
    main()
