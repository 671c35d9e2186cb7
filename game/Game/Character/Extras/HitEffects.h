#pragma once
// The blood and sparks hit effects: scene singletons moved to each hit point. Blood shows one of its
// pooled templates when it has any; otherwise both burst their own emitters.
#include <vector>

#include "Core/SceneSingleton.h"
#include "Game/Character/Extras/ParticleBurst.h"
#include "eng/core/Component.h"
#include "eng/math/Vector3.h"

namespace Game::Character::Extras {

class BaseHitEffect : public eng::Behaviour {
  ENG_TYPE(BaseHitEffect, eng::Behaviour)

 public:
  Emitters emmiters;
  void Awake() override = 0;
  virtual void Emit(const eng::Vector3& position) = 0;
  int emitted = 0;  // hits shown, for the checks of scripted runs
};

// Blood: a random pooled template back in the pool after a few seconds, else a burst.
void EmitBlood(eng::Component& effect, const std::vector<eng::Ref<eng::GameObject>>& prefabs, float lifetime,
               const Emitters& emitters, const eng::Vector3& position);

class BloodHitEffect : public BaseHitEffect {
  ENG_TYPE(BloodHitEffect, BaseHitEffect)
  using Singleton = SceneSingleton<BloodHitEffect, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  static constexpr float DestructPrefabTime = 5.0f;
  std::vector<eng::Ref<eng::GameObject>> BloodSFXPrefabs;

  static void Reflect(eng::TypeBuilder<BloodHitEffect>& t);
  static BloodHitEffect* Instance();
  void Awake() override;
  void OnDestroy() override;
  void Emit(const eng::Vector3& position) override;
};

class SparksHitEffect : public BaseHitEffect {
  ENG_TYPE(SparksHitEffect, BaseHitEffect)
  using Singleton = SceneSingleton<SparksHitEffect, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  static void Reflect(eng::TypeBuilder<SparksHitEffect>&) {}
  static SparksHitEffect* Instance();
  void Awake() override;
  void OnDestroy() override;
  void Emit(const eng::Vector3& position) override;
};

// Stand-alone twins of the two emitters, without the shared base; nothing in the game calls them.
class BloodSFX : public eng::Behaviour {
  ENG_TYPE(BloodSFX, eng::Behaviour)
  using Singleton = SceneSingleton<BloodSFX, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  static constexpr float DestructPrefabTime = 5.0f;
  std::vector<eng::Ref<eng::GameObject>> BloodSFXPrefabs;
  Emitters emmiters;

  static void Reflect(eng::TypeBuilder<BloodSFX>& t);
  static BloodSFX* Instance();
  void Awake() override;
  void OnDestroy() override;
  void Emit(const eng::Vector3& position);
};

class SparksSFX : public eng::Behaviour {
  ENG_TYPE(SparksSFX, eng::Behaviour)
  using Singleton = SceneSingleton<SparksSFX, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  Emitters emmiters;

  static void Reflect(eng::TypeBuilder<SparksSFX>&) {}
  static SparksSFX* Instance();
  void Awake() override;
  void OnDestroy() override;
  void Emit(const eng::Vector3& position);
};

}  // namespace Game::Character::Extras
