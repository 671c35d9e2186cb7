// Wake, enable, start, per-frame callbacks, activation cascades, destroys, errors and quit.
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "eng/test/Harness.h"

using namespace eng;
using coretest::Journal;
using coretest::Only;
using coretest::Recorder;
using coretest::Take;

namespace {

// Checks the order of engine callbacks through a shared journal of "tag:event" strings. Recorder
// components write to it, a test drives frames, and Take() hands over the entries so far and
// empties the journal, so a bare Take() marks the point from which a test starts to listen. Small
// helper behaviours create, hide, throw or search from inside a callback, to disturb the pass that
// is running. The journal outlives a single test, which is why setup clears it.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::RegisterTypes();
    Journal().clear();
  }
  // A default frame lasts 0.02 s, the same as one physics step: Frames(4) covers 0.08 s, and
  // Frame(0.06f) runs three steps.
  test::Harness h{0.02f};
};

// Spawns a recorder from inside a chosen callback of its own.
class Spawner : public Behaviour {
  ENG_TYPE(Spawner, Behaviour)

 public:
  enum class When { Update, FirstStep } when = When::Update;
  // Limits the spawner to one child; without it each later callback would add another and the
  // expected lists would not match.
  bool done = false;
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    // Written before the spawn, so the journal shows in which step the child woke.
    Journal().push_back("S:FixedUpdate" + std::to_string(steps));
    if (when == When::FirstStep && !done) Spawn();
  }
  void Update() override {
    if (when == When::Update && !done) Spawn();
  }
  // The child is active, so its Awake and OnEnable run inside AddComponent, in the middle of the
  // spawner's own callback.
  void Spawn() {
    done = true;
    auto* go = GameObject::Create("child");
    go->AddComponent<Recorder>();  // journal tag "R"
  }
};

class Thrower : public Behaviour {
  ENG_TYPE(Thrower, Behaviour)

 public:
  void Update() override { throw std::runtime_error("boom"); }
};

// Reads another recorder's state at start: it must have woken already.
class Reader : public Behaviour {
  ENG_TYPE(Reader, Behaviour)

 public:
  bool sawAwake = false;
  void Start() override {
    auto* r = FindObjectOfType<Recorder>();
    // A missing recorder gives false as well, so the flag proves both that one was found and that
    // it had woken.
    sawAwake = r && r->HasAwoken();
  }
};

}  // namespace

TEST_F(LifecycleTest, OneFrameRunsCallbacksInTheDocumentedOrder) {
  auto& go = h.Create("A");
  go.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"R:Awake", "R:OnEnable"}));
  h.Frame(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"R:Start", "R:FixedUpdate", "R:Update", "R:LateUpdate", "R:OnGUI"}));
  // 0.04 s holds two steps. Both run before the single Update, and Start does not come again.
  h.Frame(0.04f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"R:FixedUpdate", "R:FixedUpdate", "R:Update", "R:LateUpdate", "R:OnGUI"}));
}

TEST_F(LifecycleTest, ObjectMadeInUpdateStartsBeforeLateUpdateAndNeverStepsBeforeStart) {
  h.Create("S").AddComponent<Spawner>();
  h.Frame(0.02f);
  auto j = Only(Take(), "R:");
  // The child is made after this frame's step and during the Update pass, so it gets neither
  // FixedUpdate nor Update in this frame, but it does get Start ahead of LateUpdate.
  EXPECT_EQ(j, (std::vector<std::string>{"R:Awake", "R:OnEnable", "R:Start", "R:LateUpdate", "R:OnGUI"}));
}

TEST_F(LifecycleTest, CopyMadeInFirstStepStartsBeforeTheSecondStep) {
  auto* s = h.Create("S").AddComponent<Spawner>();
  s->when = Spawner::When::FirstStep;
  h.Frame(0.06f);  // three steps
  auto j = Take();
  // The child misses step 1, in which it was made. Its Start falls between steps 1 and 2, and it
  // then takes part in steps 2 and 3.
  std::vector<std::string> expected = {"S:FixedUpdate1", "R:Awake", "R:OnEnable", "R:Start", "S:FixedUpdate2",
                                       "R:FixedUpdate", "S:FixedUpdate3", "R:FixedUpdate"};
  std::vector<std::string> got;
  // Drops Update, LateUpdate and OnGUI entries. "FixedUpdate" also contains "Update", so it needs
  // the second test to be kept.
  for (auto& e : j)
    if (e.find("Update") == std::string::npos || e.find("Fixed") != std::string::npos)
      if (e.find("OnGUI") == std::string::npos) got.push_back(e);
  EXPECT_EQ(got, expected);
}

TEST_F(LifecycleTest, RegistrationAtWakeIsSeenAtStartWhateverTheOrderAndDisabledWakesWithoutStart) {
  TypeRegistry::Register<Reader>();
  // The second order puts the Reader ahead of the Recorder in the file. Its Start still has to
  // find a woken recorder, so all objects must wake before any of them starts.
  for (int order = 0; order < 2; ++order) {
    test::Harness local;
    Journal().clear();
    Scene& scene = local.engine().CreateScene("Load");
    scene.objects();
    // Build inside a not-yet-loaded scene by loading a file: objects wake together.
    Json file = Json::parse(order == 0 ? R"({"objects":[{"id":1,"name":"A","components":[{"type":"Recorder"}]},
                                                        {"id":2,"name":"B","components":[{"type":"Reader"}]},
                                                        {"id":3,"name":"D","components":[{"type":"Recorder","enabled":false,"fields":{"Tag":"D"}}]}]})"
                                       : R"({"objects":[{"id":2,"name":"B","components":[{"type":"Reader"}]},
                                                        {"id":1,"name":"A","components":[{"type":"Recorder"}]},
                                                        {"id":3,"name":"D","components":[{"type":"Recorder","enabled":false,"fields":{"Tag":"D"}}]}]})");
    auto dir = local.folder() / "data";
    std::filesystem::create_directories(dir / "Scenes");
    std::ofstream(dir / "build.json") << R"({"scenes":[{"name":"S","path":"Scenes/S.json"}]})";
    std::ofstream(dir / "Scenes/S.json") << file.dump();
    local.engine().SetDataDir(dir);
    ASSERT_TRUE(local.engine().LoadBuildList());
    SceneManager::LoadScene("S");
    local.Frame();
    local.Frame();
    auto* reader = FindObjectOfType<Reader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->sawAwake) << "order " << order;
    auto d = Only(Take(), "D:");
    // A component disabled in the file wakes but gets no OnEnable, Start or frame callbacks. The
    // entry carries the tag D, so fields from the file are set before Awake runs.
    EXPECT_EQ(d, (std::vector<std::string>{"D:Awake"}));
  }
}

TEST_F(LifecycleTest, ActivationCascadeCallsDisableAndEnableWithTheNewStateAlreadyVisible) {
  auto& parent = h.Create("P");
  auto& child = h.Create("C", &parent);
  struct Probe : Behaviour {
    ENG_TYPE(Probe, Behaviour)
   public:
    std::vector<std::string> seen;
    void OnEnable() override { seen.push_back(std::string("enable ") + (gameObject()->activeInHierarchy() ? "T" : "F")); }
    void OnDisable() override { seen.push_back(std::string("disable ") + (gameObject()->activeInHierarchy() ? "T" : "F")); }
    void Awake() override { seen.push_back("awake"); }
  };
  auto* probe = child.AddComponent<Probe>();
  // Only the parent is switched off: the child's own flag stays true while its state in the
  // hierarchy turns false.
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  probe->SetEnabled(false);  // while inactive: nothing
  probe->SetEnabled(true);
  parent.SetActive(true);
  // Here the component itself is disabled on an active object, so its callback reads T, whereas
  // the cascade from the parent read F.
  probe->SetEnabled(false);
  EXPECT_TRUE(child.activeInHierarchy());
  // There are five entries: the toggle while inactive adds none, and switching the parent back on
  // enables the probe again without a second awake.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"awake", "enable T", "disable F", "enable T", "disable T"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadAbsent) {
  auto& parent = h.Create("P");
  auto& child = h.Create("Kid", &parent);
  auto* rec = child.AddComponent<Recorder>();
  Ref<GameObject> handle(&child);
  Ref<Recorder> recHandle(rec);
  h.Frame();
  Take();
  Destroy(&child);
  // Destroy only marks the object. Until the frame ends it keeps its parent, can be found by name
  // and its handles read as present.
  EXPECT_EQ(parent.transform()->childCount(), 1);
  EXPECT_EQ(GameObject::Find("Kid"), &child);
  EXPECT_TRUE(handle);
  h.Frame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(recHandle);
  // The handle still knows that it once pointed at something, and using such a handle throws
  // instead of reaching the dead object.
  EXPECT_TRUE(handle.IsDangling());
  EXPECT_EQ(parent.transform()->childCount(), 0);
  EXPECT_EQ(GameObject::Find("Kid"), nullptr);
  EXPECT_THROW(recHandle->Ping(), MissingReferenceError);
  auto j = Take();
  // It still got this frame's callbacks, then disable and destroy.
  EXPECT_EQ(j, (std::vector<std::string>{"R:FixedUpdate", "R:Update", "R:LateUpdate", "R:OnGUI", "R:OnDisable",
                                         "R:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsOnGameTime) {
  auto& go = h.Create("X");
  Ref<GameObject> r(&go);
  Destroy(&go, 0.1f);
  // The delay is 0.1 s: four frames reach 0.08 s and two more reach 0.12 s. The check steps over
  // exactly 0.1 s, where float rounding could decide the result.
  h.Frames(4);  // 0.08 s
  EXPECT_TRUE(r);
  h.Frames(2);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedOnceAndTheFrameGoesOn) {
  // The thrower is created before the recorder, so the recorder's Update shows that the rest of
  // the same pass still ran after the exception.
  h.Create("T").AddComponent<Thrower>();
  h.Create("A").AddComponent<Recorder>();
  h.Frame();
  EXPECT_EQ(h.log().Count("boom", LogLevel::Exception), 1);
  // The log entry names the component type, the object and the callback.
  EXPECT_TRUE(h.log().Contains("Thrower on 'T' in Update"));
  auto j = Take();
  EXPECT_NE(std::find(j.begin(), j.end(), "R:Update"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "R:LateUpdate"), j.end());
}

TEST_F(LifecycleTest, QuitReachesEveryComponentBeforeAnyIsDisabled) {
  h.Create("A").AddComponent<Recorder>()->Tag = "A";
  h.Create("B").AddComponent<Recorder>()->Tag = "B";
  h.Frame();
  Take();
  h.engine().Shutdown();
  auto j = Take();
  // Guards the indexing below: with a shorter journal the test stops here.
  ASSERT_GE(j.size(), 4u);
  EXPECT_EQ(j[0], "A:Quit");
  EXPECT_EQ(j[1], "B:Quit");
  // Shutdown must disable A exactly once, after both Quit entries.
  EXPECT_EQ(std::count(j.begin(), j.end(), "A:OnDisable"), 1);
}

TEST_F(LifecycleTest, DisabledComponentKeepsItsDelayedCallsAndGetsNoFrameCallbacks) {
  auto* r = h.Create("A").AddComponent<Recorder>();
  h.Frame();
  r->Invoke("Ping", 0.05f);
  r->SetEnabled(false);
  // Discards the OnDisable entry, so what follows holds only what a disabled component still
  // receives.
  Take();
  // Four frames make 0.08 s, past the 0.05 s of the delayed call.
  h.Frames(4);
  auto j = Take();
  EXPECT_EQ(j, (std::vector<std::string>{"R:Ping"}));
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndChildSearchesArePreOrder) {
  auto& a = h.Create("A");
  auto& b = h.Create("B");
  auto* ra = a.AddComponent<Recorder>();
  auto* rb = b.AddComponent<Recorder>();
  a.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), rb);
  // Passing true includes inactive objects, and the result is then the one on A, which was created
  // first.
  EXPECT_EQ(FindObjectOfType<Recorder>(true), ra);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);

  auto& root = h.Create("root");
  auto& x = h.Create("x", &root);
  auto& x1 = h.Create("x1", &x);
  auto& y = h.Create("y", &root);
  auto* r1 = x1.AddComponent<Recorder>();
  auto* r2 = y.AddComponent<Recorder>();
  // x1 stays active itself but becomes inactive in the hierarchy, which is enough to hide its
  // recorder from the default searches.
  x.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), r2);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), r1);
  auto all = root.GetComponentsInChildren<Recorder>(true);
  // All of x's subtree comes before its sibling y, though x1 lies one level deeper.
  EXPECT_EQ(all, (std::vector<Recorder*>{r1, r2}));
  // The search begins at the object itself, but r1 does not count because x1 is inactive through
  // x.
  EXPECT_EQ(x1.GetComponentInParent<Recorder>(), nullptr);  // inactive self
}

TEST_F(LifecycleTest, ComponentsActivatedDuringAPassJoinTheNextPass) {
  struct Activator : Behaviour {
    ENG_TYPE(Activator, Behaviour)
   public:
    Ref<GameObject> target;
    void Update() override { target->SetActive(true); }
  };
  auto& hidden = h.Create("hidden");
  hidden.AddComponent<Recorder>()->Tag = "H";
  h.Frame();
  hidden.SetActive(false);
  auto* act = h.Create("act").AddComponent<Activator>();
  act->target = &hidden;
  h.Frame();
  // Drops whatever was written in the frame that did the activating; the count below covers the
  // next frame alone.
  Take();
  h.Frame();
  auto j = Only(Take(), "H:");
  // The activator calls SetActive(true) in every Update. Repeating it on an active object must not
  // enter the recorder twice, so the count stays 1.
  EXPECT_EQ(std::count(j.begin(), j.end(), "H:Update"), 1);
}

TEST_F(LifecycleTest, MessagesReachDisabledComponentsAndAMissingReceiverIsAnError) {
  auto& go = h.Create("M");
  auto* r = go.AddComponent<Recorder>();
  r->SetEnabled(false);
  go.SendMessage("Say", std::string("hi"));
  EXPECT_EQ(Take().back(), "R:Say hi");
  go.SendMessage("Nobody");
  EXPECT_TRUE(h.log().Contains("SendMessage Nobody has no receiver", LogLevel::Error));
}

TEST_F(LifecycleTest, HostMessageGoesToTheActiveObjectOfThatNameAfterLateUpdate) {
  // The hidden object has the same name and is created first, so a search that ignored the active
  // state would pick it.
  auto& hidden = h.Create("Target");
  hidden.AddComponent<Recorder>()->Tag = "hidden";
  hidden.SetActive(false);
  h.Create("Target").AddComponent<Recorder>()->Tag = "live";
  h.Frame();
  Take();
  // Posting only queues the message; it is delivered during the next frame.
  h.engine().PostHostMessage("Target", "Say", "ok");
  h.engine().PostHostMessage("Nobody", "Say", "lost");
  h.Frame();
  auto j = Take();
  auto late = std::find(j.begin(), j.end(), "live:LateUpdate");
  auto msg = std::find(j.begin(), j.end(), "live:Say ok");
  ASSERT_NE(msg, j.end());
  // Both iterators point into the same vector, so the smaller one is the earlier entry. A missing
  // LateUpdate would give the end iterator and fail here too.
  EXPECT_LT(late, msg);
  EXPECT_EQ(std::count(j.begin(), j.end(), "hidden:Say ok"), 0);
  EXPECT_TRUE(h.log().Contains("Nobody"));
}

TEST_F(LifecycleTest, ObjectsDeactivatedDuringAPassGetNothingMoreInIt) {
  struct Hider : Behaviour {
    ENG_TYPE(Hider, Behaviour)
   public:
    Ref<GameObject> target;
    void Update() override {
      if (target) target->SetActive(false);
    }
  };
  // Creation order matters: the hider updates first, so the victim is already inactive when the
  // pass would reach it.
  auto* hider = h.Create("hider").AddComponent<Hider>();
  auto& victim = h.Create("victim");
  victim.AddComponent<Recorder>();
  hider->target = &victim;
  h.Frame();
  auto j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "R:Update"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "R:OnDisable"), 1);
}

TEST_F(LifecycleTest, StepRoutinesResumeInTheNextPhysicsStep) {
  struct Stepper : Behaviour {
    ENG_TYPE(Stepper, Behaviour)
   public:
    std::vector<int> steps;
    Routine Body() {
      for (int i = 0; i < 3; ++i) {
        co_await WaitForFixedUpdate{};
        steps.push_back(h()->time().stepCount);
      }
    }
    // Inside this struct h means this function and not the fixture's harness, which a local class
    // cannot reach.
    static Engine* h() { return &Engine::Current(); }
  };
  auto* s = h.Create("s").AddComponent<Stepper>();
  s->StartRoutine(s->Body());
  h.Frame(0.06f);  // three steps in one frame
  ASSERT_EQ(s->steps.size(), 3u);
  // Consecutive step counts show one resume per step: with a first value of n the list must read
  // n, n + 1, n + 2. Three resumes within one step would repeat n.
  EXPECT_EQ(s->steps[1], s->steps[0] + 1);
  EXPECT_EQ(s->steps[2], s->steps[1] + 1);
}
