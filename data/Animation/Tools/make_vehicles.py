#!/usr/bin/env python3
"""Writes the test vehicles into Resources/Prefabs/Vehicles and the player's seat entity into
Resources/Prefabs/Characters:

- TestCar.json, TestMotorbike.json: a drivable car and motorbike on the "BigDynamic" layer: body box, rigid
  body, the drivable component with its enter and jump-out points, a substrate collider the parked vehicle
  rests on and the wheel colliders it drives on, and a low-detail model shown while nobody drives.
- TestCarModel.json, TestMotorbikeModel.json: their model data (taken while somebody drives): the detailed
  model and the seat skeleton "metarig" (the bone names of Rigs/Humanoid.json) in the seated pose.
- CarController.json, MotorbikeController.json: the per-drive controllers with their engine sound.
- PlayerDriverStatus.json: the health entity of the player's seat.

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
CHARACTERS = os.path.join(DATA, "Resources", "Prefabs", "Characters")

LAYER = "BigDynamic"
BLACK = [0.08, 0.08, 0.09, 1]
GLASS = [0.25, 0.35, 0.45, 1]
CAR_PAINT = [0.8, 0.12, 0.1, 1]
BIKE_PAINT = [0.1, 0.35, 0.85, 1]


def r(v):
    return [round(x, 4) for x in v]


def box(oid, name, parent, p, s, colour):
    return {"id": oid, "name": name, "parent": parent, "layer": LAYER, "transform": {"p": r(p), "s": r(s)},
            "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                           {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard", "color": colour}]}}]}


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
    return {"id": oid, "name": name, "parent": parent, "layer": LAYER, "transform": {"p": r(p)},
            "components": [{"type": "WheelCollider", "fields": {"radius": radius, "suspensionDistance": suspension}},
                           {"type": "SimpleWheelController"}]}


# ---------------------------------------------------------------- car
CAR_BODY = {"center": [0, 0.35, 0], "size": [1.8, 0.5, 4]}
CAR_WHEELS = [("WheelFL", [-0.85, 0, 1.35]), ("WheelFR", [0.85, 0, 1.35]),
              ("WheelRL", [-0.85, 0, -1.35]), ("WheelRR", [0.85, 0, -1.35])]
CAR_REST = 0.45  # the body's origin above the ground when parked: the substrate box reaches down that far


def car_look(first_id, parent, detailed):
    o = [box(first_id, "Body", parent, [0, 0.35, 0], [1.8, 0.5, 4], CAR_PAINT),
         box(first_id + 1, "Cabin", parent, [0, 0.85, -0.3], [1.6, 0.5, 2.0], GLASS if detailed else CAR_PAINT)]
    for i, (n, p) in enumerate(CAR_WHEELS):
        o.append(box(first_id + 2 + i, n + "Model", parent, [p[0], p[1] - 0.05, p[2]], [0.25, 0.6, 0.6], BLACK))
    if detailed:
        o.append(box(first_id + 6, "Windscreen", parent, [0, 0.85, 0.72], [1.5, 0.42, 0.05], GLASS))
        o.append(box(first_id + 7, "LightL", parent, [-0.6, 0.4, 2.01], [0.3, 0.12, 0.02], [1, 0.95, 0.7, 1]))
        o.append(box(first_id + 8, "LightR", parent, [0.6, 0.4, 2.01], [0.3, 0.12, 0.02], [1, 0.95, 0.7, 1]))
    return o


CAR_SEAT = [-0.4, 0.2, 0.1]
CAR_POSE = {"thigh.L": [-85, 0, 0], "shin.L": [85, 0, 0], "thigh.R": [-85, 0, 0], "shin.R": [85, 0, 0],
            "upper_arm.L": [-60, 0, 0], "upper_arm.R": [-60, 0, 0], "forearm.L": [-20, 0, 0], "forearm.R": [-20, 0, 0]}


def drivable(name, kind, mass, health, body, rest, substrate, com, seat, enter, jump_out, wheels, wheel_size, look,
             fields):
    """A vehicle template: body, status, the drivable component with its points, substrate, wheels, look.
    The points stand on the ground (rest below the origin); enter lists the enter points' places."""
    enter_ids = [20 + i for i in range(len(enter))]
    vehicle = {"VehicleSubstrateColider": {"ref": 3}, "Wheels": {"ref": 4},
               "VehicleControllerPrefab": {"asset": "Prefabs/Vehicles/" + name.replace("Test", "") + "Controller"},
               "VehicleSpecificPrefab": {"asset": "Prefabs/Vehicles/" + name + "Model", "component": "VehicleSpecific"},
               "SimpleModel": {"ref": 2},
               "VehiclePoints": {"CenterOfMass": {"ref": 10}, "DriverPosition": {"ref": 11},
                                 "EnterFromPositions": [{"ref": i} for i in enter_ids], "JumpOutPosition": {"ref": 25}}}
    vehicle.update(fields)
    top, width, length = substrate
    objects = [{"id": 1, "name": name, "layer": LAYER, "components": [
        {"type": "Rigidbody", "fields": {"mass": mass, "angularDrag": 0.05}},
        {"type": "BoxCollider", "fields": body},
        {"type": "VehicleStatus", "fields": {"Health": {"Name": "Health", "Max": health, "Current": health}}},
        {"type": kind, "fields": vehicle}]},
        {"id": 2, "name": "SimpleModel", "parent": 1},
        {"id": 3, "name": "Substrate", "parent": 1, "layer": LAYER, "components": [
            {"type": "BoxCollider", "fields": {"center": [0, (top - rest) / 2, 0], "size": [width, top + rest, length]}}]},
        {"id": 4, "name": "Wheels", "parent": 1, "active": False},
        point(10, "CenterOfMass", 1, [0, com, 0]),
        point(11, "DriverSeat", 1, seat)]
    objects += [point(oid, "EnterPoint%d" % i, 1, [p[0], -rest, p[1]]) for i, (oid, p) in enumerate(zip(enter_ids, enter))]
    objects.append(point(25, "JumpOut", 1, [jump_out[0], -rest, jump_out[1]]))
    objects += [wheel(30 + i, n, 4, p, *wheel_size) for i, (n, p) in enumerate(wheels)]
    return objects + look(40, 2, False)


def test_car():
    return drivable("TestCar", "DrivableCar", 1500, 1000, CAR_BODY, CAR_REST, (0.1, 1.7, 3.6), 0.25, CAR_SEAT,
                    [(-1.6, 0.2), (1.6, 0.2), (-1.9, -0.8), (-1.5, 0.8), (-1.5, 1.3)], (-2.4, 0), CAR_WHEELS, (0.35, 0.3),
                    car_look, {"MaxSpeed": 110, "ToSitPositionLerpTic": 0.15, "ExitLeftMinDistance": 1.5,
                               "ExitRightMinDistance": 1.5})


def test_car_model():
    objects = [{"id": 1, "name": "TestCarModel", "components": [
        {"type": "VehicleSpecific", "fields": {"Name": 13, "Skeleton": {"ref": 2}, "HasRadio": True, "MaxLength": 4,
                                               "MaxHeight": 1.5, "MaxWidth": 1.8,
                                               "PlayerDriverStatusPosition": [-0.4, 0.8, 0.1]}}]},
        point(2, "Seat", 1, CAR_SEAT)]
    objects += seat_skeleton(3, 2, [0, 0.35, 0], CAR_POSE)
    objects += car_look(100, 1, True)
    return objects


# ---------------------------------------------------------------- motorbike
BIKE_BODY = {"center": [0, 0.55, 0], "size": [0.4, 0.6, 1.9]}
BIKE_WHEELS = [("WheelFront", [0, 0, 0.75]), ("WheelRear", [0, 0, -0.75])]
BIKE_REST = 0.4
BIKE_SEAT = [0, 0.55, -0.2]
BIKE_POSE = {"thigh.L": [-70, 0, -20], "shin.L": [70, 0, 0], "thigh.R": [-70, 0, 20], "shin.R": [70, 0, 0],
             "upper_arm.L": [-70, 0, 0], "upper_arm.R": [-70, 0, 0], "spine": [25, 0, 0]}


def bike_look(first_id, parent, detailed):
    o = [box(first_id, "Frame", parent, [0, 0.55, 0], [0.35, 0.45, 1.5], BIKE_PAINT),
         box(first_id + 1, "Tank", parent, [0, 0.85, 0.25], [0.4, 0.25, 0.6], BIKE_PAINT),
         box(first_id + 2, "Saddle", parent, [0, 0.82, -0.35], [0.3, 0.1, 0.6], BLACK),
         box(first_id + 3, "Bars", parent, [0, 1.05, 0.6], [0.8, 0.05, 0.05], BLACK)]
    for i, (n, p) in enumerate(BIKE_WHEELS):
        o.append(box(first_id + 4 + i, n + "Model", parent, [p[0], p[1] - 0.05, p[2]], [0.15, 0.6, 0.6], BLACK))
    if detailed:
        o.append(box(first_id + 6, "Lamp", parent, [0, 0.9, 0.85], [0.2, 0.15, 0.05], [1, 0.95, 0.7, 1]))
    return o


def test_motorbike():
    return drivable("TestMotorbike", "DrivableMotorcycle", 250, 500, BIKE_BODY, BIKE_REST, (0.3, 0.9, 1.6), 0.3, BIKE_SEAT,
                    [(1.1, -0.1), (-1.1, -0.1)], (-1.8, -0.5), BIKE_WHEELS, (0.3, 0.2), bike_look,
                    {"MaxSpeed": 120, "ToSitPositionLerpTic": 0.2, "ExitLeftMinDistance": 1.0,
                     "ExitRightMinDistance": 1.0})


def test_motorbike_model():
    objects = [{"id": 1, "name": "TestMotorbikeModel", "components": [
        {"type": "VehicleSpecific", "fields": {"Name": 17, "Skeleton": {"ref": 2}, "HasRadio": False, "MaxLength": 2,
                                               "MaxHeight": 1.2, "MaxWidth": 0.8,
                                               "PlayerDriverStatusPosition": [0, 1.1, -0.2]}}]},
        point(2, "Seat", 1, BIKE_SEAT)]
    objects += seat_skeleton(3, 2, [0, 0.3, 0], BIKE_POSE)
    objects += bike_look(100, 1, True)
    return objects


def controller(name, kind, clip, drive=None):
    fields = {"VehicleType": kind, "CameraModeType": 1, "ConfigName": "Default",
              "EngineAudioSource": {"ref": 1, "component": "AudioSource"}}
    fields.update(drive or {})
    return [{"id": 1, "name": name, "components": [
        {"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": False, "loop": True, "spatialBlend": 1,
                                           "volume": 0.6, "minDistance": 5, "maxDistance": 80}},
        {"type": "VehicleController", "fields": fields}]}]


def main():
    os.makedirs(OUT, exist_ok=True)
    write(OUT, "TestCar", test_car())
    write(OUT, "TestCarModel", test_car_model())
    write(OUT, "TestMotorbike", test_motorbike())
    write(OUT, "TestMotorbikeModel", test_motorbike_model())
    write(OUT, "CarController", controller("CarController", 0, "Audio/EngineHum"))
    # A sixth of the car's mass: a sixth of its pull and motor torque.
    write(OUT, "MotorbikeController", controller("MotorbikeController", 2, "Audio/EngineIdle",
                                                 {"PullForce": 135000, "MotorTorque": 5000, "BrakingTorque": 130000}))
    write(CHARACTERS, "PlayerDriverStatus", [{"id": 1, "name": "PlayerDriverStatus", "layer": "Character", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0, 0], "size": [0.5, 0.8, 0.5]}},
        {"type": "DriverStatus"}]}])


if __name__ == "__main__":
    main()
