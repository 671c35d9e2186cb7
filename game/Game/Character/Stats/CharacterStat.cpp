#include "Game/Character/Stats/CharacterStat.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/Stats/CharacterStatDisplay.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"

namespace Game::Character::Stats {

void CharacterStat::DescribeFields(eng::RecordFields<CharacterStat>& d) {
  d.Member("Name", &CharacterStat::Name)
      .Member("Max", &CharacterStat::Max)
      .Member("Current", &CharacterStat::Current)
      .Member("RegenPerSecond", &CharacterStat::RegenPerSecond);
}

namespace {

// Current + amount within 0..max; opposite infinities leave the amount's (an infinite hit kills). The
// callers refuse a NaN amount: a NaN would stick for good, as no later change brings it back.
float Added(float current, float amount, float max) {
  float sum = current + amount;
  if (std::isnan(sum)) sum = amount;
  return std::clamp(sum, 0.0f, std::max(0.0f, max));
}

}  // namespace

void CharacterStat::Setup() { Setup(Max, Max); }

void CharacterStat::Setup(float current, float max) {
  if (max > 0 && max != Max) Max = max;
  if (!std::isnan(current)) Current = current;
  if (CharacterStatDisplay* d = StatDisplay.get()) {
    if (Max > 0) d->max = Max;
    d->SetCurrent(Current);
  }
}

void CharacterStat::ShowCurrent() {
  if (CharacterStatDisplay* d = StatDisplay.get()) d->SetCurrent(Current);
}

void CharacterStat::Change(float amount) {
  if (std::isnan(amount)) return;
  Current = Added(Current, amount, Max);
  if (CharacterStatDisplay* d = StatDisplay.get()) {
    d->SetCurrent(Current);
    d->OnChanged(amount);
  }
}

void CharacterStat::SetAmount(float amount) {
  if (std::isnan(amount)) return;
  Current = Added(Current, amount, Max);
  ShowCurrent();
}

void CharacterStat::Set(float value) {
  if (std::isnan(value)) return;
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
  if (r == 0 || std::isnan(r)) return;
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
