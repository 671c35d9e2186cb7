#pragma once
// Rewarded help offers. So far only the wait between offers; the offers come with the advert bridge.
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace Game::GlobalComponent::HelpfulAds {

class HelpfullAdsManager : public eng::Behaviour {
  ENG_TYPE(HelpfullAdsManager, eng::Behaviour)

 public:
  float HelpTimerLength = 0;  // seconds of game time between offers

  static void Reflect(eng::TypeBuilder<HelpfullAdsManager>& t);

  // The registered manager; logs "HelpfullAdsManager is not initialized" and gives nullptr without one.
  static HelpfullAdsManager* Instance();

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<HelpfullAdsManager, SingletonRegistration::FirstWins, SingletonMissing::LogError>;
};

}  // namespace Game::GlobalComponent::HelpfulAds
