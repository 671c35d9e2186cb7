#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"

#include "eng/core/Fields.h"

namespace Game::GlobalComponent::HelpfulAds {

void HelpfullAdsManager::Reflect(eng::TypeBuilder<HelpfullAdsManager>& t) {
  t.Field("HelpTimerLength", &HelpfullAdsManager::HelpTimerLength);
}

HelpfullAdsManager* HelpfullAdsManager::Instance() { return Singleton::Get(); }
void HelpfullAdsManager::Awake() { Singleton::Register(this); }
void HelpfullAdsManager::OnDestroy() { Singleton::Unregister(this); }

}  // namespace Game::GlobalComponent::HelpfulAds
