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

Every size, mass, wheel spot and point of a kind sits in its row of KINDS; later kinds add theirs there.
Enter points follow the vehicles' convention: on a car 0 is the driver's door (the body's -x side), 1 the
other door, 2 where a pulled-out driver stands, 3 where the player stands to pull him out, 4 where a dead
driver falls; on a motorbike 0 is the +x side and 1 the -x side.
Run from anywhere: python3 make_vehicles.py
"""
import json
import os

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


if __name__ == "__main__":
    main()
