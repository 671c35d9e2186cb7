#pragma once
// The root of a non-player character: it keeps one behaviour controller at a time and switches between the
// controller templates it lists by type. So far only the switch is built (the rope's drag turns a
// character into a fighter); spawning, alarms and the sector check come with the NPC subsystem.
#include <cstdint>
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Enemy {

class BaseControllerNPC;

class BaseNPC : public eng::Behaviour {
  ENG_TYPE(BaseNPC, eng::Behaviour)

 public:
  enum class NPCControllerType : int32_t { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

  struct NPCControllerLink {
    NPCControllerType ControllerType = NPCControllerType::None;
    eng::Ref<eng::GameObject> Controller;  // a template carrying a BaseControllerNPC
    static void DescribeFields(eng::RecordFields<NPCControllerLink>& d);
  };

  std::vector<NPCControllerLink> Controllers;  // the first link of a type wins
  NPCControllerType QuietControllerType = NPCControllerType::None;

  static void Reflect(eng::TypeBuilder<BaseNPC>& t);

  // Switches to the controller of that type and gives it; the running one when it is of that type already.
  // A type without a link is a template fault: throws std::logic_error, the character is left without one.
  virtual BaseControllerNPC* ChangeController(NPCControllerType type);
  BaseControllerNPC* CurrentController() const { return currentNpcController.get(); }
  NPCControllerType CurrentControllerType() const { return currentControllerType; }

 private:
  NPCControllerType currentControllerType = NPCControllerType::None;
  eng::Ref<BaseControllerNPC> currentNpcController;
};

}  // namespace Game::Enemy

