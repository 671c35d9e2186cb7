#pragma once
// A shot's trace effect: the muzzle effect's twin, played along the shot's direction.
#include "Core/SceneSingleton.h"
#include "Game/Character/Extras/ParticleBurst.h"

namespace Game::Weapons {

class TraceSFX : public eng::Behaviour {
  ENG_TYPE(TraceSFX, eng::Behaviour)
  using Singleton = SceneSingleton<TraceSFX, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  Character::Extras::Emitters emmiters;
  int emitted = 0;

  static void Reflect(eng::TypeBuilder<TraceSFX>&) {}
  // The last one to wake; nothing reads it.
  static TraceSFX* Instance() { return Singleton::Get(); }
  void Awake() override;
  void OnDestroy() override { Singleton::Unregister(this); }
  void Emit(const eng::Vector3& position, const eng::Vector3& direction);
};

}  // namespace Game::Weapons
