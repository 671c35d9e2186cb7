#include "Game/Traffic/ActivateOnTriggerStayHack.h"

namespace Game::Traffic {
ENG_REGISTER_TYPE(ActivateOnTriggerStayHack);
}
