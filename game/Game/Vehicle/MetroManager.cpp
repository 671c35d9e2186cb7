/*
 * Runs a metro trip from the entrance to the arrival. GetInMetro starts the current station's
 * enter cutscene, whose normal end sheds a low wanted level, enlarges the map and opens the panel.
 * A destination set by SetTerminus is then reached through TakeTheSubway, while ExitMetro comes
 * out at the current station. InMetro stays set from entry until ExitMetroCallback and blocks a
 * second entry meanwhile. Apart from the trip, a slow check hides the enter button once the player
 * has walked away.
 */
#include "Game/Vehicle/MetroManager.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/UI/MiniMap.h"
#include "Game/UI/UIGame.h"
#include "Game/Vehicle/MetroPanel.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"

namespace Game::GlobalComponent {

using Character::CharacterController::Faction;
using Character::CharacterController::FactionsManager;

void MetroManager::Reflect(eng::TypeBuilder<MetroManager>& t) {
  t.Field("CurrentMetro", &MetroManager::CurrentMetro)
      .Field("MetroPanel", &MetroManager::MetroPanel)
      .Method("GetInMetro", &MetroManager::GetInMetro)
      .Method("ExitMetro", &MetroManager::ExitMetro);
}

MetroManager* MetroManager::Instance() { return Singleton::Get(); }

void MetroManager::Awake() { Singleton::Register(this); }

void MetroManager::OnDestroy() { Singleton::Unregister(this); }

void MetroManager::Start() {
  slowUpdate.emplace([this] { SlowUpdate(); }, SlowUpdateProcTime);
  if (auto* interactions = Character::PlayerInteractionsManager::Instance()) {
    getInButton = interactions->GetInMetroButton;
    if (auto* p = interactions->Player()) player = p->transform();
  }
}

void MetroManager::FixedUpdate() {
  if (slowUpdate) slowUpdate->ProceedOnFixedUpdate();
}

void MetroManager::SlowUpdate() {
  // Start may run before there is a player, so the lookup is repeated here until it succeeds.
  if (!player)
    if (auto* interactions = Character::PlayerInteractionsManager::Instance())
      if (auto* p = interactions->Player()) player = p->transform();
  eng::GameObject* button = getInButton.get();
  Metro* metro = CurrentMetro.get();
  if (!button || !metro || !player) return;
  // This check only hides the button. It runs at the slow period, so the button can stay visible
  // for a moment after the player passes the distance.
  if ((player->position() - metro->transform()->position()).magnitude() > DistanceToDisableButton) button->SetActive(false);
}

void MetroManager::RegisterMetro(Metro* metro) {
  if (!metro) return;
  // A station that registers again is not added twice.
  if (std::none_of(Metros.begin(), Metros.end(), [&](const eng::Ref<Metro>& m) { return m.get() == metro; }))
    Metros.emplace_back(metro);
}

void MetroManager::GetInMetro() {
  if (InMetro || !CurrentMetro) return;
  eng::Log::Info("Metro: entering at " + CurrentMetro->gameObject()->name());
  eng::Ref<MetroManager> me(this);
  // Set first, so that an enter cutscene broken off at once leaves it cleared.
  InMetro = true;
  CurrentMetro->EnterInMetro([me] {
    if (MetroManager* m = me.get()) m->EnterCutsceneDone();
  });
}

void MetroManager::EnterCutsceneDone() {
  LoseThePolice();
  if (auto* map = UI::MiniMap::Instance()) map->ChangeMapSize(1);
  if (GlobalComponent::MetroPanel* panel = MetroPanel.get()) panel->Open();
}

void MetroManager::LoseThePolice() {
  FactionsManager* factions = FactionsManager::InstanceOrNull();
  if (!factions) return;
  // Half the size of the relation value, cut to a whole number, is the star count. A value of -5.9
  // gives 2.95, so 2 stars, and qualifies; -6 gives 3 and the police stay on the player.
  const int stars = static_cast<int>(std::fabs(factions->GetPlayerRelationsValue(Faction::Police)) * 0.5f);
  if (stars < 1 || stars > MaxCopStarsToLostAttention) return;
  factions->ChangePlayerRelations(Faction::Police, 2.0f);
  factions->ChangePlayerRelations(Faction::Police, 2.0f);
}

void MetroManager::SetTerminus(Metro* metro) {
  TerminusMetro = metro;
  if (metro) eng::Log::Info("Metro: destination " + metro->gameObject()->name());
}

void MetroManager::TakeTheSubway() {
  if (!CurrentMetro || !TerminusMetro) return;
  if (auto* ui = UI::UIGame::Instance()) ui->Resume();
  // Both names are read before ExitFromMetro, which makes the destination the current station and
  // empties TerminusMetro.
  eng::Log::Info("Metro: travelling from " + CurrentMetro->gameObject()->name() + " to " +
                 TerminusMetro->gameObject()->name());
  TerminusMetro->ExitFromMetro();
}

void MetroManager::ExitMetro() {
  // Leaving without travelling uses the arrival path, so the player is put at this station's own
  // enter point and its exit cutscene plays.
  if (Metro* metro = CurrentMetro.get()) metro->ExitFromMetro();
}

}  // namespace Game::GlobalComponent
