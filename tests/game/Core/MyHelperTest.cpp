/*
 * Checks display-name lookups, the child search, turning toward a target, the single kept service
 * object and the name of the selected UI object. The lookups need no scene, so they run as one
 * plain table test. The other tests build objects through a fixture whose harness is constructed
 * anew for each test, so nothing created in one scene is there for the next.
 */
#include "Core/MyHelper.h"

#include <gtest/gtest.h>

#include "eng/test/Harness.h"
#include "eng/ui/Events.h"

namespace {

// Stand-ins with the values of the game's enumerations.
enum class VehicleList { None = 0, F80Guard = 1, Tesla = 30, MisterSmall = 31 };
// None is -1, just below the first valid index, so it exercises the lower edge of the lookup. For
// VehicleList the empty entry is 0 and the names start at 1.
enum AmmoTypes { None = -1, mm9 = 0, HVBattery = 9 };

TEST(MyHelperTest, DisplayNamesAndTheirEdges) {
  struct Case {
    const char* what;
    std::string got, expected;
  };
  // Each lookup is probed at its first and last entry and one step outside. An index out of range
  // must give an empty string: damage 6 is the last name and 7 yields "".
  const Case cases[] = {
      {"damage first", MyHelper::GetCHDamage(0), "瞬间"},
      {"damage last", MyHelper::GetCHDamage(6), "能量"},
      {"damage past the end", MyHelper::GetCHDamage(7), ""},
      {"ammo none", MyHelper::GetCHAmmo(AmmoTypes::None), ""},
      {"ammo first", MyHelper::GetCHAmmo(AmmoTypes::mm9), "mm9"},
      {"ammo 556", MyHelper::GetCHAmmo(2), "北约 556 mm"},
      {"ammo last", MyHelper::GetCHAmmo(AmmoTypes::HVBattery), "夜间电压电池"},
      {"ammo past the end", MyHelper::GetCHAmmo(10), ""},
      {"faction first", MyHelper::GetCHFaction(0), "无派系"},
      {"faction last", MyHelper::GetCHFaction(10), "BOSS"},
      {"faction past the end", MyHelper::GetCHFaction(11), ""},
      {"stat none", MyHelper::GetCHStatsList(-1), ""},
      {"stat first", MyHelper::GetCHStatsList(0), "生命"},
      {"stat last", MyHelper::GetCHStatsList(21), "耐受度"},
      {"stat past the end", MyHelper::GetCHStatsList(22), ""},
      {"car none", MyHelper::GetCHCar(VehicleList::None), ""},
      {"car first", MyHelper::GetCHCar(VehicleList::F80Guard), "F80 后卫"},
      {"car 30", MyHelper::GetCHCar(VehicleList::Tesla), "特斯拉"},
      {"car last", MyHelper::GetCHCar(VehicleList::MisterSmall), "小先生"},
      {"car past the end", MyHelper::GetCHCar(32), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

class MyHelperSceneTest : public ::testing::Test {
 protected:
  // Without a parent the object is created at the root of the scene.
  eng::GameObject& Node(const std::string& name, eng::GameObject* parent = nullptr) { return h.Create(name, parent); }
  eng::test::Harness h;
};

TEST_F(MyHelperSceneTest, FindChildPrefersDirectLookupThenEarlierBranches) {
  eng::GameObject& root = Node("Root");
  eng::GameObject& a = Node("A", &root);
  eng::GameObject& b = Node("B", &root);
  // A1 hangs under A, which was created before B, so a search in child order reaches this Deep
  // before the one directly under B.
  eng::GameObject& deepUnderA = Node("Deep", &Node("A1", &a));
  Node("Deep", &b);
  eng::GameObject& onlyUnderB = Node("Only", &b);
  eng::GameObject& hipsDeep = Node("Hips", &Node("Pelvis", &a));
  // Created after the Hips under A/Pelvis, so a plain depth-first walk would return the deeper
  // one. The case passes only if the direct children are looked up before any branch is entered.
  eng::GameObject& hipsDirect = Node("Hips", &root);
  eng::GameObject& pathTarget = Node("Target", &Node("Path", &b));

  struct Case {
    std::string name;
    eng::GameObject* expected;
  };
  const Case cases[] = {
      {"Only", &onlyUnderB},       // grandchild under the second child
      {"Deep", &deepUnderA},       // two branches hold it: the earlier child wins
      {"Hips", &hipsDirect},       // a direct child beats a deeper, earlier one
      {"Path/Target", &pathTarget},  // a path through the direct lookup of a child
      {"Missing", nullptr},
  };
  for (const Case& c : cases) {
    eng::Transform* found = MyHelper::FindChild(root.transform(), c.name);
    EXPECT_EQ(found ? found->gameObject() : nullptr, c.expected) << c.name;
  }
  (void)hipsDeep;
  // The template form returns the requested component of the child it finds. A null root gives
  // null instead of failing.
  EXPECT_EQ(MyHelper::FindChild<eng::Transform>(root.transform(), "Only"), onlyUnderB.transform());
  EXPECT_EQ(MyHelper::FindChild(nullptr, "Only"), nullptr);
}

TEST_F(MyHelperSceneTest, LookAtTargetTurnsByFrameTimeTimesSpeed) {
  eng::Transform* t = Node("Turner").transform();
  h.Frame();  // frame time 0.02 from here on
  // A zero vector gives no direction to face, so the rotation must stay as it was, even at a high
  // speed.
  MyHelper::LookAtTarget(eng::Vector3::zero(), t, 100);
  EXPECT_EQ(t->rotation(), eng::Quaternion::identity());
  // 0.02 x 25 = 0.5: half way to facing +X.
  MyHelper::LookAtTarget(eng::Vector3::right(), t, 25);
  EXPECT_NEAR(t->eulerAngles().y, 45.0f, 1e-3f);
  // 0.02 x 1000 = 20, far more than a whole turn step. The fraction stops at 1, so the rotation
  // lands on the target and does not overshoot.
  MyHelper::LookAtTarget(eng::Vector3::right(), t, 1000);
  EXPECT_EQ(t->rotation(), eng::Quaternion::LookRotation(eng::Vector3::right()));
}

class KeptService : public eng::Behaviour {
  ENG_TYPE(KeptService, eng::Behaviour)
};

TEST_F(MyHelperSceneTest, CreateMakesOneKeptObjectNamedAfterTheType) {
  MyHelper::Create<KeptService>();
  // The second call must find the first object and add nothing, hence exactly one result below.
  MyHelper::Create<KeptService>();
  auto all = eng::FindObjectsOfType<KeptService>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->gameObject()->name(), "KeptService");
  EXPECT_EQ(all[0]->gameObject()->scene(), &h.engine().keptScene());
}

TEST_F(MyHelperSceneTest, EventSystemCurrentObjNamesTheSelectedObject) {
  EXPECT_EQ(MyHelper::EventSystemCurrentObj(), "");  // no event system
  auto* events = Node("EventSystem").AddComponent<eng::EventSystem>();
  EXPECT_EQ(MyHelper::EventSystemCurrentObj(), "");
  eng::GameObject& button = Node("PlayButton");
  events->SetSelectedGameObject(&button);
  EXPECT_EQ(MyHelper::EventSystemCurrentObj(), "PlayButton");
  // The event system still had this object selected when it was destroyed, so the name lookup has
  // to treat a destroyed selection like none.
  eng::DestroyImmediate(&button);
  EXPECT_EQ(MyHelper::EventSystemCurrentObj(), "");
}

}  // namespace
