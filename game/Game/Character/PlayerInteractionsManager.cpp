#include "Game/Character/PlayerInteractionsManager.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"

namespace Game::Character {

ENG_REGISTER_TYPE(PlayerInteractionsManager);

PlayerInteractionsManager* PlayerInteractionsManager::Instance() { return instance.get(); }

CharacterController::Player* PlayerInteractionsManager::Player() const {
  CharacterController::PlayerManager* players = CharacterController::PlayerManager::Instance();
  return players ? players->Player.get() : nullptr;
}

void PlayerInteractionsManager::InstantExitVehicle(bool) {
  inVehicle = false;
  sitInVehicle = false;
}

void PlayerInteractionsManager::Awake() {
  if (!instance) instance = this;
}

void PlayerInteractionsManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

}  // namespace Game::Character
