#include "Game/Shop/PreviewIKHandler.h"

namespace Game::Shop {

ENG_REGISTER_TYPE(PreviewIKHandler);

}  // namespace Game::Shop
