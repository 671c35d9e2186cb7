#pragma once
// The fighting behaviour of a non-player character. So far it only keeps the targets it is given and
// whether its return to the quiet behaviour has been started; the fighting itself comes with the NPC
// subsystem.
#include <vector>

#include "Game/Enemy/BaseControllerNPC.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class SmartHumanoidController : public BaseControllerNPC {
  ENG_TYPE(SmartHumanoidController, BaseControllerNPC)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  static void Reflect(eng::TypeBuilder<SmartHumanoidController>& t);

  // Only while initialised, and never a part of its own character.
  void AddTarget(HitEntity* newTarget, bool toSecondary);
  // Once per controller: the countdown of its return to the quiet behaviour starts.
  void InitBackToDummyLogic();

  const std::vector<eng::Ref<HitEntity>>& Targets() const { return targets; }
  const std::vector<eng::Ref<HitEntity>>& SecondaryTargets() const { return secondaryTargets; }
  bool BackToDummyStarted() const { return initedBackToDummy; }

  void DeInit() override;

 private:
  std::vector<eng::Ref<HitEntity>> targets;
  std::vector<eng::Ref<HitEntity>> secondaryTargets;
  bool initedBackToDummy = false;
};

}  // namespace Game::Enemy
