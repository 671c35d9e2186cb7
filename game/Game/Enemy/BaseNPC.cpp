#include "Game/Enemy/BaseNPC.h"

#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

void BaseNPC::Reflect(eng::TypeBuilder<BaseNPC>& t) {
  t.Field("QuietControllerType", &BaseNPC::QuietControllerType)
      .Field("NPCRigidbody", &BaseNPC::NPCRigidbody)
      .Field("NPCAnimator", &BaseNPC::NPCAnimator)
      .Field("RootModel", &BaseNPC::RootModel)
      .Field("SpecificNpcLinks", &BaseNPC::SpecificNpcLinks)
      .Field("StatusNpc", &BaseNPC::StatusNpc)
      .Field("WaterSensor", &BaseNPC::WaterSensor);
}

}  // namespace Game::Enemy
