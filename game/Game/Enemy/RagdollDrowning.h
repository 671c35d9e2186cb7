#pragma once
// Keeps a drowned body floating at the water surface while the player can see it.
#include "eng/core/Engine.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

class RagdollDrowning : public eng::Behaviour {
  ENG_TYPE(RagdollDrowning, eng::Behaviour)

 public:
  static constexpr float FloatingForce = 1100.0f;
  static constexpr float ClampVelocity = 0.5f;

  static void Reflect(eng::TypeBuilder<RagdollDrowning>&) {}

  // Remembers the surface and the hips' body, stops that body and starts floating.
  void Init(eng::Transform* hips, float hight);
  bool IsInit() const { return isInit; }
  float WaterHight() const { return waterHight; }

  void FixedUpdate() override;
  void OnDisable() override { isInit = false; }

 private:
  float waterHight = 0;
  eng::Ref<eng::Rigidbody> hips;
  bool isInit = false;
};

}  // namespace Game::Enemy
