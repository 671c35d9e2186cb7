#pragma once
// Hides its models while the player sits in a vehicle and shows them again when the player leaves.
#include <vector>

#include "eng/core/Component.h"

class HideMe : public eng::Behaviour {
  ENG_TYPE(HideMe, eng::Behaviour)

 public:
  std::vector<eng::Ref<eng::GameObject>> Models;
  bool isHiden = false;

  static void Reflect(eng::TypeBuilder<HideMe>& t);

  void Update() override;
};
