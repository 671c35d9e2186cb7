#pragma once
// The equipment placeholders of a character model: where accessories sit, and the clothes the model wears
// while a slot is free. Equipping items onto them comes with the shop.
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Shop {

class StuffHelper : public eng::Behaviour {
  ENG_TYPE(StuffHelper, eng::Behaviour)

 public:
  std::vector<int> DefaultClotheses;  // item IDs of the clothes worn while their slots are free
  eng::Ref<eng::Transform> HatPlaceholder;

  static void Reflect(eng::TypeBuilder<StuffHelper>& t);
};

}  // namespace Game::Shop
