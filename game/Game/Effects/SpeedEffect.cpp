/*
 * Each frame the player's speed decides between two states: above the enabling speed the holder is
 * placed by ZForSpeed and shaken at random, otherwise it is put back at its rest depth. Nothing
 * carries over between frames except the transforms.
 */
#include "Game/Effects/SpeedEffect.h"

#include <algorithm>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Random.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Effects {

// With the default values, speed 12.5 lies halfway between 5 and 20, so z is halfway between -8
// and -4, at -6. Speeds above 20 stay at -4.
float SpeedEffect::ZForSpeed(float speed) const {
  // The second condition keeps the divisor below positive and the clamp bounds in order.
  if (speed <= velocityForEnableEffect || velocityForMaxEffect <= velocityForEnableEffect) return minZPos;
  const float t = (std::clamp(speed, velocityForEnableEffect, velocityForMaxEffect) - velocityForEnableEffect) /
                  (velocityForMaxEffect - velocityForEnableEffect);
  return minZPos + (maxZPos - minZPos) * t;
}

void SpeedEffect::Update() {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  Character::CharacterController::Player* player = players ? players->Player.get() : nullptr;
  eng::Rigidbody* body = player ? player->rigidbody.get() : nullptr;
  eng::Transform* t = transform();
  eng::Vector3 local = t->localPosition();
  // A missing player or body, or an inactive body, counts as standing still, so the holder returns
  // to rest.
  const float speed = body && body->gameObject()->activeInHierarchy() ? body->velocity().magnitude() : 0;
  if (speed > velocityForEnableEffect) {
    local.z = ZForSpeed(speed);
    t->SetLocalPosition(local);
    // A roll only, relative to the holder's parent (the camera): a world-space rotation would turn the
    // lines away from the view whenever the camera does not face world +z.
    t->SetLocalRotation(eng::Quaternion::Euler({0, 0, eng::Random::Range(-deltaRot, deltaRot)}));
    for (auto& line : lines) {
      if (!line) continue;
      eng::Vector3 p = line->localPosition();
      // The jitter starts from the fixed lineLocalZPos, not from the current z, so lines cannot
      // drift away over time.
      p.z = lineLocalZPos + eng::Random::Range(-deltaZ, deltaZ);
      line->SetLocalPosition(p);
    }
  } else {
    local.z = minZPos;
    t->SetLocalPosition(local);
  }
}

void SpeedEffect::Reflect(eng::TypeBuilder<SpeedEffect>& t) {
  t.Field("lines", &SpeedEffect::lines)
      .Field("minZPos", &SpeedEffect::minZPos)
      .Field("maxZPos", &SpeedEffect::maxZPos)
      .Field("lineLocalZPos", &SpeedEffect::lineLocalZPos)
      .Field("deltaZ", &SpeedEffect::deltaZ)
      .Field("deltaRot", &SpeedEffect::deltaRot)
      .Field("velocityForMaxEffect", &SpeedEffect::velocityForMaxEffect)
      .Field("velocityForEnableEffect", &SpeedEffect::velocityForEnableEffect);
}

}  // namespace Game::Effects
