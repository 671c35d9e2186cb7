#pragma once
// A trigger volume inside a building or another closed space: a player who gets in is put down at a random
// open spot nearby, found by hops of 5 to 9 m until a downward ray meets the ground layer. Hops whose ray
// ends within the volume's own footprint, or meets nothing, are passed over.
#include "eng/core/Component.h"

namespace Game::Character {

class DontGoTrowBuilding : public eng::Behaviour {
  ENG_TYPE(DontGoTrowBuilding, eng::Behaviour)

 public:
  static constexpr int kTries = 131;
  static constexpr int kGroundLayer = 8;  // "Terrain", the first layer of the project's own

  void OnTriggerEnter(eng::Collider* other) override;
};

}  // namespace Game::Character
