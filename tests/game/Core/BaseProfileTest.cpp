// The profile store over the real settings file: stored rows, reading with repair, arrays, the reset.
#include "Core/BaseProfile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Core/PlayerInfoManager.h"
#include "Game/GameAchievements/SuicideAchievment.h"
#include "Game/Vehicle/VehicleList.h"
#include "eng/core/Prefs.h"
#include "eng/test/Harness.h"

namespace {

using Game::Vehicle::VehicleList;
using DethType = Game::GameAchievements::SuicideAchievment::DethType;

// Gives a test its own Harness with the settings opened in that harness's folder. BaseProfile's
// static calls and prefs() reach the same store, so a test can write through one and check through
// the other.
class BaseProfileTest : public ::testing::Test {
 protected:
  eng::test::Harness h;

  void SetUp() override { ASSERT_TRUE(prefs().Open(h.folder())); }

  eng::Prefs& prefs() { return h.engine().prefs(); }

  // Reopening drops whatever was not saved, so reads afterwards see only what reached the file.
  void Reopen() {
    prefs().Close();
    ASSERT_TRUE(prefs().Open(h.folder()));
  }

  std::string Stored(const std::string& key) { return prefs().GetString(BaseProfile::SerializationPrefix + key, "<none>"); }

  // The row as the file holds it, read past the settings class.
  std::pair<std::string, std::string> Row(const std::string& key) {
    sqlite3* db = nullptr;
    std::pair<std::string, std::string> row{"<none>", "<none>"};
    if (sqlite3_open_v2((h.folder() / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, "SELECT kind, value FROM settings WHERE key = ?1", -1, &s, nullptr);
      sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // The column texts belong to the statement and end with it, so they are copied into strings
      // before the finalize.
      if (sqlite3_step(s) == SQLITE_ROW)
        row = {reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), reinterpret_cast<const char*>(sqlite3_column_text(s, 1))};
      sqlite3_finalize(s);
    }
    // Outside the if, because a failed open can still hand out a connection that has to be closed;
    // closing null does nothing. The statement is finalized before it, as a connection with a live
    // statement would not close.
    sqlite3_close(db);
    return row;
  }
};

TEST_F(BaseProfileTest, ValuesReachTheFileInTheirTextForm) {
  BaseProfile::SetSkipTraining(true);
  BaseProfile::SetSoundVolume(0.7f);
  BaseProfile::SetMusicVolume(0.7f);
  BaseProfile::StoreValue(VehicleList::Taxi, "MainCar");
  // No Save comes before this, so the setters themselves must have written the file.
  EXPECT_EQ(Row("v1_3_SkipTraining"), std::make_pair(std::string("string"), std::string(R"({"$content":true,"$type":"System.Boolean"})")));
  // 0.7f widened to double is slightly below 0.7, and the Double tag writes it out with 15 digits;
  // the Single tag keeps the short 0.7. That is why the two volumes hold different texts for the
  // same value.
  EXPECT_EQ(Row("v1_3_SoundVolume").second, R"({"$content":0.699999988079071,"$type":"System.Double"})");
  EXPECT_EQ(Row("v1_3_MusicVolume").second, R"({"$content":0.7,"$type":"System.Single"})");
  EXPECT_EQ(Row("v1_3_MainCar").second, R"({"$content":"Taxi","$type":"Game.Vehicle.VehicleList"})");

  Reopen();
  EXPECT_TRUE(BaseProfile::SkipTraining());
  EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.7f);
  EXPECT_EQ(BaseProfile::MusicVolume(), 0.7f);
  EXPECT_EQ(BaseProfile::ResolveValue("MainCar", VehicleList::None), VehicleList::Taxi);
}

TEST_F(BaseProfileTest, ResolvingAMissingKeyStoresTheDefault) {
  // This read and the next find no row and must write their default, which Reopen then shows in
  // the file. A missing key with a default is no error, so the log has none.
  EXPECT_EQ(BaseProfile::ResolveValue("QualityLevel", 6), 6);
  EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 1.0f);
  Reopen();
  EXPECT_TRUE(BaseProfile::HasKey("QualityLevel"));
  EXPECT_EQ(Stored("QualityLevel"), R"({"$content":6,"$type":"System.Int32"})");
  EXPECT_EQ(Stored("SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

// NaN or infinity is no volume: the default, logged and stored in its place.
TEST_F(BaseProfileTest, ANonFiniteVolumeIsABadValue) {
  // 1e300 is finite as a double but larger than a float can hold (about 3.4e38), so it is refused
  // like the infinities.
  for (const char* stored : {"NaN", "Infinity", "-Infinity", "1e300"}) {
    SCOPED_TRACE(stored);
    h.log().Clear();
    prefs().SetString("v1_3_SoundVolume", std::string(R"({"$content":)") + stored + R"(,"$type":"System.Double"})");
    prefs().SetString("v1_3_MusicVolume", std::string(R"({"$content":)") + stored + R"(,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.0f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 1.0f);
    EXPECT_EQ(h.log().Count("Error loading value", eng::LogLevel::Error), 2);
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":1.0,"$type":"System.Single"})");
  }
}

// A long text where a number belongs is logged by a short prefix only.
TEST_F(BaseProfileTest, ABadTextIsLoggedShort) {
  prefs().SetString("v1_3_Wallet", R"({"$content":")" + std::string(500000, 'x') + R"(","$type":"System.String"})");
  EXPECT_EQ(BaseProfile::ResolveValue("Wallet", 7), 7);
  EXPECT_TRUE(h.log().Contains("Error loading value with key = v1_3_Wallet", eng::LogLevel::Error));
  for (const std::string& line : h.log().Texts()) EXPECT_LT(line.size(), 400u) << line.substr(0, 200);
}

TEST_F(BaseProfileTest, StoredScalarsConvertToTheTypeAskedFor) {
  BaseProfile::StoreValue(true, "Flag");
  BaseProfile::StoreValue(int64_t{42}, "Wide");
  BaseProfile::StoreValue(std::string("12"), "Digits");
  BaseProfile::StoreValue(2.5, "Half");
  BaseProfile::StoreValue(DethType::Falling, "Cause");
  Reopen();
  EXPECT_EQ(BaseProfile::ResolveValue("Flag", 0), 1);
  EXPECT_EQ(BaseProfile::ResolveValue("Wide", 0), 42);
  EXPECT_EQ(BaseProfile::ResolveValue("Digits", 0), 12);
  EXPECT_EQ(BaseProfile::ResolveValue("Half", 0), 2);
  EXPECT_EQ(BaseProfile::ResolveValue("Cause", DethType::None), DethType::Falling);
  EXPECT_EQ(BaseProfile::ResolveValue<std::string>("Wide", ""), "42");
  EXPECT_EQ(BaseProfile::GetValue<int64_t>("Wide"), 42);
  EXPECT_EQ(BaseProfile::To<int>(eng::graphjson::Value::Boolean(false)), 0);
  // A scalar that does not convert is unreadable for that type: the default replaces it.
  BaseProfile::StoreValue(std::string("abc"), "Word");
  // The text parses but does not convert, which throws invalid_argument; a missing or unreadable
  // value throws NullValueStoredExeption instead. ResolveValue treats both alike: it returns the
  // default and stores it over the old value.
  EXPECT_THROW(BaseProfile::GetValue<int>("Word"), std::invalid_argument);
  EXPECT_EQ(BaseProfile::ResolveValue("Word", 9), 9);
  EXPECT_EQ(Stored("Word"), R"({"$content":9,"$type":"System.Int32"})");
  // An enumeration takes only values of its own type.
  EXPECT_EQ(BaseProfile::ResolveValue("Wide", VehicleList::Bike), VehicleList::Bike);
}

struct Corrupt {
  const char* name;
  std::string text;
};

// The texts fail at different stages: broken syntax, a number too large for 64 bits, valid JSON
// whose 99999999999 exceeds the Int32 maximum of 2147483647, a tag that names no known type, a
// reference to an id that was never given, and nesting 100 levels deep. Callers must see one
// outcome for them all.
std::vector<Corrupt> CorruptTexts() {
  return {
      {"empty", ""},
      {"not JSON", "{\"$content\":"},
      {"truncated", R"({"$content":15,"$type":"System.Int3)"},
      {"invalid escape", R"({"$content":"\q","$type":"System.String"})"},
      {"huge number", R"({"$content":123456789012345678901234567890,"$type":"System.Int32"})"},
      {"out of range for the tag", R"({"$content":99999999999,"$type":"System.Int32"})"},
      {"unknown type", R"({"$content":15,"$type":"Game.Gone"})"},
      {"reference before its id", R"({"$ref":"0"})"},
      {"nested too deep", std::string(100, '[') + std::string(100, ']')},
  };
}

TEST_F(BaseProfileTest, UnreadableStoredValuesAreRepairedWithTheirDefault) {
  for (const Corrupt& c : CorruptTexts()) {
    prefs().SetString("v1_3_Counter", c.text);
    // Saved, so the damaged text is in the file and the default seen after Reopen must have
    // replaced it there.
    prefs().Save();
    h.log().Clear();
    // The order matters. GetValue throws without logging or repairing, ResolveValueWitoutDefault
    // logs and leaves the text, and ResolveValue logs again and overwrites it. With ResolveValue
    // earlier, the others would find a good 5 and the count would not be 2.
    EXPECT_THROW(BaseProfile::GetValue<int>("Counter"), BaseProfile::NullValueStoredExeption) << c.name;
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Counter"), std::nullopt) << c.name;
    EXPECT_EQ(BaseProfile::ResolveValue("Counter", 5), 5) << c.name;
    EXPECT_EQ(h.log().Count("BaseProfile: Error loading value with key = v1_3_Counter", eng::LogLevel::Error), 2) << c.name;
    Reopen();
    EXPECT_EQ(Stored("Counter"), R"({"$content":5,"$type":"System.Int32"})") << c.name;
  }
  // A row of another kind than text (a raw integer under the prefixed key) reads as empty text.
  prefs().SetInt("v1_3_Counter", 3);
  EXPECT_EQ(BaseProfile::ResolveValue("Counter", 5), 5);
  EXPECT_EQ(Stored("Counter"), R"({"$content":5,"$type":"System.Int32"})");
}

TEST_F(BaseProfileTest, AbsentValuesAndMissingKeys) {
  BaseProfile::StoreValue(eng::graphjson::Value(), "Nothing");
  EXPECT_EQ(Stored("Nothing"), "null");
  EXPECT_THROW(BaseProfile::GetValue<int>("Nothing"), BaseProfile::NullValueStoredExeption);
  EXPECT_THROW(BaseProfile::GetValue<int>("Never"), BaseProfile::NullValueStoredExeption);
  EXPECT_EQ(BaseProfile::ResolveValue("Nothing", 4), 4);
  // Reading without a default logs the key, prefix included, and stores nothing.
  EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Never"), std::nullopt);
  EXPECT_TRUE(h.log().Contains("BaseProfile: Error loading value with key = v1_3_Never"));
  EXPECT_FALSE(BaseProfile::HasKey("Never"));
  BaseProfile::ClearValue("Never");
  // Clearing a missing key must not queue a change, and the writes before it are already saved.
  EXPECT_EQ(prefs().PendingCount(), 0u);
}

TEST_F(BaseProfileTest, ArraysAreALengthAndIndexedValues) {
  BaseProfile::StoreArray(std::vector<std::string>{"a", "b", "c"}, "Names");
  // The second, shorter store rewrites the length and element 0 and leaves Names1 and Names2
  // behind. The length decides what is read.
  BaseProfile::StoreArray(std::vector<std::string>{"z"}, "Names");
  Reopen();
  EXPECT_EQ(Stored("NamesLength"), R"({"$content":1,"$type":"System.Int32"})");
  EXPECT_EQ(BaseProfile::ResolveArray<std::string>("Names"), (std::vector<std::string>{"z"}));
  // Left over from the longer array, never read.
  EXPECT_EQ(Stored("Names1"), R"({"$content":"b","$type":"System.String"})");
  EXPECT_TRUE(BaseProfile::HasKey("Names2"));

  // A missing array reads as nullopt, not as an empty vector, and the read leaves a length of 0
  // behind. ClearArray writes the same length for a name it has never seen.
  EXPECT_EQ(BaseProfile::ResolveArray<int>("Fresh"), std::nullopt);
  EXPECT_EQ(Stored("FreshLength"), R"({"$content":0,"$type":"System.Int32"})");
  BaseProfile::ClearArray("AlsoFresh");
  EXPECT_EQ(Stored("AlsoFreshLength"), R"({"$content":0,"$type":"System.Int32"})");

  // Appends at the index the length gives and raises the length: with no array yet Jeep becomes
  // Cars0, then Taxi becomes Cars1.
  BaseProfile::StoreLastElementOfArray(VehicleList::Jeep, "Cars");
  BaseProfile::StoreLastElementOfArray(VehicleList::Taxi, "Cars");
  BaseProfile::StoreArray(std::vector<DethType>{DethType::Shooting}, "Causes");
  BaseProfile::StoreArray(std::vector<bool>{true, false}, "Taken");
  BaseProfile::StoreArray(std::vector<float>{0.5f}, "Values");
  Reopen();
  EXPECT_EQ(Stored("Cars0"), R"({"$content":"Jeep","$type":"Game.Vehicle.VehicleList"})");
  EXPECT_EQ(BaseProfile::ResolveArray<VehicleList>("Cars"), (std::vector<VehicleList>{VehicleList::Jeep, VehicleList::Taxi}));
  EXPECT_EQ(BaseProfile::ResolveArray<DethType>("Causes"), (std::vector<DethType>{DethType::Shooting}));
  EXPECT_EQ(BaseProfile::ResolveArray<bool>("Taken"), (std::vector<bool>{true, false}));
  EXPECT_EQ(BaseProfile::ResolveArray<float>("Values"), (std::vector<float>{0.5f}));

  BaseProfile::ClearArray("Cars");
  Reopen();
  EXPECT_FALSE(BaseProfile::HasKey("Cars0"));
  EXPECT_FALSE(BaseProfile::HasKey("Cars1"));
  EXPECT_EQ(Stored("CarsLength"), R"({"$content":0,"$type":"System.Int32"})");
}

TEST_F(BaseProfileTest, DamagedArraysReadWhatCanBeRead) {
  BaseProfile::StoreArray(std::vector<int>{4, 5, 6}, "Ids");
  prefs().SetString("v1_3_Ids1", "{");
  BaseProfile::ClearValue("Ids2");
  // A damaged or missing element reads as 0, so the array keeps its length of 3 and 4 stays at
  // index 0. Each of the two is logged once.
  EXPECT_EQ(BaseProfile::ResolveArray<int>("Ids"), (std::vector<int>{4, 0, 0}));
  EXPECT_EQ(h.log().Count("BaseProfile: Error loading value with key = v1_3_Ids1"), 1);
  EXPECT_EQ(h.log().Count("BaseProfile: Error loading value with key = v1_3_Ids2"), 1);
  // A length no array can have is stored as 0 instead of being walked.
  for (int bad : {-3, BaseProfile::MaxArrayLength + 1}) {
    // One length below the valid range and one just above it: nothing is read for either, and the
    // row is set to 0.
    BaseProfile::StoreValue(bad, "IdsLength");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Ids"), std::nullopt) << bad;
    EXPECT_EQ(BaseProfile::GetValue<int>("IdsLength"), 0);
  }
}

class ProgressResetTest : public BaseProfileTest {
 protected:
  // Stores a played game for the reset: first the progress rows, then, after the marker, rows that
  // must survive. Some rows of the first group stay or change instead of going, such as the bought
  // counts and the totals.
  void Fill() {
    for (const char* k : {"none", "Health", "CarHealth", "SuperKick", "Glock", "PlasmaBlades", "SkipTraining"})
      BaseProfile::StoreValue(true, k);
    BaseProfile::StoreValue(eng::graphjson::Dictionary<std::string, bool>{{"q1", true}}, "QwestStatus");
    BaseProfile::StoreValue(false, "QwestArrow");
    BaseProfile::StoreArray(std::vector<std::string>{"Intro", "Rope"}, "CompletedTrainingsArray");
    BaseProfile::StoreArray(std::vector<int>{101, 102}, "BoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<int>{1, 3}, "BoughtItemsValues");
    BaseProfile::StoreArray(std::vector<int>{201}, "GemsBoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<int>{1}, "GemsBoughtItemsValues");
    BaseProfile::StoreValue(1, "Loadout");
    BaseProfile::StoreArray(std::vector<int>{2, 4}, "PlayerRelationsFactions");
    BaseProfile::StoreArray(std::vector<float>{-10, 5}, "PlayerRelationsValues");
    BaseProfile::StoreValue(5000, "MoneyPlayerInfo");
    BaseProfile::StoreValue(20, "GemsPlayerInfo");
    BaseProfile::StoreValue(7, "LvLPlayerInfo");
    BaseProfile::StoreValue(3, "VipLvLPlayerInfo");
    BaseProfile::StoreValue(300, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(-900, "TotalSpentMoneyPlayerInfo");
    BaseProfile::StoreValue(12, "MainVehicle");
    BaseProfile::StoreArray(std::vector<bool>{true, true}, "Collections");
    // Kept:
    BaseProfile::StoreValue(2, "QualityLevel");
    BaseProfile::StoreValue(800.0f, "FarClipPlane");
    BaseProfile::SetSoundVolume(0.25f);
    BaseProfile::SetMusicVolume(0.5f);
    BaseProfile::StoreValue(true, "PerformanceDetected");
    BaseProfile::StoreValue(true, "LevelInfo_1_LevelInfo.isAvaiable");
    BaseProfile::StoreValue(3, "LevelInfo_1_LevelInfo.StarsCount");
    BaseProfile::StoreValue(false, "AutoAim");
    BaseProfile::StoreValue(4, "BonusIndex");
    // These two go in without the v1_3_ prefix, so they lie outside BaseProfile's keys. Save puts
    // them in the file before a test reopens it.
    prefs().SetString("VersionKey", "v2");
    prefs().SetInt("BGM_TYPE", 1);
    prefs().Save();
  }
};

TEST_F(ProgressResetTest, DeletesProgressAndKeepsSystemSettingsAndLevelRecords) {
  Fill();
  BaseProfile::ClearBaseProfileWithoutSystemSettings();
  Reopen();
  for (const char* k : {"none", "Health", "CarHealth", "SuperKick", "Glock", "PlasmaBlades", "QwestStatus", "QwestArrow",
                        "SkipTraining", "Loadout", "MoneyPlayerInfo", "LvLPlayerInfo", "VipLvLPlayerInfo", "MainVehicle",
                        "CompletedTrainingsArray0", "BoughtItemsKeys1", "GemsBoughtItemsKeys0", "PlayerRelationsFactions0",
                        "PlayerRelationsValues1", "Collections0"})
    EXPECT_FALSE(BaseProfile::HasKey(k)) << k;
  // An array is cleared, not forgotten: its elements go and its length row stays at 0.
  for (const char* k : {"CompletedTrainingsArray", "BoughtItemsKeys", "GemsBoughtItemsKeys", "PlayerRelationsFactions",
                        "PlayerRelationsValues", "Collections"})
    EXPECT_EQ(BaseProfile::GetValue<int>(std::string(k) + "Length"), 0) << k;
  // The bought counts, the lifetime totals and everything outside progress stay.
  EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 3}));
  EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), (std::vector<int>{1}));
  // The gem row is not deleted: 20 becomes 300, the total in AllReceivedGemsPlayerInfo.
  EXPECT_EQ(BaseProfile::GetValue<int>("GemsPlayerInfo"), 300);
  EXPECT_EQ(BaseProfile::GetValue<int>("AllReceivedGemsPlayerInfo"), 300);
  EXPECT_EQ(BaseProfile::GetValue<int>("TotalSpentMoneyPlayerInfo"), -900);
  EXPECT_EQ(BaseProfile::GetValue<int>("QualityLevel"), 2);
  EXPECT_EQ(BaseProfile::GetValue<float>("FarClipPlane"), 800.0f);
  EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.25f);
  EXPECT_EQ(BaseProfile::MusicVolume(), 0.5f);
  EXPECT_TRUE(BaseProfile::GetValue<bool>("PerformanceDetected"));
  EXPECT_TRUE(BaseProfile::GetValue<bool>("LevelInfo_1_LevelInfo.isAvaiable"));
  EXPECT_EQ(BaseProfile::GetValue<int>("LevelInfo_1_LevelInfo.StarsCount"), 3);
  EXPECT_FALSE(BaseProfile::GetValue<bool>("AutoAim"));
  EXPECT_EQ(BaseProfile::GetValue<int>("BonusIndex"), 4);
  EXPECT_EQ(prefs().GetString("VersionKey"), "v2");
  EXPECT_EQ(prefs().GetInt("BGM_TYPE"), 1);
  EXPECT_FALSE(BaseProfile::SkipTraining());
}

TEST_F(ProgressResetTest, ALiveCounterManagerStartsOverWithTheLifetimeGems) {
  Fill();
  // Created after Fill, so that it loads the stored counters; the 5000 shows that it did.
  auto& counters = h.CreateWith<PlayerInfoManager>("Counters");
  EXPECT_EQ(PlayerInfoManager::Money(), 5000);
  BaseProfile::ClearBaseProfileWithoutSystemSettings();
  // The reset changes the values inside the living manager and does not replace it. Money and VIP
  // level go to 0, the level to 1 and the gems to the lifetime 300.
  EXPECT_EQ(&PlayerInfoManager::Instance(), &counters);
  EXPECT_EQ(PlayerInfoManager::Gems(), 300);
  EXPECT_EQ(PlayerInfoManager::Money(), 0);
  EXPECT_EQ(PlayerInfoManager::Level(), 1);
  EXPECT_EQ(PlayerInfoManager::VipLevel(), 0);
  EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -900);
}

TEST_F(BaseProfileTest, ClearProfileDeletesEverySetting) {
  BaseProfile::StoreValue(1, "A");
  prefs().SetString("VersionKey", "v2");
  // Unlike the progress reset, this also removes rows without the prefix, such as VersionKey.
  // Reopen shows that the deletion was saved.
  BaseProfile::ClearProfile();
  Reopen();
  EXPECT_TRUE(prefs().Keys().empty());
}

}  // namespace
