#!/usr/bin/env python3
"""Writes the NPC animator and the NPC behaviour templates:

- Clips/NPC/Idle.json, Clips/NPC/Walk.json and Controllers/NPC.json: the calm people's graph on the primitive
  rig (Rigs/Humanoid.json). It has one parameter, the bool "Walk"; the walk's root motion carries the body at
  1.3 m/s, so the simple and pedestrian controllers move a character by setting "Walk" alone.
- Resources/Prefabs/NPC/SimpleController.json, PedestrianController.json: the calm controllers, each with its
  bumper in front of the character (a trigger on "Ignore Raycast" above the ground) and the NPC graph.
- Resources/Prefabs/NPC/SmartController.json: the fighter with its sight trigger (15 m).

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


def smart():
    return [
        {"id": 1, "name": "SmartController", "components": [{"type": "SmartHumanoidController"}]},
        {"id": 2, "name": "Sight", "parent": 1, "layer": "Ignore Raycast", "transform": {"p": [0, 1.2, 0]},
         "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 15}},
                        {"type": "NPCSensor", "fields": {"SmartNpcController": {"ref": 1, "component": "SmartHumanoidController"}}}]},
    ]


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
    print("NPC animator: 2 clips; 3 controller templates")


if __name__ == "__main__":
    main()
