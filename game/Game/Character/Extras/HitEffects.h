#pragma once
// The blood and sparks hit effects: scene singletons that show a hit at a point.
#include "eng/core/Component.h"
#include "Core/SceneSingleton.h"
#include "eng/math/Vector3.h"

namespace Game::Character::Extras {

class BloodHitEffect : public eng::Behaviour {
  ENG_TYPE(BloodHitEffect, eng::Behaviour)
  using Singleton = SceneSingleton<BloodHitEffect, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  static BloodHitEffect* Instance();
  void Awake() override;
  void OnDestroy() override;
  // Moves the effect to the point and plays it there.
  void Emit(const eng::Vector3& point);
  int emitted = 0;
};

class SparksHitEffect : public eng::Behaviour {
  ENG_TYPE(SparksHitEffect, eng::Behaviour)
  using Singleton = SceneSingleton<SparksHitEffect, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  static SparksHitEffect* Instance();
  void Awake() override;
  void OnDestroy() override;
  void Emit(const eng::Vector3& point);
  int emitted = 0;
};

}  // namespace Game::Character::Extras
