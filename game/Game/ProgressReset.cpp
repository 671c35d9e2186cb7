// The progress reset of a new game. It lives above the features whose progress it clears, so the profile
// store under them includes none of them.
#include "Core/BaseProfile.h"
#include "Core/PlayerInfoManager.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/Stats/StatsList.h"
#include "Game/GlobalComponent/Qwest/QwestProfile.h"
#include "Game/GlobalComponent/Training/TrainingManager.h"
#include "Game/PickUps/CollectionPickUpsManager.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "Game/Shop/ShopManager.h"
#include "Game/Shop/WeaponNameList.h"
#include "Game/Vehicle/GarageManager.h"
#include "eng/core/Prefs.h"

// Gathers the setting names from three enumerations plus the training skip key, deletes those
// settings, then has each feature clear the progress it stores itself. Settings named in none of
// these lists survive, so a new kind of progress must join a list or get its own call here to be
// reset.
void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
  std::vector<std::string> names = eng::graphjson::EnumNames<Game::Character::Stats::StatsList>();
  for (std::string& name : eng::graphjson::EnumNames<Game::Shop::WeaponNameList>()) names.push_back(std::move(name));
  for (std::string& name : eng::graphjson::EnumNames<Game::GlobalComponent::Qwest::QwestProfileList>())
    names.push_back(std::move(name));
  names.push_back(kSkipTrainingKey);

  eng::Prefs& prefs = Settings();
  // A stored key is the prefix followed by the enumerator's name, so renaming an enumerator leaves
  // the value under its old name untouched by the reset.
  for (const std::string& name : names) prefs.DeleteKey(SerializationPrefix + name);
  prefs.Save();

  Game::GlobalComponent::Training::TrainingManager::ClearCompletedTrainingsInfo();
  Game::Shop::ShopManager::ClearBI(false);
  Game::Shop::PlayerStoreProfile::ClearLoadout();
  Game::Character::CharacterController::FactionsManager::ClearPlayerRelations();
  PlayerInfoManager::ClearPlayerInfo();
  GarageManager::ClearVehicleKey();
  Game::PickUps::CollectionPickUpsManager::ClearTakenCollections();
}
