/*
 * An offer passes the cooldown test, is matched to a scene entry and gets its answer either at
 * once or through a routine after AnswerDelay. Both ways meet in Answer_, which restarts the
 * cooldown, applies an accepted help and then tells the caller. lastAnswerTime is the state that
 * ties them together.
 */
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"

#include <stdexcept>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::GlobalComponent::HelpfulAds {

void HelpfullAds::DescribeFields(eng::RecordFields<HelpfullAds>& d) {
  d.Member("HelpType", &HelpfullAds::HelpType).Member("Message", &HelpfullAds::Message).Member("RecoveryShare", &HelpfullAds::RecoveryShare);
}

void HelpfullAdsManager::Reflect(eng::TypeBuilder<HelpfullAdsManager>& t) {
  t.Field("HelpTimerLength", &HelpfullAdsManager::HelpTimerLength).Field("Helps", &HelpfullAdsManager::Helps);
}

HelpfullAdsManager* HelpfullAdsManager::Instance() { return Singleton::Get(); }
void HelpfullAdsManager::Awake() { Singleton::Register(this); }
void HelpfullAdsManager::OnDestroy() { Singleton::Unregister(this); }

// The limit is inclusive: an answer at 100 with a length of 60 refuses up to and including 160.
// The far negative starting time leaves the first offer open.
bool HelpfullAdsManager::InCooldown() const { return eng::Time::time() <= lastAnswerTime + HelpTimerLength; }

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType helpType, Answer callback) {
  if (InCooldown()) {
    if (callback) callback(false);
    return;
  }
  const HelpfullAds* help = nullptr;
  // Runs through the whole list, so of two entries of one kind the later one wins.
  for (const HelpfullAds& h : Helps)
    if (h.HelpType == helpType) help = &h;
  if (!help) {
    // Indexed by the enum's value, so the order must match HelpfullAdsType; a value outside it is
    // shown as a number.
    static const char* const names[] = {"None", "Heal", "Time", "Stamina", "VehicleRepair", "Money", "Ammo", "FreeMoney", "FreeGems"};
    const int i = static_cast<int>(helpType);
    const std::string name = i >= 0 && i < 9 ? names[i] : std::to_string(i);
    throw std::runtime_error("HelpfullAds for " + name + " type not found!");
  }
  ++offersShown;
  if (AnswerDelay > 0) {
    // Until the answer comes no other offer is made.
    lastAnswerTime = eng::Time::time() + AnswerDelay;
    StartRoutine(AnswerLater(*help, std::move(callback)));
    return;
  }
  Answer_(*help, callback);
}

void HelpfullAdsManager::Answer_(const HelpfullAds& help, const Answer& callback) {
  const bool yes = AnswerSource && AnswerSource(help);
  // Set for a no as well, and before the callback, so asking again from inside it meets the
  // cooldown.
  lastAnswerTime = eng::Time::time();
  if (yes) Apply(help);
  if (callback) callback(yes);
}

// Takes the help and callback by value, because the routine outlives the call that started it.
eng::Routine HelpfullAdsManager::AnswerLater(HelpfullAds help, Answer callback) {
  co_await eng::WaitForSeconds{AnswerDelay};
  Answer_(help, callback);
}

void HelpfullAdsManager::Apply(const HelpfullAds& help) {
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  Character::CharacterController::Player* player = interactions ? interactions->Player() : nullptr;
  if (!player) return;
  switch (help.HelpType) {
    case HelpfullAdsType::Ammo: player->AddAmmoForCurrentWeapon(); break;
    // With a maximum of 200 and a RecoveryShare of 0.5 this gives 100. Heal and VehicleRepair use
    // fixed shares instead.
    case HelpfullAdsType::Stamina: player->stats.stamina.Change(player->stats.stamina.Max * help.RecoveryShare); break;
    case HelpfullAdsType::Heal:
      player->Health.Change(player->Health.Max * 0.25f);
      eng::Log::Info("Health restored");
      break;
    case HelpfullAdsType::VehicleRepair:
      if (Vehicle::DrivableVehicle* v = interactions->LastDrivableVehicle.get())
        if (Vehicle::VehicleStatus* status = v->GetVehicleStatus()) status->Repair(status->Health.Max * 0.5f);
      break;
    // The other kinds change nothing here; the caller learns of the yes through its callback.
    default: break;
  }
}

}  // namespace Game::GlobalComponent::HelpfulAds
