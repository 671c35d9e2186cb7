#pragma once
// Debug tool: writes the police heat as the HUD shows it, the player's experience, the player's kills, the
// pickups they drop and the bodies going back to their pools to the log as they change, and the standings
// read from the store at the start; for scripted runs and for watching the heat cool.
#include <string>
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Character::Cheats {

class HeatReporter : public eng::Behaviour {
  ENG_TYPE(HeatReporter, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<HeatReporter>&) {}

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPlayerKill(CharacterController::HitEntity* victim);

  int killToken = 0;
  float police = 0;
  long long experience = 0;
  size_t pickups = 0;
  struct Body {
    eng::Ref<eng::GameObject> Object;
    std::string Name;
  };
  std::vector<Body> bodies;  // killed, not yet back in their pools
};

}  // namespace Game::Character::Cheats
