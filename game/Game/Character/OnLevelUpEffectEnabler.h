#pragma once
// Shows a visual effect on the character at each level-up, unless the player sits in a vehicle. Nothing
// hides it again: the effect object ends itself.
#include "eng/core/Engine.h"

namespace Game::Character::Stats {
class LevelManager;
}

namespace Game::Character {

class OnLevelUpEffectEnabler : public eng::Behaviour {
  ENG_TYPE(OnLevelUpEffectEnabler, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> Effect;

  static void Reflect(eng::TypeBuilder<OnLevelUpEffectEnabler>& t);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelUp();

  eng::Ref<Stats::LevelManager> levels;
  int token = 0;
};

}  // namespace Game::Character
