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

ENG_REGISTER_TYPE(SyncStoredData);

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
    debug = "User already have version actual key";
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
}

void SyncStoredData::AddVersionKey() {
  eng::Prefs& prefs = eng::Engine::Current().prefs();
  prefs.SetString(VersionKeyHesh, VersionKey);
  prefs.Save();
}

void SyncStoredData::ShowMessage() {
  debug = "old money " + std::to_string(currentMoney) + ", new money " + std::to_string(newMoney) + " \n old exp " +
          std::to_string(currentExp) + ", new exp " + std::to_string(newExp);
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
