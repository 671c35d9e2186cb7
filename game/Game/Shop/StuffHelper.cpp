#include "Game/Shop/StuffHelper.h"

namespace Game::Shop {

ENG_REGISTER_TYPE(StuffHelper);

}  // namespace Game::Shop
