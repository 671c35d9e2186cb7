#include "Game/Traffic/ActivateOnTriggerStayHack.h"

namespace Game::Traffic {
}
