/*
 * Fixes the numbers of the damage kinds, which scene data stores, and of hit effects.
 */
#pragma once

namespace Game::Character::CharacterController {

enum class DamageType : int { Instant = 0, MeleeHit = 1, Bullet = 2, Explosion = 3, Water = 4, Collision = 5, Energy = 6 };

enum class HitEffectType : int { Blood = 0, Sparks = 1 };

}  // namespace Game::Character::CharacterController
