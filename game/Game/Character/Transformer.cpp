#include "Game/Character/Transformer.h"
#include "eng/core/Fields.h"

namespace Game::Character {

void Transformer::Reflect(eng::TypeBuilder<Transformer>& t) { t.Field("currentForm", &Transformer::currentForm); }

}  // namespace Game::Character
