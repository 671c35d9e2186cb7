/*
 * Exercises an object pool through the life of its copies: taking, placing, initialising,
 * returning, refilling up to a maximum, and failures on the way. The fixture creates one
 * PoolManager and keeps templates in a storage scene; tests take copies and then compare the
 * pool's counters and lists with where the copies really are. Probe components write their
 * callbacks into a shared event list, which makes the order of activation and Init visible. Time
 * is stepped by hand, with fixed steps for the refills and frames for the delayed returns.
 */
#include "Game/GlobalComponent/PoolManager.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game/Managers/GameManager.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

using Game::GlobalComponent::IInitable;
using Game::GlobalComponent::PoolEventProcessor;
using Game::GlobalComponent::PoolManager;

namespace {

// Points at the running test's list between SetUp and TearDown and is null otherwise, which turns
// Note into a no-op.
std::vector<std::string>* g_events = nullptr;
// Restarted for each test, so a Serial tells the order in which that test's copies woke, beginning
// with 1.
int g_serial = 0;

void Note(const std::string& s) {
  if (g_events) g_events->push_back(s);
}

// A pooled component that records its lifecycle.
class PoolProbe : public eng::Behaviour, public IInitable {
  ENG_TYPE(PoolProbe, eng::Behaviour)

 public:
  std::string Tag = "probe";
  int Serial = 0;
  int Inits = 0;
  int DeInits = 0;
  // Copies carry the template's Tag, which lets a test see which template a copy came from. Serial
  // and the counters are not registered and belong to the single copy.
  static void Reflect(eng::TypeBuilder<PoolProbe>& t) { t.Field("Tag", &PoolProbe::Tag); }

  void Awake() override { Serial = ++g_serial; }
  void OnEnable() override { Note(Tag + " enable"); }
  void OnDisable() override { Note(Tag + " disable"); }
  void Init() override {
    ++Inits;
    // Records the state at the moment of the call, so a test can tell whether activation and
    // placement came first. The position is cut to a whole number to keep the expected text
    // simple.
    Note(Tag + " init active=" + std::to_string(gameObject()->activeInHierarchy()) +
         " x=" + std::to_string(static_cast<int>(transform()->position().x)));
  }
  void DeInit() override {
    ++DeInits;
    Note(Tag + " deinit active=" + std::to_string(gameObject()->activeInHierarchy()));
  }
};

// A subtype, to show that each component is told once per take even when the pool lists its type twice.
class PoolProbeChild : public PoolProbe {
  ENG_TYPE(PoolProbeChild, PoolProbe)
};

// Has no behaviour and is not IInitable. It serves to look up copies by component type, and to
// show that the pool's list of initable types leaves such components out.
class PoolMarker : public eng::Behaviour {
  ENG_TYPE(PoolMarker, eng::Behaviour)
};

// Calls into the pools from its own frame update; one bad call must not stop the others.
class PoolCaller : public eng::Behaviour {
  ENG_TYPE(PoolCaller, eng::Behaviour)

 public:
  std::string PoolName;
  bool Called = false;
  void Update() override {
    // Set before the take, so it reports that Update was reached even when the take throws.
    Called = true;
    PoolManager::Instance().GetFromPoolNotInitable(PoolName, eng::Vector3::zero(), eng::Quaternion::identity());
  }
};

// Two methods on one target let a test register the same target and method twice, and see in calls
// what ran and in which order.
struct Recorder {
  std::vector<std::string> calls;
  void A(eng::GameObject*) { calls.push_back("A"); }
  void B(eng::GameObject*) { calls.push_back("B"); }
};

class PoolManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events = &events;
    g_serial = 0;
    pools = &h.CreateWith<PoolManager>("PoolManager");
  }
  // Has to happen before the members are destroyed: events goes before the harness does, and a
  // probe disabled while the harness shuts down would otherwise write into a dead list.
  void TearDown() override { g_events = nullptr; }

  // Templates live in template storage: they never wake.
  eng::GameObject* Template(const std::string& name, const std::string& tag = "probe") {
    eng::GameObject* go = eng::GameObject::CreateIn(h.engine().templateScene(), name);
    go->AddComponent<PoolProbe>()->Tag = tag;
    return go;
  }
  eng::GameObject* Take(eng::GameObject* prefab, float x = 0) {
    return pools->GetFromPool(prefab, eng::Vector3(x, 0, 0), eng::Quaternion::identity());
  }

  eng::test::Harness h;
  std::vector<std::string> events;
  PoolManager* pools = nullptr;
};

TEST_F(PoolManagerTest, FirstTakesMakeTwoThenRefillThreeOverThreeTicks) {
  eng::GameObject* car = Template("Car");

  eng::GameObject* first = pools->GetFromPool(car, {4, 5, 6}, eng::Quaternion::Euler(0, 90, 0));
  // The lookup goes by the template's name and finds something only now, because the first take
  // created the pool.
  PoolManager::PoolConfig* config = pools->GetConfig("Car");
  ASSERT_NE(config, nullptr);
  eng::GameObject* wrapper = config->Wrapper();
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->name(), "Car_Pool");
  EXPECT_EQ(wrapper->transform()->parent(), pools->transform());

  // Two made, the last one handed out, placed, active, at the scene root.
  EXPECT_EQ(pools->TotalItemsCount, 2);
  EXPECT_EQ(pools->VacantCount("Car"), 1);
  EXPECT_EQ(first->GetComponent<PoolProbe>()->Serial, 2);
  EXPECT_EQ(first->name(), "Car(Clone)");
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->transform()->parent(), nullptr);
  EXPECT_EQ(first->transform()->position(), eng::Vector3(4, 5, 6));
  EXPECT_EQ(first->transform()->rotation(), eng::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(pools->ItemInUseCount, 1);
  EXPECT_EQ(config->ItemsInUse(), 1);
  EXPECT_EQ(pools->PrefabOf(first), car);
  EXPECT_TRUE(pools->FillRequests().empty());

  // The second take empties the list and queues a refill of 3.
  Take(car);
  EXPECT_EQ(pools->VacantCount("Car"), 0);
  ASSERT_EQ(pools->FillRequests().size(), 1u);
  // The request holds what is left to make, not the pool's target size.
  EXPECT_EQ(pools->FillRequests().front().ToFillCount, 3);

  // The refill tick fires in the first step and then every 0.6 s (steps 32 and 62 in single precision).
  std::vector<int> vacantAfter;
  // The samples lie on both sides of the ticks. The vacant count is 1 at steps 1 and 31, 2 at 32
  // and 61, and 3 at 62, and it stays there at step 100 because the request is used up.
  for (int step = 1; step <= 100; ++step) {
    h.FixedSteps(1);
    if (step == 1 || step == 31 || step == 32 || step == 61 || step == 62 || step == 100)
      vacantAfter.push_back(pools->VacantCount("Car"));
  }
  EXPECT_EQ(vacantAfter, (std::vector<int>{1, 1, 2, 2, 3, 3}));
  EXPECT_TRUE(pools->FillRequests().empty());
  // Two copies from the first take plus three refilled.
  EXPECT_EQ(pools->TotalItemsCount, 5);
  for (eng::Transform* t : wrapper->transform()->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(PoolManagerTest, TakeFromEmptyPoolMakesOneOnTheSpotAndStillRefillsLater) {
  eng::GameObject* car = Template("Car");
  // The first take makes two copies and the second takes the last of them, so the third finds the
  // list empty.
  Take(car);
  Take(car);
  eng::GameObject* third = Take(car);
  EXPECT_EQ(third->GetComponent<PoolProbe>()->Serial, 3);
  EXPECT_EQ(pools->TotalItemsCount, 3);
  // The first request is still pending and the empty list queued a second one behind it.
  ASSERT_EQ(pools->FillRequests().size(), 2u);
  // Two requests of three copies need six ticks. The first 62 steps cover three of them, and each
  // further tick takes 30 steps, so 152 steps bring the total to 3 + 6 = 9.
  h.FixedSteps(62 + 30 * 3);
  EXPECT_EQ(pools->TotalItemsCount, 3 + 6);
  EXPECT_TRUE(pools->FillRequests().empty());
}

TEST_F(PoolManagerTest, PoolAtItsMaximumWarnsAndRefusesWithoutStallingOtherRefills) {
  eng::GameObject* car = Template("Car");
  // Stops exactly at the maximum with no copy vacant, so the next take can neither reuse nor
  // create one.
  for (int i = 0; i < 100; ++i) Take(car);
  EXPECT_EQ(pools->ItemInUseCount, 100);
  EXPECT_EQ(pools->TotalItemsCount, 100);

  try {
    Take(car);
    FAIL() << "expected the take to fail";
  } catch (const std::runtime_error& e) {
    // The refusal carries the same message as an unknown name; the logged warning is what tells a
    // full pool from a missing one.
    EXPECT_STREQ(e.what(), "No such pool named Car");
  }
  EXPECT_EQ(h.log().Count("PoolManager: pool, named Car exceed maximum object count 100", eng::LogLevel::Warning), 1);

  // The full pool's refill requests can never be served; another pool's request behind them still is.
  eng::GameObject* bike = Template("Bike");
  Take(bike);
  Take(bike);
  ASSERT_GT(pools->FillRequests().size(), 1u);
  // This single tick discards the requests of the full pool and still makes one Bike, so the total
  // is 100 + 2 + 1 = 103. The Bike request stays in front with the rest of its count.
  h.FixedSteps(1);
  EXPECT_EQ(pools->VacantCount("Bike"), 1);
  ASSERT_EQ(pools->FillRequests().size(), 1u);
  EXPECT_EQ(pools->FillRequests().front().Config, pools->GetConfig("Bike"));
  EXPECT_EQ(pools->TotalItemsCount, 103);

  // Once copies come back the pool hands them out again, still never beyond 100.
  pools->ReturnToPool(Take(bike));
  EXPECT_EQ(pools->GetConfig("Car")->ItemsInUse(), 100);
}

TEST_F(PoolManagerTest, ACopyDestroyedInUseLeavesNoRecordForLaterObjects) {
  eng::GameObject* car = Template("Car");
  std::vector<eng::GameObject*> taken;
  for (int i = 0; i < 100; ++i) taken.push_back(Take(car));
  int calls = 0;
  // Registered only to prove that it never runs, neither when the copy is destroyed nor when later
  // objects are offered to the pool.
  ASSERT_TRUE(pools->AddBeforeReturnEvent(
      taken[0], PoolEventProcessor::PoolEvent(std::function<void(eng::GameObject*)>([&](eng::GameObject*) { ++calls; }))));
  // This goes around ReturnToPool, so the pool still holds a record of a copy that no longer
  // exists.
  eng::DestroyImmediate(taken[0]);

  // Objects made afterwards (perhaps where the destroyed copy was) are not in use and inherit no callback.
  for (int i = 0; i < 20; ++i) {
    eng::GameObject* other = eng::GameObject::Create("Other");
    EXPECT_FALSE(pools->IsInUse(other));
    EXPECT_FALSE(pools->ReturnToPool(other));
  }
  EXPECT_EQ(calls, 0);

  // The destroyed copy stops counting against the maximum when the pool needs the room.
  eng::GameObject* again = Take(car);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(pools->IsInUse(again));
  // The 99 surviving copies plus the new one. The dead copy has to be dropped before the limit is
  // judged, or this take would have warned and thrown.
  EXPECT_EQ(pools->GetConfig("Car")->ItemsInUse(), 100);
  EXPECT_EQ(pools->ItemInUseCount, 100);
  EXPECT_EQ(h.log().Count("PoolManager: pool, named Car exceed maximum object count 100", eng::LogLevel::Warning), 0);
}

TEST_F(PoolManagerTest, TemplatesOfOneNameShareOnePool) {
  eng::GameObject* red = Template("Car", "red");
  eng::GameObject* blue = Template("Car", "blue");
  // Pools are keyed by name and keep the template of the first take. Asking with the blue template
  // therefore yields a copy of the red one.
  Take(red);
  eng::GameObject* copy = Take(blue);
  EXPECT_EQ(copy->GetComponent<PoolProbe>()->Tag, "red");
  EXPECT_EQ(pools->PrefabOf(copy), red);
  EXPECT_EQ(pools->GetConfig(blue), pools->GetConfig(red));
}

TEST_F(PoolManagerTest, ComponentFormsHandOutTheCopysComponent) {
  eng::GameObject* car = Template("Car");
  car->AddComponent<PoolMarker>();
  auto* probe = car->GetComponent<PoolProbe>();
  pools->InitPoolingPrefab(probe, 5);
  pools->InitPoolingPrefab(car, 9);  // the pool exists: the count is ignored
  EXPECT_EQ(pools->TotalItemsCount, 5);

  PoolProbe* p = pools->GetFromPool(probe, {1, 0, 0}, eng::Quaternion::identity());
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p, probe);
  EXPECT_EQ(p->transform()->position(), eng::Vector3(1, 0, 0));
  PoolMarker* m = pools->GetFromPool<PoolMarker>(car);
  ASSERT_NE(m, nullptr);
  // The by-name form runs Init as well, whatever its name suggests: this copy has not been out
  // before and reports one call.
  PoolMarker* byName = pools->GetFromPoolNotInitable<PoolMarker>("Car", {}, {});
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->GetComponent<PoolProbe>()->Inits, 1);
  EXPECT_TRUE(pools->ReturnToPool(m));
  // Three copies were taken and one was returned.
  EXPECT_EQ(pools->ItemInUseCount, 2);
}

TEST_F(PoolManagerTest, ProgrammingFaultsThrowTheirMessages) {
  // The name alone marks this object as a copy, although it sits in template storage. Accepting it
  // would start a pool made from a copy.
  eng::GameObject* clone = Template("Car(Clone)");
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"copy as template", [&] { Take(clone); }, "Prefab based objects are only allowed"},
      {"unknown pool", [&] { pools->GetFromPoolNotInitable("Nope", {}, {}); }, "No such pool named Nope"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
  }
  // A rejected call must leave no pool behind, or the next call with that name would find an empty
  // one.
  EXPECT_EQ(pools->GetConfig("Car(Clone)"), nullptr);
  EXPECT_EQ(pools->GetConfig("Nope"), nullptr);
}

TEST_F(PoolManagerTest, ManagerRegistersOnceAndADestroyedOneCountsAsAbsent) {
  EXPECT_EQ(&PoolManager::Instance(), pools);
  auto& later = h.CreateWith<PoolManager>("Second");
  EXPECT_EQ(&PoolManager::Instance(), pools);

  eng::Destroy(pools->gameObject());
  // Destroy takes effect with the frame, so a frame has to pass before the manager counts as gone.
  // The one named Second is still there but does not step in, because managers register when they
  // wake and its turn came while the first was registered.
  h.Frame();
  try {
    PoolManager::Instance();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "PoolManager is not initialized");
  }
  // The next manager to wake registers.
  auto& next = h.CreateWith<PoolManager>("Third");
  EXPECT_EQ(&PoolManager::Instance(), &next);
  (void)later;
}

TEST_F(PoolManagerTest, BadCallerEndsOnlyItsOwnCallback) {
  auto& bad = h.CreateWith<PoolCaller>("Bad");
  // The missing name makes Update throw inside the frame; the engine logs the exception and
  // carries on with the other behaviours.
  bad.PoolName = "Missing";
  eng::GameObject* car = Template("Car");
  pools->InitPoolingPrefab(car, 3);
  auto& good = h.CreateWith<PoolCaller>("Good");
  good.PoolName = "Car";
  h.Frame();
  EXPECT_TRUE(h.log().Contains("No such pool named Missing", eng::LogLevel::Exception));
  EXPECT_TRUE(good.Called);
  // Only the good caller's copy counts; the failed take must not leave a trace in the counter.
  EXPECT_EQ(pools->ItemInUseCount, 1);
}

TEST_F(PoolManagerTest, InitRunsAfterPlacementAndActivationDeInitAfterDeactivation) {
  // Built by hand because the test depends on which components there are and on their order:
  // probe, marker, derived probe.
  eng::GameObject* car = eng::GameObject::CreateIn(h.engine().templateScene(), "Car");
  car->AddComponent<PoolProbe>()->Tag = "base";
  car->AddComponent<PoolMarker>();
  car->AddComponent<PoolProbeChild>()->Tag = "child";
  pools->InitPoolingPrefab(car, 1);
  // The derived probe is also a PoolProbe, so a search for the listed base type finds it too. The
  // event lists below show that it is nevertheless called once, not once per listed type.
  EXPECT_EQ(pools->GetConfig(car)->InitableComponents,
            (std::vector<const eng::TypeInfo*>{&PoolProbe::StaticType(), &PoolProbeChild::StaticType()}));

  // Drops whatever making the copy has logged, so that the list holds the events of this take
  // alone.
  events.clear();
  eng::GameObject* copy = Take(car, 7);
  // The components are enabled before the first Init starts, so Init may rely on its siblings
  // being active and on the final position, here x = 7.
  EXPECT_EQ(events, (std::vector<std::string>{"base enable", "child enable", "base init active=1 x=7",
                                              "child init active=1 x=7"}));
  events.clear();
  EXPECT_TRUE(pools->ReturnToPool(copy));
  // DeInit already sees the object inactive, so it must not count on anything that needs an active
  // object.
  EXPECT_EQ(events, (std::vector<std::string>{"base disable", "child disable", "base deinit active=0",
                                              "child deinit active=0"}));
  EXPECT_EQ(copy->transform()->parent(), pools->GetConfig(car)->Wrapper()->transform());
  // The copy was out at x = 7; returning it also resets its place, so the old position does not
  // stay with a waiting copy.
  EXPECT_EQ(copy->transform()->position(), eng::Vector3::zero());
}

TEST_F(PoolManagerTest, BeforeReturnCallbacksRunNewestFirstAndOnlyOnce) {
  eng::GameObject* car = Template("Car");
  eng::GameObject* copy = Take(car);
  Recorder r;
  auto a = PoolEventProcessor::PoolEvent::Bind(&r, &Recorder::A);
  auto b = PoolEventProcessor::PoolEvent::Bind(&r, &Recorder::B);
  EXPECT_TRUE(pools->AddBeforeReturnEvent(copy, a));
  EXPECT_TRUE(pools->AddBeforeReturnEvent(copy, b));
  // Same target and method as the first registration, so it counts as already present: the answer
  // is true, but A runs once. Without that rule the calls would read A, B, A.
  EXPECT_TRUE(pools->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent::Bind(&r, &Recorder::A)));

  pools->ReturnToPool(copy);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"B", "A"}));

  eng::GameObject* again = Take(car);
  // The copy returned last goes out first, so this is the same object again. That is what makes
  // the check below meaningful: its callbacks were used up by the first return.
  ASSERT_EQ(again, copy);
  pools->ReturnToPool(again);
  EXPECT_EQ(r.calls.size(), 2u);

  // Not in use: nothing registered.
  EXPECT_FALSE(pools->AddBeforeReturnEvent(copy, a));
  // The cast selects the GameObject overload, since a bare nullptr could also stand for a
  // component.
  EXPECT_FALSE(pools->AddBeforeReturnEvent(static_cast<eng::GameObject*>(nullptr), a));
}

TEST_F(PoolManagerTest, FailingCallbackIsLoggedAndTheReturnCompletes) {
  eng::GameObject* car = Template("Car");
  eng::GameObject* copy = Take(car);
  bool laterRan = false;
  // Registered first and therefore run last, so it shows that the callbacks after a throwing one
  // still get their turn.
  pools->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([&](eng::GameObject*) { laterRan = true; }));
  pools->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([](eng::GameObject*) {
                                throw std::runtime_error("callback broke");
                              }));
  // A callback that sends the copy back again must not return it twice.
  pools->AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent([&](eng::GameObject* go) {
                                // The copy is already on its way back, so the nested call answers
                                // true without doing the work. The single DeInit and the counts
                                // below would be off if it had.
                                EXPECT_TRUE(pools->ReturnToPool(go));
                              }));

  EXPECT_TRUE(pools->ReturnToPool(copy));
  EXPECT_TRUE(laterRan);
  EXPECT_EQ(h.log().Count("callback broke\n", eng::LogLevel::Error), 1);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<PoolProbe>()->DeInits, 1);
  EXPECT_EQ(pools->ItemInUseCount, 0);
  EXPECT_EQ(pools->GetConfig(car)->ItemsInUse(), 0);
  EXPECT_EQ(pools->VacantCount("Car"), 2);
}

TEST_F(PoolManagerTest, ReturningTwiceReportsTrueAndWorksOnce) {
  eng::GameObject* car = Template("Car");
  eng::GameObject* copy = Take(car);
  auto* probe = copy->GetComponent<PoolProbe>();

  EXPECT_TRUE(pools->ReturnToPool(copy));
  // Returns through a component this time. The copy is already vacant, which is reported as
  // success.
  EXPECT_TRUE(pools->ReturnToPool(probe));
  EXPECT_EQ(probe->DeInits, 1);
  // Both copies of the new pool are vacant; listing the same copy twice would give 3 and could
  // hand it to two users.
  EXPECT_EQ(pools->VacantCount("Car"), 2);
  EXPECT_EQ(pools->ItemInUseCount, 0);

  // An object that never came from a pool is answered with false, unlike a copy that is already
  // back.
  eng::GameObject& stranger = h.Create("Stranger");
  EXPECT_FALSE(pools->ReturnToPool(&stranger));
  EXPECT_FALSE(pools->ReturnToPool(static_cast<eng::GameObject*>(nullptr)));
  // The link from copy to template lasts only while the copy is in use.
  EXPECT_EQ(pools->PrefabOf(copy), nullptr);
}

TEST_F(PoolManagerTest, DelayedReturnCountsUnpausedGameTimeOnly) {
  eng::GameObject* car = Template("Car");
  eng::GameObject* copy = Take(car);
  // Time stops before the delay is requested, so the countdown begins inside the pause and has no
  // running time to its credit.
  eng::Time::SetTimeScale(0);
  h.Frame();
  EXPECT_TRUE(pools->ReturnToPoolWithDelay(copy, 2.0f));
  h.Frames(250);  // 5 s of real time, paused
  EXPECT_TRUE(pools->IsInUse(copy));
  eng::Time::SetTimeScale(1);
  // At 0.02 s a frame, 95 frames give 1.9 s, just short of the delay, and the next 10 reach 2.1 s,
  // just past it.
  h.Frames(95);
  EXPECT_TRUE(pools->IsInUse(copy));
  h.Frames(10);
  EXPECT_FALSE(pools->IsInUse(copy));
  EXPECT_EQ(copy->GetComponent<PoolProbe>()->DeInits, 1);

  // The copy is no longer in use, so there is nothing to schedule.
  EXPECT_FALSE(pools->ReturnToPoolWithDelay(copy, 1.0f));
}

TEST_F(PoolManagerTest, LateDelayedReturnLeavesALaterUseAlone) {
  eng::GameObject* car = Template("Car");
  eng::GameObject* copy = Take(car);
  ASSERT_TRUE(pools->ReturnToPoolWithDelay(copy, 1.0f));
  // Ends the use that the delay was set for while the delay is still pending; the next take starts
  // a new use of the same object.
  pools->ReturnToPool(copy);
  ASSERT_EQ(Take(car), copy);
  // 60 frames are 1.2 s, so the old delay of 1 s has run out and its return must have been
  // ignored.
  h.Frames(60);
  EXPECT_TRUE(pools->IsInUse(copy));
}

TEST_F(PoolManagerTest, GetItemInUseFillsTheSlotsInOrderOfTaking) {
  eng::GameObject* plain = Template("Plain");
  eng::GameObject* marked = Template("Marked");
  marked->AddComponent<PoolMarker>();
  std::vector<PoolMarker*> markedInOrder;
  for (int i = 0; i < 25; ++i) {
    // Even turns take a marked copy until there are 12, at i = 22; the odd turns and i = 24 take
    // plain ones, 13 in all. The mixture shows that the search skips copies without the marker and
    // keeps the order of the rest.
    if (i % 2 == 0 && markedInOrder.size() < 12) markedInOrder.push_back(Take(marked)->GetComponent<PoolMarker>());
    else Take(plain);
  }
  ASSERT_EQ(markedInOrder.size(), 12u);
  ASSERT_EQ(pools->ItemInUseCount, 25);

  std::array<PoolMarker*, 10> slots{};
  // Twelve copies match but there is room for ten, so the search stops at the end of the span and
  // keeps the oldest.
  EXPECT_EQ(pools->GetItemInUse<PoolMarker>(slots), 10);
  EXPECT_TRUE(std::equal(slots.begin(), slots.end(), markedInOrder.begin()));

  std::array<PoolMarker*, 20> roomy{};
  // With room to spare, the result is the number of slots filled, not the size of the span.
  EXPECT_EQ(pools->GetItemInUse<PoolMarker>(roomy), 12);
}

// The dump follows the game's debug-lines switch.
TEST_F(PoolManagerTest, DebugDumpListsTheCopiesInUseWhileTheGamesDebugLinesAreOn) {
  using Game::Managers::GameManager;
  pools->IsDebug = true;
  eng::GameObject* car = Template("Car");
  Take(car);
  h.FixedSteps(1);
  // The list of copies is collected even while the switch is off; only the log line depends on the
  // switch.
  EXPECT_EQ(pools->DebugArray.size(), 1u);
  EXPECT_FALSE(h.log().Contains("Car(Clone)", eng::LogLevel::Debug));

  GameManager::ShowDebugs = true;
  // Turns the dump period into fixed steps, rounded to the nearest whole number by the 0.5, with
  // two steps to spare so that a whole period surely passes.
  h.FixedSteps(static_cast<int>(PoolManager::kDebugDumpPeriod / h.engine().time().fixedDeltaTime + 0.5f) + 2);
  // The switch is static and would stay on for later tests.
  GameManager::ShowDebugs = false;
  EXPECT_TRUE(h.log().Contains("0 Car(Clone)\n", eng::LogLevel::Debug));
}

// Components that throw from Init or DeInit: the caller sees the error, and the counts and lists still
// agree with where the copy is.
class ThrowingProbe : public eng::Behaviour, public IInitable {
  ENG_TYPE(ThrowingProbe, eng::Behaviour)

 public:
  bool throwOnInit = false;
  bool throwOnDeInit = false;
  static void Reflect(eng::TypeBuilder<ThrowingProbe>& t) {
    // Registered so that copies start with the template's flags; the first take below fails
    // because of that.
    t.Field("throwOnInit", &ThrowingProbe::throwOnInit).Field("throwOnDeInit", &ThrowingProbe::throwOnDeInit);
  }
  void Init() override {
    if (throwOnInit) throw std::runtime_error("init failed");
  }
  void DeInit() override {
    if (throwOnDeInit) throw std::runtime_error("deinit failed");
  }
};

TEST_F(PoolManagerTest, CountsStayConsistentWhenInitOrDeInitThrows) {
  eng::GameObject* car = eng::GameObject::CreateIn(h.engine().templateScene(), "Car");
  car->AddComponent<ThrowingProbe>()->throwOnInit = true;
  pools->InitPoolingPrefab(car, 2);
  PoolManager::PoolConfig* config = pools->GetConfig(car);

  // The throw also loses the pointer that Take would have returned, so the test finds the copy
  // again through GetItemInUse.
  EXPECT_THROW(Take(car), std::runtime_error);
  // Taken all the same: the copy is out, active and counted once.
  ASSERT_EQ(pools->ItemInUseCount, 1);
  EXPECT_EQ(pools->VacantCount("Car"), 1);
  std::array<ThrowingProbe*, 4> slots{};
  ASSERT_EQ(pools->GetItemInUse<ThrowingProbe>(slots), 1);
  ThrowingProbe* first = slots[0];
  EXPECT_TRUE(pools->IsInUse(first->gameObject()));
  EXPECT_TRUE(first->gameObject()->activeSelf());

  // These flags change on this one copy only. The template and the other vacant copy still have
  // throwOnInit set.
  first->throwOnInit = false;
  first->throwOnDeInit = true;
  // The error comes out of the return only after the pool's own work is done, so a caller who
  // catches it must not treat the copy as still taken.
  EXPECT_THROW(pools->ReturnToPool(first->gameObject()), std::runtime_error);
  // Returned all the same: inactive, vacant and no longer counted.
  EXPECT_EQ(pools->ItemInUseCount, 0);
  EXPECT_EQ(pools->VacantCount("Car"), 2);
  EXPECT_FALSE(pools->IsInUse(first->gameObject()));
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->transform()->parent(), config->Wrapper()->transform());
  // Asked by component as well, because the list of copies in use is kept besides the counters and
  // could disagree with them.
  EXPECT_EQ(pools->GetItemInUse<ThrowingProbe>(slots), 0);
  // A second return is not a second count.
  EXPECT_TRUE(pools->ReturnToPool(first->gameObject()));
  EXPECT_EQ(pools->ItemInUseCount, 0);

  // The same copy goes out next, now without faults, and is counted like any other.
  first->throwOnDeInit = false;
  eng::GameObject* again = nullptr;
  // This works because the copy returned last goes out first; the other vacant copy would still
  // throw from Init.
  EXPECT_NO_THROW(again = Take(car));
  EXPECT_EQ(again, first->gameObject());
  EXPECT_EQ(pools->ItemInUseCount, 1);
  EXPECT_EQ(config->ItemsInUse(), 1);
  EXPECT_TRUE(pools->ReturnToPool(again));
  EXPECT_EQ(pools->ItemInUseCount, 0);
  EXPECT_EQ(config->ItemsInUse(), 0);
}

}  // namespace
