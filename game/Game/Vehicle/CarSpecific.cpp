/*
 * Dresses a pooled car model for use and resets it afterwards. Init has the player's last vehicle
 * paint the body renderers, and DeInit copies the template's pose over the animated one.
 */
#include "Game/Vehicle/CarSpecific.h"

#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Utils.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/anim/Animator.h"
#include "eng/audio/AudioFields.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/render/Renderers.h"

namespace Game::Vehicle {

void CarSpecific::Reflect(eng::TypeBuilder<CarSpecific>& t) {
  t.Field("CarAnimator", &CarSpecific::CarAnimator)
      .Field("GetOutAnimationTime", &CarSpecific::GetOutAnimationTime)
      .Field("PitchOffset", &CarSpecific::PitchOffset)
      .Field("Taillights", &CarSpecific::Taillights)
      .Field("GearShiftSound", &CarSpecific::GearShiftSound)
      .Field("EngineSounds", &CarSpecific::EngineSounds)
      .Field("BrakeSound", &CarSpecific::BrakeSound)
      .Field("BodyRenderers", &CarSpecific::BodyRenderers);
}

// Models without body renderers skip the lookup. The paint comes from the last vehicle the player
// drove, so with no such vehicle the renderers keep the look they have.
void CarSpecific::Init() {
  if (BodyRenderers.empty()) return;
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  if (DrivableVehicle* last = interactions ? interactions->LastDrivableVehicle.get() : nullptr)
    last->ChangeBodyColor(BodyRenderers);
}

void CarSpecific::DeInit() {
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  eng::GameObject* tpl = pools ? pools->PrefabOf(gameObject()) : nullptr;
  auto* model = tpl ? tpl->GetComponent<CarSpecific>() : nullptr;
  // The pose is copied from the pool's template, so a door left half open does not show up at the
  // next use. Both animators are needed, since their transforms are the two ends of the copy.
  if (!model || !CarAnimator || !model->CarAnimator) return;
  GlobalComponent::Utils::CopyTransforms(model->CarAnimator->transform(), CarAnimator->transform());
}

}  // namespace Game::Vehicle
