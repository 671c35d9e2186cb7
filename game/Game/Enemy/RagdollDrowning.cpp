/*
 * Floats the ragdoll's hips by pulling them towards the stored water height on each physics step,
 * limiting drift and spin on the way. It needs Init first, and stops once disabled or out of the
 * player's sight.
 */
#include "Game/Enemy/RagdollDrowning.h"

#include <algorithm>

#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Time.h"

namespace Game::Enemy {

void RagdollDrowning::Init(eng::Transform* hipsTransform, float hight) {
  waterHight = hight;
  hips = hipsTransform ? hipsTransform->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
  if (eng::Rigidbody* body = hips.get()) body->SetVelocity(eng::Vector3::zero());
  isInit = true;
}

void RagdollDrowning::FixedUpdate() {
  eng::Rigidbody* body = hips.get();
  if (!isInit || !body) return;
  // Out of the player's sight a drowned body goes back to the pool (a bone is not pooled: it just stops).
  if (auto* players = Character::CharacterController::PlayerManager::Instance();
      players && !players->OnPlayerSignline(*transform())) {
    if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull(); pool && pool->IsInUse(gameObject()))
      pool->ReturnToPool(gameObject());
    return;
  }
  eng::Vector3 p = body->position();
  // The force grows with the distance: 0.5 below the surface it is 550 upwards, and above the
  // surface it turns downwards.
  body->AddForce(eng::Vector3::up() * (FloatingForce * (waterHight - p.y)));
  eng::Vector3 v = body->velocity();
  body->SetVelocity({std::clamp(v.x, -ClampVelocity, ClampVelocity), v.y, std::clamp(v.z, -ClampVelocity, ClampVelocity)});
  eng::Vector3 w = body->angularVelocity();
  body->SetAngularVelocity({w.x, 0, w.z});
  float dt = eng::Time::fixedDeltaTime();
  // Closes a fixed share of the remaining gap per step: with a step of 0.02 s, 2 percent.
  body->SetPosition(eng::Vector3::Lerp(p, {p.x, waterHight, p.z}, dt));
}

}  // namespace Game::Enemy
