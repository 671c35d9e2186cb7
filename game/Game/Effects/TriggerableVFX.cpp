/*
 * The base class plays and stops its particle systems and leaves the choice of trigger to two
 * hooks, called from Start and OnDestroy. The flight kind fills them by subscribing to events of
 * the default player and its animation controller, keeping a token for each subscription so it can
 * be removed later.
 */
#include "Game/Effects/TriggerableVFX.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Managers/GameManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/render/Renderers.h"

namespace Game::Effects {

using Character::CharacterController::PlayerManager;

void TriggerableVFX::Start() {
  for (auto& p : ParticleSystems)
    if (p) p->Stop();
  SetTriggerEvent();
}

void TriggerableVFX::OnDestroy() {
  for (auto& p : ParticleSystems)
    if (p) p->Stop();
  UnsetTriggerEvent();
}

void TriggerableVFX::StartVFX() {
  if (ShowDebug && Managers::GameManager::ShowDebugs) eng::Log::Debug(gameObject()->name() + ": start visual");
  for (auto& p : ParticleSystems)
    if (p) p->Play();
}

void TriggerableVFX::StopVFX() {
  if (ShowDebug && Managers::GameManager::ShowDebugs) eng::Log::Debug(gameObject()->name() + ": stop visual");
  for (auto& p : ParticleSystems)
    if (p) p->Stop();
}

void TriggerableVFX::Reflect(eng::TypeBuilder<TriggerableVFX>& t) {
  t.Field("ShowDebug", &TriggerableVFX::ShowDebug).Field("ParticleSystems", &TriggerableVFX::ParticleSystems);
}

void VFXTriggerableOnFly::Start() {
  // The start event does not repeat for a flight already under way, so the current state is asked
  // once before subscribing.
  PlayerManager* players = PlayerManager::Instance();
  if (players && players->DefaulPlayer && players->DefaulPlayer->IsFlying()) StartVFX();
  SetTriggerEvent();
}

void VFXTriggerableOnFly::SetTriggerEvent() {
  // Old subscriptions go first, so calling this again cannot leave handlers registered twice or
  // lose their tokens.
  UnsetTriggerEvent();
  PlayerManager* players = PlayerManager::Instance();
  if (!players) return;
  // Handlers hold a Ref instead of a raw this and do nothing once it resolves to null.
  eng::Ref<VFXTriggerableOnFly> self(this);
  auto call = [self](void (TriggerableVFX::*f)()) {
    return [self, f]() {
      if (VFXTriggerableOnFly* v = self.get()) (v->*f)();
    };
  };
  if ((controller = players->DefaulAnimationController)) {
    startToken = controller->StartSuperFlyEvent.Add(call(&TriggerableVFX::StartVFX));
    stopToken = controller->StopSuperFlyEvent.Add(call(&TriggerableVFX::StopVFX));
  }
  if ((player = players->DefaulPlayer)) {
    disableToken = player->PlayerDisableEvent.Add(call(&TriggerableVFX::StopVFX));
    enableToken = player->PlayerEnableEvent.Add(call(&TriggerableVFX::StopVFX));
  }
}

// Tokens are used only while their source still resolves. Resetting both references makes a second
// call do nothing.
void VFXTriggerableOnFly::UnsetTriggerEvent() {
  if (auto* c = controller.get()) {
    c->StartSuperFlyEvent.Remove(startToken);
    c->StopSuperFlyEvent.Remove(stopToken);
  }
  if (auto* p = player.get()) {
    p->PlayerDisableEvent.Remove(disableToken);
    p->PlayerEnableEvent.Remove(enableToken);
  }
  controller.Reset();
  player.Reset();
}

}  // namespace Game::Effects
