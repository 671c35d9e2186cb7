/*
 * Clears both tables, builds a single Default mode, then runs Deserialize on the default config
 * path and the base LoadDefault, in that order.
 */
#include "Game/Character/Config/EmptyConfig.h"

#include "Game/Character/Config/BuiltinSets.h"

namespace Game::Character::Config {

void EmptyConfig::LoadDefault() {
  Params.Clear();
  Transitions.Clear();
  ParamSet def;
  Builtin::Bool(def, "Orthographic", false);
  AddBuiltMode("Default", std::move(def));
  Deserialize(DefaultConfigPath());
  Config::LoadDefault();
}

void EmptyConfig::Awake() { LoadDefault(); }

}  // namespace Game::Character::Config
