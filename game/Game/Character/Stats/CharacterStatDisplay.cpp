/*
 * Stores the value to show; with max 100 a value of 130 becomes 100, with max 0 it stays 130.
 */
#include "Game/Character/Stats/CharacterStatDisplay.h"

#include <algorithm>

namespace Game::Character::Stats {

void CharacterStatDisplay::SetCurrent(float current) { shown_ = max > 0 ? std::clamp(current, 0.0f, max) : current; }

}  // namespace Game::Character::Stats
