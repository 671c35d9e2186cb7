#pragma once
// The cheat panel's handlers, one per button. The panel shows only in a debug build (hidden in any other,
// whatever the scene says); there F1 closes and opens it again.
#include "eng/core/Component.h"
#include "eng/input/KeyCode.h"

namespace Game::Character::CharacterController {
class Player;
}
namespace Game::UI {
class MiniMap;
}

namespace Game::Character::Cheats {

class CheatManager : public eng::Behaviour {
  ENG_TYPE(CheatManager, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> cheatPanel;
  int expForAdd = 1000000;
  int healthForAdd = 1000000;
  int moneyForAdd = 1000000;
  int GemsForAdd = 10000;
  eng::KeyCode PanelKey = eng::KeyCode::F1;

  static void Reflect(eng::TypeBuilder<CheatManager>& t);

  void AddExperience();
  void AddHealth();
  void ResetStamina();
  void AddMoney();
  void AddGems();
  void GetWeapon() { AddMoney(); }
  void CompleteTask();
  // The player onto whatever lies under the map's user mark; left where it is when nothing does.
  void Teleport();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  CharacterController::Player* GetPlayer();

  eng::Ref<CharacterController::Player> player;
  eng::Ref<UI::MiniMap> miniMap;
};

}  // namespace Game::Character::Cheats
