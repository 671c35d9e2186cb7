#include "Core/SyncStoredData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Core/BaseProfile.h"
#include "Core/PlayerInfoManager.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "Game/Shop/WeaponNameList.h"
#include "eng/core/Engine.h"
#include "eng/core/Prefs.h"
#include "eng/ui/Graphics.h"
#include "eng/core/Fields.h"

void SyncStoredData::Reflect(eng::TypeBuilder<SyncStoredData>& t) {
  t.Field("work", &SyncStoredData::work)
      .Field("VersionKey", &SyncStoredData::VersionKey)
      .Field("MoneyExchangeRate", &SyncStoredData::MoneyExchangeRate)
      .Field("ExpExchangeRate", &SyncStoredData::ExpExchangeRate)
      .Field("debug", &SyncStoredData::debug)
      .Field("Panel", &SyncStoredData::Panel)
      .Method("DisablePanel", &SyncStoredData::DisablePanel)
      .Method("ClearAllPrefs", &SyncStoredData::ClearAllPrefs)
      .Method("UpdateData", &SyncStoredData::UpdateData);
}

namespace {

// Single-precision product truncated toward zero, clamped to the int range.
int Exchange(int amount, float rate) {
  float product = static_cast<float>(amount) * rate;
  if (std::isnan(product)) return 0;
  if (product >= 2147483647.0f) return INT32_MAX;
  if (product <= -2147483648.0f) return INT32_MIN;
  return static_cast<int>(product);
}

}  // namespace

void SyncStoredData::Awake() { WeaponsNames = eng::graphjson::EnumNames<Game::Shop::WeaponNameList>(); }

void SyncStoredData::Start() {
  if (!work) return;
  if (UserHaventActualVersionKey()) {
    if (HaveDataForSave()) {
      BaseProfile::ClearBaseProfileWithoutSystemSettings();
      ConvertStats();
      AddVersionKey();
      ShowMessage();
    } else {
      // A player with nothing to carry over is on the current format already: without the marker, money
      // earned from now on would be wiped and re-credited on the next start.
      AddVersionKey();
    }
  }
  Invoke("DisablePanel", PanelShowTime);
}

bool SyncStoredData::UserHaventActualVersionKey() {
  eng::Prefs& prefs = eng::Engine::Current().prefs();
  if (!prefs.HasKey(VersionKeyHesh)) return true;
  if (prefs.GetString(VersionKeyHesh) == VersionKey) {
    Write("User already have version actual key");
    return false;
  }
  return true;
}

bool SyncStoredData::HaveDataForSave() {
  currentMoney = PlayerInfoManager::Money();
  currentExp = PlayerInfoManager::Experience();
  currentSP = PlayerInfoManager::UpgradePoints();
  for (const std::string& name : WeaponsNames)
    if (Game::Shop::PlayerStoreProfile::GetOldWeapon(name))
      currentMoney = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(currentMoney) + OldWeaponPrice, INT32_MAX));
  return currentMoney != 0 || currentExp != 0;
}

void SyncStoredData::ConvertStats() {
  newMoney = Exchange(currentMoney, MoneyExchangeRate);
  newExp = Exchange(currentExp, ExpExchangeRate);
  PlayerInfoManager::SetMoney(newMoney);
  PlayerInfoManager::SetExperience(newExp);
  PlayerInfoManager::SetUpgradePoints(currentSP);
  // A credit below the counters' save threshold would only reach the file at the next pause or quit; the
  // marker stored next would then stop a second try, so the credit is stored first.
  PlayerInfoManager& counters = PlayerInfoManager::Instance();
  for (PlayerInfoType type : {PlayerInfoType::Money, PlayerInfoType::Experience, PlayerInfoType::UpgradePoints})
    BaseProfile::StoreValue(counters.GetInfoValue(type), PlayerInfoManager::Key(type));
}

void SyncStoredData::AddVersionKey() {
  eng::Prefs& prefs = eng::Engine::Current().prefs();
  prefs.SetString(VersionKeyHesh, VersionKey);
  prefs.Save();
}

void SyncStoredData::ShowMessage() {
  Write("old money " + std::to_string(currentMoney) + ", new money " + std::to_string(newMoney) + " \n old exp " +
        std::to_string(currentExp) + ", new exp " + std::to_string(newExp));
}

void SyncStoredData::Write(const std::string& text) {
  if (eng::Text* label = debug.get()) label->SetText(text);
}

void SyncStoredData::ClearAllPrefs() { BaseProfile::ClearBaseProfileWithoutSystemSettings(); }

void SyncStoredData::UpdateData() {
  ConvertStats();
  AddVersionKey();
  ShowMessage();
}

void SyncStoredData::DisablePanel() {
  if (Panel) Panel->SetActive(false);
}
