/*
 * Refreshes the surface state on each physics step and passes it to two consumers: the player's
 * drowning check, made from here only while the player is in a vehicle, and the underwater look.
 * Awake has to fetch that look before FixedUpdate can feed it.
 */
#include "Game/Character/PlayerSurfaceSensor.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/UnderwaterEffect.h"

namespace Game::Character {

void PlayerSurfaceSensor::Reflect(eng::TypeBuilder<PlayerSurfaceSensor>& t) { t.Field("player", &PlayerSurfaceSensor::player); }

void PlayerSurfaceSensor::Awake() {
  SurfaceSensor::Awake();
  underwaterEffect = UnderwaterEffect::Instance();
}

void PlayerSurfaceSensor::FixedUpdate() {
  CheckSurface();
  if (CharacterController::Player* p = player.get()) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle) p->CheckDrowning();
  }
  // With neither flag set the look is sent nothing and keeps the depth it was last given.
  if (UnderwaterEffect* look = underwaterEffect.get())
    if (currSurfaceStatePack.AboveWater || currSurfaceStatePack.InWater) look->SetDepth(waterHeight);
}

void PlayerSurfaceSensor::Init() {
  CheckSurface();
  if (!player) return;
  if (auto* deaths = CharacterController::PlayerDieManager::Instance()) {
    // Clearing drops every earlier subscriber, so a repeated Init leaves one handler, not two.
    deaths->PlayerResurrectEvent.Clear();
    eng::Ref<PlayerSurfaceSensor> self(this);
    deaths->PlayerResurrectEvent.Add([self](float t) {
      if (PlayerSurfaceSensor* s = self.get()) s->OnPlayerResurrect(t);
    });
  }
}

}  // namespace Game::Character
