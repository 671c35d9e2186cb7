#include "Game/Effects/Effect.h"

namespace Game::Effects {

ENG_REGISTER_TYPE(Effect);

}  // namespace Game::Effects
