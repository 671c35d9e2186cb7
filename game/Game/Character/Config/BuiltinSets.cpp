/*
 * Builds parameter sets in code, so that a camera config has values before any file is read. Each
 * small helper wraps a value in the parameter class of its kind and hands ownership to the set;
 * OrbitDefault chains them into the set the orbit cameras start from.
 */
#include "Game/Character/Config/BuiltinSets.h"

namespace Game::Character::Config::Builtin {

// The value comes before its limits, the same order as in the serialized array.
void Range(ParamSet& set, std::string_view name, float value, float min, float max) {
  set.Set(name, std::make_unique<Config::RangeParam>(value, min, max));
}
void Bool(ParamSet& set, std::string_view name, bool value) {
  set.Set(name, std::make_unique<Config::BoolParam>(value));
}
void Vector3(ParamSet& set, std::string_view name, const eng::Vector3& value) {
  set.Set(name, std::make_unique<Config::Vector3Param>(value));
}
void Vector2(ParamSet& set, std::string_view name, const eng::Vector2& value) {
  set.Set(name, std::make_unique<Config::Vector2Param>(value));
}
void String(ParamSet& set, std::string_view name, std::string value) {
  set.Set(name, std::make_unique<Config::StringParam>(std::move(value)));
}
// index is a position in options: 0 with {"Simple", "Spherical"} selects "Simple".
void Selection(ParamSet& set, std::string_view name, int index, std::vector<std::string> options) {
  set.Set(name, std::make_unique<Config::SelectionParam>(index, std::move(options)));
}

// A flag that is off leaves its names out altogether: GetFloat with just a key then throws for
// them, while the read with a mode returns -1.
ParamSet OrbitDefault(bool withDefaultYRotation, bool withAutoTurn) {
  ParamSet s;
  Range(s, "FOV", 60, 20, 100);
  Range(s, "Distance", 2, 0, 10);
  Range(s, "RotationSpeedX", 8, 0, 10);
  Range(s, "RotationSpeedY", 5, 0, 10);
  Range(s, "RotationYMax", 80, 0, 80);
  Range(s, "RotationYMin", -80, -80, 0);
  Vector3(s, "TargetOffset", eng::Vector3::zero());
  Range(s, "FollowCoef", 1, 0, 10);
  Range(s, "Spring", 0, 0, 1);
  if (withDefaultYRotation) Range(s, "DefaultYRotation", 0, -80, 80);
  Range(s, "AutoYRotation", 0, 0, 1);
  Vector2(s, "DeadZone", eng::Vector2::zero());
  if (withAutoTurn) {
    Range(s, "WhenRotateSpeed", 20, 0, 300);
    Range(s, "SpeedRollback", 0.03f, 0.001f, 1);
    Range(s, "AutoResetTimeout", 1, 0, 360);
    Range(s, "AutoTurnMinSpeed", 5, 0.1f, 720);
    Range(s, "AutoTurnMaxSpeed", 180, 1, 720);
    Range(s, "AutoTurnAcceleration", 1.1f, 1, 10);
    Bool(s, "AutoReset", true);
  }
  Bool(s, "Orthographic", false);
  return s;
}

}  // namespace Game::Character::Config::Builtin
