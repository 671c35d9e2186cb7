#include "Game/Character/CharacterSource.h"

namespace Game::Character {

}  // namespace Game::Character
