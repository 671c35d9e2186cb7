/*
 * Names the sides a character can belong to and the three ways two sides can regard each other.
 */
#pragma once

namespace Game::Character::CharacterController {

// Stored standings and scene data hold these numbers, so renumbering a faction would make existing
// data point at another one.
enum class Faction : int {
  NoneFaction = 0,
  Player = 1,
  Civilian = 2,
  Gang = 3,
  Police = 4,
  Military = 5,
  Rednecks = 6,
  Mafia = 7,
  Yakuza = 8,
  Transformer = 9,
  Boss = 10,
};

enum class Relations : int { Friendly = 0, Neutral = 1, Hostile = 2 };

}  // namespace Game::Character::CharacterController
