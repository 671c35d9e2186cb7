#!/usr/bin/env python3
"""Writes the vehicles into Resources/Prefabs/Vehicles, their door clips and animator into Animation, and the
player's seat entity into Resources/Prefabs/Characters:

- Sedan.json (the `Universal` model) and TestMotorbike.json: drivable vehicles on the "BigDynamic" layer: rigid
  body, the drivable component with its points, the status child with the body box, the source box, the
  water sensor, a substrate collider the parked vehicle rests on and the wheel colliders it drives on, and a
  low-detail model shown while nobody drives. The sedan's body wears "Body#colored", repainted from four
  colours.
- SedanModel.json, TestMotorbikeModel.json: their model data (taken while somebody drives): the detailed
  model, the seat skeleton "metarig" (the bone names of Rigs/Humanoid.json) in the seated pose; the sedan's
  car model data adds the two door panels under the door animator (Controllers/SedanDoors: "EnterInCar",
  "LeftOpen", "RightOpen"), the taillights and the engine, gear-shift and brake clips.
- RobotCar.json: a robot's car form (`DrivableCarForTransformer`, the transformer takes it from the pool): the
  sedan's body, points and model data in gunmetal, one body colour, no tuning.
- CarController.json, MotorbikeController.json: the per-drive controllers with their engine sound; the car's
  sprays Effects/CarScratches on glancing hits and gives the stopped car PhysicMaterials/StandartFriction.
- SedanWreck.json: the charred body and four loose wheel cylinders with bodies (`DestroyedCar`).
- Effects/VehicleSmokeLight, VehicleSmokeGrey, VehicleSmokeBlack: the smoke of the low, medium and critical
  health bands; Effects/CarScratches: a short spray of sparks.
- PlayerDriverStatus.json: the health entity of the player's seat.
- Bigfoot.json, MechSpider.json: the walking mechs, their per-drive controllers (BigfootController,
  MechSpiderController), gun controllers (BigfootGuns with the backward cone, SpiderGuns without), the
  weapons Weapons/MechLaser and Weapons/MechLauncher (homing missiles), their clips under Clips/Mechs and
  animators Controllers/Bigfoot and Controllers/MechSpider.

Every size, mass, wheel spot and point of a kind sits in its row of KINDS; later kinds add theirs there.
Enter points follow the vehicles' convention: on a car 0 is the driver's door (the body's -x side), 1 the
other door, 2 where a pulled-out driver stands, 3 where the player stands to pull him out, 4 where a dead
driver falls; on a motorbike 0 is the +x side and 1 the -x side.
Run from anywhere: python3 make_vehicles.py
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(os.path.dirname(HERE))
RIG = os.path.join(DATA, "Animation", "Rigs", "Humanoid.json")
OUT = os.path.join(DATA, "Resources", "Prefabs", "Vehicles")
CLIPS = os.path.join(DATA, "Animation", "Clips", "Vehicles")
CONTROLLERS = os.path.join(DATA, "Animation", "Controllers")
CHARACTERS = os.path.join(DATA, "Resources", "Prefabs", "Characters")
EFFECTS = os.path.join(DATA, "Resources", "Prefabs", "Effects")
MATERIALS = os.path.join(DATA, "Resources", "PhysicMaterials")
CHARRED = [0.12, 0.1, 0.09, 1]
# Smoke per health band: (template, colour, particles a second).
SMOKES = [(1, "VehicleSmokeLight", [0.8, 0.8, 0.8, 0.5], 6), (2, "VehicleSmokeGrey", [0.45, 0.45, 0.45, 0.6], 10),
          (3, "VehicleSmokeBlack", [0.08, 0.08, 0.08, 0.75], 16)]

LAYER = "BigDynamic"
BLACK = [0.08, 0.08, 0.09, 1]
GLASS = [0.25, 0.35, 0.45, 1]
CAR_PAINT = [0.8, 0.12, 0.1, 1]
DARK_GLASS = [0.06, 0.08, 0.1, 1]
TAILLIGHT = [0.9, 0.05, 0.05, 1]
# The sedan's body colours: each name keeps "#colored", so a repainted body can be repainted again.
PAINTS = [("Red", CAR_PAINT), ("Blue", [0.12, 0.25, 0.7, 1]), ("White", [0.9, 0.9, 0.88, 1]), ("Green", [0.15, 0.5, 0.2, 1])]

# One row per kind: body box (centre, size) of the status child, mass, health, top speed (km/h), the body's
# origin above the ground when parked, substrate (top, width, length), centre of mass height, driver's seat,
# enter points and jump-out point (x, z on the ground), wheel spots (x, y, z), wheel radius and travel.
KINDS = {
    "Sedan": {"kind": "DrivableCar", "status": ([0, 0.6, 0], [1.8, 1.1, 4.2]), "mass": 1500, "health": 1000,
              "max_speed": 120, "rest": 0.45, "substrate": (0.1, 1.7, 3.8), "com": 0.25, "seat": [-0.4, 0.2, 0.1],
              "enter": [(-1.6, 0.2), (1.6, 0.2), (-1.9, -0.8), (-1.5, 0.8), (-1.5, 1.3)], "jump_out": (-2.4, 0),
              "wheels": [("WheelFL", [-0.85, 0, 1.4]), ("WheelFR", [0.85, 0, 1.4]),
                         ("WheelRL", [-0.85, 0, -1.4]), ("WheelRR", [0.85, 0, -1.4])],
              "wheel": (0.35, 0.3), "exit": 1.5, "lerp": 0.15, "wreck": "SedanWreck", "smoke": [0, 0.75, 1.7],
              # The wheels keep their torque at the top speed: the drag holds the car there.
              "drag": 0.05},
    "TestMotorbike": {"kind": "DrivableMotorcycle", "status": ([0, 0.55, 0], [0.4, 0.6, 1.9]), "mass": 250,
                      "health": 500, "max_speed": 120, "rest": 0.4, "substrate": (0.3, 0.9, 1.6), "com": 0.3,
                      "seat": [0, 0.55, -0.2], "enter": [(1.1, -0.1), (-1.1, -0.1)], "jump_out": (-1.8, -0.5),
                      "wheels": [("WheelFront", [0, 0, 0.75]), ("WheelRear", [0, 0, -0.75])], "wheel": (0.3, 0.2),
                      "exit": 1.0, "lerp": 0.2},
}
# The wheel tuning every kind's wheel colliders carry (the wheel tests' figures).
WHEEL_TUNING = {"mass": 20, "wheelDampingRate": 0.25, "forceAppPointDistance": 0,
                "suspensionSpring": {"spring": 35000, "damper": 4500, "targetPosition": 0.5},
                "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1, "asymptoteSlip": 0.8, "asymptoteValue": 0.5,
                                    "stiffness": 1},
                "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1, "asymptoteSlip": 0.5, "asymptoteValue": 0.75,
                                     "stiffness": 1}}
BIKE_PAINT = [0.1, 0.35, 0.85, 1]


def r(v):
    return [round(x, 4) for x in v]


def box(oid, name, parent, p, s, colour, mesh="Cube", e=None, material=None):
    t = {"p": r(p), "s": r(s)}
    if e:
        t["e"] = r(e)
    m = material or {"shader": "Standard", "color": colour}
    return {"id": oid, "name": name, "parent": parent, "layer": LAYER, "transform": t,
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"materials": [m]}}]}


def point(oid, name, parent, p, e=(0, 0, 0)):
    return {"id": oid, "name": name, "parent": parent, "transform": {"p": r(p), "e": r(e)}}


def seat_skeleton(first_id, parent, hips_at, pose):
    """The rig's bones under "metarig", hips at hips_at (in the seat's space), turned by pose {bone: euler}."""
    with open(RIG, encoding="utf-8") as f:
        rig = json.load(f)
    ids = {}
    objects = [{"id": first_id, "name": rig["name"], "parent": parent}]
    next_id = first_id + 1
    for b in rig["bones"]:
        ids[b["name"]] = next_id
        next_id += 1
    for b in rig["bones"]:
        p = hips_at if b["name"] == "hips" else b["position"]
        t = {"p": r(p)}
        if b["name"] in pose:
            t["e"] = r(pose[b["name"]])
        objects.append({"id": ids[b["name"]], "name": b["name"], "parent": ids[b.get("parent")] if b.get("parent") else first_id,
                        "transform": t})
    return objects


def write(folder, name, objects):
    path = os.path.join(folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join(json.dumps(o, ensure_ascii=False, separators=(",", ":")) for o in objects))
        f.write("\n]}\n")


def wheel(oid, name, parent, p, radius, suspension):
    fields = {"radius": radius, "suspensionDistance": suspension}
    fields.update(WHEEL_TUNING)
    return {"id": oid, "name": name, "parent": parent, "layer": LAYER, "transform": {"p": r(p)},
            "components": [{"type": "WheelCollider", "fields": fields}, {"type": "SimpleWheelController"}]}


def status_fields(row):
    fields = {"Health": {"Name": "Health", "Max": row["health"], "Current": row["health"]}}
    if row.get("wreck"):
        fields.update({"SmokePoint": {"ref": 13},
                       "CarSmokes": [{"SmokeState": band, "SmokeParticle": {"asset": "Prefabs/Effects/" + n}}
                                     for band, n, _, _ in SMOKES],
                       "DestroyReplace": {"asset": "Prefabs/Vehicles/" + row["wreck"]},
                       "Explosion": {"asset": "Prefabs/Effects/CarExplosion"}, "ReplacementDestroyTime": 5})
    return fields


def drivable(name, row, look, fields, extra=()):
    """A vehicle template from its KINDS row: body, status child, source box, water sensor, the drivable
    component with its points, substrate, wheels, look. The points stand on the ground."""
    rest = row["rest"]
    enter_ids = [20 + i for i in range(len(row["enter"]))]
    vehicle = {"VehicleSubstrateColider": {"ref": 3}, "Wheels": {"ref": 4},
               "VehicleControllerPrefab": {"asset": "Prefabs/Vehicles/" + fields.pop("controller")},
               "VehicleSpecificPrefab": {"asset": "Prefabs/Vehicles/" + name + "Model", "component": "VehicleSpecific"},
               "SimpleModel": {"ref": 2}, "MaxSpeed": row["max_speed"], "ToSitPositionLerpTic": row["lerp"],
               "ExitLeftMinDistance": row["exit"], "ExitRightMinDistance": row["exit"],
               "WaterSensor": {"ref": 7, "component": "WaterSensor"},
               "VehiclePoints": {"CenterOfMass": {"ref": 10}, "DriverPosition": {"ref": 11},
                                 "TrafficDriverPosition": {"ref": 12},
                                 "EnterFromPositions": [{"ref": i} for i in enter_ids], "JumpOutPosition": {"ref": 25}}}
    vehicle.update(fields)
    top, width, length = row["substrate"]
    centre, size = row["status"]
    objects = [{"id": 1, "name": name, "layer": LAYER, "components": [
        {"type": "Rigidbody", "fields": {"mass": row["mass"], "drag": row.get("drag", 0), "angularDrag": 0.05}},
        {"type": "VehicleSound", "fields": {"EngineSounds": ["Audio/EngineIdle"], "GearShiftSound": "Audio/GearShift"}},
        {"type": row["kind"], "fields": vehicle}]},
        {"id": 2, "name": "SimpleModel", "parent": 1},
        {"id": 3, "name": "Substrate", "parent": 1, "layer": LAYER, "components": [
            {"type": "BoxCollider", "fields": {"center": [0, (top - rest) / 2, 0], "size": [width, top + rest, length]}}]},
        {"id": 4, "name": "Wheels", "parent": 1, "active": False},
        {"id": 5, "name": "Status", "parent": 1, "layer": LAYER, "components": [
            {"type": "BoxCollider", "fields": {"center": r(centre), "size": r(size)}},
            {"type": "VehicleStatus", "fields": status_fields(row)}]},
        # Off the rays: the obstacle's size and the sensors' way back to the vehicle.
        {"id": 6, "name": "Source", "parent": 1, "layer": "Ignore Raycast", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": r(centre), "size": r(size)}},
            {"type": "VehicleSource"}]},
        {"id": 7, "name": "WaterSensor", "parent": 1, "layer": "Ignore Raycast", "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.2}},
            {"type": "WaterSensor"}]},
        point(10, "CenterOfMass", 1, [0, row["com"], 0]),
        point(11, "DriverSeat", 1, row["seat"]),
        point(12, "TrafficDriverSeat", 1, row["seat"])]
    if row.get("wreck"):
        objects.append(point(13, "SmokePoint", 1, row["smoke"]))
    steer = [{"ref": 30 + i, "component": "WheelCollider"} for i, (n, p) in enumerate(row["wheels"]) if p[2] > 0]
    objects[0]["components"].append({"type": "SteeringWheels", "fields": {"Wheels": steer}})
    objects += [point(oid, "EnterPoint%d" % i, 1, [p[0], -rest, p[1]]) for i, (oid, p) in enumerate(zip(enter_ids, row["enter"]))]
    jx, jz = row["jump_out"]
    objects.append(point(25, "JumpOut", 1, [jx, -rest, jz]))
    objects += [wheel(30 + i, n, 4, p, *row["wheel"]) for i, (n, p) in enumerate(row["wheels"])]
    if row.get("wreck"):
        radius = row["wheel"][0]
        objects += [box(60 + i, n + "Model", 30 + i, [0, 0, 0], [2 * radius, 0.125, 2 * radius], BLACK, mesh="Cylinder",
                        e=[0, 0, 90]) for i, (n, p) in enumerate(row["wheels"])]
    return objects + look(40, 2, False) + list(extra)


# ---------------------------------------------------------------- sedan
SEDAN = KINDS["Sedan"]
BODY_MATERIAL = {"name": "Body#colored", "shader": "Standard", "color": CAR_PAINT}


def paint(name, colour):
    return {"name": "Body#colored/" + name, "shader": "Standard", "color": colour}


ROBOT_PAINT = [0.3, 0.32, 0.36, 1]


def sedan_look(first_id, parent, detailed):
    """Body cube wearing "Body#colored", the cabin set back with dark glass, cylinder wheels, red taillights."""
    radius = SEDAN["wheel"][0]
    o = [box(first_id, "Body", parent, [0, 0.35, 0], [1.8, 0.6, 4.2], None, material=BODY_MATERIAL),
         box(first_id + 1, "Cabin", parent, [0, 0.9, -0.35], [1.6, 0.5, 2.1], DARK_GLASS)]
    for i, (n, p) in enumerate(SEDAN["wheels"] if not detailed else []):
        # A cylinder stands along y: turned onto the axle, 2r across and 0.25 wide.
        o.append(box(first_id + 2 + i, n + "Model", parent, [p[0], p[1] - 0.05, p[2]], [2 * radius, 0.125, 2 * radius],
                     BLACK, mesh="Cylinder", e=[0, 0, 90]))
    o.append(box(first_id + 6, "TaillightL", parent, [-0.65, 0.45, -2.11], [0.35, 0.12, 0.03], TAILLIGHT))
    o.append(box(first_id + 7, "TaillightR", parent, [0.65, 0.45, -2.11], [0.35, 0.12, 0.03], TAILLIGHT))
    if detailed:
        o.append(box(first_id + 8, "Windscreen", parent, [0, 0.9, 0.72], [1.5, 0.42, 0.05], DARK_GLASS))
        o.append(box(first_id + 9, "LightL", parent, [-0.6, 0.4, 2.11], [0.3, 0.12, 0.02], [1, 0.95, 0.7, 1]))
        o.append(box(first_id + 10, "LightR", parent, [0.6, 0.4, 2.11], [0.3, 0.12, 0.02], [1, 0.95, 0.7, 1]))
    return o


def sedan():
    fields = {"controller": "CarController", "Tuning": True,
              "BodyRenderers": [{"ref": 40, "component": "MeshRenderer"}],
              "BodyMaterials": [paint(n, c) for n, c in PAINTS],
              "SoundsPrefab": {"ref": 1, "component": "VehicleSound"}}
    return drivable("Sedan", SEDAN, sedan_look, fields)


def robot_car():
    fields = {"controller": "CarController", "BodyRenderers": [{"ref": 40, "component": "MeshRenderer"}],
              "BodyMaterials": [paint("Gunmetal", ROBOT_PAINT)], "SoundsPrefab": {"ref": 1, "component": "VehicleSound"}}
    objects = drivable("RobotCar", dict(SEDAN, kind="DrivableCarForTransformer"), sedan_look, fields)
    vehicle = objects[0]["components"][2]["fields"]
    vehicle["VehicleSpecificPrefab"]["asset"] = "Prefabs/Vehicles/SedanModel"
    vehicle["Tuning"] = False
    return objects


# The door panels turn about their front edge; the door clips open one and close it again.
DOOR_OPEN = 70
DOOR_TIME = 1.2
DOOR_CLIP_PATH = "Animation/Clips/Vehicles/"


def door_clip(name, door, sign):
    keys = [[0, 0, 0, 0], [DOOR_TIME * 0.4, 0, sign * DOOR_OPEN, 0], [DOOR_TIME * 0.6, 0, sign * DOOR_OPEN, 0],
            [DOOR_TIME, 0, 0, 0]]
    return {"name": name, "length": DOOR_TIME, "loop": False,
            "curves": [{"path": door, "property": "localEulerAngles", "keys": keys}]}


def doors_controller():
    def trigger(state):
        return {"to": state, "duration": 0.05, "conditions": [{"parameter": state, "mode": "If"}]}

    back = {"to": "Closed", "duration": 0.05, "conditions": [], "hasExitTime": True, "exitTime": 1.0}
    return {"parameters": [{"name": "EnterInCar", "type": "bool"}, {"name": "LeftOpen", "type": "trigger"},
                           {"name": "RightOpen", "type": "trigger"}],
            "layers": [{"name": "BaseLayer", "defaultState": "Closed", "states": [
                {"name": "Closed", "clip": DOOR_CLIP_PATH + "DoorsClosed", "transitions": [trigger("LeftOpen"), trigger("RightOpen")]},
                {"name": "LeftOpen", "clip": DOOR_CLIP_PATH + "LeftDoorOpen", "transitions": [back]},
                {"name": "RightOpen", "clip": DOOR_CLIP_PATH + "RightDoorOpen", "transitions": [back]}]}]}


def sedan_model():
    objects = [{"id": 1, "name": "SedanModel", "components": [
        {"type": "CarSpecific", "fields": {
            "Name": 13, "Skeleton": {"ref": 2}, "SkeletonDead": {"ref": 200}, "HasRadio": True,
            "DriverStatusPosition": [0, 0.15, 0], "MaxLength": 4.2, "MaxHeight": 1.5, "MaxWidth": 1.8,
            "PlayerDriverStatusPosition": [-0.4, 0.8, 0.1], "ArrowPosOffset": [0, 2.5, 0],
            "CarAnimator": {"ref": 60, "component": "Animator"}, "GetOutAnimationTime": DOOR_TIME,
            "Taillights": [{"ref": 106}, {"ref": 107}],
            "EngineSounds": ["Audio/EngineIdle", "Audio/EngineHum"], "GearShiftSound": "Audio/GearShift",
            "BrakeSound": "Audio/Brake", "BodyRenderers": [{"ref": 100, "component": "MeshRenderer"}]}}]},
        point(2, "Seat", 1, SEDAN["seat"])]
    objects += seat_skeleton(3, 2, [0, 0.35, 0], CAR_POSE)
    # A driver killed in the seat slumps over the wheel.
    objects.append(point(200, "SeatDead", 1, SEDAN["seat"]))
    objects += seat_skeleton(201, 200, [0, 0.3, 0], dict(CAR_POSE, **DEAD_POSE))
    objects += sedan_look(100, 1, True)
    objects.append({"id": 60, "name": "Doors", "parent": 1, "components": [
        {"type": "Animator", "fields": {"Controller": "Animation/Controllers/SedanDoors"}}]})
    for oid, side, x in ((61, "DoorL", -0.91), (63, "DoorR", 0.91)):
        objects.append({"id": oid, "name": side, "parent": 60, "transform": {"p": [x, 0.5, 0.95]}})
        objects.append(box(oid + 1, side + "Panel", oid, [0, 0, -0.6], [0.04, 0.55, 1.2], None, material=BODY_MATERIAL))
    objects[0]["components"][0]["fields"]["BodyRenderers"] += [{"ref": 62, "component": "MeshRenderer"},
                                                               {"ref": 64, "component": "MeshRenderer"}]
    return objects


def write_doors():
    os.makedirs(CLIPS, exist_ok=True)
    for c in (door_clip("DoorsClosed", "DoorL", 0), door_clip("LeftDoorOpen", "DoorL", -1),
              door_clip("RightDoorOpen", "DoorR", 1)):
        with open(os.path.join(CLIPS, c["name"] + ".json"), "w") as f:
            json.dump(c, f, separators=(",", ":"))
            f.write("\n")
    with open(os.path.join(CONTROLLERS, "SedanDoors.json"), "w") as f:
        json.dump(doors_controller(), f, indent=1)
        f.write("\n")


CAR_SEAT = SEDAN["seat"]
DEAD_POSE = {"spine": [35, 0, 0], "chest": [20, 0, 0], "neck": [25, 0, 10], "head": [20, 15, 0],
             "upper_arm.L": [-20, 0, 15], "upper_arm.R": [-20, 0, -15], "forearm.L": [0, 0, 0], "forearm.R": [0, 0, 0]}
CAR_POSE = {"thigh.L": [-85, 0, 0], "shin.L": [85, 0, 0], "thigh.R": [-85, 0, 0], "shin.R": [85, 0, 0],
            "upper_arm.L": [-60, 0, 0], "upper_arm.R": [-60, 0, 0], "forearm.L": [-20, 0, 0], "forearm.R": [-20, 0, 0]}


# ---------------------------------------------------------------- motorbike
BIKE = KINDS["TestMotorbike"]
BIKE_SEAT = BIKE["seat"]
BIKE_POSE = {"thigh.L": [-70, 0, -20], "shin.L": [70, 0, 0], "thigh.R": [-70, 0, 20], "shin.R": [70, 0, 0],
             "upper_arm.L": [-70, 0, 0], "upper_arm.R": [-70, 0, 0], "spine": [25, 0, 0]}


def bike_look(first_id, parent, detailed):
    o = [box(first_id, "Frame", parent, [0, 0.55, 0], [0.35, 0.45, 1.5], BIKE_PAINT),
         box(first_id + 1, "Tank", parent, [0, 0.85, 0.25], [0.4, 0.25, 0.6], BIKE_PAINT),
         box(first_id + 2, "Saddle", parent, [0, 0.82, -0.35], [0.3, 0.1, 0.6], BLACK),
         box(first_id + 3, "Bars", parent, [0, 1.05, 0.6], [0.8, 0.05, 0.05], BLACK)]
    for i, (n, p) in enumerate(BIKE["wheels"]):
        o.append(box(first_id + 4 + i, n + "Model", parent, [p[0], p[1] - 0.05, p[2]], [0.15, 0.6, 0.6], BLACK))
    if detailed:
        o.append(box(first_id + 6, "Lamp", parent, [0, 0.9, 0.85], [0.2, 0.15, 0.05], [1, 0.95, 0.7, 1]))
    return o


def test_motorbike():
    return drivable("TestMotorbike", BIKE, bike_look, {"controller": "MotorbikeController"})


def test_motorbike_model():
    objects = [{"id": 1, "name": "TestMotorbikeModel", "components": [
        {"type": "VehicleSpecific", "fields": {"Name": 17, "Skeleton": {"ref": 2}, "HasRadio": False, "MaxLength": 2,
                                               "MaxHeight": 1.2, "MaxWidth": 0.8,
                                               "PlayerDriverStatusPosition": [0, 1.1, -0.2]}}]},
        point(2, "Seat", 1, BIKE_SEAT)]
    objects += seat_skeleton(3, 2, [0, 0.3, 0], BIKE_POSE)
    objects += bike_look(100, 1, True)
    return objects


def wreck():
    """The sedan's charred body, thrown up and spun at death; its wheels fly off sideways."""
    radius = SEDAN["wheel"][0]
    objects = [{"id": 1, "name": "SedanWreck", "layer": LAYER, "components": [
        {"type": "Rigidbody", "fields": {"mass": 1200, "angularDrag": 0.5}},
        {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1.8, 1.0, 4.2]}},
        {"type": "DestroyedCar", "fields": {
            "LeftWheels": [{"ref": 10 + i, "component": "Rigidbody"} for i, (n, p) in enumerate(SEDAN["wheels"]) if p[0] < 0],
            "RightWheels": [{"ref": 10 + i, "component": "Rigidbody"} for i, (n, p) in enumerate(SEDAN["wheels"]) if p[0] > 0],
            "WheelPushStrength": 2000}}]},
        box(2, "Body", 1, [0, 0.35, 0], [1.8, 0.6, 4.2], CHARRED),
        box(3, "Cabin", 1, [0, 0.9, -0.35], [1.6, 0.5, 2.1], BLACK)]
    for i, (n, p) in enumerate(SEDAN["wheels"]):
        w = box(10 + i, n, 1, [p[0], p[1] - 0.05, p[2]], [2 * radius, 0.125, 2 * radius], BLACK, mesh="Cylinder", e=[0, 0, 90])
        w["components"] += [{"type": "Rigidbody", "fields": {"mass": 20}},
                            {"type": "SphereCollider", "fields": {"radius": radius}}]
        objects.append(w)
    return objects


def smoke(name, colour, rate):
    return [{"id": 1, "name": name, "components": [
        {"type": "ParticleSystem", "fields": {"looping": True, "playOnAwake": False, "startLifetime": 2.5, "startSpeed": 1.5,
                                              "startSize": 0.6, "endSizeScale": 3, "startColor": colour, "rateOverTime": rate,
                                              "coneAngle": 15, "gravityModifier": -0.05, "simulationSpace": 1}}]}]


def scratches():
    return [{"id": 1, "name": "CarScratches", "components": [
        {"type": "ParticleSystem", "fields": {"looping": False, "playOnAwake": True, "duration": 0.3, "startLifetime": 0.4,
                                              "startSpeed": 4, "startSize": 0.08, "startColor": [1, 0.8, 0.3, 1],
                                              "rateOverTime": 80, "coneAngle": 20, "gravityModifier": 1,
                                              "simulationSpace": 1}}]}]


def controller(name, kind, clip, drive=None):
    fields = {"VehicleType": kind, "CameraModeType": 1, "ConfigName": "Default",
              "EngineAudioSource": {"ref": 1, "component": "AudioSource"},
              "BrakeAudioSource": {"ref": 2, "component": "AudioSource"}}
    fields.update(drive or {})
    return [{"id": 1, "name": name, "components": [
        {"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": False, "loop": True, "spatialBlend": 1,
                                           "volume": 0.6, "minDistance": 5, "maxDistance": 80}},
        {"type": "CarController", "fields": fields}]},
        {"id": 2, "name": "Brake", "parent": 1, "components": [
            {"type": "AudioSource", "fields": {"clip": "Audio/Brake", "playOnAwake": False, "spatialBlend": 1,
                                               "volume": 0.5, "minDistance": 5, "maxDistance": 60}}]}]


# ---------------------------------------------------------------- helicopter
# The parked helicopter rests on its skids' substrate; flown, on the skid colliders under "Wheels". The
# rotor, guns and door stand on the vehicle itself, so they show (and the rotor turns) parked and flown.
HELI = {"kind": "DrivableHelicopter", "status": ([0, 1.35, 0.2], [2.0, 1.7, 4.6]), "mass": 2500, "health": 1500,
        "max_speed": 200, "rest": 0.05, "substrate": (0.25, 2.2, 3.6), "com": 1.1, "seat": [-0.4, 1.0, 1.1],
        "enter": [(-1.9, 1.1), (1.9, 1.1)], "jump_out": (-2.6, 0), "wheels": [], "wheel": (0.3, 0.2),
        "exit": 1.5, "lerp": 0.15}
HELI_PAINT = [0.2, 0.28, 0.22, 1]
HELI_GROUND = ["Terrain", "SimpleStaticObject", "ComplexStaticObject", "Default"]
HELI_ROCKETS = [(-1.45, 0.75, 0.6), (-1.15, 0.75, 0.6), (1.15, 0.75, 0.6), (1.45, 0.75, 0.6)]
HELI_POSE = {"thigh.L": [-85, 0, 0], "shin.L": [85, 0, 0], "thigh.R": [-85, 0, 0], "shin.R": [85, 0, 0],
             "upper_arm.L": [-50, 0, 0], "upper_arm.R": [-50, 0, 0]}
CABIN_TIME = 1.0


def blade(oid, name, parent, length, width, along_z=False):
    s = [width, 0.04, length] if along_z else [length, 0.04, width]
    return box(oid, name, parent, [0, 0, 0], s, BLACK)


def helicopter_body(first_id, parent):
    """Fuselage capsule lying along z, glass nose, tail boom and fin, skids on struts, the mast with the main
    rotor's crossed blades, the tail rotor, the minigun barrel under the nose and four pylons with rocket
    points. Returns the objects and the ids of the rotors and points."""
    i = first_id
    o = [box(i, "Fuselage", parent, [0, 1.35, 0.2], [1.9, 2.4, 1.9], HELI_PAINT, mesh="Capsule", e=[90, 0, 0]),
         box(i + 1, "Nose", parent, [0, 1.3, 1.55], [1.5, 1.3, 1.4], GLASS, mesh="Sphere"),
         box(i + 2, "TailBoom", parent, [0, 1.6, -3.4], [0.35, 0.4, 4.2], HELI_PAINT),
         box(i + 3, "Fin", parent, [0, 2.2, -5.3], [0.1, 1.0, 0.7], HELI_PAINT),
         box(i + 4, "SkidL", parent, [-0.9, 0.06, 0.1], [0.1, 0.1, 3.4], BLACK),
         box(i + 5, "SkidR", parent, [0.9, 0.06, 0.1], [0.1, 0.1, 3.4], BLACK),
         box(i + 6, "StrutL", parent, [-0.8, 0.3, 0.1], [0.08, 0.5, 0.08], BLACK),
         box(i + 7, "StrutR", parent, [0.8, 0.3, 0.1], [0.08, 0.5, 0.08], BLACK),
         box(i + 8, "Mast", parent, [0, 2.7, 0.2], [0.15, 0.5, 0.15], BLACK),
         point(i + 9, "BigBlade", parent, [0, 2.95, 0.2]),
         blade(i + 10, "BladeA", i + 9, 9.0, 0.3), blade(i + 11, "BladeB", i + 9, 9.0, 0.3, along_z=True),
         point(i + 12, "SmallBlade", parent, [0.25, 2.2, -5.4]),
         box(i + 13, "TailBladeA", i + 12, [0, 0, 0], [0.04, 1.4, 0.15], BLACK),
         box(i + 14, "TailBladeB", i + 12, [0, 0, 0], [0.04, 0.15, 1.4], BLACK),
         box(i + 15, "MinigunBarrel", parent, [0, 0.55, 1.9], [0.12, 0.6, 0.12], BLACK, mesh="Cylinder", e=[90, 0, 0]),
         point(i + 16, "MinigunPoint", parent, [0, 0.55, 2.5])]
    rockets = []
    for k, (x, y, z) in enumerate(HELI_ROCKETS):
        o.append(box(i + 17 + 2 * k, "Pylon%d" % k, parent, [x, y, z - 0.3], [0.18, 0.18, 1.1], BLACK, mesh="Cylinder",
                     e=[90, 0, 0]))
        o.append(point(i + 18 + 2 * k, "RocketPoint%d" % k, parent, [x, y, z + 0.35]))
        rockets.append(i + 18 + 2 * k)
    o.append({"id": i + 26, "name": "AudioRotor", "parent": parent, "components": [
        {"type": "AudioSource", "fields": {"clip": "Audio/HelicopterRotor", "playOnAwake": False, "loop": True,
                                           "spatialBlend": 1, "volume": 0.7, "minDistance": 8, "maxDistance": 150}}]})
    o.append({"id": i + 27, "name": "RotorObstacles", "parent": parent, "active": False})
    return o, {"big": i + 9, "small": i + 12, "minigun": i + 16, "rockets": rockets, "extra": i + 27}


def helicopter():
    fields = {"controller": "HelicopterController", "SoundsPrefab": {"ref": 1, "component": "VehicleSound"},
              "GunController": {"asset": "Prefabs/Vehicles/HelicopterGuns", "component": "HelicopterGunController"}}
    objects = drivable("Helicopter", HELI, lambda first, parent, detailed: [], fields)
    body, ids = helicopter_body(100, 1)
    vehicle = objects[0]["components"][2]["fields"]
    vehicle.update({"BigBlade": {"ref": ids["big"]}, "SmallBlade": {"ref": ids["small"]},
                    "MinigunPoint": {"ref": ids["minigun"]}, "RocketsPoints": [{"ref": r} for r in ids["rockets"]],
                    "AdditionalObstacles": {"ref": ids["extra"]}, "RigidbodyMaxDrag": 1})
    # The flown helicopter stands on its skids.
    for oid, x in ((90, -0.9), (91, 0.9)):
        objects.append({"id": oid, "name": "SkidCollider%d" % (oid - 90), "parent": 4, "layer": LAYER, "components": [
            {"type": "BoxCollider", "fields": {"center": [x, 0.06, 0.1], "size": [0.12, 0.12, 3.4]}}]})
    return objects + body


def cabin_clip(name, sign):
    keys = [[0, 0, 0, 0], [CABIN_TIME, 0, sign * 80, 0]] if sign else [[0, 0, 0, 0], [CABIN_TIME, 0, 0, 0]]
    return {"name": name, "length": CABIN_TIME, "loop": False,
            "curves": [{"path": "CabinDoor", "property": "localEulerAngles", "keys": keys}]}


def cabin_controller():
    def to(state, is_in):
        return {"to": state, "duration": 0.05, "conditions": [{"parameter": "Open", "mode": "If"},
                                                               {"parameter": "EnterIn", "mode": "If" if is_in else "IfNot"}]}
    path = DOOR_CLIP_PATH
    return {"parameters": [{"name": "EnterIn", "type": "bool"}, {"name": "Open", "type": "trigger"}],
            "layers": [{"name": "BaseLayer", "defaultState": "Closed", "states": [
                {"name": "Closed", "clip": path + "CabinClosed", "transitions": [to("Open", True), to("Open", False)]},
                {"name": "Open", "clip": path + "CabinOpen",
                 "transitions": [{"to": "Closed", "duration": 0.05, "conditions": [], "hasExitTime": True, "exitTime": 1.0}]}]}]}


def helicopter_model():
    objects = [{"id": 1, "name": "HelicopterModel", "components": [
        {"type": "HelicopterSpecific", "fields": {
            "Name": 16, "Skeleton": {"ref": 2}, "HasRadio": False, "MaxLength": 10, "MaxHeight": 3.2, "MaxWidth": 2.4,
            "PlayerDriverStatusPosition": [-0.4, 1.7, 1.1], "ArrowPosOffset": [0, 4, 0],
            "CabinAnimator": {"ref": 60, "component": "Animator"}, "GetOutAnimationTime": CABIN_TIME}}]},
        point(2, "Seat", 1, HELI["seat"])]
    objects += seat_skeleton(3, 2, [0, 0.35, 0], HELI_POSE)
    objects.append({"id": 60, "name": "Cabin", "parent": 1, "components": [
        {"type": "Animator", "fields": {"Controller": "Animation/Controllers/HelicopterCabin"}}]})
    objects.append({"id": 61, "name": "CabinDoor", "parent": 60, "transform": {"p": [-0.97, 1.3, 1.0]}})
    objects.append(box(62, "CabinDoorPanel", 61, [0, 0, -0.55], [0.05, 1.1, 1.1], GLASS))
    return objects


def heli_controller():
    # Tuned on the 2500 kg body: the pushes' level part reaches 25 m/s with the nose down 30 degrees, and
    # the yaw torque against the flown angular drag turns the nose to the view without swinging past it.
    return [{"id": 1, "name": "HelicopterController", "components": [
        {"type": "HelicopterController", "fields": {"VehicleType": 5, "CameraModeType": 1, "ConfigName": "Helicopter",
                                                    "GroundLayerMask": HELI_GROUND, "MaximumSideForce": 29,
                                                    "TorqueForce": 120000, "RigidbodyAngularDrag": 8}}]}]


def heli_guns():
    return [{"id": 1, "name": "HelicopterGuns", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1, "volume": 0.8, "minDistance": 5,
                                           "maxDistance": 120}},
        {"type": "HelicopterGunController", "fields": {
            "MinigunPrefab": {"asset": "Prefabs/Vehicles/HelicopterMinigun", "component": "RangedWeapon"},
            "LauncherPrefab": {"asset": "Prefabs/Vehicles/HelicopterLauncher", "component": "RangeWeaponProjectile"}}}]}]


def heli_weapons():
    minigun = [{"id": 1, "name": "HelicopterMinigun", "components": [{"type": "RangedWeapon", "fields": {
        "Type": 3, "RangedWeaponType": 8, "AmmoType": -1, "Damage": 20, "AttackDelay": 0.08, "ScatterAngle": 1.5,
        "AmmoCartridgeCapacity": 60, "IsFiniteAmmo": False, "RechargeDelay": 2, "AttackDistance": 200,
        "SoundAttack": "Audio/Minigun", "Tracer": {"ref": 1}}}]}]
    launcher = [{"id": 1, "name": "HelicopterLauncher", "components": [{"type": "RangeWeaponProjectile", "fields": {
        "Type": 3, "RangedWeaponType": 7, "AmmoType": -1, "Damage": 60, "WeaponDamageType": 3, "AttackDelay": 0.35,
        "AmmoCartridgeCapacity": 4, "IsFiniteAmmo": False, "RechargeDelay": 3, "AttackDistance": 250,
        "SoundAttack": "Audio/RocketLaunch", "Projectile": {"asset": "Prefabs/Weapons/Rocket"}, "ProjectileSpeedRate": 60}}]}]
    return minigun, launcher


def write_helicopter():
    for c in (cabin_clip("CabinClosed", 0), cabin_clip("CabinOpen", -1)):
        with open(os.path.join(CLIPS, c["name"] + ".json"), "w") as f:
            json.dump(c, f, separators=(",", ":"))
            f.write("\n")
    with open(os.path.join(CONTROLLERS, "HelicopterCabin.json"), "w") as f:
        json.dump(cabin_controller(), f, indent=1)
        f.write("\n")
    write(OUT, "Helicopter", helicopter())
    write(OUT, "HelicopterModel", helicopter_model())
    write(OUT, "HelicopterController", heli_controller())
    write(OUT, "HelicopterGuns", heli_guns())
    minigun, launcher = heli_weapons()
    write(OUT, "HelicopterMinigun", minigun)
    write(OUT, "HelicopterLauncher", launcher)


# ---------------------------------------------------------------- tank
# Five wheel colliders a side under "Wheels"; the visible wheels, pads (the track bones), sprocket and idler
# and the striped track runs are placed by the tank controller from them. The turret is a body of its own
# on a hinge to the hull; the barrel pivots at its front.
TANK = {"kind": "DrivableTank", "status": ([0, 0.6, 0], [3.0, 1.0, 6.4]), "mass": 12000, "health": 4000,
        "max_speed": 40, "rest": 0.5, "substrate": (0.2, 2.8, 6.0), "com": 0.1, "seat": [0, 1.2, 0.5],
        "enter": [(-2.2, 0.5), (2.2, 0.5)], "jump_out": (-2.8, 0), "wheels": [], "wheel": (0.4, 0.25),
        "exit": 2.0, "lerp": 0.2}
OLIVE = [0.3, 0.36, 0.18, 1]
DARK_OLIVE = [0.2, 0.24, 0.12, 1]
TANK_WHEEL_Z = [-2.4, -1.2, 0, 1.2, 2.4]
TANK_TRACK_X = 1.35
TRACK_TEXTURE = "Textures/Vehicles/TankTrack.png"
# The engine's torque factor: 4 at rest down to 1 at the top speed.
TANK_TORQUE_CURVE = [[0, 4, -0.075, -0.075], [40, 1, -0.075, -0.075]]


def track_texture():
    """Dark pads with light gaps, eight across the texture's width, so the scroll shows."""
    n = 64
    rows = b"".join(b"\0" + b"".join(bytes([50, 50, 45, 255]) if (x // 4) % 2 == 0 else bytes([110, 108, 95, 255])
                                     for x in range(n)) for _ in range(n))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    path = os.path.join(DATA, TRACK_TEXTURE)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def tank_wheel_collider(oid, name, p):
    radius, suspension = TANK["wheel"]
    fields = dict(WHEEL_TUNING, radius=radius, suspensionDistance=suspension, mass=60,
                  suspensionSpring={"spring": 150000, "damper": 15000, "targetPosition": 0.5})
    return {"id": oid, "name": name, "parent": 4, "layer": LAYER, "transform": {"p": r(p)},
            "components": [{"type": "WheelCollider", "fields": fields}]}


def tank():
    fields = {"controller": "TankController", "SoundsPrefab": {"ref": 1, "component": "VehicleSound"},
              "GunController": {"asset": "Prefabs/Vehicles/TankGun", "component": "TankGunController"}}
    objects = drivable("Tank", TANK, lambda first, parent, detailed: [], fields)
    objects[0]["components"] = [c for c in objects[0]["components"] if c["type"] != "SteeringWheels"]
    vehicle = objects[0]["components"][-1]["fields"]
    radius = TANK["wheel"][0]
    sides = {}
    for side, sx in (("Left", -1), ("Right", 1)):
        base = 200 if side == "Left" else 300
        x = sx * TANK_TRACK_X
        ids = {"colliders": [], "wheels": [], "bones": [], "gears": []}
        for k, z in enumerate(TANK_WHEEL_Z):
            objects.append(tank_wheel_collider(base + k, "Wheel%s%d" % (side, k), [x, 0, z]))
            ids["colliders"].append(base + k)
            objects.append(point(base + 10 + k, "WheelModel%s%d" % (side, k), 1, [x, -0.05, z]))
            objects.append(box(base + 20 + k, "Rim", base + 10 + k, [0, 0, 0], [2 * radius, 0.2, 2 * radius], DARK_OLIVE,
                               mesh="Cylinder", e=[0, 0, 90]))
            objects.append(box(base + 30 + k, "Pad%s%d" % (side, k), 1, [x, -0.45, z], [0.75, 0.1, 1.1], BLACK))
            ids["wheels"].append(base + 10 + k)
            ids["bones"].append(base + 30 + k)
        for k, (n, z) in enumerate((("Sprocket", 3.0), ("Idler", -3.0))):
            objects.append(point(base + 40 + k, n + side, 1, [x, 0.15, z]))
            objects.append(box(base + 45 + k, n + "Disc", base + 40 + k, [0, 0, 0], [0.7, 0.25, 0.7], BLACK, mesh="Cylinder",
                               e=[0, 0, 90]))
            ids["gears"].append(base + 40 + k)
        track = {"shader": "Standard", "color": [1, 1, 1, 1], "texture": TRACK_TEXTURE, "textureScales": {"_MainTex": [6, 1]},
                 "textureWrap": {"_MainTex": "repeat"}}
        objects.append(box(base + 50, "Track" + side, 1, [x, 0.48, 0], [0.8, 0.12, 6.2], None, material=track))
        sides[side] = ids
    vehicle.update({
        "WheelCollidersLeft": [{"ref": i, "component": "WheelCollider"} for i in sides["Left"]["colliders"]],
        "WheelCollidersRight": [{"ref": i, "component": "WheelCollider"} for i in sides["Right"]["colliders"]],
        "WheelTransformLeft": [{"ref": i} for i in sides["Left"]["wheels"]],
        "WheelTransformsRight": [{"ref": i} for i in sides["Right"]["wheels"]],
        "TrackBoneTransformsLeft": [{"ref": i} for i in sides["Left"]["bones"]],
        "TrackBoneTransformsRight": [{"ref": i} for i in sides["Right"]["bones"]],
        "UselessGearTransformsLeft": [{"ref": i} for i in sides["Left"]["gears"]],
        "UselessGearTransformsRight": [{"ref": i} for i in sides["Right"]["gears"]],
        "TrackObjectLeft": {"ref": 250, "component": "MeshRenderer"},
        "TrackObjectRight": {"ref": 350, "component": "MeshRenderer"},
        "ExhaustGasPoint": {"ref": 110}, "Tower": {"ref": 120}, "MainGun": {"ref": 130}, "MainGunOut": {"ref": 132}})
    objects += [box(100, "Hull", 1, [0, 0.6, 0], [2.4, 0.9, 6.4], OLIVE),
                box(101, "Glacis", 1, [0, 0.75, 3.35], [2.4, 0.5, 0.6], OLIVE, e=[35, 0, 0]),
                box(102, "FenderL", 1, [-TANK_TRACK_X, 0.58, 0], [0.85, 0.06, 6.5], DARK_OLIVE),
                box(103, "FenderR", 1, [TANK_TRACK_X, 0.58, 0], [0.85, 0.06, 6.5], DARK_OLIVE),
                point(110, "ExhaustGasPoint", 1, [0.9, 1.1, -3.2], e=[-60, 180, 0]),
                # The turret: 50 kg on a hinge about the hull's up axis.
                {"id": 120, "name": "Tower", "parent": 1, "layer": LAYER, "transform": {"p": [0, 1.05, -0.2]}, "components": [
                    {"type": "Rigidbody", "fields": {"mass": 50, "angularDrag": 1, "drag": 0}},
                    {"type": "BoxCollider", "fields": {"center": [0, 0.35, 0], "size": [2.0, 0.7, 2.6]}},
                    {"type": "HingeJoint", "fields": {"connectedBody": {"ref": 1, "component": "Rigidbody"}, "anchor": [0, 0, 0],
                                                      "axis": [0, 1, 0], "useLimits": True, "limits": {"min": -160, "max": 160}}}]},
                box(121, "TurretBody", 120, [0, 0.35, 0], [2.0, 0.7, 2.6], OLIVE),
                box(122, "Hatch", 120, [0.4, 0.75, -0.3], [0.6, 0.12, 0.6], DARK_OLIVE, mesh="Cylinder"),
                point(130, "MainGun", 120, [0, 0.4, 1.3]),
                box(131, "Barrel", 130, [0, 0, 2.0], [0.22, 2.0, 0.22], DARK_OLIVE, mesh="Cylinder", e=[90, 0, 0]),
                point(132, "MainGunOut", 130, [0, 0, 4.05])]
    return objects


def tank_model():
    objects = [{"id": 1, "name": "TankModel", "components": [
        {"type": "VehicleSpecific", "fields": {"Skeleton": {"ref": 2}, "HasRadio": False, "MaxLength": 6.5,
                                               "MaxHeight": 2.3, "MaxWidth": 3.4, "PlayerDriverStatusPosition": [0, 1.6, 0.5],
                                               "ArrowPosOffset": [0, 3.5, 0]}}]},
        point(2, "Seat", 1, TANK["seat"])]
    objects += seat_skeleton(3, 2, [0, 0.35, 0], HELI_POSE)
    return objects


def tank_controller():
    return [{"id": 1, "name": "TankController", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True, "spatialBlend": 1, "volume": 0.6,
                                           "minDistance": 6, "maxDistance": 120}},
        {"type": "TankController", "fields": {
            "VehicleType": 4, "CameraModeType": 1, "ConfigName": "Tank", "EngineTorque": 900, "BrakeTorque": 250,
            "SteerTorque": 3, "TrackOffset": 0.05, "EngineTorqueCurve": TANK_TORQUE_CURVE,
            "EngineRunningAudioSource": {"ref": 1, "component": "AudioSource"}, "EngineRunningAudioClip": "Audio/TankEngine",
            "WheelSlipPrefab": {"asset": "Prefabs/Effects/TankDust"},
            "NormalExhaustGas": {"asset": "Prefabs/Effects/TankExhaust", "component": "ParticleSystem"},
            "HeavyExhaustGas": {"asset": "Prefabs/Effects/TankExhaustHeavy", "component": "ParticleSystem"}}}]}]


def tank_gun():
    gun = [{"id": 1, "name": "TankGun", "components": [{"type": "TankGunController", "fields": {
        "LauncherPrefab": {"asset": "Prefabs/Vehicles/TankCannon"}, "FirekickForce": 20, "RotationTorque": 100,
        "MaximumAngularVelocity": 1}}]}]
    cannon = [{"id": 1, "name": "TankCannon", "components": [{"type": "RangeWeaponProjectile", "fields": {
        "Type": 3, "RangedWeaponType": 7, "AmmoType": -1, "Damage": 150, "WeaponDamageType": 3, "AttackDelay": 0.5,
        "AmmoCartridgeCapacity": 1, "IsFiniteAmmo": False, "RechargeDelay": 2.5, "AttackDistance": 300,
        "SoundAttack": "Audio/RocketLaunch", "Projectile": {"asset": "Prefabs/Weapons/Rocket"}, "ProjectileSpeedRate": 80}}]},
        point(2, "Muzzle", 1, [0, 0, 0.1])]
    return gun, cannon


def write_tank():
    track_texture()
    write(OUT, "Tank", tank())
    write(OUT, "TankModel", tank_model())
    write(OUT, "TankController", tank_controller())
    gun, cannon = tank_gun()
    write(OUT, "TankGun", gun)
    write(OUT, "TankCannon", cannon)
    write(EFFECTS, "TankExhaust", smoke("TankExhaust", [0.5, 0.5, 0.5, 0.4], 5))
    write(EFFECTS, "TankExhaustHeavy", smoke("TankExhaustHeavy", [0.15, 0.15, 0.15, 0.6], 18))
    write(EFFECTS, "TankDust", smoke("TankDust", [0.55, 0.48, 0.35, 0.45], 8))


# ---------------------------------------------------------------- mechs
# Two walking mechs built from primitives. The walk is the animator's root motion (Controllers/Bigfoot and
# Controllers/MechSpider): 3 m/s, 40 degrees a second on the spot, turns of 90 degrees in 1.5 s and 180 in
# 2.5 s; the controllers only set its parameters. The Bigfoot faces its transform's backward axis, so its
# walk goes along -z and its lasers may only fire in the cone round that axis; the spider faces +z, turns
# its turret towards the view and fires any way.
MECH_CLIPS = "Animation/Clips/Mechs/"
MECH_SPEED = 3
MECH_TURN = 40
MECH_METAL = [0.42, 0.45, 0.5, 1]
MECH_DARK = [0.18, 0.2, 0.24, 1]
MECH_GLASS = [0.2, 0.55, 0.75, 1]
SIT_DROP = 0.8


def mech_clip(name, length, loop, legs=(), body=None, velocity=None, yaw=0, swing=20):
    """Legs swing about x in turn; the body moves between heights; root motion by velocity and yaw speed."""
    curves = []
    if legs:
        half = length / 2
        for i, leg in enumerate(legs):
            sign = 1 if i % 2 == 0 else -1
            curves.append({"path": leg, "property": "localEulerAngles",
                           "keys": [[0, 0, 0, 0], [half / 2, sign * swing, 0, 0], [half, 0, 0, 0],
                                    [half * 1.5, -sign * swing, 0, 0], [length, 0, 0, 0]]})
    if body is not None:
        a, b = body
        curves.append({"path": "Body", "property": "localPosition", "keys": [[0, 0, a, 0], [length, 0, b, 0]]})
    clip = {"name": name, "length": length, "loop": loop, "curves": curves}
    if velocity is not None or yaw:
        clip["root"] = {"velocity": list(velocity or (0, 0, 0)), "yawSpeed": yaw}
    return clip


def mech_clips(prefix, legs, facing):
    walk = [0, 0, facing * MECH_SPEED]
    clips = [mech_clip(prefix + "Sit", 1, True, body=(-SIT_DROP, -SIT_DROP)),
             mech_clip(prefix + "StandUp", 1, False, body=(-SIT_DROP, 0)),
             mech_clip(prefix + "SitDown", 1, False, body=(0, -SIT_DROP)),
             mech_clip(prefix + "Stand", 1, True, body=(0, 0)),
             mech_clip(prefix + "Walk", 1.2, True, legs, velocity=walk),
             mech_clip(prefix + "WalkBack", 1.2, True, legs, velocity=[0, 0, -facing * MECH_SPEED / 2]),
             mech_clip(prefix + "TurnLeft", 1.2, True, legs, yaw=-MECH_TURN, swing=10),
             mech_clip(prefix + "TurnRight", 1.2, True, legs, yaw=MECH_TURN, swing=10)]
    if prefix == "Bigfoot":
        clips += [mech_clip("BigfootRight90", 1.5, False, legs, yaw=90 / 1.5, swing=12),
                  mech_clip("BigfootLeft90", 1.5, False, legs, yaw=-90 / 1.5, swing=12),
                  mech_clip("BigfootTurn180", 2.5, False, legs, yaw=180 / 2.5, swing=12),
                  mech_clip("BigfootShoot", 0.5, True, body=(0, 0))]
    return clips


def mech_controller(prefix, full):
    def when(param, to, duration=0.15):
        return {"to": to, "duration": duration, "conditions": [{"parameter": param, "mode": "If"}]}

    def done(to="Move"):
        return {"to": to, "duration": 0.15, "conditions": [], "hasExitTime": True, "exitTime": 1.0}

    c = MECH_CLIPS + prefix
    move = {"type": "2D", "parameter": "Turn", "parameterY": "Forward", "children": [
        {"clip": c + "Stand", "position": [0, 0]}, {"clip": c + "Walk", "position": [0, 1]},
        {"clip": c + "WalkBack", "position": [0, -1]}, {"clip": c + "TurnLeft", "position": [-1, 0]},
        {"clip": c + "TurnRight", "position": [1, 0]}]}
    moving = [when("Down", "SitDown")]
    states = [{"name": "Sit", "clip": c + "Sit", "transitions": [when("Up", "StandUp")]},
              {"name": "StandUp", "clip": c + "StandUp", "transitions": [done()]},
              {"name": "SitDown", "clip": c + "SitDown", "transitions": [done("Sit")]}]
    params = [{"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
              {"name": "Up", "type": "trigger"}, {"name": "Down", "type": "trigger"}]
    if full:
        params += [{"name": n, "type": "trigger"} for n in ("Right90", "Left90", "Turn180")]
        params.append({"name": "MakeShoot", "type": "bool"})
        moving += [when("Right90", "Right90"), when("Left90", "Left90"), when("Turn180", "Turn180"),
                   when("MakeShoot", "Shoot", 0.1)]
        states += [{"name": n, "clip": c + n, "transitions": [when("Down", "SitDown"), done()]}
                   for n in ("Right90", "Left90", "Turn180")]
        states.append({"name": "Shoot", "clip": c + "Shoot", "transitions": [
            when("Down", "SitDown"), {"to": "Move", "duration": 0.1, "conditions": [{"parameter": "MakeShoot", "mode": "IfNot"}]}]})
    states.append({"name": "Move", "blendTree": move, "transitions": moving})
    return {"parameters": params, "layers": [{"name": "BaseLayer", "defaultState": "Sit", "states": states}]}


def capsule(oid, name, parent, p, height, radius, colour):
    """A capsule collider standing along y with its model as a child (the model's scale stays off the collider)."""
    leg = {"id": oid, "name": name, "parent": parent, "layer": LAYER, "transform": {"p": r(p)}, "components": [
        {"type": "CapsuleCollider", "fields": {"radius": radius, "height": height, "direction": 1}}]}
    return [leg, box(oid + 100, name + "Model", oid, [0, 0, 0], [2 * radius, height / 2, 2 * radius], colour, mesh="Capsule")]


def mech(name, spider):
    """Root on "BigDynamic" with the body, the mech's components and its points; legs with capsule colliders
    that carry it; the status box, source box and water sensor of every vehicle."""
    facing = 1 if spider else -1
    torso_y = 1.6 if spider else 2.6
    status = ([0, torso_y, 0], [2.6, 1.0, 2.6]) if spider else ([0, torso_y, 0], [2.2, 1.4, 1.6])
    guns = "SpiderGuns" if spider else "BigfootGuns"
    vehicle = {"VehicleControllerPrefab": {"asset": "Prefabs/Vehicles/" + ("MechSpiderController" if spider else "BigfootController")},
               "GunControllerPrefab": {"asset": "Prefabs/Vehicles/" + guns},
               "AnimationController": {"ref": 1, "component": "MechAnimationController"},
               "MaxSpeed": MECH_SPEED * 3.6, "ExitLeftMinDistance": 2.5, "ExitRightMinDistance": 2.5,
               "WaterSensor": {"ref": 7, "component": "WaterSensor"}, "MaxAcceptableWaterHigh": 1.5,
               "LasergunPoint1": {"ref": 40}, "LasergunPoint2": {"ref": 41}, "LauncherPoint1": {"ref": 43},
               "VehiclePoints": {"CenterOfMass": {"ref": 10}, "DriverPosition": {"ref": 11}, "TrafficDriverPosition": {"ref": 11},
                                 "EnterFromPositions": [{"ref": 20}, {"ref": 21}], "JumpOutPosition": {"ref": 25}}}
    if spider:
        vehicle["rotatedPart"] = {"ref": 30}
    objects = [{"id": 1, "name": name, "layer": LAYER, "components": [
        {"type": "Rigidbody", "fields": {"mass": 6000, "drag": 0.5, "angularDrag": 2}},
        {"type": "Animator", "fields": {"Controller": "Animation/Controllers/" + ("MechSpider" if spider else "Bigfoot"),
                                        "ApplyRootMotion": True}},
        {"type": "MechAnimationController", "fields": {"isSpider": spider, "groundLayerMask": ["Terrain", "Default", "SimpleStaticObject", "ComplexStaticObject"]}},
        {"type": "DrivableMech", "fields": vehicle}]},
        {"id": 2, "name": "Body", "parent": 1},
        {"id": 5, "name": "Status", "parent": 1, "layer": LAYER, "components": [
            {"type": "BoxCollider", "fields": {"center": r(status[0]), "size": r(status[1])}},
            {"type": "VehicleStatus", "fields": {"Health": {"Name": "Health", "Max": 3000, "Current": 3000}}}]},
        {"id": 6, "name": "Source", "parent": 1, "layer": "Ignore Raycast", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": r(status[0]), "size": r(status[1])}},
            {"type": "VehicleSource"}]},
        {"id": 7, "name": "WaterSensor", "parent": 1, "layer": "Ignore Raycast", "transform": {"p": [0, 0.3, 0]}, "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.2}}, {"type": "WaterSensor"}]},
        point(10, "CenterOfMass", 1, [0, 1.0, 0]),
        point(11, "DriverSeat", 1, [0, torso_y + 0.4, 0]),
        point(20, "EnterPoint0", 1, [-2.6, 0, 0]),
        point(21, "EnterPoint1", 1, [2.6, 0, 0]),
        point(25, "JumpOut", 1, [-3.2, 0, 0]),
        {"id": 8, "name": "Legs", "parent": 1}]
    if spider:
        legs = []
        for i, (x, z) in enumerate(((-1.3, 1.1), (1.3, 1.1), (-1.3, -1.1), (1.3, -1.1))):
            leg = "Leg%d" % i
            legs.append("Legs/" + leg)
            objects.append({"id": 50 + 2 * i, "name": leg, "parent": 8, "transform": {"p": [x, 1.5, z]}})
            objects += (capsule(51 + 2 * i, leg + "Shin", 50 + 2 * i, [0.3 * (1 if x > 0 else -1), -0.7, 0], 1.6, 0.22, MECH_DARK))
        objects += [box(3, "Shell", 2, [0, torso_y, 0], [2.6, 0.9, 2.6], MECH_METAL, mesh="Sphere"),
                    {"id": 30, "name": "Turret", "parent": 2, "transform": {"p": [0, torso_y + 0.6, 0]}},
                    box(31, "TurretHead", 30, [0, 0.1, 0], [1.1, 0.5, 1.1], MECH_DARK, mesh="Sphere"),
                    # Towards the view the turret's back side faces away from the camera: the guns sit there.
                    box(32, "LaserL", 30, [-0.35, 0.1, -0.6], [0.15, 0.15, 0.8], MECH_DARK),
                    box(33, "LaserR", 30, [0.35, 0.1, -0.6], [0.15, 0.15, 0.8], MECH_DARK),
                    point(40, "LasergunPoint1", 30, [-0.35, 0.1, -1.05], (0, 180, 0)),
                    point(41, "LasergunPoint2", 30, [0.35, 0.1, -1.05], (0, 180, 0)),
                    {"id": 42, "name": "LauncherMount", "parent": 30, "transform": {"p": [0, 0.45, -0.2], "e": [0, 180, 0]}},
                    point(43, "LauncherPoint1", 42, [0, 0, 0.6])]
    else:
        legs = ["Legs/LegL", "Legs/LegR"]
        for oid, leg, x in ((50, "LegL", -0.7), (52, "LegR", 0.7)):
            objects.append({"id": oid, "name": leg, "parent": 8, "transform": {"p": [x, 2.0, 0]}})
            objects += capsule(oid + 1, leg + "Shin", oid, [0, -1.0, 0], 2.0, 0.3, MECH_DARK)
            objects.append(box(oid + 20, leg + "Foot", oid, [0, -1.9, -0.2], [0.7, 0.2, 1.0], MECH_DARK))
        objects += [box(3, "Torso", 2, [0, torso_y, 0], [2.2, 1.4, 1.6], MECH_METAL),
                    box(4, "Cockpit", 2, [0, torso_y + 0.5, -0.7], [1.0, 0.9, 0.9], MECH_GLASS, mesh="Sphere"),
                    box(32, "ArmL", 2, [-1.4, torso_y, -0.4], [0.35, 0.35, 1.6], MECH_DARK),
                    box(33, "ArmR", 2, [1.4, torso_y, -0.4], [0.35, 0.35, 1.6], MECH_DARK),
                    point(40, "LasergunPoint1", 2, [-1.4, torso_y, -1.3], (0, 180, 0)),
                    point(41, "LasergunPoint2", 2, [1.4, torso_y, -1.3], (0, 180, 0)),
                    {"id": 42, "name": "LauncherMount", "parent": 2, "transform": {"p": [0.8, torso_y + 0.95, 0], "e": [0, 180, 0]}},
                    box(44, "Launcher", 42, [0, 0, 0], [0.6, 0.5, 1.2], MECH_DARK),
                    point(43, "LauncherPoint1", 42, [0, 0, 0.7])]
    return objects, legs, facing


def mech_guns(name, limited):
    return [{"id": 1, "name": name, "components": [
        {"type": "AudioSource", "fields": {"clip": "Audio/Laser", "playOnAwake": False, "spatialBlend": 1, "volume": 0.7,
                                           "minDistance": 5, "maxDistance": 80}},
        {"type": "MechGunController", "fields": {
            "RangedWeaponPrefab": {"asset": "Prefabs/Weapons/MechLaser", "component": "RangedWeapon"},
            "LauncherPrefab": {"asset": "Prefabs/Weapons/MechLauncher", "component": "RangeWeaponProjectile"},
            "LimitedShotDirections": limited}}]}]


def mech_weapons():
    laser = [{"id": 1, "name": "MechLaser", "components": [
        {"type": "RangedWeapon", "fields": {"Type": 3, "RangedWeaponType": 6, "AmmoType": -1, "WeaponDamageType": 2,
                                            "Damage": 30, "AttackDelay": 0.2, "AttackDistance": 150, "ShotSfx": 1,
                                            "AmmoCartridgeCapacity": 1000, "IsFiniteAmmo": False,
                                            "SoundAttack": "Audio/Laser"}},
        {"type": "LaserTracer", "fields": {"LaserPrefab": {"asset": "Prefabs/Effects/LaserBeam"}, "SegmentLength": 5,
                                           "LaserScatter": 0.1, "LifeTime": 0.3}}]},
        {"id": 2, "name": "Muzzle", "parent": 1, "transform": {"p": [0, 0, 0.1]}}]
    # One missile, then the reload: the mech panel shows it.
    launcher = [{"id": 1, "name": "MechLauncher", "components": [
        {"type": "RangeWeaponProjectile", "fields": {"Type": 3, "RangedWeaponType": 5, "AmmoType": -1, "Damage": 60,
                                                     "WeaponDamageType": 3, "AttackDelay": 0.5, "AmmoCartridgeCapacity": 1,
                                                     "IsFiniteAmmo": False, "RechargeDelay": 2,
                                                     "SoundAttack": "Audio/RocketLaunch",
                                                     "Projectile": {"asset": "Prefabs/Weapons/HomingMissile"},
                                                     "ProjectileSpeedRate": 25}}]}]
    return laser, launcher


def mech_drive_controller(name, kind, config, extra):
    fields = {"VehicleType": 8, "CameraModeType": 1, "ConfigName": config,
              "EngineAudioSource": {"ref": 1, "component": "AudioSource"},
              "FootStepsClip": "Audio/Mech", "IdleClip": "Audio/EngineIdle", "StadUp": "Audio/HardLanding",
              "SitDown": "Audio/NormalLanding", "GroundMask": ["Terrain", "Default", "SimpleStaticObject", "ComplexStaticObject"]}
    fields.update(extra)
    return [{"id": 1, "name": name, "components": [
        {"type": "AudioSource", "fields": {"clip": "Audio/Mech", "playOnAwake": False, "loop": True, "spatialBlend": 1,
                                           "volume": 0.7, "minDistance": 5, "maxDistance": 80}},
        {"type": kind, "fields": fields}]}]


def write_mechs():
    clips_dir = os.path.join(DATA, "Animation", "Clips", "Mechs")
    os.makedirs(clips_dir, exist_ok=True)
    for name, spider in (("Bigfoot", False), ("MechSpider", True)):
        objects, legs, facing = mech(name, spider)
        write(OUT, name, objects)
        for c in mech_clips("MechSpider" if spider else "Bigfoot", legs, facing):
            with open(os.path.join(clips_dir, c["name"] + ".json"), "w") as f:
                json.dump(c, f, separators=(",", ":"))
                f.write("\n")
        with open(os.path.join(CONTROLLERS, name + ".json"), "w") as f:
            json.dump(mech_controller(name, not spider), f, indent=1)
            f.write("\n")
    write(OUT, "BigfootController", mech_drive_controller("BigfootController", "MechBigfootController", "BigFoot",
                                                          {"toSideRotation": "Audio/GearShift", "toBackRotation": "Audio/Brake"}))
    write(OUT, "MechSpiderController", mech_drive_controller("MechSpiderController", "MechSpiderController", "MechSpider", {}))
    write(OUT, "BigfootGuns", mech_guns("BigfootGuns", True))
    write(OUT, "SpiderGuns", mech_guns("SpiderGuns", False))
    laser, launcher = mech_weapons()
    weapons = os.path.join(DATA, "Resources", "Prefabs", "Weapons")
    write(weapons, "MechLaser", laser)
    write(weapons, "MechLauncher", launcher)


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in ("TestCar", "TestCarModel"):
        if os.path.exists(os.path.join(OUT, old + ".json")):
            os.remove(os.path.join(OUT, old + ".json"))
    write_doors()
    write(OUT, "Sedan", sedan())
    write(OUT, "SedanModel", sedan_model())
    write(OUT, "RobotCar", robot_car())
    write(OUT, "TestMotorbike", test_motorbike())
    write(OUT, "TestMotorbikeModel", test_motorbike_model())
    write(OUT, "CarController", controller("CarController", 0, "Audio/EngineHum", {
        "ScratchParticles": {"asset": "Prefabs/Effects/CarScratches"},
        "standartFrictionMaterial": "PhysicMaterials/StandartFriction"}))
    write(OUT, "SedanWreck", wreck())
    os.makedirs(EFFECTS, exist_ok=True)
    for _, n, colour, rate in SMOKES:
        write(EFFECTS, n, smoke(n, colour, rate))
    write(EFFECTS, "CarScratches", scratches())
    os.makedirs(MATERIALS, exist_ok=True)
    with open(os.path.join(MATERIALS, "StandartFriction.json"), "w", encoding="utf-8") as f:
        json.dump({"dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0, "frictionCombine": "Average",
                   "bounceCombine": "Average"}, f, indent=1)
        f.write("\n")
    # A sixth of the car's mass: a sixth of its pull and motor torque.
    write(OUT, "MotorbikeController", controller("MotorbikeController", 2, "Audio/EngineIdle",
                                                 {"PullForce": 135000, "MotorTorque": 5000, "BrakingTorque": 130000}))
    write(CHARACTERS, "PlayerDriverStatus", [{"id": 1, "name": "PlayerDriverStatus", "layer": "Character", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0, 0], "size": [0.5, 0.8, 0.5]}},
        {"type": "DriverStatus"}]}])
    write_helicopter()
    write_tank()
    write_mechs()


if __name__ == "__main__":
    main()
