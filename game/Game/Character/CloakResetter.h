#pragma once
// Restarts a cape's cloth a few frames after the cape is enabled, so it does not start from the pose it
// had when it was switched off.
#include "eng/core/Component.h"

namespace eng {
class Cloth;
}

namespace Game::Character {

class CloakResetter : public eng::Behaviour {
  ENG_TYPE(CloakResetter, eng::Behaviour)

 public:
  bool DebugLog = false;
  eng::Ref<eng::Cloth> cloak;  // the own cloth when unset
  int Frames = 1;

  static void Reflect(eng::TypeBuilder<CloakResetter>& t);

  bool Reseted() const { return reseted; }

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  int framesToWait = 0;
  bool reseted = false;
};

}  // namespace Game::Character
