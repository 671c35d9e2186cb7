/*
 * Carries out the developer cheats of a button panel, which Awake shows or hides by build type and
 * Update toggles by key. Each handler looks up the manager or player it changes, gives up with a
 * log line if that is missing, and otherwise applies the change at once. The player and the map
 * are remembered from Start and looked up again when a handler finds them unset. Most handlers log
 * the resulting value through Report.
 */
#include "Game/Character/Cheats/CheatManager.h"

#include <string>

#include "Core/PlayerInfoManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/Managers/GameManager.h"
#include "Game/UI/MiniMap.h"
#include "eng/core/Engine.h"
#include "eng/core/Application.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/physics/Physics.h"

namespace Game::Character::Cheats {

void CheatManager::Reflect(eng::TypeBuilder<CheatManager>& t) {
  // PanelKey is not registered here, so it keeps its default unless code changes it.
  t.Field("cheatPanel", &CheatManager::cheatPanel)
      .Field("expForAdd", &CheatManager::expForAdd)
      .Field("healthForAdd", &CheatManager::healthForAdd)
      .Field("moneyForAdd", &CheatManager::moneyForAdd)
      .Field("GemsForAdd", &CheatManager::GemsForAdd)
      .Method("AddExperience", &CheatManager::AddExperience)
      .Method("AddHealth", &CheatManager::AddHealth)
      .Method("ResetStamina", &CheatManager::ResetStamina)
      .Method("AddMoney", &CheatManager::AddMoney)
      .Method("AddGems", &CheatManager::AddGems)
      .Method("GetWeapon", &CheatManager::GetWeapon)
      .Method("CompleteTask", &CheatManager::CompleteTask)
      .Method("Teleport", &CheatManager::Teleport);
}

void CheatManager::Awake() {
  if (eng::GameObject* panel = cheatPanel.get()) panel->SetActive(eng::Application::isDebugBuild());
}

void CheatManager::Start() {
  if (auto* interactions = PlayerInteractionsManager::Instance()) player = interactions->Player();
  miniMap = UI::MiniMap::Instance();
}

void CheatManager::Update() {
  if (!eng::Application::isDebugBuild() || !eng::Input::GetKeyDown(PanelKey)) return;
  if (eng::GameObject* panel = cheatPanel.get()) panel->SetActive(!panel->activeSelf());
}

// Retries the lookup while no player is held, which covers a player that did not exist yet at
// Start. It can still return null after the warning, so callers must check.
CharacterController::Player* CheatManager::GetPlayer() {
  if (!player)
    if (auto* interactions = PlayerInteractionsManager::Instance()) player = interactions->Player();
  if (!player) eng::Log::Warning("CheatManager: no player");
  return player.get();
}

namespace {
// What each button did, for the developer pressing it and for the scripted runs.
void Report(const std::string& what, double value, double of = -1) {
  // The cast drops the fraction: 75.9 of 100 is logged as "75 of 100".
  std::string line = "Cheat: " + what + " " + std::to_string(static_cast<long long>(value));
  // The default of -1 means there is no maximum to show; a maximum of 0 is still printed.
  if (of >= 0) line += " of " + std::to_string(static_cast<long long>(of));
  eng::Log::Info(line);
}
}  // namespace

void CheatManager::AddExperience() {
  auto* levels = Stats::LevelManager::InstanceOrNull();
  if (!levels) {
    eng::Log::Warning("CheatManager: no level manager");
    return;
  }
  levels->AddExperience(expForAdd, false);
  Report("experience added", expForAdd);
}

void CheatManager::AddHealth() {
  CharacterController::Player* p = GetPlayer();
  if (!p) return;
  // Both arguments are the same amount, and the player's present health is not taken into account.
  p->Health.Setup(static_cast<float>(healthForAdd), static_cast<float>(healthForAdd));
  Report("health", p->Health.Current, p->Health.Max);
}

void CheatManager::ResetStamina() {
  CharacterController::Player* p = GetPlayer();
  if (!p) return;
  p->stats.stamina.Setup();
  Report("stamina", p->stats.stamina.Current, p->stats.stamina.Max);
}

void CheatManager::AddMoney() {
  PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + moneyForAdd);
  // Reports the stored amount read back after the write, not the computed sum.
  Report("money", PlayerInfoManager::Money());
}

void CheatManager::AddGems() {
  PlayerInfoManager::SetGems(PlayerInfoManager::Gems() + GemsForAdd);
  Report("gems", PlayerInfoManager::Gems());
}

void CheatManager::CompleteTask() {
  auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull();
  GlobalComponent::Qwest::Qwest* quest = events ? events->MarkedQwest : nullptr;
  // Covers both a missing event manager and no marked quest.
  if (!quest) {
    if (Managers::GameManager::ShowDebugs) eng::Log::Debug("no marked qwest");
    return;
  }
  GlobalComponent::Qwest::BaseTask* current = quest->GetCurrentTask();
  // With no current task, null is passed on, just as it is for a task that has no NextTask.
  quest->MoveToTask(current ? current->NextTask : nullptr);
}

void CheatManager::Teleport() {
  CharacterController::Player* p = GetPlayer();
  // The map may not have existed at Start, so it is looked up again here.
  if (!miniMap) miniMap = UI::MiniMap::Instance();
  eng::GameObject* mark = miniMap ? miniMap->UserMark.get() : nullptr;
  if (!p || !mark) {
    eng::Log::Warning("CheatManager: no player or no map mark to teleport to");
    return;
  }
  eng::RaycastHit hit;
  // Starting 1000 units above the mark lets the ray come down on the topmost surface, so a roof is
  // hit before the street under it. A mark at height 20 starts the ray at 1020.
  const eng::Vector3 from = mark->transform()->position() + eng::Vector3::up() * 1000.0f;
  if (!eng::Physics::Raycast(from, eng::Vector3::down(), hit)) {
    eng::Log::Warning("CheatManager: nothing under the map mark, the player stays");
    return;
  }
  p->transform()->SetPosition(hit.point);
  eng::Log::Info("Teleported " + p->gameObject()->name() + " onto " + hit.collider->gameObject()->name());
}

}  // namespace Game::Character::Cheats
