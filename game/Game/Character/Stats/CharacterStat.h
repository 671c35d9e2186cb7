#pragma once
// A bounded value with a maximum, a current value and regeneration, optionally mirrored by a display.
#include <memory>
#include <string>

#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Object.h"
#include "eng/core/Reflection.h"

namespace Game::Character::Stats {

class CharacterStatDisplay;

class CharacterStat {
 public:
  static constexpr float SlowUpdatePeriod = 1.0f;

  std::string Name;
  float Max = 100;
  float Current = 0;
  float RegenPerSecond = 0;
  eng::Ref<CharacterStatDisplay> StatDisplay;
  // Scene data: {"Name":"Health","Max":100,"Current":0,"RegenPerSecond":0}
  static void DescribeFields(eng::RecordFields<CharacterStat>& d);

  CharacterStat() = default;
  CharacterStat(const CharacterStat& o) : Name(o.Name), Max(o.Max), Current(o.Current), RegenPerSecond(o.RegenPerSecond), StatDisplay(o.StatDisplay) {}
  CharacterStat& operator=(const CharacterStat& o) {
    Name = o.Name;
    Max = o.Max;
    Current = o.Current;
    RegenPerSecond = o.RegenPerSecond;
    StatDisplay = o.StatDisplay;
    return *this;
  }

  void Setup();
  // Takes max when it is above 0; current as given, not clamped.
  void Setup(float current, float max);
  // Adds and clamps; the display is told of the change (it blinks).
  void Change(float amount);
  // Adds and clamps; the display only shows the new value.
  void SetAmount(float amount);
  void Set(float value);
  // One regeneration step; the owner calls it once per physics step.
  void DoFixedUpdate();
  float RegenModifier() const;

 private:
  void ShowCurrent();
  float regenStore = 0;
  float regenStoreRate = -1, regenStoreStep = -1;  // what the cache was computed from
  std::unique_ptr<GlobalComponent::SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Character::Stats
