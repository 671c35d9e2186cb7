#pragma once
// Debug tool: in debug builds F6 throws a heavy crate at a humanoid from behind, to watch hits,
// knock-downs and getting up. It also sets up a humanoid standing in the scene without a spawner, and
// writes the humanoid's hits, knock-downs and get-ups to the log.
#include "eng/core/Engine.h"
#include "eng/input/KeyCode.h"

namespace Game::Character::CharacterController {
class Human;
}

namespace Game::Character::Cheats {

class CrateRoller : public eng::Behaviour {
  ENG_TYPE(CrateRoller, eng::Behaviour)

 public:
  eng::Ref<CharacterController::Human> Target;
  eng::Ref<eng::GameObject> Crate;  // a body on "BigDynamic", kept inactive until thrown
  float Distance = 6;               // behind the target, metres
  float Speed = 9;                  // metres per second
  bool SetUpTarget = true;          // the target stands in the scene: give it its health and controllers
  eng::KeyCode Key = eng::KeyCode::F6;

  static void Reflect(eng::TypeBuilder<CrateRoller>& t);

  // Puts the crate behind the target and sends it at the target.
  void Roll();

  void Start() override;
  void Update() override;

 private:
  enum class Seen { Standing, Lying };
  Seen seen = Seen::Standing;
  int damageToken = 0;
};

}  // namespace Game::Character::Cheats
