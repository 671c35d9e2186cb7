/*
 * Builds a one-mode parameter set in code, then reads saved values over it.
 */
#include "Game/Character/Config/DeadConfig.h"

#include "Game/Character/Config/BuiltinSets.h"

namespace Game::Character::Config {

void DeadConfig::LoadDefault() {
  using namespace Builtin;
  Params.Clear();
  Transitions.Clear();
  ParamSet def;
  Range(def, "FOV", 60, 20, 100);
  Range(def, "Distance", 2, 0, 10);
  Range(def, "RotationSpeed", 0.5f, -10, 10);
  Range(def, "Angle", 50, 0, 80);
  Vector3(def, "TargetOffset", eng::Vector3::zero());
  Bool(def, "Collision", true);
  Bool(def, "Orthographic", false);
  AddBuiltMode("Default", std::move(def));
  Deserialize(DefaultConfigPath());
  // Runs last because it copies "Default" into the working values and snapshot, which would
  // otherwise miss what Deserialize read.
  Config::LoadDefault();
}

void DeadConfig::Awake() { LoadDefault(); }

}  // namespace Game::Character::Config
