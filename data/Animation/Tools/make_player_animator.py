#!/usr/bin/env python3
"""Writes the player's animator: its clips (Clips/Player/*.json) and controller (Controllers/Player.json).

The clips are procedural poses for the primitive humanoid rig (Rigs/Humanoid.json): leg and arm swings for
gaits, tucks for jumps, reaches for climbs. Root motion gives the ground speeds; the controller code drives the
body in the air, so airborne clips carry none. Run from anywhere: python3 make_player_animator.py
"""
import json
import math
import os

from rigtools import ARM_L, ARM_R, CHEST, FORE_L, FORE_R, H, HEAD, SHIN_L, SHIN_R, SPINE, THIGH_L, THIGH_R, curve, r, sampled

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CLIPS = os.path.join(ROOT, "Clips", "Player")
CLIP_PATH = "Animation/Clips/Player/"

clips = {}


def clip(name, length, loop, curves, root=None, events=None):
    c = {"name": name, "length": r(length), "loop": loop, "curves": curves}
    if root:
        c["root"] = root
    if events:
        c["events"] = events
    clips[name] = c
    return CLIP_PATH + name


def pose(name, length, loop, angles, hips_y=1.0, root=None, events=None):
    """A held pose: angles maps a bone path to Euler degrees."""
    curves = [curve(p, "localEulerAngles", [[0] + list(a), [length] + list(a)]) for p, a in angles.items()]
    curves.append(curve(H, "localPosition", [[0, 0, hips_y, 0], [length, 0, hips_y, 0]]))
    return clip(name, length, loop, curves, root, events)


def gait(name, length, leg, knee, arm, bob=0.0, lean=0.0, speed=(0, 0, 0), yaw=0.0, side=0.0, hips_y=1.0,
         events=None, loop=True):
    """One stride cycle; the left leg leads in the first half."""
    def s(p, off=0.0):
        return math.sin(2 * math.pi * (p + off))

    curves = [
        curve(THIGH_L, "localEulerAngles", sampled(length, 8, lambda p: (-leg * s(p), 0, side * s(p)))),
        curve(THIGH_R, "localEulerAngles", sampled(length, 8, lambda p: (leg * s(p), 0, side * s(p)))),
        curve(SHIN_L, "localEulerAngles", sampled(length, 8, lambda p: (knee * (1 + s(p, 0.25)) / 2, 0, 0))),
        curve(SHIN_R, "localEulerAngles", sampled(length, 8, lambda p: (knee * (1 + s(p, 0.75)) / 2, 0, 0))),
        curve(ARM_L, "localEulerAngles", sampled(length, 8, lambda p: (arm * s(p), 0, -6))),
        curve(ARM_R, "localEulerAngles", sampled(length, 8, lambda p: (-arm * s(p), 0, 6))),
        curve(FORE_L, "localEulerAngles", sampled(length, 8, lambda p: (-arm * 0.8 - 10, 0, 0))),
        curve(FORE_R, "localEulerAngles", sampled(length, 8, lambda p: (-arm * 0.8 - 10, 0, 0))),
        curve(SPINE, "localEulerAngles", [[0, lean, 0, 0], [length, lean, 0, 0]]),
        curve(H, "localPosition", sampled(length, 8, lambda p: (0, hips_y + bob * math.cos(4 * math.pi * p), 0))),
    ]
    root = {"velocity": list(speed)}
    if yaw:
        root["yawSpeed"] = yaw
    return clip(name, length, loop, curves, root, events)


# ---------------------------------------------------------------- clips
IDLE = pose("Idle", 2.0, True, {ARM_L: (0, 0, -6), ARM_R: (0, 0, 6), SPINE: (2, 0, 0)}, root={"velocity": [0, 0, 0]})
WALK = gait("Walk", 1.0, 25, 30, 20, bob=0.03, speed=(0, 0, 1.6))
WALK_BACK = gait("WalkBack", 1.0, 20, 25, 12, bob=0.02, speed=(0, 0, -1.2))
RUN = gait("Run", 0.7, 45, 70, 45, bob=0.05, lean=8, speed=(0, 0, 4.5))
SPRINT = gait("Sprint", 0.55, 60, 95, 60, bob=0.06, lean=15, speed=(0, 0, 7.5))
TURN_L = gait("TurnLeft", 0.8, 10, 15, 5, speed=(0, 0, 0), yaw=-120)
TURN_R = gait("TurnRight", 0.8, 10, 15, 5, speed=(0, 0, 0), yaw=120)
RUN_L = gait("RunLeft", 0.7, 45, 70, 45, bob=0.05, lean=8, speed=(0, 0, 4.2), yaw=-90)
RUN_R = gait("RunRight", 0.7, 45, 70, 45, bob=0.05, lean=8, speed=(0, 0, 4.2), yaw=90)
STRAFE_L = gait("StrafeLeft", 0.9, 8, 25, 6, side=18, speed=(-2.0, 0, 0))
STRAFE_R = gait("StrafeRight", 0.9, 8, 25, 6, side=18, speed=(2.0, 0, 0))
AIM_IDLE = pose("AimIdle", 1.0, True, {ARM_R: (-80, 0, 0), FORE_R: (-10, 0, 0), ARM_L: (-70, 0, 20)}, root={"velocity": [0, 0, 0]})
AIM_WALK = gait("AimWalk", 1.0, 25, 30, 0, bob=0.02, speed=(0, 0, 2.0))
AIM_BACK = gait("AimWalkBack", 1.0, 20, 25, 0, bob=0.02, speed=(0, 0, -1.6))
CROUCH_IDLE = pose("CrouchIdle", 1.5, True, {THIGH_L: (-70, 0, 0), THIGH_R: (-70, 0, 0), SHIN_L: (100, 0, 0),
                                             SHIN_R: (100, 0, 0), SPINE: (25, 0, 0)}, hips_y=0.6,
                   root={"velocity": [0, 0, 0]})
CROUCH_WALK = gait("CrouchWalk", 1.1, 25, 40, 10, lean=25, hips_y=0.62, speed=(0, 0, 1.2))
CROUCH_TURN_L = gait("CrouchTurnLeft", 1.0, 8, 10, 4, lean=25, hips_y=0.6, yaw=-90)
CROUCH_TURN_R = gait("CrouchTurnRight", 1.0, 8, 10, 4, lean=25, hips_y=0.6, yaw=90)
JUMP_UP = pose("JumpUp", 0.6, True, {THIGH_L: (-40, 0, 0), SHIN_L: (60, 0, 0), THIGH_R: (10, 0, 0), SHIN_R: (30, 0, 0),
                                     ARM_L: (-120, 0, -20), ARM_R: (-120, 0, 20)})
JUMP_TOP = pose("JumpTop", 0.6, True, {THIGH_L: (-50, 0, 0), SHIN_L: (80, 0, 0), THIGH_R: (-50, 0, 0), SHIN_R: (80, 0, 0),
                                       ARM_L: (-60, 0, -40), ARM_R: (-60, 0, 40)})
FALL = gait("Fall", 0.8, 20, 30, 30, loop=True)
LAND = pose("Land", 0.4, False, {THIGH_L: (-60, 0, 0), SHIN_L: (90, 0, 0), THIGH_R: (-60, 0, 0), SHIN_R: (90, 0, 0),
                                 SPINE: (25, 0, 0)}, hips_y=0.7, root={"velocity": [0, 0, 0]})
HERO_LAND = pose("SuperheroLanding", 1.2, False, {THIGH_L: (-90, 0, 0), SHIN_L: (120, 0, 0), THIGH_R: (10, 0, 0),
                                                  SHIN_R: (100, 0, 0), SPINE: (35, 0, 0), ARM_R: (-20, 0, 40)},
                 hips_y=0.5, root={"velocity": [0, 0, 0]})
CLIMB_LOW = pose("ClimbLow", 1.2, False, {ARM_L: (-150, 0, 0), ARM_R: (-150, 0, 0), THIGH_L: (-70, 0, 0), SHIN_L: (90, 0, 0)},
                 events=[{"time": 0.1, "function": "ClimbStart"}, {"time": 1.1, "function": "ClimbEnd"}])
CLIMB_MEDIUM = pose("ClimbMedium", 1.6, False, {ARM_L: (-170, 0, 0), ARM_R: (-170, 0, 0), THIGH_L: (-80, 0, 0),
                                                 SHIN_L: (100, 0, 0), THIGH_R: (-40, 0, 0), SHIN_R: (60, 0, 0)},
                    events=[{"time": 0.15, "function": "ClimbStart"}, {"time": 1.5, "function": "ClimbEnd"}])
WALL_IDLE = pose("WallClimbIdle", 1.0, True, {ARM_L: (-160, 0, -10), ARM_R: (-160, 0, 10), THIGH_L: (-40, 0, 0),
                                               SHIN_L: (60, 0, 0), THIGH_R: (-20, 0, 0), SHIN_R: (40, 0, 0)},
                 root={"velocity": [0, 0, 0]})
WALL_UP = gait("WallClimbUp", 1.0, 35, 50, 40, speed=(0, 2.0, 0))
WALL_DOWN = gait("WallClimbDown", 1.0, 35, 50, 40, speed=(0, -2.0, 0))
WALL_L = gait("WallClimbLeft", 1.0, 10, 30, 30, side=20, speed=(-1.5, 0, 0))
WALL_R = gait("WallClimbRight", 1.0, 10, 30, 30, side=20, speed=(1.5, 0, 0))
ROPE_START = pose("RopeFlyStart", 0.5, False, {ARM_R: (-160, 0, 0), ARM_L: (-40, 0, -30), THIGH_L: (-30, 0, 0), SHIN_L: (50, 0, 0)})
ROPE_LOOP = pose("RopeFly", 1.0, True, {ARM_R: (-170, 0, 0), ARM_L: (-60, 0, -40), THIGH_L: (-20, 0, 0), SHIN_L: (40, 0, 0),
                                        THIGH_R: (10, 0, 0), SHIN_R: (20, 0, 0)})
# No re-shot from the clip: a new shot in the air is the player's own (Q during the flight).
ROPE_END = pose("RopeFlyEnd", 0.5, False, {ARM_R: (-120, 0, 0), ARM_L: (-60, 0, -40)})
ROPE_DRAG = pose("RopeDrag", 0.9, False, {ARM_R: (-90, 0, 0), FORE_R: (-60, 0, 0), SPINE: (-10, 0, 0), THIGH_L: (-20, 0, 0)},
                 root={"velocity": [0, 0, 0]})
ROPE_FAIL = pose("Fail", 0.8, False, {ARM_R: (-100, 0, 0), SPINE: (10, 0, 0), HEAD: (15, 0, 0)}, root={"velocity": [0, 0, 0]})
GLIDE = pose("Glide", 1.0, True, {ARM_L: (0, 0, -85), ARM_R: (0, 0, 85), SPINE: (60, 0, 0), THIGH_L: (10, 0, 0), THIGH_R: (10, 0, 0)})
FLY_HOVER = gait("FlyHover", 1.6, 8, 20, 10, bob=0.04, speed=(0, 0, 0))
FLY_FORWARD = pose("FlyForward", 1.0, True, {SPINE: (70, 0, 0), ARM_R: (-170, 0, 0), ARM_L: (-10, 0, -10)},
                   root={"velocity": [0, 0, 10]})
FLY_FAST = pose("FlyFast", 1.0, True, {SPINE: (85, 0, 0), ARM_R: (-175, 0, 0), ARM_L: (-175, 0, 0)},
                root={"velocity": [0, 0, 30]})
FLY_L = pose("FlyLeft", 1.0, True, {SPINE: (40, 0, 30), ARM_L: (0, 0, -60)}, root={"velocity": [-5, 0, 0]})
FLY_R = pose("FlyRight", 1.0, True, {SPINE: (40, 0, -30), ARM_R: (0, 0, 60)}, root={"velocity": [5, 0, 0]})
FLY_BACK = pose("FlyBack", 1.0, True, {SPINE: (-20, 0, 0)}, root={"velocity": [0, 0, -5]})
SWIM_IDLE = gait("SwimIdle", 2.0, 15, 20, 30, speed=(0, 0, 0), lean=20, hips_y=0.9)
SWIM = gait("Swim", 1.2, 25, 30, 80, lean=70, speed=(0, 0, 1.8), hips_y=0.9)


def strike(name, arm_bone, length=0.6, reach=-95, kick=None, events=None):
    angles = {SPINE: (5, -15 if arm_bone == ARM_R else 15, 0)}
    if arm_bone:
        angles[arm_bone] = (reach, 0, 0)
    if kick:
        angles[kick] = (-85, 0, 0)
    return pose(name, length, False, angles, root={"velocity": [0, 0, 0.4]}, events=events)


PUNCH_L = strike("PunchLeft", ARM_L)
PUNCH_R = strike("PunchRight", ARM_R)
STAB = strike("Stab", ARM_R, 0.7, -80)
DOUBLE_ARM = pose("DoubleArmHit", 0.9, False, {ARM_L: (-170, 0, 0), ARM_R: (-170, 0, 0), SPINE: (20, 0, 0)},
                  root={"velocity": [0, 0, 0.3]})
AXE = pose("BattleAxeHit", 1.0, False, {ARM_L: (-140, 0, 0), ARM_R: (-140, 0, 0), SPINE: (30, 0, 0)},
           root={"velocity": [0, 0, 0.3]})
LOW_KICK = strike("LowKick", None, 0.6, kick=THIGH_R)
HIGH_KICK = strike("HighKick", None, 0.8, kick=THIGH_L)
SMASH = pose("GroundSmash", 1.0, False, {ARM_L: (-60, 0, 0), ARM_R: (-60, 0, 0), SPINE: (50, 0, 0), THIGH_L: (-80, 0, 0),
                                          SHIN_L: (100, 0, 0)}, hips_y=0.6, root={"velocity": [0, 0, 0]},
             events=[{"time": 0.45, "function": "Smash"}])
KICK = pose("SuperKick", 0.9, False, {THIGH_R: (-100, 0, 0), SPINE: (-15, 0, 0)}, root={"velocity": [0, 0, 0.5]})
SHOOT = pose("Shoot", 0.5, True, {ARM_R: (-90, 0, 0), ARM_L: (-80, 0, 20), CHEST: (0, 5, 0)})
RECHARGE = pose("Recharge", 1.2, False, {ARM_R: (-40, 0, 0), ARM_L: (-60, 0, 30), FORE_L: (-90, 0, 0)})
GET_IN_L = pose("GetInLeft", 1.5, False, {THIGH_R: (-80, 0, 0), SHIN_R: (90, 0, 0), SPINE: (20, 0, 0)},
                root={"velocity": [0.4, 0, 0]}, events=[{"time": 0.6, "function": "StartTweak"}])
GET_IN_R = pose("GetInRight", 1.5, False, {THIGH_L: (-80, 0, 0), SHIN_L: (90, 0, 0), SPINE: (20, 0, 0)},
                root={"velocity": [-0.4, 0, 0]}, events=[{"time": 0.6, "function": "StartTweak"}])
# The fast ways in and out, when a driver is pulled out or the player is thrown out.
FORCE_GET_IN = pose("ForceGetIn", 0.7, False, {THIGH_R: (-80, 0, 0), SHIN_R: (90, 0, 0), SPINE: (30, 0, 0),
                                               ARM_R: (-90, 0, 0)}, events=[{"time": 0.25, "function": "StartTweak"}])
FORCE_GET_OUT = pose("ForceGetOut", 0.6, False, {THIGH_L: (-40, 0, 0), SHIN_L: (40, 0, 0), SPINE: (-15, 0, 0)},
                     root={"velocity": [-1.0, 0, 0]})
GET_ON_BIKE = pose("GetOnBike", 1.0, False, {THIGH_R: (-90, 0, 40), SHIN_R: (60, 0, 0)},
                   events=[{"time": 0.4, "function": "StartTweak"}])
DRIVE = pose("Driving", 2.0, True, {THIGH_L: (-85, 0, 0), SHIN_L: (85, 0, 0), THIGH_R: (-85, 0, 0), SHIN_R: (85, 0, 0),
                                    ARM_L: (-60, 0, 0), ARM_R: (-60, 0, 0)}, hips_y=0.55)
RIDE = pose("RidingBike", 2.0, True, {THIGH_L: (-70, 0, -20), SHIN_L: (70, 0, 0), THIGH_R: (-70, 0, 20), SHIN_R: (70, 0, 0),
                                      ARM_L: (-70, 0, 0), ARM_R: (-70, 0, 0), SPINE: (25, 0, 0)}, hips_y=0.7)
DEAD_IN_CAR = pose("DeadInCar", 1.0, True, {THIGH_L: (-85, 0, 0), SHIN_L: (85, 0, 0), THIGH_R: (-85, 0, 0),
                                            SHIN_R: (85, 0, 0), SPINE: (30, 0, 20), HEAD: (40, 0, 0)}, hips_y=0.55)
GET_OUT_L = pose("GetOutLeft", 1.4, False, {THIGH_L: (-60, 0, 0), SHIN_L: (60, 0, 0)}, root={"velocity": [-0.5, 0, 0]})
GET_OUT_R = pose("GetOutRight", 1.4, False, {THIGH_R: (-60, 0, 0), SHIN_R: (60, 0, 0)}, root={"velocity": [0.5, 0, 0]})
GET_OFF_BIKE = pose("GetOffBike", 1.0, False, {THIGH_L: (-80, 0, -40)})
JUMP_OUT = pose("JumpOut", 0.8, False, {THIGH_L: (-50, 0, 0), SHIN_L: (80, 0, 0), ARM_L: (-100, 0, -30), ARM_R: (-100, 0, 30)})
DEATH = pose("Death", 1.5, False, {SPINE: (-70, 0, 0), HEAD: (-20, 0, 0), ARM_L: (0, 0, -70), ARM_R: (0, 0, 70)},
             hips_y=0.2, root={"velocity": [0, 0, -0.3]})

# ---------------------------------------------------------------- controller
PARAMS = [
    ("Forward", "float"), ("Turn", "float"), ("Crouch", "bool"), ("OnGround", "bool", True), ("Jump", "float"),
    ("JumpLeg", "float"), ("Strafe", "bool"), ("StrafeDir", "float"), ("Sprint", "bool"), ("Reset", "trigger"),
    ("Die", "trigger"), ("ClimbLow", "trigger"), ("ClimbMedium", "trigger"), ("DoMelee", "bool"), ("Melee", "int", -2),
    ("RangedWeaponType", "int", -1), ("RangedWeaponShoot", "bool"), ("RangedWeaponRecharge", "bool"),
    ("GetIn", "trigger"), ("GetOut", "trigger"), ("JumpOut", "bool"), ("ForceGet", "bool"),
    ("MeleeWeaponType", "int", -1), ("IsMoving", "bool"), ("MeleeWeaponAttackSpeed", "float", 1.0),
    ("StartInCar", "trigger"), ("DeadInCar", "bool"), ("VehicleType", "int", -1), ("CharacterLeftFromVehicle", "bool"),
    ("NearWall", "bool"), ("IsOnWater", "bool"), ("ShootRopeFly", "trigger"), ("ShootRopeDrag", "trigger"),
    ("UseSuperheroLandings", "bool"), ("Flying", "bool"), ("RopeFail", "trigger"), ("Gliding", "bool"),
    ("IsFlying", "bool"), ("GroundedSpeedMultiplier", "float", 1.0), ("DoSmash", "bool"),
    # Written by other parts of the game: the super kick and the shooting state behaviour.
    ("DoAbility", "trigger"), ("ShootSpeed", "float", 1.0),
]


def cond(p, mode="If", th=None):
    c = {"parameter": p, "mode": mode}
    if th is not None:
        c["threshold"] = th
    return c


def to(state, *conds, duration=0.15, exit_time=None, offset=None):
    t = {"to": state, "duration": duration, "conditions": list(conds)}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    if offset is not None:
        t["offset"] = offset
    return t


def tree1(param, children):
    return {"type": "1D", "parameter": param,
            "children": [{"clip": c, "threshold": th} for c, th in children]}


def tree2(px, py, children):
    return {"type": "2D", "parameter": px, "parameterY": py,
            "children": [{"clip": c, "position": [x, y]} for c, x, y in children]}


ON = cond("OnGround")
OFF = cond("OnGround", "IfNot")


def leave_ground():
    """Ways out of every ground locomotion state."""
    return [
        to("Swim", cond("IsOnWater")),
        to("Fly", cond("IsFlying")),
        to("GroundSmash", cond("DoSmash"), duration=0.1),
        to("MeleePunchLeft", cond("DoMelee"), cond("Melee", "Greater", -1), cond("Melee", "Less", 3), duration=0.1),
        to("MeleePunchRight", cond("DoMelee"), cond("Melee", "Greater", 2), cond("Melee", "Less", 7), duration=0.1),
        to("MeleeStab", cond("DoMelee"), cond("Melee", "Greater", 19), cond("Melee", "Less", 23), duration=0.1),
        to("MeleeDoubleArm", cond("DoMelee"), cond("Melee", "Greater", 29), cond("Melee", "Less", 33), duration=0.1),
        to("MeleeBattleAxe", cond("DoMelee"), cond("Melee", "Greater", 39), cond("Melee", "Less", 42), duration=0.1),
        to("MeleeLowKick", cond("DoMelee"), cond("Melee", "Greater", 99), cond("Melee", "Less", 102), duration=0.1),
        to("MeleeHighKick", cond("DoMelee"), cond("Melee", "Greater", 101), cond("Melee", "Less", 106), duration=0.1),
        to("Airborne", OFF, cond("IsOnWater", "IfNot"), duration=0.2),
    ]


def melee_state(name, clip_path):
    return {"name": name, "tag": "Melee", "clip": clip_path, "speedParameter": "MeleeWeaponAttackSpeed",
            "behaviours": [{"type": "MeleeHitAssistant"}],
            "transitions": [to("Airborne", OFF, exit_time=0.9, duration=0.2),
                            to("Grounded", exit_time=0.9, duration=0.2)]}


# Running is the controller's 80 % of the stick and sprinting all of it, both in "Grounded", where jumps start.
GROUNDED = tree2("Turn", "Forward", [
    (IDLE, 0, 0), (WALK, 0, 0.5), (RUN, 0, 0.8), (SPRINT, 0, 1), (WALK_BACK, 0, -0.5), (TURN_L, -1, 0),
    (TURN_R, 1, 0), (RUN_L, -1, 0.8), (RUN_R, 1, 0.8)])

states = [
    {"name": "Grounded", "tag": "Ground", "blendTree": GROUNDED, "speedParameter": "GroundedSpeedMultiplier",
     "transitions": leave_ground() + [
         to("Crouch", cond("Crouch")), to("Strafe", cond("Strafe"))]},
    {"name": "Crouch", "tag": "Ground", "blendTree": tree2("Turn", "Forward", [
        (CROUCH_IDLE, 0, 0), (CROUCH_WALK, 0, 1), (CROUCH_TURN_L, -1, 0), (CROUCH_TURN_R, 1, 0)]),
     "transitions": [to("Airborne", OFF, duration=0.2), to("Grounded", cond("Crouch", "IfNot"), duration=0.2)]},
    {"name": "Strafe", "tag": "Ground", "blendTree": tree2("StrafeDir", "Forward", [
        (AIM_IDLE, 0, 0), (AIM_WALK, 0, 1), (AIM_BACK, 0, -1), (STRAFE_L, -1, 0), (STRAFE_R, 1, 0)]),
     "transitions": leave_ground() + [to("Grounded", cond("Strafe", "IfNot"), duration=0.2)]},
    {"name": "Airborne", "tag": "Air", "blendTree": tree1("Jump", [(FALL, -10), (JUMP_TOP, 0), (JUMP_UP, 8)]),
     "transitions": [
         to("Swim", cond("IsOnWater")), to("Fly", cond("IsFlying")), to("Glide", cond("Gliding"), duration=0.3),
         to("WallClimb", cond("NearWall"), duration=0.2),
         to("SuperheroLanding", ON, cond("UseSuperheroLandings"), duration=0.05),
         to("Land", ON, duration=0.05)]},
    {"name": "Land", "tag": "Landing", "clip": LAND,
     "transitions": [to("Airborne", OFF, duration=0.1), to("Grounded", exit_time=0.6, duration=0.15)]},
    {"name": "SuperheroLanding", "tag": "Landing", "clip": HERO_LAND,
     "transitions": [to("Grounded", exit_time=0.85, duration=0.2)]},
    {"name": "Glide", "tag": "Air", "clip": GLIDE,
     "transitions": [to("Fly", cond("IsFlying")), to("Swim", cond("IsOnWater")), to("Land", ON, duration=0.1),
                     to("Airborne", cond("Gliding", "IfNot"), duration=0.3)]},
    {"name": "Fly", "tag": "Fly", "blendTree": tree2("Turn", "Forward", [
        (FLY_HOVER, 0, 0), (FLY_FORWARD, 0, 0.5), (FLY_FAST, 0, 1), (FLY_BACK, 0, -1), (FLY_L, -1, 0), (FLY_R, 1, 0)]),
     "transitions": [to("Airborne", cond("IsFlying", "IfNot"), duration=0.3)]},
    {"name": "Swim", "tag": "Water", "blendTree": tree1("Forward", [(SWIM_IDLE, 0), (SWIM, 1)]),
     "transitions": [to("Fly", cond("IsFlying")), to("Grounded", cond("IsOnWater", "IfNot"), ON, duration=0.3),
                     to("Airborne", cond("IsOnWater", "IfNot"), OFF, duration=0.3)]},
    {"name": "ClimbLow", "tag": "Climb", "clip": CLIMB_LOW,
     "transitions": [to("Grounded", exit_time=0.95, duration=0.1)]},
    {"name": "ClimbMedium", "tag": "Climb", "clip": CLIMB_MEDIUM,
     "transitions": [to("Grounded", exit_time=0.95, duration=0.1)]},
    {"name": "WallClimb", "tag": "Wall", "blendTree": tree2("StrafeDir", "Forward", [
        (WALL_IDLE, 0, 0), (WALL_UP, 0, 1), (WALL_DOWN, 0, -1), (WALL_L, -1, 0), (WALL_R, 1, 0)]),
     "transitions": [to("Grounded", cond("NearWall", "IfNot"), ON, duration=0.2),
                     to("Airborne", cond("NearWall", "IfNot"), OFF, duration=0.2)]},
    {"name": "RopeFlyStart", "tag": "Rope", "clip": ROPE_START,
     "transitions": [to("RopeFly", exit_time=0.9, duration=0.1)]},
    {"name": "RopeFly", "tag": "Rope", "clip": ROPE_LOOP,
     "transitions": [to("WallClimb", cond("NearWall"), duration=0.15),
                     to("RopeFlyEnd", cond("Flying", "IfNot"), duration=0.15)]},
    {"name": "RopeFlyEnd", "tag": "Rope", "clip": ROPE_END,
     "transitions": [to("WallClimb", cond("NearWall"), duration=0.15), to("Land", ON, duration=0.1),
                     to("Airborne", exit_time=0.95, duration=0.15)]},
    {"name": "RopeDrag", "tag": "Rope", "clip": ROPE_DRAG,
     "transitions": [to("Fly", cond("IsFlying"), exit_time=0.95), to("Grounded", exit_time=0.95, duration=0.15)]},
    {"name": "Fail", "tag": "Rope", "clip": ROPE_FAIL,
     "transitions": [to("Fly", cond("IsFlying"), exit_time=0.95), to("Grounded", exit_time=0.95, duration=0.15)]},
    melee_state("MeleePunchLeft", PUNCH_L),
    melee_state("MeleePunchRight", PUNCH_R),
    melee_state("MeleeStab", STAB),
    melee_state("MeleeDoubleArm", DOUBLE_ARM),
    melee_state("MeleeBattleAxe", AXE),
    melee_state("MeleeLowKick", LOW_KICK),
    melee_state("MeleeHighKick", HIGH_KICK),
    {"name": "GroundSmash", "tag": "Melee", "clip": SMASH,
     "transitions": [to("Grounded", exit_time=0.95, duration=0.15)]},
    {"name": "SuperKick", "tag": "Melee", "clip": KICK,
     "transitions": [to("Fly", cond("IsFlying"), exit_time=0.9), to("Grounded", exit_time=0.9, duration=0.15)]},
    {"name": "GetInLeft", "tag": "Vehicle", "clip": GET_IN_L, "transitions": [to("Driving", exit_time=0.95, duration=0.1)]},
    {"name": "GetInRight", "tag": "Vehicle", "clip": GET_IN_R, "transitions": [to("Driving", exit_time=0.95, duration=0.1)]},
    {"name": "ForceGetIn", "tag": "Vehicle", "clip": FORCE_GET_IN, "behaviours": [{"type": "ForceGetOutReset"}],
     "transitions": [to("Driving", exit_time=0.95, duration=0.1)]},
    {"name": "ForceGetOut", "tag": "Vehicle", "clip": FORCE_GET_OUT, "behaviours": [{"type": "ForceGetOutReset"}],
     "transitions": [to("Grounded", exit_time=0.95, duration=0.15)]},
    {"name": "GetOnBike", "tag": "Vehicle", "clip": GET_ON_BIKE, "transitions": [to("RidingBike", exit_time=0.95, duration=0.1)]},
    {"name": "Driving", "tag": "Vehicle", "clip": DRIVE,
     "transitions": [to("JumpOut", cond("GetOut"), cond("JumpOut"), duration=0.1),
                     to("ForceGetOut", cond("GetOut"), cond("ForceGet"), duration=0.1),
                     to("GetOutLeft", cond("GetOut"), cond("CharacterLeftFromVehicle"), duration=0.1),
                     to("GetOutRight", cond("GetOut"), duration=0.1),
                     to("DeadInCar", cond("DeadInCar"), duration=0.2)]},
    {"name": "RidingBike", "tag": "Vehicle", "clip": RIDE,
     "transitions": [to("JumpOut", cond("GetOut"), cond("JumpOut"), duration=0.1),
                     to("GetOffBike", cond("GetOut"), duration=0.1),
                     to("DeadInCar", cond("DeadInCar"), duration=0.2)]},
    {"name": "DeadInCar", "tag": "Vehicle", "clip": DEAD_IN_CAR, "transitions": []},
    {"name": "GetOutLeft", "tag": "Vehicle", "clip": GET_OUT_L, "transitions": [to("Grounded", exit_time=0.95, duration=0.15)]},
    {"name": "GetOutRight", "tag": "Vehicle", "clip": GET_OUT_R, "transitions": [to("Grounded", exit_time=0.95, duration=0.15)]},
    {"name": "GetOffBike", "tag": "Vehicle", "clip": GET_OFF_BIKE, "transitions": [to("Grounded", exit_time=0.95, duration=0.15)]},
    {"name": "JumpOut", "tag": "Vehicle", "clip": JUMP_OUT,
     "transitions": [to("Land", ON, exit_time=0.5, duration=0.1), to("Airborne", exit_time=0.9, duration=0.15)]},
    {"name": "Death", "tag": "Death", "clip": DEATH, "transitions": [to("Grounded", cond("Reset"), duration=0.3)]},
]

ANY = [
    to("Death", cond("Die"), duration=0.1),
    to("DeadInCar", cond("StartInCar"), cond("DeadInCar"), duration=0),
    to("RidingBike", cond("StartInCar"), cond("VehicleType", "Greater", 1), cond("VehicleType", "Less", 4), duration=0),
    to("Driving", cond("StartInCar"), duration=0),
    to("ForceGetIn", cond("GetIn"), cond("ForceGet"), cond("VehicleType", "Less", 2), duration=0.1),
    to("GetOnBike", cond("GetIn"), cond("VehicleType", "Greater", 1), cond("VehicleType", "Less", 4), duration=0.15),
    to("GetInLeft", cond("GetIn"), cond("CharacterLeftFromVehicle"), duration=0.15),
    to("GetInRight", cond("GetIn"), duration=0.15),
    to("ClimbLow", cond("ClimbLow"), duration=0.1),
    to("ClimbMedium", cond("ClimbMedium"), duration=0.1),
    to("RopeFlyStart", cond("ShootRopeFly"), duration=0.1),
    to("RopeDrag", cond("ShootRopeDrag"), duration=0.1),
    to("Fail", cond("RopeFail"), duration=0.1),
    to("SuperKick", cond("DoAbility"), duration=0.1),
]

UPPER = [
    {"name": "Empty", "transitions": [
        to("Recharge", cond("RangedWeaponRecharge"), duration=0.1),
        to("Shoot", cond("RangedWeaponShoot"), cond("RangedWeaponType", "Greater", -1), duration=0.05),
        to("Aim", cond("Strafe"), cond("RangedWeaponType", "Greater", -1), duration=0.15)]},
    {"name": "Aim", "tag": "Aim", "clip": AIM_IDLE, "transitions": [
        to("Recharge", cond("RangedWeaponRecharge"), duration=0.1),
        to("Shoot", cond("RangedWeaponShoot"), duration=0.05),
        to("Empty", cond("Strafe", "IfNot"), duration=0.2)]},
    {"name": "Shoot", "tag": "Shoot", "clip": SHOOT, "speedParameter": "ShootSpeed",
     "behaviours": [{"type": "ShootingAssistant"}], "transitions": [
         to("Recharge", cond("RangedWeaponRecharge"), duration=0.1),
         to("Aim", cond("RangedWeaponShoot", "IfNot"), cond("Strafe"), exit_time=0.95, duration=0.1),
         to("Empty", cond("RangedWeaponShoot", "IfNot"), exit_time=0.95, duration=0.15)]},
    {"name": "Recharge", "tag": "Recharge", "clip": RECHARGE, "transitions": [
        to("Aim", cond("RangedWeaponRecharge", "IfNot"), cond("Strafe"), duration=0.15),
        to("Empty", cond("RangedWeaponRecharge", "IfNot"), duration=0.2)]},
]


def param_json(p):
    j = {"name": p[0], "type": p[1]}
    if len(p) > 2:
        j["default"] = p[2]
    return j


controller = {
    "parameters": [param_json(p) for p in PARAMS],
    "layers": [
        {"name": "BaseLayer", "ikPass": True, "defaultState": "Grounded", "states": states, "anyState": ANY},
        {"name": "UpperBody", "weight": 1, "mask": [SPINE], "defaultState": "Empty", "states": UPPER},
    ],
}

os.makedirs(CLIPS, exist_ok=True)
for old in os.listdir(CLIPS):
    if old.endswith(".json") and old[:-5] not in clips:
        os.remove(os.path.join(CLIPS, old))
for name, c in clips.items():
    with open(os.path.join(CLIPS, name + ".json"), "w") as f:
        json.dump(c, f, separators=(",", ":"))
        f.write("\n")
with open(os.path.join(ROOT, "Controllers", "Player.json"), "w") as f:
    json.dump(controller, f, indent=1)
    f.write("\n")
print(f"{len(clips)} clips, {len(states)} + {len(UPPER)} states")
