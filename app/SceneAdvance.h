#pragma once
// Stand-in hand-over between the placeholder scenes until the real scene flow drives them.
#include "eng/core/Component.h"

class SceneAdvance : public eng::Behaviour {
  ENG_TYPE(SceneAdvance, eng::Behaviour)

 public:
  std::string NextScene;
  float Delay = 0.5f;

  static void Reflect(eng::TypeBuilder<SceneAdvance>& t) {
    t.Field("NextScene", &SceneAdvance::NextScene).Field("Delay", &SceneAdvance::Delay).Method("Advance", &SceneAdvance::Advance);
  }
  void Start() override;
  void Advance();
};
