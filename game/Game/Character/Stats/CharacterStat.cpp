#include "Game/Character/Stats/CharacterStat.h"

#include <algorithm>

#include "Game/Character/Stats/CharacterStatDisplay.h"
#include "eng/core/Time.h"

namespace Game::Character::Stats {

void CharacterStat::Setup() { Setup(Max, Max); }

void CharacterStat::Setup(float current, float max) {
  if (max > 0 && max != Max) Max = max;
  Current = current;
  if (CharacterStatDisplay* d = StatDisplay.get()) {
    if (Max > 0) d->max = Max;
    d->SetCurrent(Current);
  }
}

void CharacterStat::ShowCurrent() {
  if (CharacterStatDisplay* d = StatDisplay.get()) d->SetCurrent(Current);
}

void CharacterStat::Change(float amount) {
  Current = std::clamp(Current + amount, 0.0f, std::max(0.0f, Max));
  if (CharacterStatDisplay* d = StatDisplay.get()) {
    d->SetCurrent(Current);
    d->OnChanged(amount);
  }
}

void CharacterStat::SetAmount(float amount) {
  Current = std::clamp(Current + amount, 0.0f, std::max(0.0f, Max));
  ShowCurrent();
}

void CharacterStat::Set(float value) {
  Current = std::clamp(value, 0.0f, std::max(0.0f, Max));
  ShowCurrent();
}

float CharacterStat::RegenModifier() const { return RegenPerSecond * eng::Time::fixedDeltaTime(); }

void CharacterStat::DoFixedUpdate() {
  // The cache follows the rate and the step length, so a changed rate acts from the next step.
  float step = eng::Time::fixedDeltaTime();
  if (RegenPerSecond != regenStoreRate || step != regenStoreStep) {
    regenStore = RegenPerSecond * step;
    regenStoreRate = RegenPerSecond;
    regenStoreStep = step;
  }
  float r = regenStore;
  if (r == 0) return;
  if (!slowUpdateProc)
    slowUpdateProc = std::make_unique<GlobalComponent::SlowUpdateProc>([this] { ShowCurrent(); }, SlowUpdatePeriod);
  if (Current >= Max) {
    Current = Max;
    return;
  }
  Current += r;
  slowUpdateProc->ProceedOnFixedUpdate();
}

}  // namespace Game::Character::Stats
