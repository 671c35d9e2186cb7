#include "Game/Character/Transformer.h"

namespace Game::Character {

ENG_REGISTER_TYPE(Transformer);

}  // namespace Game::Character
