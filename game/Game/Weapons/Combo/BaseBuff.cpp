/*
 * Runs one buff: a start adds a stack and renews the end time, the fixed step watches that time,
 * and a stop drops all stacks together. Subclasses hook in where a stack is added and where the
 * stacks are cleared.
 */
#include "Game/Weapons/Combo/BaseBuff.h"

#include "Game/Effects/BaseFX.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"

namespace Game::Weapons {

void BaseBuff::Start() {
  if (Effects::BaseFX* fx = VFX.get()) {
    fx->EffectDuration = EffectDuration;
    fx->StackableDuration = StackableDuration;
  }
}

void BaseBuff::StartEffect() {
  if (currStacks < MaxStacks) {
    // Raised before the hook, so AddStackEffect already sees the new count; at the limit only the
    // time and the visual are renewed.
    ++currStacks;
    AddStackEffect();
  }
  effectIsActive = true;
  timeToStop = Effects::StartedEndTime(timeToStop, StackableDuration, EffectDuration, eng::Time::time());
  if (Effects::BaseFX* fx = VFX.get()) fx->StartEffect();
}

void BaseBuff::StopEffect() {
  currStacks = 0;
  // May run with no start before it, so overrides must bear that.
  ClearStacksEffects();
  timeToStop = 0;
  effectIsActive = false;
  if (Effects::BaseFX* fx = VFX.get()) fx->StopEffect();
}

void BaseBuff::FixedUpdate() {
  if (effectIsActive && Effects::EndTimePassed(EffectDuration, timeToStop, eng::Time::time())) StopEffect();
}

void BaseBuff::Reflect(eng::TypeBuilder<BaseBuff>& t) {
  t.Field("DebugLog", &BaseBuff::DebugLog)
      .Field("MaxStacks", &BaseBuff::MaxStacks)
      .Field("EffectDuration", &BaseBuff::EffectDuration)
      .Field("StackableDuration", &BaseBuff::StackableDuration)
      .Field("VFX", &BaseBuff::VFX);
}

}  // namespace Game::Weapons
