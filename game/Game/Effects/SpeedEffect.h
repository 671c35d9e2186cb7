#pragma once
// Speed lines: their holder moves forward along its local z axis as the player's speed grows, rolled a
// little at random, each line jittered along z.
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Effects {

class SpeedEffect : public eng::Behaviour {
  ENG_TYPE(SpeedEffect, eng::Behaviour)

 public:
  std::vector<eng::Ref<eng::Transform>> lines;
  float minZPos = -8;
  float maxZPos = -4;
  float lineLocalZPos = 10;
  float deltaZ = 0.5f;
  float deltaRot = 0.5f;  // degrees of roll either way
  float velocityForMaxEffect = 20;
  float velocityForEnableEffect = 5;

  static void Reflect(eng::TypeBuilder<SpeedEffect>& t);

  void Update() override;
  // The holder's local z at that speed (below the enabling speed: minZPos).
  float ZForSpeed(float speed) const;
};

}  // namespace Game::Effects
