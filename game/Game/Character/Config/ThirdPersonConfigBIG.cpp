/*
 * Derives its modes from one orbit set by cloning it and overriding a few ranges, so a change to
 * that set reaches each mode except where a range is overridden. The tables are cleared first, and
 * Deserialize and the base LoadDefault run once the modes are in.
 */
#include "Game/Character/Config/ThirdPersonConfigBIG.h"

#include "Game/Character/Config/BuiltinSets.h"

namespace Game::Character::Config {

void ThirdPersonConfigBIG::LoadDefault() {
  using namespace Builtin;
  Params.Clear();
  Transitions.Clear();
  ParamSet def = OrbitDefault(true, false);
  ParamSet aim = CloneSet(def);
  Range(aim, "FOV", 40, 20, 100);
  Range(aim, "FollowCoef", 0, 0, 10);
  ParamSet noFollow = CloneSet(def);
  Range(noFollow, "FollowCoef", 0, 0, 10);
  // Cloned from the no-follow set, so FollowCoef stays 0 and only the vertical rotation limits
  // differ.
  ParamSet nearWalls = CloneSet(noFollow);
  Range(nearWalls, "RotationYMax", 50, 0, 80);
  Range(nearWalls, "RotationYMin", -50, -80, 0);

  AddBuiltMode("Default", CloneSet(def));
  AddBuiltMode("Crouch", CloneSet(def));
  AddBuiltMode("Aim", CloneSet(aim));
  AddBuiltMode("Sprint", CloneSet(def));
  AddBuiltMode("Ragdoll", CloneSet(def));
  AddBuiltMode("MeleeAim", CloneSet(aim));
  for (const char* mode : {"WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint"})
    AddBuiltMode(mode, CloneSet(noFollow));
  AddBuiltMode("SuperFlyNearWalls", std::move(nearWalls));
  Deserialize(DefaultConfigPath());
  Config::LoadDefault();
}

void ThirdPersonConfigBIG::Awake() {
  Config::Awake();
  LoadDefault();
}

}  // namespace Game::Character::Config
