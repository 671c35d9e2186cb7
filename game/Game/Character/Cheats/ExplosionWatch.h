#pragma once
// Debug tool for the launchers: writes how many copies of each watched template (projectiles, explosions,
// areas) are out of their pools whenever the number changes, and the weapon the hero holds when it changes.
// For scripted runs; the explosions' own lines (hits, knock-downs) are their debug lines.
#include <string>
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Character::Cheats {

class ExplosionWatch : public eng::Behaviour {
  ENG_TYPE(ExplosionWatch, eng::Behaviour)

 public:
  std::vector<eng::Ref<eng::GameObject>> Templates;

  static void Reflect(eng::TypeBuilder<ExplosionWatch>& t);

  void Update() override;

 private:
  std::vector<int> inUse;
  std::string held;
};

}  // namespace Game::Character::Cheats
