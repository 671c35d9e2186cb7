#!/usr/bin/env python3
"""Writes the humanoid templates of the primitive rig (Rigs/Humanoid.json) into Resources/Prefabs/Characters:

- Ragdoll.json: the rig's bones with rigid bodies and joints. The main bones carry a body of the rig's mass,
  with the masses of the small bones below them (neck, shoulders, hands, feet, toes) added, and a collider of
  the bone's shape; knees and elbows are hinges, the rest character joints, each with limits.
- RagdollWakeUper.json: the get-up object a knocked-down character's ragdoll gets on its hips: the get-up
  controller with the graph of make_getup.py and its clip lengths, the ragdoll's health entity with the chest
  sensor template (RagdollChestSensor.json) and a water sensor. Every ragdoll root has an animator, off.
- HumanDummy.json: a standing humanoid (plain Human) with the rig as its model, for trying knock-downs.
- Civilian.json, Gangster.json, Police.json: pooled NPCs on the rig: the humanoid root with its behaviour
  templates (make_npc.py), the NPC animator, a voice, links and a humanoid health entity that becomes its
  ragdoll (<name>Ragdoll.json, dressed alike); a hit on the head counts three times.
- Player.json: the player character: the rig right under the root, whose animator plays the player's
  controller with root motion; a capsule body, the animation controller (with the rope, wall climbing and
  super flight on until the ability items exist), the surface and climbing sensors, the rope line on the
  right hand, fists, the left-hand handler a gun's grip point drives, a navigation agent (off), the player
  with its stat table and stamina tuning, and its initializer and set-up components.
- RobotPlayer.json: the player as a robot that turns into its car form (Vehicles/RobotCar.json): the player
  template with a transformer on the root, the transformation model (a gunmetal shell under its own animator,
  Controllers/Transformation: bool "Transformating", float "SpeedMultipler" playing Clips/Robot/Transformation
  forward or backward) and the growing collider that takes the car's space.

Every bone has a drawn shape as a child "<bone>_Shape", so model and ragdoll look alike.
Run from anywhere: python3 make_characters.py
"""
import json
import os

import make_getup as getup
from rigtools import write_template

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(os.path.dirname(HERE))
RIG = os.path.join(DATA, "Animation", "Rigs", "Humanoid.json")
OUT = os.path.join(DATA, "Resources", "Prefabs", "Characters")

HUMAN_BONES = ["Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot",
               "Spine", "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm",
               "LeftLowerArm", "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye"]

# Bones with a body, and the joint that ties each to the nearest bodied bone above it. Character joints
# twist about the bone's length; hinges turn about the bone's x axis. Angles in degrees.
def cj(axis, low, high, swing1, swing2):
    return {"type": "CharacterJoint", "axis": axis, "swingAxis": [1, 0, 0],
            "lowTwistLimit": {"limit": low}, "highTwistLimit": {"limit": high},
            "swing1Limit": {"limit": swing1}, "swing2Limit": {"limit": swing2}}


def hinge(lo, hi):
    return {"type": "HingeJoint", "axis": [1, 0, 0], "useLimits": True, "limits": {"min": lo, "max": hi}}


UP, DOWN = [0, 1, 0], [0, -1, 0]


def ragdoll_root(name):
    """A ragdoll's root: its animator stays off until a get-up borrows the get-up graph."""
    return {"id": 1, "name": name, "layer": "SmallDynamic", "components": [
        {"type": "Animator", "enabled": False, "fields": {"AvatarRig": "Animation/Rigs/Humanoid"}}]}
BODIES = {
    "hips": None,
    "spine": cj(UP, -15, 15, 20, 15),
    "chest": cj(UP, -10, 10, 15, 10),
    "head": cj(UP, -40, 40, 30, 30),
    "upper_arm.L": cj(DOWN, -30, 30, 80, 60),
    "upper_arm.R": cj(DOWN, -30, 30, 80, 60),
    "forearm.L": hinge(-130, 5),
    "forearm.R": hinge(-130, 5),
    "thigh.L": cj(DOWN, -20, 20, 70, 30),
    "thigh.R": cj(DOWN, -20, 20, 70, 30),
    "shin.L": hinge(-5, 130),
    "shin.R": hinge(-5, 130),
}
COLOURS = {"head": [0.93, 0.78, 0.64, 1], "hand": [0.93, 0.78, 0.64, 1], "default": [0.25, 0.45, 0.7, 1],
           "leg": [0.22, 0.22, 0.3, 1]}


def r(v):
    return [round(x, 4) for x in v]


def colour(name, shirt=None):
    if name.startswith("head") or name.startswith("neck") or name.startswith("hand"):
        return COLOURS["head"]
    if name.split(".")[0] in ("thigh", "shin", "foot", "toe"):
        return COLOURS["leg"]
    return shirt or COLOURS["default"]


def load_rig():
    with open(RIG, encoding="utf-8") as f:
        rig = json.load(f)
    bones = rig["bones"]
    by_name = {b["name"]: b for b in bones}
    for b in bones:
        b.setdefault("parent", None)
        b.setdefault("center", [0, 0, 0])
    return rig["name"], bones, by_name


def bodied_ancestor(b, by_name):
    p = b["parent"]
    while p is not None and p not in BODIES:
        p = by_name[p]["parent"]
    return p


def body_masses(bones, by_name):
    mass = {name: 0.0 for name in BODIES}
    for b in bones:
        owner = b["name"] if b["name"] in BODIES else bodied_ancestor(b, by_name)
        mass[owner] += b["mass"]
    return mass


def shape_child(oid, parent_id, b, shirt=None):
    size, center = b["size"], b["center"]
    if b["shape"] == "capsule":
        mesh, scale = "Capsule", [size[0], size[1] / 2, size[2]]
    else:
        mesh, scale = "Cube", size
    return {"id": oid, "name": b["name"] + "_Shape", "parent": parent_id,
            "transform": {"p": r(center), "s": r(scale)},
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard", "color": colour(b["name"], shirt)}]}}]}


def rig_bone(b):
    return {"type": "RigBone", "fields": {"Shape": 1 if b["shape"] == "capsule" else 0, "Size": r(b["size"]),
                                          "Center": r(b["center"]), "Mass": b["mass"],
                                          "HumanBone": HUMAN_BONES.index(b["human"]) if "human" in b else -1}}


def skeleton(rig_name, bones, by_name, root_id, first_id, physics, layer=None, shirt=None, extra=None):
    """The rig root and its bones (with shapes) under root_id; ids from first_id. Returns objects and bone ids."""
    objects = []
    ids = {}
    rig_id = first_id
    objects.append({"id": rig_id, "name": rig_name, "parent": root_id})
    next_id = first_id + 1
    for b in bones:
        ids[b["name"]] = next_id
        next_id += 1
    masses = body_masses(bones, by_name)
    shapes = []
    for b in bones:
        oid = ids[b["name"]]
        parent = ids[b["parent"]] if b["parent"] else rig_id
        comps = [rig_bone(b)] + (extra or {}).get(b["name"], [])
        if physics and b["name"] in BODIES:
            comps.append({"type": "Rigidbody", "fields": {"mass": round(masses[b["name"]], 3), "angularDrag": 0.5}})
            if b["shape"] == "capsule":
                comps.append({"type": "CapsuleCollider", "fields": {"center": r(b["center"]), "radius": round(b["size"][0] / 2, 4),
                                                                     "height": round(max(b["size"][1], b["size"][0]), 4), "direction": 1}})
            else:
                comps.append({"type": "BoxCollider", "fields": {"center": r(b["center"]), "size": r(b["size"])}})
            joint = BODIES[b["name"]]
            if joint:
                fields = {k: v for k, v in joint.items() if k != "type"}
                fields["connectedBody"] = {"ref": ids[bodied_ancestor(b, by_name)], "component": "Rigidbody"}
                comps.append({"type": joint["type"], "fields": fields})
        obj = {"id": oid, "name": b["name"], "parent": parent, "transform": {"p": r(b["position"])}, "components": comps}
        if layer:
            obj["layer"] = layer
        objects.append(obj)
        shapes.append(shape_child(next_id, oid, b, shirt))
        next_id += 1
    return objects + shapes, ids


def write(name, objects):
    write_template(os.path.join(OUT, name + ".json"), objects)


def main():
    os.makedirs(OUT, exist_ok=True)
    rig_name, bones, by_name = load_rig()

    ragdoll, _ = skeleton(rig_name, bones, by_name, 1, 2, physics=True, layer="SmallDynamic")
    write("Ragdoll", [ragdoll_root("Ragdoll")] + ragdoll)

    write("RagdollWakeUper", [
        {"id": 1, "name": "RagdollWakeUper", "layer": "Ignore Raycast", "components": [
            {"type": "RagdollWakeUper", "fields": {
                "BlendTime": 0.5, "RayLayerMask": ["Terrain", "SimpleStaticObject", "ComplexStaticObject"],
                "WakeUpAnimController": {"ref": 2, "component": "Animator"},
                "WakeUpFromBackAnimationLength": getup.FROM_BACK_LENGTH,
                "WakeUpFromChestAnimLength": getup.FROM_CHEST_LENGTH}},
            {"type": "RagdollStatus", "fields": {
                "BoneSource": {"asset": "Prefabs/Characters/RagdollChestSensor"},
                "WaterSensor": {"ref": 3, "component": "CharacterWaterSensor"}}}]},
        # Off: only its graph is lent to the ragdoll's animator.
        {"id": 2, "name": "GetUpAnimator", "parent": 1, "components": [
            {"type": "Animator", "enabled": False, "fields": {"Controller": "Animation/Controllers/GetUp"}}]},
        {"id": 3, "name": "WaterSensor", "parent": 1, "layer": "Ignore Raycast", "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.15}},
            {"type": "CharacterWaterSensor"}]}])
    write("RagdollChestSensor", [{"id": 1, "name": "RagdollChestSensor", "layer": "Ignore Raycast"}])

    model, _ = skeleton(rig_name, bones, by_name, 3, 4, physics=False)
    write("HumanDummy", [
        {"id": 1, "name": "HumanDummy", "layer": "Character", "components": [
            {"type": "Rigidbody", "fields": {"mass": 70, "constraints": 112, "angularDrag": 0.05}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": 1}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1}},
            {"type": "AnimationController", "fields": {"SurfaceSensor": {"ref": 2, "component": "SurfaceSensor"}}},
            {"type": "Human", "fields": {"RagdollWakeUper": {"asset": "Prefabs/Characters/RagdollWakeUper"},
                                         "Ragdoll": {"asset": "Prefabs/Characters/Ragdoll"},
                                         "rootModel": {"ref": 3}, "footsteps": ["Audio/Footstep"]}}]},
        {"id": 2, "name": "Sensor", "parent": 1, "layer": "Character", "transform": {"p": [0, 0.9, 0]}, "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.3}},
            {"type": "SurfaceSensor", "fields": {"SurfaceLayerMask": ["Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject", "Water"]}}]},
        {"id": 3, "name": "Model", "parent": 1}] + model)

    for name, faction, temper, shirt in NPCS:
        ragdoll, _ = skeleton(rig_name, bones, by_name, 1, 2, physics=True, layer="SmallDynamic", shirt=shirt)
        write(name + "Ragdoll", [ragdoll_root(name + "Ragdoll")] + ragdoll)
        write(name, npc(rig_name, bones, by_name, faction, temper, shirt, name))
    write("Player", player(rig_name, bones, by_name))
    write("RobotPlayer", robot_player(rig_name, bones, by_name))
    write_transformation()


# Faction numbers and tempers (Coward 0, Neutral 1, Agressive 2) of the city's people; each fights with
# Prefabs/NPC/Weapons/<name>Weapons (make_npc.py).
NPCS = [("Civilian", 2, 0, [0.55, 0.7, 0.3, 1]),
        ("Gangster", 3, 2, [0.7, 0.12, 0.12, 1]),
        ("Police", 4, 1, [0.08, 0.1, 0.3, 1])]
# The civilian who stands on the quay for the scripted runs: one who fights back instead of running off.
NPCS.append(("Bystander", 2, 2, [0.6, 0.45, 0.7, 1]))
# Whose weapon set each one fights with, when not its own name's.
WEAPON_SETS = {"Bystander": "Civilian"}


# The behaviours every NPC can run (Simple 0, Smart 1, Pedestrian 2), from make_npc.py.
CONTROLLERS = [{"ControllerType": 0, "Controller": {"asset": "Prefabs/NPC/SimpleController"}},
               {"ControllerType": 1, "Controller": {"asset": "Prefabs/NPC/SmartController"}},
               {"ControllerType": 2, "Controller": {"asset": "Prefabs/NPC/PedestrianController"}}]
# Greeting 0, Alarm 1, RunOut 2, Attack 3, with the share of attempts that are heard.
PHRASES = [{"Type": 0, "Clips": ["Audio/NpcHello1", "Audio/NpcHello2"], "ChanceToProc": 0.7},
           {"Type": 1, "Clips": ["Audio/NpcAlarm"], "ChanceToProc": 0.8},
           {"Type": 2, "Clips": ["Audio/NpcRunOut"], "ChanceToProc": 0.8},
           {"Type": 3, "Clips": ["Audio/NpcAttack"], "ChanceToProc": 0.5}]


def npc(rig_name, bones, by_name, faction, temper, shirt, name):
    status = {"ref": 1, "component": "HumanoidStatusNPC"}
    head = by_name["head"]
    head_part = [{"type": "BoxCollider", "fields": {"center": r(head["center"]), "size": r(head["size"])}},
                 {"type": "BodyPartDamageReciever", "fields": {"RerouteEntity": status, "DamageCounter": 3}}]
    model, ids = skeleton(rig_name, bones, by_name, 3, 4, physics=False, shirt=shirt, extra={"head": head_part})
    for o in model:
        if o["id"] == ids["head"]:
            o["layer"] = "Character"
    return [
        {"id": 1, "name": name, "layer": "Character", "components": [
            {"type": "Rigidbody", "fields": {"mass": 70, "constraints": 112, "angularDrag": 0.05}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": 1}},
            {"type": "SpecificNPCLinks", "fields": {"SmartActionType": temper, "Hips": {"ref": ids["hips"]},
                                                    "Head": {"ref": ids["head"]}, "RightHand": {"ref": ids["hand.R"]},
                                                    "LeftHand": {"ref": ids["hand.L"]},
                                                    "UsingWeapons": {"asset": "Prefabs/NPC/Weapons/" + WEAPON_SETS.get(name, name) + "Weapons"}}},
            {"type": "Animator", "fields": {"Controller": "Animation/Controllers/NPC", "AvatarRig": "Animation/Rigs/Humanoid",
                                            "ApplyRootMotion": True}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1, "maxDistance": 30}},
            {"type": "TalkingObject", "fields": {"Phrases": PHRASES}},
            {"type": "HumanoidNPC", "fields": {"NPCRigidbody": {"ref": 1, "component": "Rigidbody"}, "RootModel": {"ref": 3},
                                               "NPCAnimator": {"ref": 1, "component": "Animator"},
                                               "NPCPhrases": {"ref": 1, "component": "TalkingObject"},
                                               "SpecificNpcLinks": {"ref": 1, "component": "SpecificNPCLinks"},
                                               "StatusNpc": status, "Controllers": CONTROLLERS, "QuietControllerType": 0}},
            {"type": "HumanoidStatusNPC", "fields": {
                "Faction": faction, "Health": {"Name": "Health", "Max": 100, "Current": 100}, "ExperienceForAKill": 100,
                "NpcShootVectorOffset": AIM_HEIGHT,
                "Ragdoll": {"asset": "Prefabs/Characters/" + name + "Ragdoll"},
                "RagdollWakeUper": {"asset": "Prefabs/Characters/RagdollWakeUper"}, "RagdollDestroyTime": 15}}]},
        {"id": 3, "name": "Model", "parent": 1}] + model


GROUND = ["Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject"]
# Where fighters aim at a person and shoot from: the chest.
AIM_HEIGHT = [0, 1.2, 0]
# The rope flies to the static walls, drags what moves, and does not pass glass ("TransparentFX").
ROPE_WALLS = ["SimpleStaticObject", "ComplexStaticObject"]
ROPE_DRAG = ["SmallDynamic", "BigDynamic", "Character", "Vehicle"]
ROPE_BLOCKERS = ["TransparentFX"]

# Levels 0 to 5 of the stats the player reads: health and its regeneration, stamina, the controller's melee
# and flight speeds, the flight sprint's stamina cost and the defences.
PLAYER_STATS = [
    {"name": "Health", "stat": 0, "values": [200, 250, 300, 350, 400, 500]},
    {"name": "Health regeneration", "stat": 1, "values": [0, 0.5, 1, 1.5, 2, 3]},
    {"name": "Stamina", "stat": 2, "values": [60, 80, 100, 120, 160, 200]},
    {"name": "Driving max speed", "stat": 4, "values": [1, 1.05, 1.1, 1.15, 1.2, 1.25]},
    {"name": "Car acceleration", "stat": 5, "values": [1, 1.05, 1.1, 1.15, 1.2, 1.25]},
    {"name": "Melee damage", "stat": 6, "values": [1, 1.1, 1.2, 1.3, 1.4, 1.5]},
    {"name": "Melee attack speed", "stat": 7, "values": [1, 1.1, 1.2, 1.3, 1.4, 1.5]},
    {"name": "Scatter", "stat": 8, "values": [1, 0.9, 0.8, 0.7, 0.6, 0.5]},
    {"name": "Flight speed", "stat": 11, "values": [1, 1.1, 1.2, 1.3, 1.4, 1.5]},
    {"name": "Flight sprint stamina", "stat": 12, "values": [3, 3, 2.5, 2.5, 2, 2]},
    {"name": "Bullet defence", "stat": 15, "values": [0, 0.05, 0.1, 0.15, 0.2, 0.25]},
    {"name": "Energy defence", "stat": 16, "values": [0, 0.05, 0.1, 0.15, 0.2, 0.25]},
    {"name": "Explosion defence", "stat": 17, "values": [0, 0.05, 0.1, 0.15, 0.2, 0.25]},
]


def player(rig_name, bones, by_name):
    fists, climbing, top, bottom, hand, elbow, rope, hold, blow = 2, 200, 201, 202, 203, 204, 205, 206, 207
    # The fists' slot (None), then melee, pistol (Additional), two long guns (Main), three special guns and
    # two launchers (Heavy).
    slots = [{"WeaponSlotType": -1, "WeaponPrefab": {"ref": fists, "component": "MeleeWeapon"},
              "WeaponInstance": {"ref": fists, "component": "MeleeWeapon"}}] + [
        {"WeaponSlotType": kind, "Placeholder": {"ref": hold}} for kind in (0, 1, 2, 2, 4, 4, 4, 3, 3)]
    model, ids = skeleton(rig_name, bones, by_name, 1, 3, physics=False)
    return [
        {"id": 1, "name": "Player", "layer": "Player", "tag": "Player", "components": [
            {"type": "Rigidbody", "fields": {"mass": 70, "constraints": 112, "angularDrag": 0.05}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": 1}},
            {"type": "Animator", "fields": {"Controller": "Animation/Controllers/Player", "AvatarRig": "Animation/Rigs/Humanoid",
                                            "ApplyRootMotion": True}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1}},
            {"type": "PlayerSurfaceSensor", "fields": {"SurfaceLayerMask": GROUND + ["Water"],
                                                       "TransformPositionOffset": [0, 0.5, 0], "CheckingRayLenght": 0.7,
                                                       "player": {"ref": 1, "component": "Player"}}},
            {"type": "WeaponController", "fields": {"AudioSource": {"ref": 1, "component": "AudioSource"},
                                                    "Weapons": [{"ref": fists, "component": "MeleeWeapon"}],
                                                    "WeaponSet": {"Slots": slots}}},
            {"type": "PlayerStoreProfile"},
            {"type": "AnimationController", "fields": {
                "SurfaceSensor": {"ref": 1, "component": "PlayerSurfaceSensor"},
                "ObstaclesLayerMask": GROUND,
                "UseSuperFly": True, "useRope": True, "EnableClimbWalls": True,
                "WallsLayerMask": ROPE_WALLS, "DragLayerMask": ROPE_DRAG, "DoNotShootThroughThisLayerMask": ROPE_BLOCKERS,
                "StaminaCost": 10, "rope": {"ref": rope, "component": "Rope"}, "CharacterModel": {"ref": 3},
                # 4 m high: a jump lands below the 10 m/s that hurts and knocks the hero down.
                "jumpPower": 9,
                "advancedSettings": {
                    "GroundLayerMask": GROUND,
                    "zeroFrictionMaterial": {"dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum"},
                    "highFrictionMaterial": {"dynamicFriction": 1, "staticFriction": 1, "frictionCombine": "Maximum"},
                    "IdlelookAtWeights": {"weight": 1, "bodyWeight": 0.1, "headWeight": 0.8, "eyesWeight": 0, "clampWeight": 0.6},
                    "AimlookAtWeights": {"weight": 1, "bodyWeight": 0.4, "headWeight": 1, "eyesWeight": 0, "clampWeight": 0.5},
                    "FlyAimlookAtWeights": {"weight": 1, "bodyWeight": 0.5, "headWeight": 1, "eyesWeight": 0, "clampWeight": 0.5}}}},
            # The agent only steers the walk to a vehicle's door; the player switches it on for that.
            {"type": "NavMeshAgent", "enabled": False},
            {"type": "Player", "fields": {"Ragdoll": {"asset": "Prefabs/Characters/Ragdoll"}, "NpcShootVectorOffset": AIM_HEIGHT,
                                          "RagdollWakeUper": {"asset": "Prefabs/Characters/RagdollWakeUper"},
                                          "rootModel": {"ref": 1}, "footsteps": ["Audio/Footstep"], "Faction": 1,
                                          "Health": {"Name": "Health", "Max": 200, "Current": 200},
                                          "StaminaPerSprint": 3, "StaminaPerSwim": 1,
                                          "stats": {"TimeForFullStaminaRegeneration": 30, "upgradeValues": PLAYER_STATS}}},
            {"type": "PlayerInitializer"},
            {"type": "PlayerSetuperHelper", "fields": {
                "PlayerScript": {"ref": 1, "component": "Player"},
                "WeaponController": {"ref": 1, "component": "WeaponController"},
                "AnimationController": {"ref": 1, "component": "AnimationController"},
                "Initializer": {"ref": 1, "component": "PlayerInitializer"}, "Rope": True, "SuperFly": True}},
            {"type": "StuffHelper"},
            # A gun's grip point moves these while the gun is held.
            {"type": "ShootinIKHandler", "fields": {"leftIKHandTarget": {"ref": hand, "component": "Transform"},
                                                    "leftIKHandHint": {"ref": elbow, "component": "Transform"}}}]},
        {"id": fists, "name": "Fists", "parent": 1, "components": [
            {"type": "MeleeWeapon", "fields": {"Archetype": 2, "Type": 0, "WeaponNameInList": 0, "image": "Textures/UI/Fists.png", "WeaponDamageType": 1, "MeleeType": 0,
                                               "AttackDelay": 0.5, "Damage": 25, "MeleeAnimations": [
                                                   {"AnimationState": 0, "DamageTrigger": {"ref": blow, "component": "MeleeDamageTrigger"}, "AnimationLength": 0.6},
                                                   {"AnimationState": 3, "DamageTrigger": {"ref": blow, "component": "MeleeDamageTrigger"}, "AnimationLength": 0.6}]}}]},
        # The fists' reach in front of the chest, armed for the later part of a punch.
        {"id": blow, "name": "FistsHit", "parent": fists, "transform": {"p": [0, 1.2, 0.8]}, "components": [
            {"type": "SphereCollider", "enabled": False, "fields": {"isTrigger": True, "radius": 0.6}},
            {"type": "MeleeDamageTrigger"}]},
        {"id": climbing, "name": "ClimbingSensors", "parent": 1, "components": [
            {"type": "ClimbingSensors", "fields": {"TopPoint": {"ref": top, "component": "Transform"},
                                                   "BottomPoint": {"ref": bottom, "component": "Transform"},
                                                   "playerTransform": {"ref": 1, "component": "Transform"}, "HookLayerMask": GROUND}}]},
        {"id": top, "name": "TopPoint", "parent": climbing, "transform": {"p": [0, 1.7, 0]}},
        {"id": bottom, "name": "BottomPoint", "parent": climbing, "transform": {"p": [0, 0.5, 0]}},
        {"id": hand, "name": "LeftHandTarget", "parent": 1, "transform": {"p": [-0.1, 1.3, 0.4]}},
        {"id": elbow, "name": "LeftElbowHint", "parent": 1, "transform": {"p": [-0.4, 1.2, 0.1]}},
        # Placed on the hand and turned to its target each frame; the line is drawn in its own space.
        {"id": rope, "name": "Rope", "parent": 1, "components": [
            {"type": "LineRenderer", "enabled": False, "fields": {
                "useWorldSpace": False, "startWidth": 0.04, "endWidth": 0.025,
                "startColor": [1, 1, 1, 1], "endColor": [0.8, 0.8, 0.8, 1],
                "materials": [{"shader": "Rope", "color": [0.92, 0.9, 0.85, 1], "floats": {"_Progress": 0}}]}},
            {"type": "Rope", "fields": {"HookPlaceholder": {"ref": ids["hand.R"], "component": "Transform"}}}]},
        # Where a gun sits in the right hand while held.
        {"id": hold, "name": "WeaponHold", "parent": 1, "transform": {"p": [0.25, 1.3, 0.35]}},
    ] + model


# ---------------------------------------------------------------- robot player
TRANSFORMATION_TIME = 3.54
ANIMATION = os.path.join(DATA, "Animation")
GUNMETAL = [0.3, 0.32, 0.36, 1]


def robot_player(rig_name, bones, by_name):
    """The player template with a transformer: the rig is the robot model, the shell folds into the car."""
    objects = player(rig_name, bones, by_name)
    root = objects[0]
    root["name"] = "RobotPlayer"
    shell, shape, space = 400, 401, 402
    for c in root["components"]:
        if c["type"] == "Player":
            c["fields"].update({"IsTransformer": True, "Transformer": {"ref": 1, "component": "Transformer"},
                                "DriverStatusPrefab": {"asset": "Prefabs/Characters/PlayerDriverStatus"},
                                "Health": {"Name": "Health", "Max": 150, "Current": 150}})
        if c["type"] == "PlayerSetuperHelper":
            # The big third-person camera and the transformer's camera collision.
            c["fields"].update({"CameraModeType": 12, "CollisionConfigName": "Transformer"})
    root["components"].append({"type": "Transformer", "fields": {
        "DebugLog": True, "isPlayer": True, "robotModel": {"ref": 3}, "transformationModel": {"ref": shell},
        "timeToTransformation": TRANSFORMATION_TIME, "CarPrefab": {"asset": "Prefabs/Vehicles/RobotCar"},
        "carOffset": [0, 0.45, 0], "transformationCollider": {"ref": space, "component": "BoxCollider"},
        "SpaceCheckMask": GROUND, "mainAnimator": {"ref": 1, "component": "Animator"},
        "transformAnimator": {"ref": shell, "component": "Animator"}}})
    objects += [
        {"id": shell, "name": "TransformationModel", "parent": 1, "active": False, "components": [
            {"type": "Animator", "fields": {"Controller": "Animation/Controllers/Transformation"}}]},
        {"id": shape, "name": "Shell", "parent": shell, "transform": {"p": [0, 0.9, 0], "s": [0.8, 1.8, 0.6]},
         "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                        {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard", "color": GUNMETAL}]}}]},
        # Off the rays, like the car's own source box; it grows to the car's body over the change.
        {"id": space, "name": "CarSpace", "parent": 1, "layer": "Ignore Raycast", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.6, 0], "size": [1.8, 1.1, 4.2]}}]}]
    return objects


def write_transformation():
    """The shell flattens and stretches from the robot's shape to the car's over the change; played backward
    (negative "SpeedMultipler") it stands up again."""
    t = TRANSFORMATION_TIME
    clip = {"name": "Transformation", "length": t, "loop": False, "curves": [
        {"path": "Shell", "property": "localScale", "keys": [[0, 0.8, 1.8, 0.6], [t, 1.8, 1.1, 4.2]]},
        {"path": "Shell", "property": "localPosition", "keys": [[0, 0, 0.9, 0], [t, 0, 0.6, 0]]}]}
    idle = {"name": "Idle", "length": 1, "loop": True, "curves": []}
    clips = os.path.join(ANIMATION, "Clips", "Robot")
    os.makedirs(clips, exist_ok=True)
    for c in (clip, idle):
        with open(os.path.join(clips, c["name"] + ".json"), "w") as f:
            json.dump(c, f, separators=(",", ":"))
            f.write("\n")
    controller = {"parameters": [{"name": "Transformating", "type": "bool"}, {"name": "SpeedMultipler", "type": "float"}],
                  "layers": [{"name": "BaseLayer", "defaultState": "Idle", "states": [
                      {"name": "Idle", "clip": "Animation/Clips/Robot/Idle", "transitions": [
                          {"to": "Transformating", "duration": 0, "conditions": [{"parameter": "Transformating", "mode": "If"}]}]},
                      {"name": "Transformating", "clip": "Animation/Clips/Robot/Transformation",
                       "speedParameter": "SpeedMultipler", "transitions": [
                          {"to": "Idle", "duration": 0, "conditions": [{"parameter": "Transformating", "mode": "IfNot"}]}]}]}]}
    with open(os.path.join(ANIMATION, "Controllers", "Transformation.json"), "w") as f:
        json.dump(controller, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
