#include "Game/Effects/Effect.h"
#include "eng/core/Fields.h"

namespace Game::Effects {

}  // namespace Game::Effects
