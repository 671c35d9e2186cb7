#pragma once
// A timed, stackable buff: each start adds a stack up to the limit and sets (or, stackable, extends) the
// end time; its visual runs alongside.
#include "eng/core/Engine.h"

namespace Game::Effects {
class BaseFX;
}

namespace Game::Weapons {

class BaseBuff : public eng::Behaviour {
  ENG_TYPE(BaseBuff, eng::Behaviour)

 public:
  bool DebugLog = false;
  int MaxStacks = 1;
  float EffectDuration = 5;  // seconds; 0: never ends by itself
  bool StackableDuration = false;
  eng::Ref<Effects::BaseFX> VFX;

  static void Reflect(eng::TypeBuilder<BaseBuff>& t);

  bool IsActive() const { return effectIsActive; }
  int CurrStacks() const { return currStacks; }
  float TimeToStop() const { return timeToStop; }

  // Hands its duration and stacking to its visual.
  void Start() override;
  void FixedUpdate() override;
  virtual void StartEffect();
  virtual void StopEffect();
  virtual void AddStackEffect() {}
  virtual void ClearStacksEffects() {}

 protected:
  bool effectIsActive = false;
  float timeToStop = 0;  // game time of the end; 0 while not running
  int currStacks = 0;
};

}  // namespace Game::Weapons
