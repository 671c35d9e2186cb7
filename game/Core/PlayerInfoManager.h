#pragma once
// The player's counters (money, gems, experience, level, VIP level, upgrade points and four lifetime
// totals) as bounded integers kept in the profile store under the counter's name + "PlayerInfo".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/core/Component.h"
#include "Core/SceneSingleton.h"

namespace eng {
class Scene;
}

namespace eng::graphjson {
template <class E>
class EnumDescriber;
}

enum class PlayerInfoType : int {
  Money = 0,
  Gems = 1,
  Experience = 2,
  LvL = 3,
  VipLvL = 4,
  UpgradePoints = 5,
  AllReceivedGems = 6,
  TotalReceivedMoney = 7,
  TotalSpentMoney = 8,
  TotalTimeInGame = 9,
};

void DescribeGraph(eng::graphjson::EnumDescriber<PlayerInfoType>& d);

class PlayerInfoManager : public eng::Behaviour {
  ENG_TYPE(PlayerInfoManager, eng::Behaviour)
  using Singleton = SceneSingleton<PlayerInfoManager, SingletonRegistration::FirstWinsOthersGo, SingletonMissing::Throw>;

 public:
  class InfoItem {
   public:
    int minValue = 0;
    int maxValue = 1000000;
    float vipMultipler = 1;  // VIP bonus in percent per VIP level
    int changeToSave = 1;    // rise since the last save that saves at once
    int currentValue = 0;
    int lastSavedValue = 0;
    int lastValueChange = 0;  // the last change after the bonus, before clamping

    InfoItem() = default;
    // A fresh counter like `other`: its value, bounds, multiplier and threshold, last saved at its value.
    InfoItem(const InfoItem& other);
    InfoItem(int startValue, int min, int max, float vipMultipler, int changeToSave);
    InfoItem& operator=(const InfoItem&) = delete;

    int Value() const { return currentValue; }
    // The change to v, without bonus.
    void SetValue(int v) { ChangeCurrentValue(v - currentValue, false, 0); }
    // With the bonus: amount + amount x (multiplier x VIP level) / 100 in single precision, truncated.
    void ChangeCurrentValue(int amount, bool useVipMultipler, int vipLevel);
  };

  using OnInfoValueChanged = std::function<void(int)>;

  static constexpr int UniversalMaxValue = 1000000;
  static constexpr int MoneyMaxValue = 2147000000;
  static constexpr int VipLvLmaxValue = 10;
  static constexpr int LevelMaxValue = 50;
  static constexpr const char* SavedInfoSubstring = "PlayerInfo";
  static constexpr int MoneyVipMultipler = 10;
  static constexpr int ExpVipMultipler = 20;

  // Start value, bounds, VIP multiplier and saving threshold per counter; others use InfoItem().
  static const std::map<PlayerInfoType, InfoItem>& ItemDefaultValues();
  // The lifetime totals, which a progress reset keeps.
  static const std::vector<PlayerInfoType>& NotClearedInfo();
  // The stored key of a counter.
  static std::string Key(PlayerInfoType type);

  // The live manager; throws "PlayerInfoManager is not initialized" when there is none.
  static PlayerInfoManager& Instance();
  static PlayerInfoManager* InstanceOrNull();

  std::map<PlayerInfoType, InfoItem> InfoItems;

  int GetInfoValue(PlayerInfoType type) const;
  void SetInfoValue(PlayerInfoType type, int value);
  void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler);
  int GetMaxValue(PlayerInfoType type) const;
  // VIP level x the counter's multiplier: the bonus in percent.
  float GetVipMult(PlayerInfoType type) const;
  void AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged callback);
  // The shop passes the price negated.
  void AddSpendMoney(int amount);
  // Stores every counter's current value; the threshold saves keep measuring from their last save.
  void SaveAllInfoValues();
  // Builds the counters from their defaults and the stored values.
  void InitInfoDictionary();

  // The counters' part of the progress reset: deletes all but the lifetime totals, gives the player the
  // lifetime gems as gems and rebuilds a live manager's counters.
  static void ClearPlayerInfo();

  static int Money() { return Instance().GetInfoValue(PlayerInfoType::Money); }
  static void SetMoney(int v) { Instance().SetInfoValue(PlayerInfoType::Money, v); }
  static int Gems() { return Instance().GetInfoValue(PlayerInfoType::Gems); }
  static void SetGems(int v) { Instance().SetInfoValue(PlayerInfoType::Gems, v); }
  static int Experience() { return Instance().GetInfoValue(PlayerInfoType::Experience); }
  static void SetExperience(int v) { Instance().SetInfoValue(PlayerInfoType::Experience, v); }
  static int Level() { return Instance().GetInfoValue(PlayerInfoType::LvL); }
  static void SetLevel(int v) { Instance().SetInfoValue(PlayerInfoType::LvL, v); }
  static int VipLevel() { return Instance().GetInfoValue(PlayerInfoType::VipLvL); }
  static void SetVipLevel(int v) { Instance().SetInfoValue(PlayerInfoType::VipLvL, v); }
  static int UpgradePoints() { return Instance().GetInfoValue(PlayerInfoType::UpgradePoints); }
  static void SetUpgradePoints(int v) { Instance().SetInfoValue(PlayerInfoType::UpgradePoints, v); }
  static int AllRecievedGems() { return Instance().GetInfoValue(PlayerInfoType::AllReceivedGems); }
  static void SetAllRecievedGems(int v) { Instance().SetInfoValue(PlayerInfoType::AllReceivedGems, v); }
  static int TotalReceivedMoney() { return Instance().GetInfoValue(PlayerInfoType::TotalReceivedMoney); }
  static void SetTotalReceivedMoney(int v) { Instance().SetInfoValue(PlayerInfoType::TotalReceivedMoney, v); }
  static int TotalSpentMoney() { return Instance().GetInfoValue(PlayerInfoType::TotalSpentMoney); }
  static void SetTotalSpentMoney(int v) { Instance().SetInfoValue(PlayerInfoType::TotalSpentMoney, v); }
  static int TotalTimeInGame() { return Instance().GetInfoValue(PlayerInfoType::TotalTimeInGame); }
  static void SetTotalTimeInGame(int v) { Instance().SetInfoValue(PlayerInfoType::TotalTimeInGame, v); }

  void Awake() override;
  void OnDestroy() override;
  // Going to the background saves everything; coming back saves nothing.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Lifetime totals, subscribed while the menu or the game scene runs.
  void SaveRecievedGems();
  void AddReceivedMoney();
  void OnPausePanelOpen();

 private:
  std::map<PlayerInfoType, std::vector<OnInfoValueChanged>> infoEvents;
  int sceneLoadedId_ = 0;
  int sceneUnloadedId_ = 0;

  // Subscribers live for one scene: the menu's and the game's add themselves when their scene starts.
  static bool CountsScene(const eng::Scene& scene);
  void OnSceneLoaded(eng::Scene& scene);
  void OnSceneUnloaded(eng::Scene& scene);

  InfoItem& Item(PlayerInfoType type);
  const InfoItem& Item(PlayerInfoType type) const;
  void CallChangeEvents(PlayerInfoType type);
};
