/*
 * Chains the player's kills into combos. Each kill event enters ComboCount, which compares its
 * time with the previous kill, updates the two records and raises the events; listeners answer by
 * calling back into UpdateComboMeter. Update ends the chain once the window has passed and drains
 * the slider, and the player's death ends it at once. previousKillTime and previousWeapon tie
 * these together: the first times the window, and None in the second lets the next kill open a new
 * chain.
 */
#include "Game/Weapons/Combo/ComboManager.h"

#include <algorithm>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/Quality/QualityManager.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/Weapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/graphjson/Binding.h"
#include "eng/core/Time.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/Widgets.h"

namespace Game::Weapons {

using Character::CharacterController::PlayerDieManager;
using Character::Extras::EntityManager;
using Character::PlayerInteractionsManager;

ComboManager* ComboManager::Instance() { return Singleton::Get(); }

std::string ComboManager::NameOf(WeaponNameList id) {
  for (const auto& e : eng::graphjson::TypeOf<WeaponNameList>().enumerators)
    if (e.value == static_cast<int64_t>(id)) return e.name;
  return std::to_string(static_cast<int>(id));
}

float ComboManager::WindowFor(int pedestrianLimit, float mult) {
  // Integer division, guarded against a limit of 0: a limit of 20 gives 4, so a factor of 1.5
  // makes 6 seconds, and a limit above 90 gives a window of 0.
  const int quotient = pedestrianLimit == 0 ? 0 : 90 / pedestrianLimit;
  return mult * static_cast<float>(quotient);
}

void ComboManager::Awake() { Singleton::Register(this); }

void ComboManager::Start() {
  if (DebugLog) eng::Log::Debug("Combo manager started");
  eng::Ref<ComboManager> self(this);
  // The handlers hold a Ref and test it on each call rather than capturing this, so an event that
  // finds no manager does nothing.
  killToken = EntityManager::Instance().PlayerKillEvent.Add([self](HitEntity* enemy) {
    if (ComboManager* m = self.get()) m->ComboCount(enemy);
  });
  subscribed = true;
  if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
    dieToken = deaths->PlayerDiedEvent.Add([self](float time) {
      if (ComboManager* m = self.get()) m->OnPlayerDie(time);
    });
  }
  if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
    player = interactions->Player();
    if (player) weaponController = player->WeaponController();
  }
  if (AutoСalculateMaxTime) {
    // From here on the private value is the one the counting reads, so changing
    // MaxTimeBetweenKills after Start has no effect.
    maxTimeBetweenKills = WindowFor(GlobalComponent::Quality::QualityManager::CountPedestrians(), AutoCalculateMult);
    MaxTimeBetweenKills = maxTimeBetweenKills;
  } else {
    maxTimeBetweenKills = MaxTimeBetweenKills;
  }
  // The meter parts stay hidden until a combo is reported; with one of them missing the meter is
  // off, but kills are still counted.
  if (MeterComplete()) {
    ComboPanel->gameObject()->SetActive(false);
    ComboMeterText->gameObject()->SetActive(false);
    ComboMeterSlider->gameObject()->SetActive(false);
  } else {
    eng::Log::Warning("Some components of ComboManager was NOT be seted. It's may cause some problems.");
  }
}

void ComboManager::OnDestroy() {
  // Guards the case where Start has not run and there is no token to remove.
  if (subscribed) EntityManager::Instance().PlayerKillEvent.Remove(killToken);
  if (PlayerDieManager* deaths = PlayerDieManager::Instance(); deaths && dieToken) deaths->PlayerDiedEvent.Remove(dieToken);
  Singleton::Unregister(this);
}

bool ComboManager::MeterComplete() const { return ComboPanel && ComboMeterText && ComboMeterSlider; }

void ComboManager::ComboCount(HitEntity* enemy) {
  // Leaving before previousKillTime is touched means a destroyed vehicle neither counts nor
  // prolongs the window.
  if (!enemy || dynamic_cast<Vehicle::VehicleStatus*>(enemy)) return;
  const float now = eng::Time::time();
  WeaponNameList weaponId = WeaponNameList::None;
  // The second test admits the first kill of a chain, whose predecessor may be long past; the
  // resets set previousWeapon to None for this.
  if (now - previousKillTime <= maxTimeBetweenKills || previousWeapon == WeaponNameList::None) {
    weaponId = enemy->KilledByAbillity;
    // The weapon in hand is only a fallback for kills that carry no ability of their own.
    if (weaponId == WeaponNameList::None) {
      const Weapon* current = weaponController ? weaponController->CurrentWeapon() : nullptr;
      if (current) weaponId = current->WeaponNameInList;
    }
    ++overallComboInfo.ComboMultiplier;
    overallComboInfo.WeaponNameInList = weaponId;
    overallComboInfo.LastVictim = enemy;
    // Changing the weapon restarts this count while the overall one goes on: kills with A, A, B
    // give 1, 2, 1 here and 1, 2, 3 overall.
    weaponComboInfo.ComboMultiplier = weaponId == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
    weaponComboInfo.WeaponNameInList = weaponId;
    weaponComboInfo.LastVictim = enemy;
  }
  // Stored before the events go out, so a listener sees the renewed TimeLeft, and a reset it makes
  // is not overwritten afterwards.
  previousKillTime = now;
  previousWeapon = weaponId;
  if (OverallComboEvent.HasListeners()) OverallComboEvent(overallComboInfo);
  PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
  // In a vehicle the weapon record has still been updated; only its event is held back.
  if (!(interactions && interactions->inVehicle) && WeaponComboEvent.HasListeners()) WeaponComboEvent(weaponComboInfo);
  if (DebugLog) {
    const std::string name = enemy->gameObject()->name();
    eng::Log::Debug(name + " killed. X" + std::to_string(overallComboInfo.ComboMultiplier) + " overallCOMBO by " +
                    NameOf(overallComboInfo.WeaponNameInList));
    eng::Log::Debug(name + " killed. X" + std::to_string(weaponComboInfo.ComboMultiplier) + " weaponCOMBO by " +
                    NameOf(weaponComboInfo.WeaponNameInList));
  }
}

void ComboManager::OnPlayerDie(float) { ResetAllCombos(); }

void ComboManager::Update() {
  const float now = eng::Time::time();
  // Holds on each frame from the end of the window to the next kill, so the resets must bear being
  // repeated.
  if (now - previousKillTime > maxTimeBetweenKills) ResetAllCombos();
  const float left = TimeLeft();
  if (left <= 0.001f && previousKillTime != 0) {
    UpdateComboMeter(0, "", true);
    // Zeroing the time makes this branch run once per chain.
    previousKillTime = 0;
  }
  // The last test avoids dividing by a window of 0; with 1 second left of 4 the slider stands at
  // 0.25.
  if (eng::Slider* slider = ComboMeterSlider.get(); slider && slider->gameObject()->activeSelf() && maxTimeBetweenKills > 0)
    slider->SetValue(left / maxTimeBetweenKills);
}

void ComboManager::ResetWeaponCombo() {
  // Lets the next kill count whatever its time; the overall count is left standing.
  previousWeapon = WeaponNameList::None;
  weaponComboInfo.WeaponNameInList = WeaponNameList::None;
  weaponComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetOverallCombo() {
  previousWeapon = WeaponNameList::None;
  overallComboInfo.WeaponNameInList = WeaponNameList::None;
  overallComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetAllCombos() {
  UpdateComboMeter(0, "", true);
  ResetWeaponCombo();
  ResetOverallCombo();
}

void ComboManager::UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) {
  if (!MeterComplete()) return;
  if (DebugLog) eng::Log::Debug("Обновляю стату на экране.");
  const float now = eng::Time::time();
  // Hiding ignores the cooldown, while a text that comes too soon is dropped, not queued, and
  // leaves the time stamp alone.
  if (turnOff) {
    ComboPanel->gameObject()->SetActive(false);
    ComboMeterText->gameObject()->SetActive(false);
    ComboMeterSlider->gameObject()->SetActive(false);
    ComboMeterText->text.clear();
  } else if (now - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown) {
    ComboPanel->gameObject()->SetActive(true);
    ComboMeterText->gameObject()->SetActive(true);
    ComboMeterSlider->gameObject()->SetActive(true);
    ComboMeterText->text = "X" + std::to_string(comboMult) + " COMBO with " + weaponName;
  } else {
    return;
  }
  previousComboMeterUpdateTime = now;
}

float ComboManager::TimeLeft() const { return std::max(0.0f, previousKillTime + maxTimeBetweenKills - eng::Time::time()); }

float ComboManager::KillingDellay() const { return eng::Time::time() - previousKillTime; }

void ComboManager::Reflect(eng::TypeBuilder<ComboManager>& t) {
  t.Field("DebugLog", &ComboManager::DebugLog)
      .Field("MaxTimeBetweenKills", &ComboManager::MaxTimeBetweenKills)
      .Field("AutoСalculateMaxTime", &ComboManager::AutoСalculateMaxTime)
      .Field("AutoCalculateMult", &ComboManager::AutoCalculateMult)
      .Field("ComboPanel", &ComboManager::ComboPanel)
      .Field("ComboMeterText", &ComboManager::ComboMeterText)
      .Field("ComboMeterSlider", &ComboManager::ComboMeterSlider)
      .Field("ComboMeterUpdateCooldown", &ComboManager::ComboMeterUpdateCooldown);
}

// ---- effects ----

void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& comboInfo) {
  if (MultAsStackCount) currStacks = comboInfo.ComboMultiplier;
  BaseBuff::StartEffect();
}

// The record is not read, so callers may pass an empty one.
void ComboManager::BaseComboEffect::StopEffect(const ComboInfo&) { BaseBuff::StopEffect(); }

void ComboManager::BaseComboEffect::Reflect(eng::TypeBuilder<BaseComboEffect>& t) {
  t.Field("MultAsStackCount", &BaseComboEffect::MultAsStackCount).Field("IsFinisher", &BaseComboEffect::IsFinisher);
}

void CombosPlaceholder::Start() {
  // Without a counter the object keeps its present parent.
  if (ComboManager* combos = ComboManager::Instance()) transform()->SetParent(combos->transform());
}

}  // namespace Game::Weapons
