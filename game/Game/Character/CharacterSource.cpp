#include "Game/Character/CharacterSource.h"

namespace Game::Character {

ENG_REGISTER_TYPE(CharacterSource);

}  // namespace Game::Character
