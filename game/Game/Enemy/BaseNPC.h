#pragma once
// The root of a pooled NPC: the links to its body, model and health entity. Switching its behaviour
// controllers and its alarm reaction come with the NPC behaviours; for now a switch only records the type.
#include <cstdint>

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

class BaseStatusNPC;
class SpecificNPCLinks;

class BaseNPC : public eng::Behaviour {
  ENG_TYPE(BaseNPC, eng::Behaviour)

 public:
  enum class NPCControllerType : int32_t { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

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
  virtual void ChangeController(NPCControllerType type) { currentControllerType = type; }
  NPCControllerType CurrentControllerType() const { return currentControllerType; }

 private:
  NPCControllerType currentControllerType = NPCControllerType::None;
};

}  // namespace Game::Enemy
