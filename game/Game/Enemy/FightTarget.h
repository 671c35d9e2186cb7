#pragma once
// An NPC provoked by the player's powers (a rope pull, a kick, a robot leaving its car): it switches to its
// fighting controller, takes the target as its primary one and goes back to its routine after the fight.
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseNPC;

void FightTargetThenCalmDown(BaseNPC* npc, Character::CharacterController::HitEntity* target);

}  // namespace Game::Enemy
