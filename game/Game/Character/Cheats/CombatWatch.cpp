/*
 * Logs combat events by polling: each frame Update compares the current aim target, weapon, attack
 * time and effect counters with the values it remembered and writes a line when one has changed.
 * Hits are the exception, as they are reported through a wrapper placed on the weapon's damage
 * event when it comes into hand.
 */
#include "Game/Character/Cheats/CombatWatch.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/Weapons/MinigunRangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace Game::Character::Cheats {

namespace {
std::string NameOf(const eng::Component* c) { return c ? c->gameObject()->name() : std::string("none"); }
}  // namespace

void CombatWatch::Update() {
  using CharacterController::TargetManager;
  // Losing the target also updates the remembered one, but without a line, so aiming at the same
  // target again is logged anew.
  if (TargetManager* aiming = TargetManager::Instance(); aiming && aiming->AutoAimTarget.get() != aimTarget.get()) {
    aimTarget = aiming->AutoAimTarget;
    if (aimTarget) eng::Log::Info("Aim: crosshair on " + NameOf(aimTarget.get()));
  }
  auto* players = CharacterController::PlayerManager::Instance();
  Weapons::WeaponController* weapons = players ? players->WeaponController.get() : nullptr;
  Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
  if (current != inHand.get()) {
    inHand = current;
    spunUp = false;
    firedLogged = false;
    // Starting from the weapon's present attack time keeps an attack made before it was in hand
    // from being logged as new.
    lastAttack = current ? current->LastAttackTime() : 0;
    if (current) {
      eng::Log::Info("Weapon in hand: " + NameOf(current));
      // Each hit the weapon deals, then the holder's own handling.
      current->InflictDamageEvent = [previous = current->InflictDamageEvent](
                                        Weapons::Weapon* w, CharacterController::HitEntity* owner,
                                        CharacterController::HitEntity* victim, const eng::Vector3& at,
                                        const eng::Vector3& dir, float defence) {
        eng::Log::Info(NameOf(w) + " hit " + NameOf(victim));
        // The handler that was set before is captured by copy and called with the same arguments,
        // so the weapon's existing damage handling still runs.
        if (previous) previous(w, owner, victim, at, dir, defence);
      };
    }
  }
  // A minigun's spin-up moves its attack time before any shot.
  auto* minigun = dynamic_cast<Weapons::MinigunRangedWeapon*>(current);
  if (minigun && !spunUp && minigun->CurrentRotateSpeed() > minigun->RotateToShooting) {
    spunUp = true;
    // Takes the time reached during spin-up as the baseline, so only a later change counts as an
    // attack.
    lastAttack = minigun->LastAttackTime();
    eng::Log::Info(NameOf(minigun) + " spun up");
  }
  if (current && (!minigun || spunUp) && current->LastAttackTime() != lastAttack) {
    lastAttack = current->LastAttackTime();
    // Only the first attack is logged for each time a weapon is taken in hand, while lastAttack
    // keeps following the rest.
    if (!firedLogged) eng::Log::Info(NameOf(current) + " attacked");
    firedLogged = true;
  }
  // Compares counters, so several emissions between two frames give a single line.
  if (auto* effect = Extras::BloodHitEffect::Instance(); effect && effect->emitted != blood) {
    blood = effect->emitted;
    eng::Log::Info("Blood shown");
  }
  if (auto* effect = Extras::SparksHitEffect::Instance(); effect && effect->emitted != sparks) {
    sparks = effect->emitted;
    eng::Log::Info("Sparks shown");
  }
}

}  // namespace Game::Character::Cheats
