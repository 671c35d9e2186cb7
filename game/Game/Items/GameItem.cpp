#include "Game/Items/GameItem.h"

#include "eng/core/Fields.h"

namespace Game::Items {

void GameItem::Reflect(eng::TypeBuilder<GameItem>& t) { t.Field("ID", &GameItem::ID); }

void GameItemAbility::Reflect(eng::TypeBuilder<GameItemAbility>& t) {
  t.Field("IsActive", &GameItemAbility::IsActive).Field("RelatedSkins", &GameItemAbility::RelatedSkins);
}

}  // namespace Game::Items
