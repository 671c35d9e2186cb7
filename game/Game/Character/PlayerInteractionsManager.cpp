#include "Game/Character/PlayerInteractionsManager.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"

namespace Game::Character {

PlayerInteractionsManager* PlayerInteractionsManager::Instance() { return Singleton::Get(); }

CharacterController::Player* PlayerInteractionsManager::Player() const {
  CharacterController::PlayerManager* players = CharacterController::PlayerManager::Instance();
  return players ? players->Player.get() : nullptr;
}

eng::Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
  CharacterController::Player* player = Player();
  return player ? player->transform()->position() : eng::Vector3::zero();
}

void PlayerInteractionsManager::InstantExitVehicle(bool) {
  inVehicle = false;
  sitInVehicle = false;
}

void PlayerInteractionsManager::Awake() {
  Singleton::Register(this);
}

void PlayerInteractionsManager::OnDestroy() {
  Singleton::Unregister(this);
}

}  // namespace Game::Character
