#pragma once
// The player character over the humanoid layer. So far what its animation controller reads of it: the
// swimming, drowning, transformer and flight flags, the stat table, and the small operations the controller
// calls; it also keeps its swimming flag up to date each physics step. Reading input and the move states
// come with the player's own step.
#include <cstdint>

#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/Stats/StatsManager.h"

namespace Game::Character::CharacterController {

class Player : public Human {
  ENG_TYPE(Player, Human)

 public:
  enum class MoveState : int32_t { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

  MoveState defMoveState = MoveState::Default;  // the resting move state; Fly for a flying player
  Stats::StatsManager stats;
  bool MoveToCar = false;  // walking to a vehicle's door

  static void Reflect(eng::TypeBuilder<Player>& t);

  bool IsFlying() const { return defMoveState == MoveState::Fly; }

  void Initialization(bool setUpHealth) override;
  // A player in water drowns: Water damage of DamagePerDrow per second of step time.
  void CheckDrowning();
  // Keeps only the yaw of the character.
  void ResetRotation();
  void ShowWeapon();
  void AbortMoveToCar() { MoveToCar = false; }

  void FixedUpdate() override;

 protected:
  // The swimming flag from the swimming check; the humanoid's swimming step while it holds.
  void Swim() override;
};

}  // namespace Game::Character::CharacterController
