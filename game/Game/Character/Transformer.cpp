#include "Game/Character/Transformer.h"

namespace Game::Character {

}  // namespace Game::Character
