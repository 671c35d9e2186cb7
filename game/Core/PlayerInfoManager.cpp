/*
 * Holds the player's counters in memory, bounds their changes, notifies subscribers and writes
 * them to the profile store. Awake registers the manager and fills InfoItems from defaults and
 * stored values. SetInfoValue and ChangeInfoValue both pass through ChangeCurrentValue for
 * clamping, then through CallChangeEvents, which may save and then runs the callbacks. Full saves
 * happen on a counted scene's unload, on application pause and quit, and when the pause panel
 * opens. Subscriptions last until a counted scene unloads.
 */
#include "Core/PlayerInfoManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "Core/BaseProfile.h"
#include "Core/Constants.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/UI/UIGame.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Engine.h"
#include "eng/core/Scene.h"

// Key indexes these entries by the enum's number and builds the stored key from the text. Keep
// them in numeric order, and note that changing a text makes values saved under the old key
// unreachable.
void DescribeGraph(eng::graphjson::EnumDescriber<PlayerInfoType>& d) {
  d.Name("PlayerInfoType")
      .Value("Money", PlayerInfoType::Money)
      .Value("Gems", PlayerInfoType::Gems)
      .Value("Experience", PlayerInfoType::Experience)
      .Value("LvL", PlayerInfoType::LvL)
      .Value("VipLvL", PlayerInfoType::VipLvL)
      .Value("UpgradePoints", PlayerInfoType::UpgradePoints)
      .Value("AllReceivedGems", PlayerInfoType::AllReceivedGems)
      .Value("TotalReceivedMoney", PlayerInfoType::TotalReceivedMoney)
      .Value("TotalSpentMoney", PlayerInfoType::TotalSpentMoney)
      .Value("TotalTimeInGame", PlayerInfoType::TotalTimeInGame);
}

namespace {

// The counters that InitInfoDictionary loads and ClearPlayerInfo walks; a new enum value must be
// added here to take part in either.
constexpr PlayerInfoType kAllTypes[] = {
    PlayerInfoType::Money,          PlayerInfoType::Gems,          PlayerInfoType::Experience,
    PlayerInfoType::LvL,            PlayerInfoType::VipLvL,        PlayerInfoType::UpgradePoints,
    PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney, PlayerInfoType::TotalSpentMoney,
    PlayerInfoType::TotalTimeInGame,
};

}  // namespace

// ---- InfoItem ----

PlayerInfoManager::InfoItem::InfoItem(const InfoItem& other)
    : minValue(other.minValue),
      maxValue(other.maxValue),
      vipMultipler(other.vipMultipler),
      changeToSave(other.changeToSave),
      currentValue(other.currentValue),
      lastSavedValue(other.currentValue) {}

PlayerInfoManager::InfoItem::InfoItem(int startValue, int min, int max, float vip, int threshold)
    : minValue(min),
      maxValue(max),
      vipMultipler(vip),
      changeToSave(threshold),
      currentValue(startValue),
      lastSavedValue(startValue) {}

void PlayerInfoManager::InfoItem::ChangeCurrentValue(int amount, bool useVipMultipler, int vipLevel) {
  if (useVipMultipler) {
    float a = static_cast<float>(amount);
    // An amount of 1000 with multiplier 10 at VIP level 3 gives 1000 + 1000 x 30 / 100 = 1300.
    float bonus = a + a * (vipMultipler * static_cast<float>(vipLevel)) / 100.0f;
    // Out-of-range floats have no int; the clamp below gives the bound anyway.
    if (bonus >= 2147483647.0f) amount = INT32_MAX;
    else if (bonus <= -2147483648.0f) amount = INT32_MIN;
    else amount = static_cast<int>(bonus);
  }
  lastValueChange = amount;
  // The sum is formed in 64 bits because money can sit near the int limit: 2147000000 + 1000000
  // would overflow an int, but here it is clamped back to 2147000000.
  int64_t sum = static_cast<int64_t>(currentValue) + amount;
  currentValue = static_cast<int>(std::clamp<int64_t>(sum, minValue, maxValue));
}

// ---- tables ----

const std::map<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues() {
  static const std::map<PlayerInfoType, InfoItem> table = [] {
    std::map<PlayerInfoType, InfoItem> t;
    t.emplace(PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1, 1));
    t.emplace(PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1, 1));
    t.emplace(PlayerInfoType::Money, InfoItem(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000));
    t.emplace(PlayerInfoType::Experience, InfoItem(0, 0, UniversalMaxValue, ExpVipMultipler, 1000));
    // The one entry whose range goes below zero: prices arrive negated, so a purchase for 500
    // moves this total from 0 to -500.
    t.emplace(PlayerInfoType::TotalSpentMoney, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0, 1000));
    for (PlayerInfoType type : {PlayerInfoType::Gems, PlayerInfoType::UpgradePoints, PlayerInfoType::AllReceivedGems,
                                PlayerInfoType::TotalReceivedMoney, PlayerInfoType::TotalTimeInGame})
      t.emplace(type, InfoItem(0, 0, UniversalMaxValue, 1, 1));
    return t;
  }();
  return table;
}

const std::vector<PlayerInfoType>& PlayerInfoManager::NotClearedInfo() {
  static const std::vector<PlayerInfoType> kept = {PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney,
                                                   PlayerInfoType::TotalSpentMoney, PlayerInfoType::TotalTimeInGame};
  return kept;
}

// Money has number 0, so its key is the first enumerator's name plus the suffix,
// "MoneyPlayerInfo".
std::string PlayerInfoManager::Key(PlayerInfoType type) {
  const auto& e = eng::graphjson::TypeOf<PlayerInfoType>().enumerators;
  return e[static_cast<size_t>(type)].name + SavedInfoSubstring;
}

// ---- instance ----

PlayerInfoManager& PlayerInfoManager::Instance() {
  return *Singleton::Get();
}

PlayerInfoManager* PlayerInfoManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void PlayerInfoManager::Awake() {
  if (!Singleton::Register(this)) return;  // the first one keeps the counters; this copy's object goes
  sceneUnloadedId_ = eng::SceneManager::AddSceneUnloaded([this](eng::Scene& s) { OnSceneUnloaded(s); });
  sceneLoadedId_ = eng::SceneManager::AddSceneLoaded([this](eng::Scene& s, eng::LoadSceneMode) { OnSceneLoaded(s); });
  InitInfoDictionary();
  eng::DontDestroyOnLoad(gameObject());
}

void PlayerInfoManager::OnDestroy() {
  // A copy refused in Awake returned before subscribing, so its ids are still 0 and nothing is
  // removed. Unregister likewise leaves the place alone unless this object holds it.
  if (sceneLoadedId_) eng::SceneManager::Remove(sceneLoadedId_);
  if (sceneUnloadedId_) eng::SceneManager::Remove(sceneUnloadedId_);
  sceneLoadedId_ = sceneUnloadedId_ = 0;
  Singleton::Unregister(this);
}

bool PlayerInfoManager::CountsScene(const eng::Scene& scene) {
  return scene.name() == Constants::SceneName(Constants::Scenes::Game) ||
         scene.name() == Constants::SceneName(Constants::Scenes::Menu);
}

void PlayerInfoManager::OnSceneLoaded(eng::Scene& scene) {
  if (!CountsScene(scene)) return;
  // These are added again on each counted scene load because OnSceneUnloaded empties infoEvents.
  AddOnValueChangedEvent(PlayerInfoType::Gems, [this](int) { SaveRecievedGems(); });
  AddOnValueChangedEvent(PlayerInfoType::Money, [this](int) { AddReceivedMoney(); });
  if (scene.name() != Constants::SceneName(Constants::Scenes::Game)) return;
  // The UI root registers when it wakes, before this notification; a game scene without one just has no
  // pause panel to listen to.
  if (Game::UI::UIGame* ui = Game::UI::UIGame::Instance()) {
    // The panel's list may still hold this callback after the manager is destroyed; the handle
    // then reads as null and the call does nothing, where a captured this would dangle.
    eng::Ref<PlayerInfoManager> self(this);
    ui->OnPausePanelOpen.Add([self] {
      if (PlayerInfoManager* p = self.get()) p->OnPausePanelOpen();
    });
  }
}

void PlayerInfoManager::OnSceneUnloaded(eng::Scene& scene) {
  if (!CountsScene(scene)) return;
  // Clearing first is fine for the save below, which writes straight to the store and runs no
  // callbacks.
  infoEvents.clear();
  SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationPause(bool paused) {
  if (paused) SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationQuit() {
  SaveAllInfoValues();
  // The loaded rounds go back into the stored reserve.
  auto* players = Game::Character::CharacterController::PlayerManager::Instance();
  if (Game::Weapons::WeaponController* weapons = players ? players->DefaultWeaponController.get() : nullptr)
    weapons->Deinitialization();
}

void PlayerInfoManager::OnPausePanelOpen() { SaveAllInfoValues(); }

void PlayerInfoManager::SaveRecievedGems() {
  // The callback argument is the new total, so the size of the change is read from the item. A
  // gain of 5 adds 5 to the lifetime total; spending 3 gives -3 and adds nothing.
  int received = Item(PlayerInfoType::Gems).lastValueChange;
  if (received > 0) ChangeInfoValue(PlayerInfoType::AllReceivedGems, received, false);
}

void PlayerInfoManager::AddReceivedMoney() {
  int received = Item(PlayerInfoType::Money).lastValueChange;
  if (received >= 0) ChangeInfoValue(PlayerInfoType::TotalReceivedMoney, received, false);
}

// Creates a default counter when the type is missing. Map entries do not move when others are
// added, so the reference stays valid while callbacks touch other counters, but InitInfoDictionary
// erases entries and ends it.
PlayerInfoManager::InfoItem& PlayerInfoManager::Item(PlayerInfoType type) {
  auto it = InfoItems.find(type);
  if (it == InfoItems.end()) it = InfoItems.emplace(type, InfoItem()).first;
  return it->second;
}

// A const lookup cannot insert, so a missing type reads from one shared default item.
const PlayerInfoManager::InfoItem& PlayerInfoManager::Item(PlayerInfoType type) const {
  static const InfoItem plain;
  auto it = InfoItems.find(type);
  return it == InfoItems.end() ? plain : it->second;
}

void PlayerInfoManager::InitInfoDictionary() {
  for (PlayerInfoType type : kAllTypes) {
    auto d = ItemDefaultValues().find(type);
    // InfoItem has no assignment, so an existing entry is erased and built anew; emplace alone
    // would keep the old one.
    InfoItems.erase(type);
    InfoItem& item = InfoItems.emplace(type, d != ItemDefaultValues().end() ? InfoItem(d->second) : InfoItem()).first->second;
    int stored = BaseProfile::ResolveValue<int>(Key(type), item.currentValue);
    // Going through SetValue clamps what was stored: a level of 60 becomes 50. No change callbacks
    // run during loading.
    item.SetValue(stored);
  }
}

int PlayerInfoManager::GetInfoValue(PlayerInfoType type) const { return Item(type).currentValue; }

// Setting the value a counter already has still runs its callbacks, with lastValueChange at 0.
void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value) {
  Item(type).SetValue(value);
  CallChangeEvents(type);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler) {
  Item(type).ChangeCurrentValue(amount, useVipMultipler, GetInfoValue(PlayerInfoType::VipLvL));
  CallChangeEvents(type);
}

int PlayerInfoManager::GetMaxValue(PlayerInfoType type) const { return Item(type).maxValue; }

float PlayerInfoManager::GetVipMult(PlayerInfoType type) const {
  // VIP level 3 with the money multiplier 10 gives 30 percent.
  return static_cast<float>(GetInfoValue(PlayerInfoType::VipLvL)) * Item(type).vipMultipler;
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged callback) {
  infoEvents[type].push_back(std::move(callback));
}

// The static accessors go through Instance(), so this changes the registered manager's total and
// throws when none is registered.
void PlayerInfoManager::AddSpendMoney(int amount) { SetTotalSpentMoney(TotalSpentMoney() + amount); }

void PlayerInfoManager::CallChangeEvents(PlayerInfoType type) {
  InfoItem& item = Item(type);
  // Only a rise by the threshold saves here; falls wait for the next full save.
  if (static_cast<int64_t>(item.currentValue) - item.lastSavedValue >= item.changeToSave) {
    // With money last saved at 2000 and a threshold of 1000, 2999 waits while 3000 is stored and
    // becomes the new base.
    BaseProfile::StoreValue(item.currentValue, Key(type));
    item.lastSavedValue = item.currentValue;
  }
  auto it = infoEvents.find(type);
  if (it == infoEvents.end()) return;
  // A callback may subscribe more; those wait for the next change.
  std::vector<OnInfoValueChanged> callbacks = it->second;
  // The value is read anew for each callback, so if one changes this same counter, those after it
  // receive the newer value.
  for (const OnInfoValueChanged& callback : callbacks)
    if (callback) callback(item.currentValue);
}

void PlayerInfoManager::SaveAllInfoValues() {
  // A refused copy or a manager already unregistered must not write over the registered one's
  // values.
  if (Singleton::GetOrNull() != this) return;
  for (const auto& [type, item] : InfoItems) BaseProfile::StoreValue(item.currentValue, Key(type));
}

void PlayerInfoManager::ClearPlayerInfo() {
  const std::vector<PlayerInfoType>& kept = NotClearedInfo();
  for (PlayerInfoType type : kAllTypes)
    if (std::find(kept.begin(), kept.end(), type) == kept.end()) BaseProfile::ClearValue(Key(type));
  // Read from the store rather than from a manager, so the reset also works when none is live. A
  // stored lifetime total of 40 leaves the player with 40 gems.
  int lifetimeGems = BaseProfile::ResolveValue<int>(Key(PlayerInfoType::AllReceivedGems), 0);
  BaseProfile::StoreValue(lifetimeGems, Key(PlayerInfoType::Gems));
  // This comes last because it rereads the store; run earlier, it would bring the old values back
  // into memory, and a later full save would store them again.
  if (PlayerInfoManager* live = Singleton::GetOrNull()) live->InitInfoDictionary();
}
