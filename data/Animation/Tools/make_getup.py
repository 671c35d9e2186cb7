#!/usr/bin/env python3
"""Writes the get-up animator of a knocked-down humanoid on the primitive rig (Rigs/Humanoid.json):

- Clips/GetUp/FromBack.json and Clips/GetUp/FromChest.json: from lying on the back (hips turned up) or on the
  chest (hips turned down) to standing; the hips rise from the ground as the legs tuck and push.
- Controllers/GetUp.json: bools "GetUpFromBack" and "GetUpFromChest" start the matching clip from "Lying";
  both false return to "Lying". The ragdoll's animator borrows this graph for one get-up.

The clip lengths are the get-up template's WakeUpFromBackAnimationLength and WakeUpFromChestAnimLength.
Run from anywhere: python3 make_getup.py
"""
import json
import os

from rigtools import ARM_L, ARM_R, H, SHIN_L, SHIN_R, SPINE, THIGH_L, THIGH_R, curve, sampled

HERE = os.path.dirname(os.path.abspath(__file__))
ANIM = os.path.dirname(HERE)
CLIPS = os.path.join(ANIM, "Clips", "GetUp")
CLIP_PATH = "Animation/Clips/GetUp/"
CONTROLLER = os.path.join(ANIM, "Controllers", "GetUp.json")

FROM_BACK_LENGTH = 2.0
FROM_CHEST_LENGTH = 1.6


def smooth(p):
    return p * p * (3 - 2 * p)


def get_up(name, length, lying_pitch, knee, arm):
    """lying_pitch: the hips' pitch while lying (-90 on the back, 90 on the chest)."""
    def tuck(p):  # 0 lying, 1 at the crouch, 0 standing
        return min(1.0, 2 * p) if p < 0.5 else 2 * (1 - p)

    curves = [
        curve(H, "localEulerAngles", sampled(length, 8, lambda p: (lying_pitch * (1 - smooth(p)), 0, 0))),
        curve(H, "localPosition", sampled(length, 8, lambda p: (0, 0.15 + 0.85 * smooth(p), 0))),
        curve(SPINE, "localEulerAngles", sampled(length, 8, lambda p: (20 * tuck(p), 0, 0))),
        curve(THIGH_L, "localEulerAngles", sampled(length, 8, lambda p: (-knee * tuck(p), 0, 0))),
        curve(THIGH_R, "localEulerAngles", sampled(length, 8, lambda p: (-knee * 0.8 * tuck(p), 0, 0))),
        curve(SHIN_L, "localEulerAngles", sampled(length, 8, lambda p: (knee * 1.4 * tuck(p), 0, 0))),
        curve(SHIN_R, "localEulerAngles", sampled(length, 8, lambda p: (knee * 1.2 * tuck(p), 0, 0))),
        curve(ARM_L, "localEulerAngles", sampled(length, 8, lambda p: (arm * tuck(p), 0, -5))),
        curve(ARM_R, "localEulerAngles", sampled(length, 8, lambda p: (arm * tuck(p), 0, 5))),
    ]
    return {"name": name, "length": length, "loop": False, "curves": curves, "root": {"velocity": [0, 0, 0]}}


def controller():
    def to(state, *conds, duration=0.1):
        return {"to": state, "duration": duration, "conditions": [{"parameter": p, "mode": m} for p, m in conds]}

    back_off = ("GetUpFromBack", "IfNot")
    chest_off = ("GetUpFromChest", "IfNot")
    return {
        "parameters": [{"name": "GetUpFromBack", "type": "bool"}, {"name": "GetUpFromChest", "type": "bool"}],
        "layers": [{"name": "BaseLayer", "defaultState": "Lying", "states": [
            {"name": "Lying", "transitions": [to("FromBack", ("GetUpFromBack", "If"), duration=0),
                                              to("FromChest", ("GetUpFromChest", "If"), duration=0)]},
            {"name": "FromBack", "clip": CLIP_PATH + "FromBack", "transitions": [to("Lying", back_off, chest_off)]},
            {"name": "FromChest", "clip": CLIP_PATH + "FromChest", "transitions": [to("Lying", back_off, chest_off)]},
        ]}],
    }


def main():
    os.makedirs(CLIPS, exist_ok=True)
    for c in (get_up("FromBack", FROM_BACK_LENGTH, -90, 70, -40), get_up("FromChest", FROM_CHEST_LENGTH, 90, 80, -70)):
        with open(os.path.join(CLIPS, c["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(c, f, separators=(",", ":"))
            f.write("\n")
    with open(CONTROLLER, "w", encoding="utf-8") as f:
        json.dump(controller(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
