#pragma once
// What a humanoid asks of its melee and ranged animation in one step.
#include <cstdint>

namespace Game::Character::CharacterController {

// Carried by the animator's "Melee" integer.
enum class MeleeAttackState : int32_t {
  None = -2,
  Idle = -1,
  PunchLeft1 = 0,
  PunchLeft2 = 1,
  PunchLeft3 = 2,
  PunchRight1 = 3,
  PunchRight2 = 4,
  PunchRight3 = 5,
  PunchRight4 = 6,
  StabRight1 = 20,
  StabRight2 = 21,
  StabRight3 = 22,
  DoubleArmHit1 = 30,
  DoubleArmHit2 = 31,
  DoubleArmHit3 = 32,
  BattleAxeHit1 = 40,
  BattleAxeHit2 = 41,
  LowKickLeft1 = 100,
  LowKickRight1 = 101,
  HighKickLeft1 = 102,
  HighKickRight1 = 103,
  HighKickRight2 = 104,
  HighKick360Right1 = 105,
  GroundSmash = 125,
};

enum class RangedAttackState : int32_t { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };

}  // namespace Game::Character::CharacterController
