// Parameter sets from the data folder and the built-in assets: overrides, bad input, saving and loading.
#include "CameraSetsFixture.h"

#include "Game/Character/Config/CarConfig.h"
#include "Game/Character/Config/CollisionConfig.h"
#include "Game/Character/Config/DeadConfig.h"
#include "Game/Character/Config/EmptyConfig.h"
#include "Game/Character/Config/FlyConfig.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"
#include "Game/Character/Utils/IO.h"

namespace camsets_test {

namespace cfgns = Game::Character::Config;
using cfgns::Config;
using cfgns::ThirdPersonConfigBIG;

// The frame step of 0.125 s is exact in binary, so two frames cover a 0.25 s transition without
// rounding. Tests supply parameters in two ways: UseAsset followed by Woken goes through the data
// folder, while MakeConfig hands the text straight to the component.
class ConfigAssetTest : public ::testing::Test {
 protected:
  eng::test::Harness h{0.125f};
  // Must stay declared after h: members are initialized in declaration order, and this one reads
  // the harness folder.
  std::filesystem::path data = h.folder() / "data";

  // A data folder of this test's own, holding one built-in asset.
  void UseAsset(const std::string& className, const std::string& text) {
    // Call this before waking a config, because the config reads its asset from the data folder as
    // it wakes.
    h.engine().SetDataDir(data);
    WriteText(data / "Resources" / "Config" / (className + ".json"), text);
  }
  template <class T>
  T& Woken() {
    // The object is already active, so the component wakes inside AddComponent, and ResourceAsset
    // keeps the value its class gave it.
    return *h.Create("Config").AddComponent<T>();
  }
};

TEST_F(ConfigAssetTest, AnAssetOverridesOnlyWhatItNames) {
  // The text opens with a comment line, which the loader has to accept. It changes a mode built in
  // code, adds a new one and sets transition times for both.
  UseAsset("ThirdPersonConfigBIG", R"(// tuning
    {"Aim": {"FOV": ["Range", 30, 20, 90]},
     "Glide": {"FOV": ["Range", 75, 20, 100], "Lift": ["Bool", true]},
     "Transitions": {"Aim": 0.5, "Glide": 1}})");
  auto& cfg = Woken<ThirdPersonConfigBIG>();
  EXPECT_EQ(h.log().ErrorCount(), 0);
  EXPECT_FLOAT_EQ(cfg.GetFloat("Aim", "FOV"), 30);
  EXPECT_FLOAT_EQ(cfg.GetFloatMax("Aim", "FOV"), 90);
  EXPECT_FLOAT_EQ(cfg.GetFloat("Aim", "FollowCoef"), 0);  // the rest of "Aim" stays built in
  EXPECT_FLOAT_EQ(cfg.GetFloat("Default", "FOV"), 60);
  EXPECT_FLOAT_EQ(*cfg.Transitions.Find("Aim"), 0.5f);
  EXPECT_FLOAT_EQ(*cfg.Transitions.Find("Crouch"), 0.25f);

  // A mode the code does not build is added; it holds every name of "Default" so blends reach it whole.
  ASSERT_TRUE(cfg.Params.Contains("Glide"));
  EXPECT_TRUE(cfg.GetBool("Glide", "Lift"));
  EXPECT_FLOAT_EQ(cfg.GetFloat("Glide", "Distance"), 2);
  BlendDriver& d = h.CreateWith<BlendDriver>("Mode");
  d.config = &cfg;
  ASSERT_TRUE(cfg.SetCameraMode("Glide"));
  // Glide has a transition of 1 s, and 8 * 0.125 s is exactly that, so the blend has landed on 75.
  h.Frames(8);
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 75);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(ConfigAssetTest, TheDataFolderCopyComesBeforeTheAsset) {
  // Both files set the same parameter, 50 in the asset and 70 in the copy, so the value read tells
  // which one was used.
  UseAsset("FlyConfig", R"({"Default": {"FOV": ["Range", 50, 20, 100]}})");
  WriteText(data / "CameraConfig" / "FlyConfig.json", R"({"Default": {"FOV": ["Range", 70, 20, 100]}})");
  auto& cfg = Woken<cfgns::FlyConfig>();
  EXPECT_EQ(cfg.DefaultConfigPath(), Config::ResourceDir() + "FlyConfig.json");
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 70);
  // An empty copy falls back to the asset.
  WriteText(data / "CameraConfig" / "FlyConfig.json", "");
  // Loading again on a woken config replaces the 70 from before, and the working value follows at
  // once, with no frame run in between.
  cfg.LoadDefault();
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 50);
}

TEST_F(ConfigAssetTest, BrokenAssetsAreLoggedAndTheBuiltInValuesStay) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;  // fragment of the error, or empty for a silent skip
  };
  // Each text spoils one thing. NaN gets its own message instead of "is not JSON", so it passes
  // the parser and is refused by the later check on the value.
  const Case cases[] = {
      {"not json", "{\"Aim\": {\"FOV\": [\"Range\", 30", "is not JSON"},
      {"a list at the root", "[1, 2, 3]", "not a dictionary"},
      {"unknown kind", R"({"Aim": {"FOV": ["Angle", 30, 20, 100]}})", "unknown kind 'Angle'"},
      {"short array", R"({"Aim": {"FOV": ["Range", 30]}})", "needs 3 value(s)"},
      {"wrong kind for the name", R"({"Aim": {"FOV": ["Bool", true]}})", "built-in one is a Range"},
      {"not a number", R"({"Aim": {"FOV": ["Range", "wide", 0, 1]}})", "not a number"},
      {"not finite", R"({"Aim": {"FOV": ["Range", NaN, 20, 100]}})", "not a finite number"},
      {"not an array", R"({"Aim": {"FOV": 30}})", "not a parameter array"},
      {"mode not a dictionary", R"({"Aim": [1], "Sprint": 3})", ""},
      {"mode without a transition", R"({"Swim": {"FOV": ["Range", 30, 20, 100]}})", "has no transition time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a message left by an earlier case cannot satisfy this one.
    h.log().Clear();
    auto& cfg = MakeConfig<ThirdPersonConfigBIG>(h, c.text);
    if (*c.logged) {
      EXPECT_TRUE(h.log().Contains(c.logged, eng::LogLevel::Error));
    } else {
      EXPECT_EQ(h.log().ErrorCount(), 0);
    }
    // The bad entries name 30 for this value, so 40 shows that nothing of a refused entry was
    // applied.
    EXPECT_FLOAT_EQ(cfg.GetFloat("Aim", "FOV"), 40);
    EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 60);
    // The loop covers the modes present after loading, so a mode named without a transition time
    // must not leave a different time behind.
    for (auto& [mode, seconds] : cfg.Transitions) {
      EXPECT_FLOAT_EQ(seconds, 0.25f) << mode;
    }
    // Blending toward every mode afterwards runs without a word.
    BlendDriver& d = h.CreateWith<BlendDriver>("Mode");
    d.config = &cfg;
    // The load errors were expected; from here on any error comes from blending.
    h.log().Clear();
    for (auto& [mode, set] : cfg.Params) {
      // The result is ignored because switching to the mode already current is refused. Three
      // frames make 0.375 s, longer than the 0.25 s transition, so each blend finishes before the
      // next switch.
      cfg.SetCameraMode(mode);
      h.Frames(3);
    }
    EXPECT_EQ(h.log().ErrorCount(), 0);
    // The driver would otherwise go on updating this case's config during the frames of later
    // cases.
    eng::Destroy(d.gameObject());
  }
}

TEST_F(ConfigAssetTest, ARangeWithItsMinAboveItsMaxIsLoggedAndKept) {
  // The limits are neither swapped nor used to clamp: 30 stays although it is below the min of 90.
  auto& cfg = MakeConfig<ThirdPersonConfigBIG>(h, R"({"Aim": {"FOV": ["Range", 30, 90, 20]}})");
  EXPECT_TRUE(h.log().Contains("'Aim' / 'FOV': the range's min 90.000000 is above its max 20.000000", eng::LogLevel::Error));
  EXPECT_FLOAT_EQ(cfg.GetFloat("Aim", "FOV"), 30);
  EXPECT_FLOAT_EQ(cfg.GetFloatMin("Aim", "FOV"), 90);
}

TEST_F(ConfigAssetTest, SavedSetsLoadBackWhole) {
  auto& cfg = MakeConfig<cfgns::CollisionConfig>(h);
  cfg.SetFloat("Transformer", "MinDistance", 1.25f);
  cfg.SetVector2("Transformer", "ConeRadius", {0.25f, 2});
  // Quotes, a backslash and a multi-byte UTF-8 character all need correct escaping or copying to
  // survive the file.
  cfg.SetString("Transformer", "TransparentCollisionTag", "Glass \"clear\" \\ \xe4\xbd\xa0");
  // The selection is set by index here and read back as its option text below, so the options have
  // to survive along with the index.
  cfg.SetSelection("Transformer", "CollisionAlgorithm", 1);
  cfg.Transitions.Set("Transformer", 0.75f);
  std::string path = (h.folder() / "saved" / "CollisionConfig.json").string();
  ASSERT_TRUE(cfg.Serialize(path));
  auto text = Game::Character::Utils::IO::ReadTextFile(path);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("\"$type\""), std::string::npos);  // the serializer's tagged form

  // A fresh config starts from the values built in code, so the edited values can only come from
  // the file.
  auto& back = MakeConfig<cfgns::CollisionConfig>(h);
  back.Deserialize(path);
  EXPECT_EQ(h.log().ErrorCount(), 0);
  EXPECT_FLOAT_EQ(back.GetFloat("Transformer", "MinDistance"), 1.25f);
  EXPECT_EQ(back.GetVector2("Transformer", "ConeRadius"), eng::Vector2(0.25f, 2));
  EXPECT_EQ(back.GetString("Transformer", "TransparentCollisionTag"), "Glass \"clear\" \\ \xe4\xbd\xa0");
  EXPECT_EQ(back.GetSelection("Transformer", "CollisionAlgorithm"), "Spherical");
  EXPECT_FLOAT_EQ(*back.Transitions.Find("Transformer"), 0.75f);
  // Saved again, it writes the same text.
  std::string again = (h.folder() / "saved" / "again.json").string();
  ASSERT_TRUE(back.Serialize(again));
  // Comparing the whole text also covers parameters not checked above, and requires order and
  // number format to be stable.
  EXPECT_EQ(Game::Character::Utils::IO::ReadTextFile(again), text);
}

TEST_F(ConfigAssetTest, ASingleModeIsSavedWithoutTransitions) {
  auto& cfg = MakeConfig<cfgns::EmptyConfig>(h);
  std::string path = (h.folder() / "Empty.json").string();
  ASSERT_TRUE(cfg.Serialize(path));
  auto text = Game::Character::Utils::IO::ReadTextFile(path);
  ASSERT_TRUE(text.has_value());
  // With a single mode there is nothing to blend between, and the key is left out entirely instead
  // of being written empty.
  EXPECT_EQ(text->find("Transitions"), std::string::npos);
  EXPECT_NE(text->find("Orthographic"), std::string::npos);
}

// The assets under data/Resources/Config hold exactly the sets built in code.
template <class T>
void ExpectAssetMatchesCode(eng::test::Harness& h, const std::string& className) {
  SCOPED_TRACE(className);
  // Checked first, because a config without its asset could fall back to the sets in code, and the
  // comparison below would then pass without testing anything.
  ASSERT_TRUE(eng::Assets::LoadText("Config/" + className).has_value());
  auto& fromAsset = *h.Create(className).AddComponent<T>();
  // The empty asset text leaves only the sets built in code, the reference for the comparison.
  auto& fromCode = MakeConfig<T>(h);
  std::string a = (h.folder() / (className + ".asset.json")).string();
  std::string b = (h.folder() / (className + ".code.json")).string();
  ASSERT_TRUE(fromAsset.Serialize(a));
  ASSERT_TRUE(fromCode.Serialize(b));
  // Comparing the saved texts covers each mode, parameter and transition without listing them; a
  // value changed in code but not in its asset fails here.
  EXPECT_EQ(Game::Character::Utils::IO::ReadTextFile(a), Game::Character::Utils::IO::ReadTextFile(b));
}

TEST_F(ConfigAssetTest, BuiltInAssetsMatchTheCode) {
  // UseAsset is not called, so the assets come from the harness's own data folder. A failed ASSERT
  // returns only from the helper, so the remaining classes are still compared.
  ExpectAssetMatchesCode<cfgns::ThirdPersonConfigBIG>(h, "ThirdPersonConfigBIG");
  ExpectAssetMatchesCode<cfgns::FlyConfig>(h, "FlyConfig");
  ExpectAssetMatchesCode<cfgns::CarConfig>(h, "CarConfig");
  ExpectAssetMatchesCode<cfgns::DeadConfig>(h, "DeadConfig");
  ExpectAssetMatchesCode<cfgns::EmptyConfig>(h, "EmptyConfig");
  ExpectAssetMatchesCode<cfgns::CollisionConfig>(h, "CollisionConfig");
  // One count for all the classes: each asset must also load without an error, not just end up
  // with equal values.
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace camsets_test
