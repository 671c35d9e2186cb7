#pragma once
// The calm walker: walks the character to one move point with the model's walk (the animator bool "Walk";
// root motion moves the body), turns it towards the point, stops while its bumper touches something, and
// turns the character into a fighter hunting whoever hits it.
#include "Game/Enemy/BaseControllerNPC.h"
#include "eng/math/Vector3.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseStatusNPC;
class DummyNPCSensor;

class SimpleHumanoidController : public BaseControllerNPC {
  ENG_TYPE(SimpleHumanoidController, BaseControllerNPC)

 public:
  bool DebugLog_SimpleHumanoidController = false;
  float StoppingDistance = 1;  // metres: arrival
  float RotateSpeed = 1;       // share of a half turn per second, see Turn
  eng::Ref<DummyNPCSensor> ObstacleSensor;

  static void Reflect(eng::TypeBuilder<SimpleHumanoidController>& t);

  void Init(BaseNPC* npc) override;
  void DeInit() override;
  void Update() override;

  void SetMovePoint(const eng::Vector3& point) { MovePoint = point; }
  const eng::Vector3& GetMovePoint() const { return MovePoint; }
  bool IsMoving() const { return isMoving; }

  // Turns the character's forward towards the point at its own height by one frame's step: none when it
  // faces the point, and exactly onto it once the remaining share of a half turn is within RotateSpeed × dt.
  void Turn(const eng::Vector3& point, float deltaTime);

 protected:
  bool ObstacleClear() const;
  // Walking: farther than the stopping distance from the move point and the bumper clear.
  void RefreshMoving();

  eng::Vector3 MovePoint;

 private:
  void OnHitReaction(Character::CharacterController::HitEntity* attacker);

  bool isMoving = false;
  eng::Ref<BaseStatusNPC> subscribedStatus;
  int hitToken = 0;
};

}  // namespace Game::Enemy
