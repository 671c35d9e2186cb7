#pragma once
// The root of a pooled NPC: the links to its body, model and health entity, and one behaviour controller at
// a time, switched between the controller templates it lists by type. Its alarm reaction and the sector
// check come with the NPC behaviours.
#include <cstdint>
#include <vector>

#include "eng/core/Engine.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng
namespace Game::Character {
class WaterSensor;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseControllerNPC;
class BaseStatusNPC;
class SpecificNPCLinks;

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
  NPCControllerType QuietControllerType = NPCControllerType::Simple;
  eng::Ref<eng::Rigidbody> NPCRigidbody;
  eng::Ref<eng::Animator> NPCAnimator;
  eng::Ref<eng::GameObject> RootModel;
  eng::Ref<Enemy::SpecificNPCLinks> SpecificNpcLinks;
  eng::Ref<BaseStatusNPC> StatusNpc;
  eng::Ref<Character::WaterSensor> WaterSensor;

  static void Reflect(eng::TypeBuilder<BaseNPC>& t);

  // An alarm near this NPC about the disturber; NPCs do not react yet.
  virtual void OnAlarm(Character::CharacterController::HitEntity* disturber) { (void)disturber; }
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
