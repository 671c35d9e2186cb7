/*
 * Applies test actions to one chosen entity. Awake settles the target, and SetDamage and
 * ChangeOnRagdoll then act on it, logging an error when there is none. HelpfulAds is independent
 * of the target.
 */
#include "Game/Tools/TestsHelper.h"

#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Tools {

namespace CC = Character::CharacterController;

void TestsHelper::Reflect(eng::TypeBuilder<TestsHelper>& t) {
  // The last three entries make the methods callable by these strings, so renaming a C++ method
  // leaves its callable name unchanged.
  t.Field("CurrentHitEntity", &TestsHelper::CurrentHitEntity)
      .Field("dmg", &TestsHelper::dmg)
      .Field("CanWakeUp", &TestsHelper::CanWakeUp)
      .Method("SetDamage", &TestsHelper::SetDamage)
      .Method("ChangeOnRagdoll", &TestsHelper::ChangeOnRagdoll)
      .Method("HelpfulAds", &TestsHelper::HelpfulAds);
}

void TestsHelper::Awake() {
  // A target that is already set wins. Without an interactions manager the target stays empty, and
  // the actions report that when called.
  if (CurrentHitEntity) return;
  if (auto* interactions = Character::PlayerInteractionsManager::Instance()) CurrentHitEntity = interactions->Player();
}

void TestsHelper::SetDamage() {
  CC::HitEntity* entity = CurrentHitEntity.get();
  if (!entity) {
    eng::Log::Error("Don't have hit entity for set damage");
    return;
  }
  entity->OnHit(CC::DamageType::Instant, nullptr, dmg, eng::Vector3::zero(), eng::Vector3::zero(), 0);
}

void TestsHelper::ChangeOnRagdoll() {
  CC::HitEntity* entity = CurrentHitEntity.get();
  if (!entity) {
    eng::Log::Error("Don't have hit entity for change on ragdoll");
    return;
  }
  // The target is held as a general HitEntity, but only a Human has the ragdoll replacement, so
  // another kind of entity ends in the error.
  auto* human = dynamic_cast<CC::Human*>(entity);
  if (!human) {
    eng::Log::Error("Can't change on ragdoll");
    return;
  }
  human->ReplaceOnRagdoll(CanWakeUp, false);
}

void TestsHelper::HelpfulAds() {
  // Sets the manager's timer length itself to 0, not just the time left; without a manager nothing
  // happens.
  if (auto* ads = GlobalComponent::HelpfulAds::HelpfullAdsManager::Instance()) ads->HelpTimerLength = 0;
}

}  // namespace Game::Tools
