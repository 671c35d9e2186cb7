// The nearest-target search: which pooled objects get the marks, in which order, the 200 limit, the
// condition, the periodic driver and the marks' removal, and a search without what it needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Player/PlayerScene.h"
#include "Game/GlobalComponent/SearchProcessing.h"
#include "Game/UI/UIMarkManager.h"

using namespace playertest;

namespace {

using Game::GlobalComponent::SearchProcess;
using Game::GlobalComponent::SearchProcessing;
using Game::UI::UIMarkManager;

// What the test searches for.
class SearchTarget : public eng::Behaviour {
  ENG_TYPE(SearchTarget, eng::Behaviour)

 public:
  bool Wanted = true;
};

class SearchProcessTest : public PlayerScene {
 protected:
  void SetUp() override {
    ScenePlayer({0, 0, 0});
    Manager();
    marks = &h.CreateWith<UIMarkManager>("Marks");
  }

  eng::GameObject* TargetTemplate(const std::string& name) {
    eng::GameObject* t = Template(name);
    t->AddComponent<SearchTarget>();
    return t;
  }
  // Copies of the template taken in order, at x = each distance.
  std::vector<SearchTarget*> Take(eng::GameObject* templ, const std::vector<float>& distances) {
    std::vector<SearchTarget*> out;
    for (float x : distances)
      out.push_back(pool->GetFromPool<SearchTarget>(templ, {x, 0, 0}, eng::Quaternion::identity()));
    return out;
  }
  static std::vector<eng::Transform*> Targets(const SearchProcess<SearchTarget>& s) {
    std::vector<eng::Transform*> out;
    for (const auto& m : s.Marks()) out.push_back(m->Target());
    return out;
  }

  UIMarkManager* marks = nullptr;
};

TEST_F(SearchProcessTest, TheMarksGoToTheNearestAndUnusedMarksAreCleared) {
  eng::GameObject* npc = TargetTemplate("Npc");
  // Twelve in use, taken far ones first.
  std::vector<SearchTarget*> all = Take(npc, {120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  SearchProcess<SearchTarget> search;
  search.Initialize();
  ASSERT_EQ(search.Marks().size(), 10u);
  EXPECT_EQ(marks->DinamicMarksCount(), 10u);
  search.Processing();
  std::vector<eng::Transform*> expected;
  for (int i = 11; i >= 2; --i) expected.push_back(all[static_cast<size_t>(i)]->transform());
  EXPECT_EQ(Targets(search), expected);

  // Eight go back to their pool: the four left take marks 1 to 4, marks 5 to 10 lose their targets.
  for (int i = 0; i < 8; ++i) pool->ReturnToPool(all[static_cast<size_t>(i)]);
  search.Processing();
  std::vector<eng::Transform*> now = Targets(search);
  EXPECT_EQ(now[0], all[11]->transform());
  EXPECT_EQ(now[3], all[8]->transform());
  for (size_t i = 4; i < now.size(); ++i) EXPECT_EQ(now[i], nullptr) << i;
}

TEST_F(SearchProcessTest, OnlyTheFirst200TakenAreCandidates) {
  // 100 per pool at most: three pools, the last copies the nearest.
  Take(TargetTemplate("A"), std::vector<float>(100, 50));
  Take(TargetTemplate("B"), std::vector<float>(100, 60));
  Take(TargetTemplate("C"), std::vector<float>(5, 1));
  SearchProcess<SearchTarget> search;
  search.countMarks = 3;
  search.Initialize();
  search.Processing();
  for (eng::Transform* t : Targets(search)) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position().x, 50.0f);
  }
}

TEST_F(SearchProcessTest, TheConditionPicksAndOneMarkFollowsTheNearestThatMeetsIt) {
  std::vector<SearchTarget*> all = Take(TargetTemplate("Car"), {5, 3, 8, 1});
  all[3]->Wanted = false;  // the nearest is not wanted
  SearchProcess<SearchTarget> race([](SearchTarget* t) { return t->Wanted; });
  race.countMarks = 1;
  race.markType = "Enter";
  race.Initialize();
  race.Processing();
  EXPECT_EQ(Targets(race), (std::vector<eng::Transform*>{all[1]->transform()}));

  SearchProcess<SearchTarget> none([](SearchTarget*) { return false; });
  none.Initialize();
  none.Processing();
  for (eng::Transform* t : Targets(none)) EXPECT_EQ(t, nullptr);
}

TEST_F(SearchProcessTest, TheDriverSearchesEvery03SecondsAndItsDestructionRemovesTheMarks) {
  std::vector<SearchTarget*> all = Take(TargetTemplate("Npc"), {4, 2});
  eng::GameObject& holder = h.Create("SearchProcessing_MassacreTask");
  auto* driver = holder.AddComponent<SearchProcessing>();
  auto search = std::make_unique<SearchProcess<SearchTarget>>();
  SearchProcess<SearchTarget>* s = search.get();
  s->countMarks = 2;
  driver->process = std::move(search);
  driver->Init();
  EXPECT_EQ(s->Marks()[0]->Target(), nullptr);
  h.FixedSteps(1);  // the first pass in the first step
  EXPECT_EQ(s->Marks()[0]->Target(), all[1]->transform());
  pool->ReturnToPool(all[1]);
  h.FixedSteps(14);  // 0.28 s: no pass yet
  EXPECT_EQ(s->Marks()[0]->Target(), all[1]->transform());
  h.FixedSteps(2);  // the period has run out (to within the step's rounding)
  EXPECT_EQ(s->Marks()[0]->Target(), all[0]->transform());
  EXPECT_EQ(s->Marks()[1]->Target(), nullptr);

  eng::Ref<eng::GameObject> view(s->Marks()[0]->Mark());
  ASSERT_TRUE(view);
  eng::Destroy(&holder);
  h.Frames(2);  // destroyed at the end of the first, the empty slots dropped in the second
  EXPECT_EQ(marks->DinamicMarksCount(), 0u);
  EXPECT_FALSE(view);
}

TEST_F(SearchProcessTest, WithoutAMarkManagerNoPassRunsAndItIsSaidOnce) {
  Take(TargetTemplate("Npc"), {4});
  eng::DestroyImmediate(marks->gameObject());
  SearchProcess<SearchTarget> search;
  search.Initialize();
  search.Processing();
  search.Processing();
  EXPECT_TRUE(search.Marks().empty());
  EXPECT_EQ(h.log().Count("no mark manager"), 1);
  search.Release();
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace
