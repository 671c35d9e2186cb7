#include "Game/Enemy/RagdollDamageReciever.h"

#include "Game/Enemy/RagdollStatus.h"
#include "eng/core/Fields.h"

namespace Game::Enemy {

void RagdollDamageReciever::Reflect(eng::TypeBuilder<RagdollDamageReciever>& t) {
  t.Field("RdStatus", &RagdollDamageReciever::RdStatus);
}

}  // namespace Game::Enemy
