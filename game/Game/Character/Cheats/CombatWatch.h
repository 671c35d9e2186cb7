#pragma once
// Debug tool for fights: writes to the log when the crosshair's auto-aim target changes, when the weapon
// in the player's hand changes, its first attack, each hit that weapon deals, the minigun's spin-up, and the blood and
// sparks shown. For scripted runs and for watching a fight.
#include "eng/core/Engine.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Character::Cheats {

class CombatWatch : public eng::Behaviour {
  ENG_TYPE(CombatWatch, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<CombatWatch>&) {}
  void Update() override;

 private:
  eng::Ref<eng::Transform> aimTarget;
  eng::Ref<Weapons::Weapon> inHand;
  int blood = 0, sparks = 0;
  bool spunUp = false;
  bool firedLogged = false;  // the first attack of each weapon taken up
  float lastAttack = 0;
};

}  // namespace Game::Character::Cheats
