#pragma once
// One of the smart fighter's three bumpers (front, right, left): a trigger volume on the character's body
// that tells the fighter a side is blocked, every physics step of a contact. Other trigger volumes (sight
// spheres, sound zones, water) block nothing.
#include <cstdint>

#include "eng/core/Engine.h"

namespace Game::Enemy {

class SmartHumanoidController;

enum class HumanoidSensorType : int32_t { Front = 0, Right = 1, Left = 2 };

class SmartHumanoidCollisionTrigger : public eng::Behaviour {
  ENG_TYPE(SmartHumanoidCollisionTrigger, eng::Behaviour)

 public:
  HumanoidSensorType SensorType = HumanoidSensorType::Front;
  eng::Ref<SmartHumanoidController> HumanoidController;

  static void Reflect(eng::TypeBuilder<SmartHumanoidCollisionTrigger>& t);

  void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }
  void OnTriggerStay(eng::Collider* other) override;
};

}  // namespace Game::Enemy
