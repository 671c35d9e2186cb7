/*
 * Registers Smash under its name for reflection and passes the call on to the animation controller
 * of the running smart fighter, provided there is one.
 */
#include "Game/Enemy/HumanoidNPC.h"

#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Enemy {

void HumanoidNPC::Reflect(eng::TypeBuilder<HumanoidNPC>& t) { t.Method("Smash", &HumanoidNPC::Smash); }

void HumanoidNPC::Smash() {
  BaseControllerNPC* controller = CurrentController();
  if (!controller) return;
  auto* smart = dynamic_cast<SmartHumanoidController*>(controller);
  if (!smart) {
    eng::Log::Error("HumanoidNPC '" + gameObject()->name() + "': Smash while its " + TypeName(CurrentControllerType()) +
                    " controller runs; only the smart fighter smashes");
    return;
  }
  SmartHumanoidAnimationController* animation = smart->AnimationController.get();
  if (!animation) return;
  // The NPC's own object goes on the ignore list, so that the blow leaves the one who strikes it
  // out.
  std::vector<eng::GameObject*> ignored{gameObject()};
  animation->Smash(StatusNpc.get(), ignored);
}

}  // namespace Game::Enemy
