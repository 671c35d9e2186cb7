#pragma once
// Holds one component per effect class on its own object and advances the playing ones late in the frame.
#include <vector>

#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Core/SceneSingleton.h"
#include "Game/Character/CameraEffects/CameraEffects.h"

namespace Game::Character::CameraEffects {

class EffectManager : public eng::Behaviour {
  ENG_TYPE(EffectManager, eng::Behaviour)

 public:
  // The manager registered when its object woke, or nullptr.
  static EffectManager* Instance();

  // The T on this object, added, registered and initialised on first request.
  template <class T>
  T* Create() {
    if (T* existing = GetComponent<T>()) return existing;
    T* effect = gameObject()->AddComponent<T>();
    Register(effect);
    effect->Init();
    return effect;
  }
  // By kind; a value outside the kinds gives nullptr.
  CameraEffect* Create(Type effectType);

  void Register(CameraEffect* cameraEffect);
  bool Delete(CameraEffect* cameraEffect);
  void StopAll();
  // Advances every playing effect, in registration order.
  void PostUpdate();
  const std::vector<eng::Ref<CameraEffect>>& Effects() const { return effects; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<eng::Ref<CameraEffect>> effects;
  using Singleton = SceneSingleton<EffectManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::Character::CameraEffects
