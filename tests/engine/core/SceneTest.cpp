// Scene files, single, asynchronous and additive loads, kept objects.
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

// Loads scenes from a folder written for each test and checks when objects wake, update and go.
// The fixture writes the files, registers the component types and loads the build list; Recorder
// components then note their callbacks in a shared journal, which the tests empty with Take before
// the part they care about. Keeper counts its own callbacks instead, to show what survives a load.
// A load is only asked for by the call, so frames must run before its result can be checked.
class Keeper : public Behaviour {
  ENG_TYPE(Keeper, Behaviour)

 public:
  int ticks = 0, pings = 0, wakes = 0, loads = 0;
  // Invoke finds Ping by this registered name, so the string here and the one passed to Invoke
  // must match.
  static void Reflect(TypeBuilder<Keeper>& t) { t.Method("Ping", &Keeper::Ping); }
  void Awake() override {
    ++wakes;
    // The lambda holds a bare this pointer, so the component has to live through the loads it
    // counts; the test below keeps its object with DontDestroyOnLoad.
    SceneManager::AddSceneLoaded([this](Scene&, LoadSceneMode) { ++loads; });
  }
  void Ping() { ++pings; }
  // Counts once when first run and once per later resume. It never returns by itself.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::RegisterTypes();
    eng::TypeRegistry::Register<Keeper>();
    // The journal is shared by all tests in the program, so entries left by an earlier one must go
    // first.
    Journal().clear();
    dir = h.folder() / "data";
    std::filesystem::create_directories(dir / "Scenes");
    Write("build.json", R"({"scenes":[{"name":"A","path":"Scenes/A.json"},{"name":"B","path":"Scenes/B.json"},
                           {"name":"Big","path":"Scenes/Big.json"},{"name":"Shop","path":"Scenes/Shop.json"}]})");
    Write("Scenes/A.json", R"({"objects":[{"id":1,"name":"a","components":[{"type":"Recorder","fields":{"Tag":"A"}}]}]})");
    Write("Scenes/B.json", R"({"objects":[
      {"id":1,"name":"b","layer":"Water","tag":"Player","transform":{"p":[1,2,3],"e":[0,90,0]},
       "components":[{"type":"Recorder","fields":{"Tag":"B","Counter":4,"Other":{"ref":2},"OtherRecorder":{"ref":2}}}]},
      {"id":2,"name":"kid","parent":1,"components":[{"type":"Recorder","fields":{"Tag":"K"}}]}]})");
    std::string big = R"({"objects":[)";
    // 300 objects are enough to spread the asynchronous load over several frames. The comma goes
    // before each object but the first.
    for (int i = 0; i < 300; ++i) big += (i ? "," : "") + std::string(R"({"name":"o","components":[{"type":"Recorder","fields":{"Tag":"G"}}]})");
    Write("Scenes/Big.json", big + "]}");
    Write("Scenes/Shop.json", R"({"objects":[{"name":"shop"}]})");
    h.engine().SetDataDir(dir);
    ASSERT_TRUE(h.engine().LoadBuildList());
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  test::Harness h;
  std::filesystem::path dir;
};

}  // namespace

TEST_F(SceneFixture, FileObjectsGetTheirFieldsLayersTagsPosesAndReferences) {
  SceneManager::LoadScene("B");
  h.Frame();
  GameObject* b = GameObject::Find("b");
  ASSERT_NE(b, nullptr);
  // The file gives the layer by name; "Water" becomes index 4.
  EXPECT_EQ(b->layer(), 4);
  EXPECT_EQ(b->tag(), "Player");
  EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));
  auto* r = b->GetComponent<Recorder>();
  EXPECT_EQ(r->Counter, 4);
  GameObject* kid = GameObject::Find("kid");
  EXPECT_EQ(r->Other.get(), kid);
  // Both fields say ref 2. The field's type decides what is stored: the object itself for Other,
  // its Recorder for OtherRecorder.
  EXPECT_EQ(r->OtherRecorder.get(), kid->GetComponent<Recorder>());
  EXPECT_EQ(kid->transform()->parent(), b->transform());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(SceneFixture, BrokenFilesAreReportedAndNeverCrash) {
  // The unknown component comes before the Recorder, so the errors about the Recorder's fields
  // also show that reading went on after it.
  Write("Scenes/A.json", R"({"objects":[{"name":"x","layer":"NoLayer","components":[{"type":"NoType"},
     {"type":"Recorder","fields":{"Nope":1,"Counter":"text","Other":{"ref":99}}}]}]})");
  SceneManager::LoadScene("A");
  h.Frame();
  EXPECT_NE(GameObject::Find("x"), nullptr);
  for (const char* what : {"NoLayer", "NoType", "Nope", "Counter", "99"}) EXPECT_TRUE(h.log().Contains(what, LogLevel::Error)) << what;
  // The build list was loaded in SetUp, yet this new text is what the load meets: scene files are
  // read when the scene is loaded.
  Write("Scenes/B.json", "{ not json");
  SceneManager::LoadScene("B");
  h.Frame();
  EXPECT_TRUE(h.log().Contains("unreadable", LogLevel::Error));
  // No entry of the build list has this name.
  SceneManager::LoadScene("Missing");
  h.Frame();
  EXPECT_TRUE(h.log().Contains("Missing", LogLevel::Error));
}

TEST_F(SceneFixture, SingleLoadFinishesTheFrameThenSwapsScenesInOrder) {
  SceneManager::LoadScene("A");
  h.Frame();
  // A loaded object gets its Start in the frame after the load, so a second frame lets A settle
  // before the journal is emptied.
  h.Frame();
  Take();
  int loadedAt = -1;
  SceneManager::AddSceneUnloaded([&](Scene& s) { Journal().push_back("unloaded " + s.name()); });
  SceneManager::AddSceneLoaded([&](Scene& s, LoadSceneMode) {
    Journal().push_back("loaded " + s.name());
    loadedAt = Time::frameCount();
  });
  SceneManager::LoadScene("B");
  h.Frame();
  auto j = Take();
  std::vector<std::string> interesting;
  // Drops the per-frame entries, LateUpdate and the like included, so that only the order of the
  // swap remains.
  for (auto& e : j)
    if (e.find("Update") == std::string::npos && e.find("OnGUI") == std::string::npos) interesting.push_back(e);
  EXPECT_EQ(interesting, (std::vector<std::string>{"A:OnDisable", "A:OnDestroy", "unloaded A", "B:Awake", "B:OnEnable",
                                                   "K:Awake", "K:OnEnable", "loaded B"}));
  EXPECT_EQ(std::count(j.begin(), j.end(), "A:LateUpdate"), 1);  // the old scene finished its frame
  h.Frame();
  auto next = Take();
  EXPECT_EQ(next[0], "B:Start");
  // The loaded callback ran in the frame that did the swap, one before the current frame.
  EXPECT_EQ(loadedAt, Time::frameCount() - 1);
}

TEST_F(SceneFixture, KeptObjectsKeepRoutinesAndDelayedCallsAcrossLoadsAndNeverWakeAgain) {
  SceneManager::LoadScene("A");
  h.Frame();
  auto& k = h.Create("keeper");
  // Awake runs inside AddComponent, so the keeper already listens before the next load. The first
  // load of A came earlier and is not counted.
  auto* keeper = k.AddComponent<Keeper>();
  DontDestroyOnLoad(&k);
  keeper->StartRoutine(keeper->Tick());
  keeper->Invoke("Ping", 0.1f);
  SceneManager::LoadScene("B");
  h.Frame();
  SceneManager::LoadScene("A");
  // With the frame before it, this makes six frames of 0.02 s. The 0.1 s call, asked for before
  // both loads, thus falls due at about 0.1 s, after the second swap.
  h.Frames(5);
  EXPECT_EQ(keeper->wakes, 1);
  EXPECT_EQ(keeper->pings, 1);
  // One tick when the routine starts and one for each of the six frames.
  EXPECT_EQ(keeper->ticks, 7);
  EXPECT_EQ(keeper->loads, 2);
  EXPECT_EQ(GameObject::Find("keeper"), &k);
}

TEST_F(SceneFixture, AsyncLoadRunsTheOldSceneRisesToNineTenthsAndWakesOnlyWhenDone) {
  SceneManager::LoadScene("A");
  h.Frame();
  Take();
  auto op = SceneManager::LoadSceneAsync("Big");
  ASSERT_NE(op, nullptr);
  std::vector<float> progress;
  int frames = 0;
  // The limit ends the loop if the load never finishes; the assertion below then fails.
  while (!op->isDone() && frames < 50) {
    h.Frame();
    ++frames;
    progress.push_back(op->progress());
    auto j = Take();
    // Checked again after the frame, because in the frame that completes the load the old scene
    // goes and the new objects wake.
    if (!op->isDone()) {
      EXPECT_EQ(std::count(j.begin(), j.end(), "A:Update"), 1);
      EXPECT_EQ(Only(j, "G:").size(), 0u);
    }
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GE(frames, 3);  // made over several frames
  for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i], 0.9f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Big");
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(SceneFixture, AsyncActivationWaitsForPermission) {
  auto op = SceneManager::LoadSceneAsync("A");
  // Set before the first frame runs; this small scene could otherwise be activated before the wait
  // is tested.
  op->allowSceneActivation = false;
  h.Frames(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  h.Frame();
  EXPECT_TRUE(op->isDone());
}

TEST_F(SceneFixture, ReloadIsANewIdentityAndAdditiveKeepsTheActiveScene) {
  SceneManager::LoadScene("A");
  h.Frame();
  int first = SceneManager::GetActiveScene()->handle();
  SceneManager::LoadScene("A");
  h.Frame();
  int second = SceneManager::GetActiveScene()->handle();
  EXPECT_NE(first, second);
  auto op = SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive);
  // Three frames are ample for a scene of one object.
  h.Frames(3);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->handle(), second);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_NE(GameObject::Find("shop"), nullptr);
  // As with loads, the unload is seen after the next frame.
  SceneManager::UnloadSceneAsync("Shop");
  h.Frame();
  EXPECT_EQ(GameObject::Find("shop"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneFixture, AHandleToAnObjectOfAnUnloadedSceneReadsAbsent) {
  SceneManager::LoadScene("A");
  h.Frame();
  static Ref<Recorder> manager;  // a static, like a manager's Instance
  manager = FindObjectOfType<Recorder>();
  ASSERT_TRUE(manager);
  SceneManager::LoadScene("B");
  h.Frame();
  // Nothing cleared the handle: it reads as empty because its object went with scene A.
  EXPECT_FALSE(manager);
  manager = FindObjectOfType<Recorder>();
  EXPECT_TRUE(manager);
  // The static outlives this test's engine, so it is emptied here and does not carry a handle into
  // later code.
  manager.Reset();
}

TEST_F(SceneFixture, TemplatesLoadOnceAndNeverWake) {
  std::filesystem::create_directories(dir / "Resources/Prefabs");
  Write("Resources/Prefabs/Box.json", R"({"objects":[{"id":1,"name":"Box","components":[{"type":"Recorder","fields":{"Tag":"T","Counter":3}}]}]})");
  // The name is the path below Resources without the extension: Prefabs/Box stands for
  // Resources/Prefabs/Box.json.
  GameObject* t = h.engine().LoadTemplate("Prefabs/Box");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(h.engine().LoadTemplate("Prefabs/Box"), t);
  EXPECT_TRUE(Only(Take(), "T:").empty());
  // A template is not part of any scene, so a search by name does not see it.
  EXPECT_EQ(GameObject::Find("Box"), nullptr);
  // This test has loaded no scene, so one is made for the copy to live in.
  h.engine().CreateScene("S");
  GameObject* c = Instantiate(t);
  EXPECT_EQ(c->GetComponent<Recorder>()->Counter, 3);
  // Only the copy wakes, and it does so within Instantiate, with no frame run.
  EXPECT_EQ(Only(Take(), "T:"), (std::vector<std::string>{"T:Awake", "T:OnEnable"}));
  EXPECT_EQ(h.engine().LoadTemplate("Prefabs/Nope"), nullptr);
  EXPECT_TRUE(h.log().Contains("Prefabs/Nope", LogLevel::Error));
}
