/*
 * Gives four vehicle modes their own copy of one orbit set, lets the config file override them,
 * then starts the working values from "Default".
 */
#include "Game/Character/Config/CarConfig.h"

#include "Game/Character/Config/BuiltinSets.h"

namespace Game::Character::Config {

void CarConfig::LoadDefault() {
  Params.Clear();
  Transitions.Clear();
  ParamSet def = Builtin::OrbitDefault(true, true);
  for (const char* mode : {"Default", "Bike", "Tank", "Helicopter"}) AddBuiltMode(mode, CloneSet(def));
  Deserialize(DefaultConfigPath());
  Config::LoadDefault();
}

void CarConfig::Awake() { LoadDefault(); }

}  // namespace Game::Character::Config
