#!/usr/bin/env python3
"""Writes the seated drivers, the police car and the autopilots:

- Characters/DriverModel.json: the seated driver's look, the rig under "metarig" with a primitive on every bone,
  no bodies; posed from the vehicle's seat skeleton by name.
- Characters/DriverSeat.json: the seat health entity (`DriverStatus`), a small trigger box on "Character" put on
  the model's hips.
- Characters/CopDriver.json, CivilianDriver.json: the pooled seated drivers (`DummyDriver`); the police officer
  and the civilian who get out are the city's smart-fighter people (Police, Civilian).
- Vehicles/PoliceCar.json: the sedan in white and blue with a light bar (a red and a blue cube, each with a
  point light), a red and a blue minimap mark on "MiniMap", and the siren clip on a looping source
  (`PoliceSiren`).
- Vehicles/PoliceAutopilot.json, RacerAutopilot.json: the autopilot with its navigation agent on the car
  navigation mesh and five box sensors on "Vehicle" (which meets vehicles, statics and characters).
- Vehicles/RacerSedan.json: the race opponent's car, the sedan in orange held to 40 km/h.
- Vehicles/TrafficDriver.json: the lane driver a racer's car is handed to at the finish.
Run after make_characters.py and make_vehicles.py: python3 make_drivers.py
"""
import os

import make_characters as chars
import make_vehicles as veh
from rigtools import write_template

DATA = veh.DATA
CHARACTERS = veh.CHARACTERS
VEHICLES = veh.OUT
WHITE = [0.92, 0.92, 0.9, 1]
POLICE_BLUE = [0.1, 0.2, 0.75, 1]
RED = [0.95, 0.08, 0.08, 1]
BLUE = [0.1, 0.25, 1, 1]
DRIVER_SHIRT = [0.35, 0.35, 0.38, 1]
# Sensors: Front 0, Right 1, Left 2, RightBlocking 3, LeftBlocking 4; laid out by the autopilot itself.
SENSORS = [("Front", 0), ("Right", 1), ("Left", 2), ("RightBlocking", 3), ("LeftBlocking", 4)]
BLOCKING_WIDTH = 1.0
RACER_SPEED = 40
RACER_PAINT = [0.95, 0.6, 0.05, 1]
DOOR_BLOCKING = ["Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject", "BigDynamic", "Character"]


def driver_model():
    rig_name, bones, by_name = chars.load_rig()
    model, _ = chars.skeleton(rig_name, bones, by_name, 1, 2, physics=False, shirt=DRIVER_SHIRT)
    return [{"id": 1, "name": "DriverModel"}] + model


def driver_seat():
    return [{"id": 1, "name": "DriverSeat", "layer": "Character", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.1, 0], "size": [0.45, 0.7, 0.45]}},
        {"type": "DriverStatus"}]}]


def dummy_driver(name, npc):
    return [{"id": 1, "name": name, "components": [{"type": "DummyDriver", "fields": {
        "DriverModel": {"asset": "Prefabs/Characters/DriverModel"},
        "DriverNPC": {"asset": "Prefabs/Characters/" + npc},
        "DriverVehStatusPrefab": {"asset": "Prefabs/Characters/DriverSeat"}}}]}]


def police_car():
    fields = {"controller": "CarController", "BodyRenderers": [{"ref": 40, "component": "MeshRenderer"}],
              "BodyMaterials": [veh.paint("Police", WHITE)], "SoundsPrefab": {"ref": 1, "component": "VehicleSound"}}
    objects = veh.drivable("PoliceCar", veh.SEDAN, veh.sedan_look, fields)
    vehicle = objects[0]["components"][2]["fields"]
    vehicle["VehicleSpecificPrefab"]["asset"] = "Prefabs/Vehicles/SedanModel"
    vehicle["Tuning"] = False
    for o in objects:
        if o["id"] == 40:
            o["components"][1]["fields"]["materials"] = [{"name": "Body#colored", "shader": "Standard", "color": WHITE}]
    objects += [veh.box(70, "StripeL", 2, [-0.905, 0.35, 0], [0.02, 0.18, 4.0], POLICE_BLUE),
                veh.box(71, "StripeR", 2, [0.905, 0.35, 0], [0.02, 0.18, 4.0], POLICE_BLUE),
                {"id": 72, "name": "LightBar", "parent": 1, "transform": {"p": [0, 1.2, -0.2]}}]
    for oid, name, x, colour in ((73, "RedLight", -0.3, RED), (75, "BlueLight", 0.3, BLUE)):
        light = veh.box(oid, name, 72, [x, 0, 0], [0.5, 0.14, 0.3], colour)
        light["active"] = False
        objects.append(light)
        objects.append({"id": oid + 1, "name": name + "Lamp", "parent": oid, "components": [
            {"type": "Light", "fields": {"type": 2, "color": colour, "intensity": 3, "range": 12}}]})
    for oid, name, x, colour in ((77, "RedMark", -0.6, RED), (78, "BlueMark", 0.6, BLUE)):
        mark = veh.box(oid, name, 1, [x, 3, 0], [1.2, 0.05, 2.5], colour)
        mark["layer"] = "MiniMap"
        mark["active"] = False
        objects.append(mark)
    objects.append({"id": 79, "name": "Siren", "parent": 1, "transform": {"p": [0, 1.2, 0]}, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True, "spatialBlend": 1, "volume": 0.8}}]})
    objects[0]["components"].append({"type": "PoliceSiren", "fields": {
        "BlueLight": {"ref": 75}, "RedLight": {"ref": 73}, "BlueMark": {"ref": 78}, "RedMark": {"ref": 77},
        "ChangeLightTime": 0.5, "SirenAudioSource": {"ref": 79, "component": "AudioSource"}, "SirenSound": "Audio/Siren"}})
    return objects


def racer_sedan():
    """The race opponent's car: the sedan held to 40 km/h, so that the autopilot takes the city's square corners.
    Its paint is its own (no body colours to draw from)."""
    objects = veh.drivable("RacerSedan", dict(veh.SEDAN, max_speed=RACER_SPEED), veh.sedan_look, {
        "controller": "CarController", "BodyRenderers": [{"ref": 40, "component": "MeshRenderer"}],
        "SoundsPrefab": {"ref": 1, "component": "VehicleSound"}})
    vehicle = objects[0]["components"][2]["fields"]
    vehicle["VehicleSpecificPrefab"]["asset"] = "Prefabs/Vehicles/SedanModel"
    vehicle["Tuning"] = False
    for o in objects:
        if o["id"] == 40:
            o["components"][1]["fields"]["materials"] = [{"name": "Body#colored", "shader": "Standard", "color": RACER_PAINT}]
    return objects


def autopilot(name, kind="Autopilot"):
    objects = [{"id": 1, "name": name, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True, "spatialBlend": 1, "volume": 0.6}},
        {"type": kind, "fields": {"Triggers": {"ref": 3}, "Agent": {"ref": 2, "component": "NavMeshAgent"},
                                  "DropPassengersBlockingLayer": DOOR_BLOCKING, "MaxDistanceToDrop": 20}}]},
        {"id": 2, "name": "Agent", "parent": 1, "active": False, "components": [
            {"type": "NavMeshAgent", "fields": {"AgentTypeID": 1, "Radius": 1.2, "Height": 1.8, "Speed": 10, "Acceleration": 100, "AutoBraking": False,
                                                "UpdatePosition": False, "UpdateRotation": False}}]},
        {"id": 3, "name": "Triggers", "parent": 1}]
    for i, (sensor, kind_id) in enumerate(SENSORS):
        width = BLOCKING_WIDTH if "Blocking" in sensor else 1.0
        objects.append({"id": 10 + i, "name": sensor + "Sensor", "parent": 3, "layer": "Vehicle", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.75, 0.5], "size": [width, 1.5, 1]}},
            {"type": "CollisionTrigger", "fields": {"SensorType": kind_id}}]})
    return objects


def main():
    write_template(os.path.join(CHARACTERS, "DriverModel.json"), driver_model())
    write_template(os.path.join(CHARACTERS, "DriverSeat.json"), driver_seat())
    write_template(os.path.join(CHARACTERS, "CopDriver.json"), dummy_driver("CopDriver", "Police"))
    write_template(os.path.join(CHARACTERS, "CivilianDriver.json"), dummy_driver("CivilianDriver", "Civilian"))
    write_template(os.path.join(VEHICLES, "PoliceCar.json"), police_car())
    write_template(os.path.join(VEHICLES, "RacerSedan.json"), racer_sedan())
    write_template(os.path.join(VEHICLES, "PoliceAutopilot.json"), autopilot("PoliceAutopilot"))
    write_template(os.path.join(VEHICLES, "RacerAutopilot.json"), autopilot("RacerAutopilot"))
    write_template(os.path.join(VEHICLES, "TrafficDriver.json"), [{"id": 1, "name": "TrafficDriver", "components": [
        {"type": "TrafficDriver"}]}])


if __name__ == "__main__":
    main()
