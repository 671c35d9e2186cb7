#pragma once
// Per-model links of an NPC template: its bones, model colliders and the temper the fighter takes over.
#include <cstdint>
#include <vector>

#include "eng/core/Engine.h"

namespace eng {
class Collider;
}

namespace Game::Enemy {

class WeaponForSmartHumanoidNPC;

// How an NPC meets trouble: flees, stands or fights. The registry's alarm always reaches cowards.
enum class ActionType : int32_t { Coward = 0, Neutral = 1, Agressive = 2 };

class SpecificNPCLinks : public eng::Behaviour {
  ENG_TYPE(SpecificNPCLinks, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> Hips;
  eng::Ref<eng::GameObject> Head;
  eng::Ref<eng::GameObject> LeftHand;
  eng::Ref<eng::GameObject> RightHand;
  std::vector<eng::Ref<eng::Collider>> ModelColliders;
  eng::Ref<WeaponForSmartHumanoidNPC> UsingWeapons;  // the weapon set template the fighter takes from the pool
  ActionType SmartActionType = ActionType::Neutral;
  float SmartSprintTime = 2;

  static void Reflect(eng::TypeBuilder<SpecificNPCLinks>& t);
};

}  // namespace Game::Enemy
