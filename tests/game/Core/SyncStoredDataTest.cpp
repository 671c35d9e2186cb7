// The one-time conversion of old progress, with the marker kept for players who had nothing to convert.
#include "Core/SyncStoredData.h"

#include <gtest/gtest.h>

#include "Core/BaseProfile.h"
#include "Core/PlayerInfoManager.h"
#include "eng/core/Prefs.h"
#include "eng/test/Harness.h"
#include "eng/ui/Graphics.h"

namespace {

// Each test first writes the old progress into the store, then calls Start, which builds the scene
// objects and runs one frame. What the conversion did is read from the counters, the store, the
// marker and the label.
class SyncStoredDataTest : public ::testing::Test {
 protected:
  // Frames last 0.1 s, so ten of them make one second of the panel's time.
  eng::test::Harness h{0.1f};
  eng::GameObject* panel = nullptr;
  eng::Text* label = nullptr;

  void SetUp() override { ASSERT_TRUE(h.engine().prefs().Open(h.folder())); }

  // The counters wake first and read the stored values, as in the scene.
  SyncStoredData& Start(const std::string& buildMarker, float moneyRate = 0.5f, float expRate = 1.0f, bool work = true) {
    // A second Start in the same test keeps the counters that already exist, as they hold the
    // player's current values.
    if (!PlayerInfoManager::InstanceOrNull()) h.CreateWith<PlayerInfoManager>("Counters");
    panel = &h.Create("Panel");
    label = h.Create("Label").AddComponent<eng::Text>();
    auto& sync = h.CreateWith<SyncStoredData>("Sync");
    // All fields are filled in before the frame below, because the component does its work when it
    // starts in that frame.
    sync.work = work;
    sync.VersionKey = buildMarker;
    sync.MoneyExchangeRate = moneyRate;
    sync.ExpExchangeRate = expRate;
    sync.Panel = panel;
    sync.debug = label;
    h.Frame();
    return sync;
  }

  std::string Shown() const { return label->text; }
  // The fallback text tells a marker that was never stored from one stored as some other value.
  std::string Marker() { return h.engine().prefs().GetString(SyncStoredData::VersionKeyHesh, "<none>"); }
};

TEST_F(SyncStoredDataTest, OldProgressIsWipedAndCreditedAtTheRates) {
  BaseProfile::StoreValue(5000, "MoneyPlayerInfo");
  BaseProfile::StoreValue(7, "UpgradePointsPlayerInfo");
  BaseProfile::StoreValue(true, "Glock");
  BaseProfile::StoreValue(true, "Ak74");
  BaseProfile::StoreValue(2, "Health");
  BaseProfile::StoreValue(true, "SkipTraining");
  BaseProfile::StoreValue(3, "QualityLevel");
  SyncStoredData& sync = Start("v1_3");
  // The stored money was 5000; the other 6000 are the value given to the rest of the old progress.
  // At a rate of 0.5 the 11000 become 5500.
  EXPECT_EQ(sync.currentMoney, 11000);
  EXPECT_EQ(PlayerInfoManager::Money(), 5500);
  EXPECT_EQ(PlayerInfoManager::Experience(), 0);
  // Upgrade points are carried over as they are, with no rate.
  EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 7);
  EXPECT_FALSE(BaseProfile::HasKey("Health"));
  EXPECT_FALSE(BaseProfile::HasKey("SkipTraining"));
  EXPECT_FALSE(BaseProfile::ResolveValue("Glock", false));
  // A setting is not progress, so the wipe must leave it in place.
  EXPECT_EQ(BaseProfile::GetValue<int>("QualityLevel"), 3);
  EXPECT_EQ(Marker(), "v1_3");
  EXPECT_EQ(Shown(), "old money 11000, new money 5500 \n old exp 0, new exp 0");
  // Credited amounts reach the file.
  EXPECT_EQ(BaseProfile::GetValue<int>("MoneyPlayerInfo"), 5500);
}

TEST_F(SyncStoredDataTest, AnotherMarkerConvertsAndTruncatesTheCredit) {
  // A marker other than the build's counts like a missing one: the conversion runs and the marker
  // is replaced.
  h.engine().prefs().SetString(SyncStoredData::VersionKeyHesh, "v1_2");
  BaseProfile::StoreValue(999, "MoneyPlayerInfo");
  BaseProfile::StoreValue(1001, "ExperiencePlayerInfo");
  SyncStoredData& sync = Start("v1_3", 0.5f, 0.5f);
  // 999 * 0.5 = 499.5 gives 499 and 1001 * 0.5 = 500.5 gives 500. The fraction is dropped;
  // rounding up would give 500 and 501.
  EXPECT_EQ(PlayerInfoManager::Money(), 499);
  EXPECT_EQ(PlayerInfoManager::Experience(), 500);
  EXPECT_EQ(sync.newExp, 500);
  EXPECT_EQ(Marker(), "v1_3");
}

// Credits below the counters' save threshold are on disk before the marker: a restart before the next
// pause or quit finds them.
TEST_F(SyncStoredDataTest, ACreditBelowTheSaveThresholdSurvivesAReopenedStore) {
  BaseProfile::StoreValue(999, "MoneyPlayerInfo");
  BaseProfile::StoreValue(800, "ExperiencePlayerInfo");
  BaseProfile::StoreValue(3, "UpgradePointsPlayerInfo");
  Start("v1_3", 0.5f, 1.0f);
  // The credit is confirmed in memory first, so a failure further down can only concern what
  // reached the disk.
  ASSERT_EQ(PlayerInfoManager::Money(), 499);
  eng::Prefs& prefs = h.engine().prefs();
  prefs.Close();  // what was not saved is gone
  ASSERT_TRUE(prefs.Open(h.folder()));
  EXPECT_EQ(BaseProfile::GetValue<int>("MoneyPlayerInfo"), 499);
  EXPECT_EQ(BaseProfile::GetValue<int>("ExperiencePlayerInfo"), 800);
  EXPECT_EQ(BaseProfile::GetValue<int>("UpgradePointsPlayerInfo"), 3);
  EXPECT_EQ(Marker(), "v1_3");
}

TEST_F(SyncStoredDataTest, TheBuildsMarkerChangesNothingAndThePanelHidesAfterFiveSeconds) {
  h.engine().prefs().SetString(SyncStoredData::VersionKeyHesh, "v1_3");
  BaseProfile::StoreValue(5000, "MoneyPlayerInfo");
  BaseProfile::StoreValue(2, "Health");
  Start("v1_3");
  EXPECT_EQ(Shown(), "User already have version actual key");
  EXPECT_EQ(PlayerInfoManager::Money(), 5000);
  EXPECT_TRUE(BaseProfile::HasKey("Health"));
  // With the frame inside Start this is 4.6 s, still short of five; ten more frames make 5.6 s.
  h.Frames(45);
  EXPECT_TRUE(panel->activeSelf());
  h.Frames(10);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SyncStoredDataTest, APlayerWithNothingToConvertKeepsLaterEarnings) {
  // An upgrade without any money or experience is not enough to start a conversion, so it also
  // survives.
  BaseProfile::StoreValue(2, "Health");
  SyncStoredData& sync = Start("v1_3");
  EXPECT_TRUE(BaseProfile::HasKey("Health"));
  // The empty label shows that neither the conversion nor the branch for a current marker ran.
  EXPECT_EQ(Shown(), "");
  // The marker is stored now, so money earned afterwards is not taken for old progress on the next start.
  EXPECT_EQ(Marker(), "v1_3");
  PlayerInfoManager::SetMoney(2000);
  // The first component is removed so that the second Start stands for a new session, while the
  // counters stay alive with the 2000.
  eng::Destroy(sync.gameObject());
  h.Frame();
  Start("v1_3");
  EXPECT_EQ(PlayerInfoManager::Money(), 2000);
  EXPECT_EQ(Shown(), "User already have version actual key");
  h.Frames(60);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SyncStoredDataTest, SwitchedOffItDoesNothing) {
  BaseProfile::StoreValue(5000, "MoneyPlayerInfo");
  Start("v1_3", 0.5f, 1.0f, false);
  h.Frames(60);
  EXPECT_EQ(PlayerInfoManager::Money(), 5000);
  // Without a marker, switching the component on later still finds the old progress unconverted.
  EXPECT_EQ(Marker(), "<none>");
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
