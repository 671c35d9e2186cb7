/*
 * Builds two modes from one orbit set, then runs Deserialize and the base LoadDefault.
 */
#include "Game/Character/Config/FlyConfig.h"

#include "Game/Character/Config/BuiltinSets.h"

namespace Game::Character::Config {

void FlyConfig::LoadDefault() {
  Params.Clear();
  Transitions.Clear();
  ParamSet def = Builtin::OrbitDefault(false, true);
  // Default takes a clone because the set itself is moved into Glide next.
  AddBuiltMode("Default", CloneSet(def));
  AddBuiltMode("Glide", std::move(def));
  Deserialize(DefaultConfigPath());
  Config::LoadDefault();
}

void FlyConfig::Awake() { LoadDefault(); }

}  // namespace Game::Character::Config
