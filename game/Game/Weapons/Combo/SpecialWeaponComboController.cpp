/*
 * Starts the configured buffs as a combo grows, listening to one of the ComboManager's two events.
 * OnCombo filters the kill by weapon, shows the meter and starts the effects of each trigger whose
 * multiplier has been reached. A finisher first stops the other effects and then blocks further
 * combos for its duration, until Update lifts the block. The player's death and getting in or out
 * of a vehicle stop the effects too.
 */
#include "Game/Weapons/Combo/SpecialWeaponComboController.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Weapons/Weapon.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::Weapons {

using Character::CharacterController::PlayerDieManager;

void SpecialWeaponComboController::ComboEffectTrigger::DescribeFields(eng::RecordFields<ComboEffectTrigger>& d) {
  d.Member("ComboTriggerMultiplier", &ComboEffectTrigger::ComboTriggerMultiplier).Member("ComboEffects", &ComboEffectTrigger::ComboEffects);
}

// The fallback serves callers that ask before Start has filled LinkedWeapon, as DamageBurstCombo
// may do from its own Start.
Weapon* SpecialWeaponComboController::ComboWeapon() const {
  if (LinkedWeapon) return LinkedWeapon.get();
  return gameObject()->GetComponent<Weapon>();
}

void SpecialWeaponComboController::Start() {
  eng::Ref<SpecialWeaponComboController> self(this);
  if ((combos = ComboManager::Instance())) {
    auto handler = [self](const ComboInfo& info) {
      if (SpecialWeaponComboController* c = self.get()) c->OnCombo(info);
    };
    // A weapon-dependent controller thus hears nothing of kills made from a vehicle.
    comboToken = WeaponDependent ? combos->WeaponComboEvent.Add(handler) : combos->OverallComboEvent.Add(handler);
  }
  if (WeaponDependent && !LinkedWeapon) {
    LinkedWeapon = gameObject()->GetComponent<Weapon>();
    if (!LinkedWeapon) {
      // Update does not lift this block, as no cooldown is running; a combo event then just hides
      // the meter.
      comboAllowed = false;
      if (DebugLog) eng::Log::Error("Не выставленно комбо-оружие! Комбо заблокированно!");
    }
  }
  if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
    dieToken = deaths->PlayerDiedEvent.Add([self](float) {
      if (SpecialWeaponComboController* c = self.get()) c->StopAllEffects();
    });
  }
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  if (interactions && (player = interactions->Player())) {
    vehicleToken = player->PlayerGetInOutVehicleEvent.Add([self](bool) {
      if (SpecialWeaponComboController* c = self.get()) c->StopAllEffects();
    });
  }
}

void SpecialWeaponComboController::Unsubscribe() {
  if (ComboManager* m = combos.get()) {
    m->WeaponComboEvent.Remove(comboToken);
    m->OverallComboEvent.Remove(comboToken);
  }
  if (PlayerDieManager* deaths = PlayerDieManager::Instance(); deaths && dieToken) deaths->PlayerDiedEvent.Remove(dieToken);
  if (auto* p = player.get()) p->PlayerGetInOutVehicleEvent.Remove(vehicleToken);
  combos.Reset();
  player.Reset();
}

void SpecialWeaponComboController::OnDestroy() { Unsubscribe(); }

void SpecialWeaponComboController::Update() {
  // A stopCDTime of 0 means that no cooldown is running.
  if (stopCDTime == 0 || eng::Time::time() < stopCDTime) return;
  stopCDTime = 0;
  comboAllowed = true;
  if (ComboManager* m = combos.get()) {
    // Kills made during the block were still counted by the manager; dropping them lets the next
    // weapon combo start from 1.
    m->ResetWeaponCombo();
    m->UpdateComboMeter(0, "", true);
  }
}

void SpecialWeaponComboController::OnCombo(const ComboInfo& comboInfo) {
  ComboManager* m = combos.get();
  if (!m) return;
  // A kill during the block or with another weapon takes the meter down but leaves running effects
  // alone.
  if (!comboAllowed || (WeaponDependent && LinkedWeapon && comboInfo.WeaponNameInList != LinkedWeapon->WeaponNameInList)) {
    m->UpdateComboMeter(0, "", true);
    return;
  }
  if (DebugLog)
    eng::Log::Debug("X" + std::to_string(comboInfo.ComboMultiplier) + " COMBO with " +
                    std::to_string(static_cast<int>(comboInfo.WeaponNameInList)) + "!");
  // Weapons carry no display name of their own: the identity's member name stands for it.
  const Shop::WeaponNameList shown = WeaponDependent && LinkedWeapon ? LinkedWeapon->WeaponNameInList : comboInfo.WeaponNameInList;
  m->UpdateComboMeter(comboInfo.ComboMultiplier, ComboManager::NameOf(shown), false);
  for (ComboEffectTrigger& trigger : comboEffectTriggers) {
    // Triggers are thresholds, not exact hits: with triggers at 3 and 5, X4 starts the first one
    // again and X5 starts both.
    if (trigger.ComboTriggerMultiplier > comboInfo.ComboMultiplier) continue;
    for (auto& ref : trigger.ComboEffects) {
      BaseComboEffect* effect = ref.get();
      if (!effect) continue;
      if (effect->IsFinisher) {
        // Must come before the finisher's own start, because it stops the finisher as well. At
        // time 100 with a duration of 5, combos stay blocked until 105.
        StopAllEffects();
        stopCDTime = eng::Time::time() + effect->EffectDuration;
        comboAllowed = false;
      }
      effect->StartEffect(comboInfo);
    }
  }
}

void SpecialWeaponComboController::StopAllEffects() {
  // Each listed effect is stopped, running or not, with a blank record in place of a combo's.
  const ComboInfo none;
  for (ComboEffectTrigger& trigger : comboEffectTriggers)
    for (auto& ref : trigger.ComboEffects)
      if (BaseComboEffect* effect = ref.get()) effect->StopEffect(none);
}

void SpecialWeaponComboController::Reflect(eng::TypeBuilder<SpecialWeaponComboController>& t) {
  t.Field("DebugLog", &SpecialWeaponComboController::DebugLog)
      .Field("WeaponDependent", &SpecialWeaponComboController::WeaponDependent)
      .Field("LinkedWeapon", &SpecialWeaponComboController::LinkedWeapon)
      .Field("comboEffectTriggers", &SpecialWeaponComboController::comboEffectTriggers);
}

}  // namespace Game::Weapons
