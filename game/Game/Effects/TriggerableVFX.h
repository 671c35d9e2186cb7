#pragma once
// Particle systems played and stopped by an outside event; the flight kind plays them while the default
// player super-flies and stops them whenever the player object is switched on or off.
#include <vector>

#include "eng/core/Engine.h"

namespace eng {
class ParticleSystem;
}
namespace Game::Character::CharacterController {
class AnimationController;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Effects {

class TriggerableVFX : public eng::Behaviour {
  ENG_TYPE(TriggerableVFX, eng::Behaviour)

 public:
  bool ShowDebug = false;
  std::vector<eng::Ref<eng::ParticleSystem>> ParticleSystems;

  static void Reflect(eng::TypeBuilder<TriggerableVFX>& t);

  void Start() override;
  void OnDestroy() override;
  virtual void SetTriggerEvent() {}
  virtual void UnsetTriggerEvent() {}

  void StartVFX();
  void StopVFX();
};

class VFXTriggerableOnFly : public TriggerableVFX {
  ENG_TYPE(VFXTriggerableOnFly, TriggerableVFX)

 public:
  static void Reflect(eng::TypeBuilder<VFXTriggerableOnFly>&) {}

  void Start() override;
  void SetTriggerEvent() override;
  void UnsetTriggerEvent() override;

 private:
  eng::Ref<Character::CharacterController::AnimationController> controller;
  eng::Ref<Character::CharacterController::Player> player;
  int startToken = 0, stopToken = 0, disableToken = 0, enableToken = 0;
};

}  // namespace Game::Effects
