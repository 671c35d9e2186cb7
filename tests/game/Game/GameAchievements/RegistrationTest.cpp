// Types register from their own sources at start-up, so stored texts and scene files can name them
// before any code has touched them. This binary references none of them.
#include <gtest/gtest.h>

#include "eng/core/Reflection.h"
#include "eng/graphjson/Type.h"

TEST(Registration, GameTypesAreKnownBeforeAnyCodeUsesThem) {
  for (const char* name : {"Achievement+SaveLoadAchievmentStruct", "SuicideAchievment+DethType", "Game.Shop.Loadout",
                           "Game.Vehicle.VehicleList"})
    EXPECT_NE(eng::graphjson::FindType(name), nullptr) << name;
  // Components of the game library, registered by name for scene files.
  EXPECT_NE(eng::TypeRegistry::Find("SyncStoredData"), nullptr);
  EXPECT_NE(eng::TypeRegistry::Find("PlayerInfoManager"), nullptr);
}
