#include "Game/Vehicle/VehicleStatus.h"

#include "Game/Character/CollisionSystem/IgnoreCollision.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Collider.h"

namespace Game::Vehicle {

void VehicleStatus::Reflect(eng::TypeBuilder<VehicleStatus>& t) {
  t.Field("CurrentDriver", &VehicleStatus::CurrentDriver)
      .Field("IsArmored", &VehicleStatus::IsArmored)
      .Field("AdditionalColliders", &VehicleStatus::AdditionalColliders);
}

void VehicleStatus::Initialization(bool setUpHealth) {
  HitEntity::Initialization(setUpHealth);
  if (setUpHealth) Health.Current = Health.Max;
  Dead = false;
  if (!MainCollider) MainCollider = GetComponent<eng::Collider>();
}

void VehicleStatus::SpecifficEffect(const eng::Vector3& hitPos) {
  if (auto* sparks = Character::Extras::SparksHitEffect::Instance()) sparks->Emit(hitPos);
}

void VehicleStatus::SetCameraIgnoreCollision() {
  using Character::CollisionSystem::IgnoreCollision;
  ignoreCollisions.push_back(gameObject()->AddComponent<IgnoreCollision>());
  for (auto& extra : AdditionalColliders)
    if (eng::GameObject* g = extra.get()) ignoreCollisions.push_back(g->AddComponent<IgnoreCollision>());
  eng::Ref<VehicleStatus> self(this);
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull())
    pools->AddBeforeReturnEvent(transform()->root()->gameObject(), [self](eng::GameObject*) {
      if (VehicleStatus* s = self.get()) s->RemoveCameraIgnoreCollision();
    });
}

void VehicleStatus::RemoveCameraIgnoreCollision() {
  for (auto& ignore : ignoreCollisions)
    if (auto* c = ignore.get()) eng::Destroy(c);
  ignoreCollisions.clear();
}

}  // namespace Game::Vehicle
