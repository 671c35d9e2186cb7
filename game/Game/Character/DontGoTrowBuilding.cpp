#include "Game/Character/DontGoTrowBuilding.h"

#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Random.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"

namespace Game::Character {

void DontGoTrowBuilding::OnTriggerEnter(eng::Collider* other) {
  if (!other || other->gameObject()->tag() != "Player") return;
  eng::Transform* moved = other->transform();
  eng::Vector3 candidate = moved->position();
  // A ray that starts inside a solid box does not meet it, so a hop still over the building would find
  // the floor inside; such hops are no open spot.
  eng::Collider* own = GetComponent<eng::Collider>();
  eng::Bounds footprint = own ? own->bounds() : eng::Bounds();
  bool found = false;
  eng::Vector3 last;
  for (int i = 0; i < kTries; ++i) {
    float distance = static_cast<float>(eng::Random::Range(5, 10));
    float angle = eng::Random::Range(0.0f, 2 * eng::Mathf::PI);
    candidate += eng::Vector3(std::cos(angle), 0, std::sin(angle)) * distance;
    eng::RaycastHit hit;
    // A hop whose ray meets nothing (off the edge of the world) is not a place to stand.
    if (!eng::Physics::Raycast(candidate + eng::Vector3(0, 10, 0), eng::Vector3(0, -1, 0), hit)) continue;
    if (own && hit.point.x >= footprint.min().x && hit.point.x <= footprint.max().x &&
        hit.point.z >= footprint.min().z && hit.point.z <= footprint.max().z)
      continue;
    found = true;
    last = hit.point;
    if (hit.collider && hit.collider->gameObject()->layer() == kGroundLayer) break;
  }
  if (found) moved->SetPosition(last + eng::Vector3(0, 1, 0));
}

}  // namespace Game::Character
