/*
 * Registers the hand handler's switch and its two transforms as named fields; nothing here moves
 * the hand.
 */
#include "Game/Shop/PreviewIKHandler.h"

#include "eng/core/Fields.h"

namespace Game::Shop {

void PreviewIKHandler::Reflect(eng::TypeBuilder<PreviewIKHandler>& t) {
  t.Field("DoIKAnimation", &PreviewIKHandler::DoIKAnimation)
      .Field("leftIKHandTarget", &PreviewIKHandler::leftIKHandTarget)
      .Field("leftIKHandHint", &PreviewIKHandler::leftIKHandHint);
}

}  // namespace Game::Shop
