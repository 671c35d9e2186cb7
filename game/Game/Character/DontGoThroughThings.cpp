#include "Game/Character/DontGoThroughThings.h"

#include <algorithm>

#include "Game/Character/CharacterController/AnimationController.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character {

void DontGoThroughThings::Reflect(eng::TypeBuilder<DontGoThroughThings>& t) {
  t.Field("layerMask", &DontGoThroughThings::layerMask).Field("skinWidth", &DontGoThroughThings::skinWidth);
}

void DontGoThroughThings::SetPrevPostion() { previousPosition = transform()->position(); }

void DontGoThroughThings::Start() {
  offset = {0, 1, 0};
  myRigidbody = GetComponent<eng::Rigidbody>();
  myCollider = GetComponent<eng::Collider>();
  controller = GetComponent<CharacterController::AnimationController>();
  previousPosition = transform()->position() + offset;
  if (eng::Collider* c = myCollider.get()) {
    eng::Vector3 e = c->bounds().extents;
    minimumExtent = std::min({e.x, e.y, e.z});
  }
  partialExtent = minimumExtent * (1.0f - skinWidth);
  previousTime = eng::Time::fixedTime();
}

void DontGoThroughThings::FixedUpdate() {
  eng::Rigidbody* body = myRigidbody.get();
  if (!body) return;
  const float now = eng::Time::fixedTime();
  // Where the body is now: its transform, which also holds a place the game has just set.
  eng::Transform* t = transform();
  eng::Vector3 m = t->position() + offset - previousPosition;
  bool onGround = controller && controller->AnimOnGround;
  float length = m.magnitude();
  // A move longer than the body's own speed explains is the game placing it (a teleport), not a pass-through.
  float reach = body->velocity().magnitude() * (now - previousTime) * 2 + 0.5f;
  if (!onGround && now - previousTime < minDeltaTime && length > 0 && length <= reach) {
    eng::Vector3 dir = m / length;
    // The body's own colliders lie on the way it went: they are no wall.
    const eng::RaycastHit* nearest = nullptr;
    std::vector<eng::RaycastHit> hits = eng::Physics::RaycastAll(previousPosition, dir, length, layerMask);
    for (const eng::RaycastHit& h : hits) {
      if (!h.collider || h.collider->transform()->IsChildOf(transform())) continue;
      if (!nearest || h.distance < nearest->distance) nearest = &h;
    }
    if (nearest) {
      if (nearest->collider->isTrigger()) {
        for (const auto& c : nearest->collider->gameObject()->components())
          if (auto* b = dynamic_cast<eng::Behaviour*>(c.get())) b->OnTriggerEnter(myCollider.get());
      } else {
        body->SetPosition(nearest->point - dir * partialExtent);
        body->SetVelocity(eng::Vector3::ClampMagnitude(body->velocity(), 5));
        previousTime = now;
      }
    }
  }
  previousTime = now;
  previousPosition = t->position() + offset;
}

}  // namespace Game::Character
