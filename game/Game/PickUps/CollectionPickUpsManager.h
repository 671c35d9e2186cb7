#pragma once
// Hidden collectibles; whether each spot's item was taken is a stored boolean array.
#include "eng/core/Component.h"

namespace Game::PickUps {

class CollectionPickUpsManager : public eng::Behaviour {
  ENG_TYPE(CollectionPickUpsManager, eng::Behaviour)

 public:
  static constexpr const char* CollectionsKey = "Collections";

  // The collectibles' part of the progress reset: every item counts as not taken.
  static void ClearTakenCollections();
};

}  // namespace Game::PickUps
