#pragma once
// Builders shared by the built-in parameter sets.
#include <string_view>

#include "Game/Character/Config/Config.h"

namespace Game::Character::Config::Builtin {

using ParamSet = Config::ParamSet;

void Range(ParamSet& set, std::string_view name, float value, float min, float max);
void Bool(ParamSet& set, std::string_view name, bool value);
void Vector3(ParamSet& set, std::string_view name, const eng::Vector3& value);
void Vector2(ParamSet& set, std::string_view name, const eng::Vector2& value);
void String(ParamSet& set, std::string_view name, std::string value);
void Selection(ParamSet& set, std::string_view name, int index, std::vector<std::string> options);

// The "Default" set of the orbit cameras; the flying one has no default pitch, the on-foot one no auto turn.
ParamSet OrbitDefault(bool withDefaultYRotation, bool withAutoTurn);

}  // namespace Game::Character::Config::Builtin
