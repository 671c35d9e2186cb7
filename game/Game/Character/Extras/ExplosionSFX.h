#pragma once
// The scene's explosion emitter: every detonation asks it for its sound and its look. A pooled visual lives
// PrefabDestructTime seconds; without one the emitter's own particles burst at the point.
#include <string>
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Engine.h"
#include "eng/core/Routine.h"
#include "eng/math/Vector3.h"

namespace eng {
class ParticleSystem;
}

namespace Game::Character::Extras {

class ExplosionSFX : public eng::Behaviour {
  ENG_TYPE(ExplosionSFX, eng::Behaviour)
  using Singleton = SceneSingleton<ExplosionSFX, SingletonRegistration::LastWins, SingletonMissing::Null>;

 public:
  float PrefabDestructTime = 3;
  int BurstCount = 30;  // particles of each own emitter's burst
  std::vector<eng::ParticleSystem*> emmiters;
  eng::Ref<eng::GameObject> ExplosionPrefab;  // the visual of the current request

  static void Reflect(eng::TypeBuilder<ExplosionSFX>& t);

  // The registered emitter, or nullptr.
  static ExplosionSFX* Instance();
  // For a caller that found no emitter: one warning a run.
  static void WarnMissing();

  void Emit(const eng::Vector3& position, eng::GameObject* prefab);
  // A custom clip replaces the standard explosion sound.
  void Emit(const eng::Vector3& position, eng::GameObject* prefab, const eng::AudioClipPtr& customSound, float customVolume);

  int Emitted() const { return emitted; }

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Routine ShowVisual(eng::Ref<eng::GameObject> prefab, eng::Vector3 position);

  int emitted = 0;
  static inline bool missingWarned = false;
};

}  // namespace Game::Character::Extras
