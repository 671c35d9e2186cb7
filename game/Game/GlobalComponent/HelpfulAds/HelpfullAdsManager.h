#pragma once
// Rewarded help offers: a kind of help, asked for when the player is in need, is offered at most once per
// cooldown. Until the advert bridge shows the offer and plays the video, the answer comes from a scriptable
// source (AnswerSource; no source answers no), and a yes applies the help before the answer. A vehicle
// repair mends half of the player's vehicle's maximum health.
#include <functional>
#include <string>
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/core/Fields.h"
#include "eng/core/Routine.h"

namespace Game::GlobalComponent::HelpfulAds {

enum class HelpfullAdsType : int32_t {
  None = 0, Heal = 1, Time = 2, Stamina = 3, VehicleRepair = 4, Money = 5, Ammo = 6, FreeMoney = 7, FreeGems = 8,
};

// One help the scene offers.
struct HelpfullAds {
  HelpfullAdsType HelpType = HelpfullAdsType::None;
  std::string Message;
  float RecoveryShare = 1;  // Stamina: the share of the maximum given back

  static void DescribeFields(eng::RecordFields<HelpfullAds>& d);
};

class HelpfullAdsManager : public eng::Behaviour {
  ENG_TYPE(HelpfullAdsManager, eng::Behaviour)

 public:
  using Answer = std::function<void(bool)>;

  float HelpTimerLength = 0;  // seconds of game time between offers
  std::vector<HelpfullAds> Helps;
  // Stands in for the player's yes or no and the video's end; tests and scripted runs set it.
  std::function<bool(const HelpfullAds&)> AnswerSource;
  // Seconds of game time the answer takes (the video); 0 answers inside the offer.
  float AnswerDelay = 0;

  static void Reflect(eng::TypeBuilder<HelpfullAdsManager>& t);

  // The registered manager; logs "HelpfullAdsManager is not initialized" and gives nullptr without one.
  static HelpfullAdsManager* Instance();

  // During the cooldown answers false at once (when there is a callback). Otherwise offers the help of
  // that kind, which must exist ("HelpfullAds for <kind> type not found!" is thrown), and on yes applies it.
  void OfferAssistance(HelpfullAdsType helpType, Answer callback);
  // Offers made (cooldown refusals not counted).
  int OffersShown() const { return offersShown; }
  bool InCooldown() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<HelpfullAdsManager, SingletonRegistration::FirstWins, SingletonMissing::LogError>;
  void Apply(const HelpfullAds& help);
  void Answer_(const HelpfullAds& help, const Answer& callback);
  eng::Routine AnswerLater(HelpfullAds help, Answer callback);

  float lastAnswerTime = -1e9f;
  int offersShown = 0;
};

}  // namespace Game::GlobalComponent::HelpfulAds
