#pragma once
// A muzzle effect: moved to the muzzle and turned along the shot, then each of its emitters bursts once.
#include "Game/Character/Extras/ParticleBurst.h"

namespace Game::Character::CharacterController {

class GunSFX : public eng::Behaviour {
  ENG_TYPE(GunSFX, eng::Behaviour)

 public:
  Extras::Emitters emmiters;
  int emitted = 0;  // bursts shown, for the checks of scripted runs

  static void Reflect(eng::TypeBuilder<GunSFX>&) {}
  void Awake() override { emmiters = Extras::CollectEmitters(*gameObject()); }
  void Emit(const eng::Vector3& position, const eng::Vector3& direction);
};

// Places an effect object at a point facing a direction and bursts its emitters.
void EmitAt(eng::Transform& effect, const Extras::Emitters& emitters, const eng::Vector3& position,
            const eng::Vector3& direction);

}  // namespace Game::Character::CharacterController
