// Every value the six built-in parameter sets hold, from one table.
#include "CameraSetsFixture.h"

#include <map>
#include <memory>
#include <vector>

#include "Game/Character/Config/CarConfig.h"
#include "Game/Character/Config/CollisionConfig.h"
#include "Game/Character/Config/DeadConfig.h"
#include "Game/Character/Config/EmptyConfig.h"
#include "Game/Character/Config/FlyConfig.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"

namespace camsets_test {

namespace cfgns = Game::Character::Config;
using cfgns::Config;
using Kind = Config::ConfigValue;

// One parameter as the table gives it: kind and values (Range: value, min, max; vectors: components;
// Bool: 0 or 1; Selection: the index), texts for String and the Selection's options.
struct Row {
  // Points at a string literal, so rows can be copied freely; names must be compared by content,
  // not by pointer.
  const char* name;
  Kind kind;
  std::vector<float> v;
  // Empty by default, so that numeric rows can leave it out.
  std::vector<std::string> text = {};
};

// The order value, low, high is what ExpectRow reads back as v[0], v[1] and v[2].
Row Range(const char* n, float v, float lo, float hi) { return {n, Kind::Range, {v, lo, hi}}; }
Row Bool(const char* n, bool b) { return {n, Kind::Bool, {b ? 1.0f : 0.0f}}; }

// Builds the rows shared by the on-foot, flying and vehicle sets. The order matters, since the
// test matches rows by position, so the optional ones are inserted where the sets declare them. On
// foot (true, false) gives 13 rows, flying (false, true) 19 and vehicles (true, true) 20.
std::vector<Row> Orbit(bool defaultY, bool autoTurn) {
  std::vector<Row> r = {Range("FOV", 60, 20, 100),           Range("Distance", 2, 0, 10),
                        Range("RotationSpeedX", 8, 0, 10),   Range("RotationSpeedY", 5, 0, 10),
                        Range("RotationYMax", 80, 0, 80),    Range("RotationYMin", -80, -80, 0),
                        {"TargetOffset", Kind::Vector3, {0, 0, 0}}, Range("FollowCoef", 1, 0, 10),
                        Range("Spring", 0, 0, 1)};
  if (defaultY) r.push_back(Range("DefaultYRotation", 0, -80, 80));
  r.push_back(Range("AutoYRotation", 0, 0, 1));
  r.push_back({"DeadZone", Kind::Vector2, {0, 0}});
  if (autoTurn) {
    for (Row x : {Range("WhenRotateSpeed", 20, 0, 300), Range("SpeedRollback", 0.03f, 0.001f, 1),
                  Range("AutoResetTimeout", 1, 0, 360), Range("AutoTurnMinSpeed", 5, 0.1f, 720),
                  Range("AutoTurnMaxSpeed", 180, 1, 720), Range("AutoTurnAcceleration", 1.1f, 1, 10),
                  Bool("AutoReset", true)})
      r.push_back(x);
  }
  r.push_back(Bool("Orthographic", false));
  return r;
}

// Takes the base by value, so the caller's table stays as it was. A change replaces the whole row,
// limits included, but keeps its place. A name that the base lacks is ignored and adds no row, so
// a misspelt change leaves the old value in the table.
std::vector<Row> With(std::vector<Row> base, const std::vector<Row>& changes) {
  for (const Row& c : changes)
    for (Row& b : base)
      if (std::string(b.name) == c.name) b = c;
  return base;
}

struct SetTable {
  std::string cls;
  // A vector of pairs and not a map, because a map would sort the modes and lose the order under
  // test.
  std::vector<std::pair<std::string, std::vector<Row>>> modes;  // in Params order
};

std::vector<SetTable> Table() {
  auto tp = Orbit(true, false);
  // Aiming differs from the plain on-foot set in two rows: the view narrows from 60 to 40 and
  // following is turned off.
  auto aim = With(tp, {Range("FOV", 40, 20, 100), Range("FollowCoef", 0, 0, 10)});
  auto noFollow = With(tp, {Range("FollowCoef", 0, 0, 10)});
  // Built on noFollow, so "FollowCoef" stays 0 while the pitch is held between -50 and 50. The
  // limits of both rows remain those of the base.
  auto nearWalls = With(noFollow, {Range("RotationYMax", 50, 0, 80), Range("RotationYMin", -50, -80, 0)});
  auto fly = Orbit(false, true);
  auto car = Orbit(true, true);
  std::vector<Row> dead = {Range("FOV", 60, 20, 100),          Range("Distance", 2, 0, 10),
                           Range("RotationSpeed", 0.5f, -10, 10), Range("Angle", 50, 0, 80),
                           {"TargetOffset", Kind::Vector3, {0, 0, 0}}, Bool("Collision", true),
                           Bool("Orthographic", false)};
  std::vector<Row> collision = {
      Range("MinDistance", 0.5f, 0, 10),
      Range("ReturnSpeed", 0.4f, 0, 1),
      Range("ClipSpeed", 0.05f, 0, 1),
      {"IgnoreCollisionTag", Kind::String, {}, {"Player"}},
      {"TransparentCollisionTag", Kind::String, {}, {"CameraTransparent"}},
      Range("TargetSphereRadius", 0.5f, 0, 1),
      Range("RaycastTolerance", 0.5f, 0, 1),
      Range("TargetClipSpeed", 0.1f, 0, 1),
      Range("ReturnTargetSpeed", 0.1f, 0, 1),
      Range("SphereCastRadius", 0.1f, 0, 1),
      Range("SphereCastTolerance", 0.5f, 0, 1),
      {"CollisionAlgorithm", Kind::Selection, {0}, {"Simple", "Spherical", "Volumetric"}},
      {"ConeRadius", Kind::Vector2, {0.5f, 1}},
      Range("ConeSegments", 3, 3, 10),
      Range("HeadOffset", 1.6f, 0, 10),
      Range("NearClipPlane", 0.01f, 0, 1),
  };
  return {
      {"ThirdPersonConfigBIG",
       {{"Default", tp}, {"Crouch", tp}, {"Aim", aim}, {"Sprint", tp}, {"Ragdoll", tp}, {"MeleeAim", aim},
        {"WallClimb", noFollow}, {"BigFoot", noFollow}, {"MechSpider", noFollow}, {"SuperFly", noFollow},
        {"SuperFlySprint", noFollow}, {"SuperFlyNearWalls", nearWalls}}},
      {"FlyConfig", {{"Default", fly}, {"Glide", fly}}},
      {"CarConfig", {{"Default", car}, {"Bike", car}, {"Tank", car}, {"Helicopter", car}}},
      {"DeadConfig", {{"Default", dead}}},
      {"EmptyConfig", {{"Default", {Bool("Orthographic", false)}}}},
      {"CollisionConfig", {{"Default", collision}, {"Transformer", collision}}},
  };
}

// Maps a table's class name to the component type. Any name not matched above ends as the
// collision set; the ClassName check in the test would then expose a misspelt one.
Config& Make(eng::test::Harness& h, const std::string& cls) {
  if (cls == "ThirdPersonConfigBIG") return MakeConfig<cfgns::ThirdPersonConfigBIG>(h);
  if (cls == "FlyConfig") return MakeConfig<cfgns::FlyConfig>(h);
  if (cls == "CarConfig") return MakeConfig<cfgns::CarConfig>(h);
  if (cls == "DeadConfig") return MakeConfig<cfgns::DeadConfig>(h);
  if (cls == "EmptyConfig") return MakeConfig<cfgns::EmptyConfig>(h);
  return MakeConfig<cfgns::CollisionConfig>(h);
}

void ExpectRow(const Config::Param& p, const Row& row) {
  // The kind has to match before the casts below, which are static and would otherwise read the
  // parameter as the wrong type. A failed ASSERT leaves only this function, so the caller goes on
  // with the next row.
  ASSERT_EQ(p.Type(), row.kind);
  switch (row.kind) {
    case Kind::Range: {
      auto& r = static_cast<const Config::RangeParam&>(p);
      EXPECT_FLOAT_EQ(r.value, row.v[0]);
      EXPECT_FLOAT_EQ(r.min, row.v[1]);
      EXPECT_FLOAT_EQ(r.max, row.v[2]);
      break;
    }
    case Kind::Vector3: EXPECT_EQ(static_cast<const Config::Vector3Param&>(p).value, eng::Vector3(row.v[0], row.v[1], row.v[2])); break;
    case Kind::Vector2: EXPECT_EQ(static_cast<const Config::Vector2Param&>(p).value, eng::Vector2(row.v[0], row.v[1])); break;
    case Kind::Bool: EXPECT_EQ(static_cast<const Config::BoolParam&>(p).value, row.v[0] != 0); break;
    case Kind::String: EXPECT_EQ(static_cast<const Config::StringParam&>(p).value, row.text[0]); break;
    case Kind::Selection: {
      auto& s = static_cast<const Config::SelectionParam&>(p);
      // The row keeps the index as a float along with its other numbers; small whole numbers
      // survive the cast back exactly.
      EXPECT_EQ(s.index, static_cast<int>(row.v[0]));
      // Here value is the whole list of options, not the chosen one: for "CollisionAlgorithm" all
      // three names are compared, with index 0 picking "Simple".
      EXPECT_EQ(s.value, row.text);
      break;
    }
  }
}

// Walks each set and its table side by side, by position. The nested traces put class, mode and
// parameter into a failure message, which the shared loop could not otherwise tell apart.
TEST(BuiltinSetsTest, EveryModeHoldsTheTabledValuesInOrder) {
  eng::test::Harness h;
  for (const SetTable& table : Table()) {
    SCOPED_TRACE(table.cls);
    Config& cfg = Make(h, table.cls);
    EXPECT_EQ(cfg.ClassName(), table.cls);
    EXPECT_EQ(cfg.GetCurrentMode(), "Default");
    // Equal sizes are required before the walk, because m indexes the table without a bounds
    // check; the row count below guards i in the same way.
    ASSERT_EQ(cfg.Params.size(), table.modes.size());
    size_t m = 0;
    for (auto& [mode, set] : cfg.Params) {
      const auto& [wantMode, rows] = table.modes[m++];
      SCOPED_TRACE(mode);
      ASSERT_EQ(mode, wantMode);
      // Each mode needs its own entry with a blend time of 0.25 s.
      EXPECT_FLOAT_EQ(*cfg.Transitions.Find(mode), 0.25f);
      ASSERT_EQ(set.size(), rows.size());
      size_t i = 0;
      for (auto& [name, p] : set) {
        SCOPED_TRACE(name);
        // Stops at the first name out of place: from there on each row would be held against the
        // wrong parameter and bury the real difference.
        ASSERT_EQ(name, rows[i].name);
        ExpectRow(*p, rows[i]);
        ++i;
      }
    }
    // The loop found an entry for each mode, so equal counts mean that there are no transitions
    // for unknown modes.
    EXPECT_EQ(cfg.Transitions.size(), table.modes.size());
    // The working copies start as "Default".
    for (const Row& row : table.modes[0].second) {
      // GetFloat with a name alone reads the working copy, not the stored set, and only the Range
      // rows are numbers it can be asked for here. modes[0] is "Default" in each table.
      if (row.kind == Kind::Range) {
        EXPECT_FLOAT_EQ(cfg.GetFloat(row.name), row.v[0]) << row.name;
      }
    }
  }
  // Checked once for all six sets, so an error logged while building or reading any of them fails
  // the test even if the values match.
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace camsets_test
