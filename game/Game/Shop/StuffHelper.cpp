/*
 * Registers the default clothes list and the hat's transform as named fields of the component.
 */
#include "Game/Shop/StuffHelper.h"

#include "eng/core/Fields.h"

namespace Game::Shop {

void StuffHelper::Reflect(eng::TypeBuilder<StuffHelper>& t) {
  t.Field("DefaultClotheses", &StuffHelper::DefaultClotheses).Field("HatPlaceholder", &StuffHelper::HatPlaceholder);
}

}  // namespace Game::Shop
