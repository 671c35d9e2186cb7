#pragma once
// Base of pooled effects: set up on every take from the pool and tidied on every return.
#include "Game/GlobalComponent/IInitable.h"
#include "eng/core/Engine.h"

namespace Game::Effects {

class Effect : public eng::Behaviour, public GlobalComponent::IInitable {
  ENG_TYPE(Effect, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<Effect>&) {}

  void Init() override {}
  void DeInit() override {}
};

}  // namespace Game::Effects
