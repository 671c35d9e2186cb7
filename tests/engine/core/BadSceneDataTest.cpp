// Scene and template files with wrong attribute types, templates inside themselves and parent loops: the
// sound objects load, the rest is logged, and nothing hangs at unload or exit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "Recorder.h"
#include "eng/test/Harness.h"

using namespace eng;
using coretest::Recorder;

namespace {

// Writes small scene and template files into the harness's folder, loads them by name through
// SceneManager and checks the log, the hierarchy and the active scene. Setup prepares the folders
// and the build list; each test then writes the scene text it needs before asking for the load.
// Loads take effect while frames run, so a check on the result comes after at least one frame.
class BadSceneData : public ::testing::Test {
 protected:
  // Types are registered first because the scene files name Recorder as text. The list also names
  // Bad and Broken, whose files do not exist yet: loading the list must succeed without them, and
  // each test writes its own.
  void SetUp() override {
    coretest::RegisterTypes();
    dir = h.folder() / "data";
    std::filesystem::create_directories(dir / "Scenes");
    std::filesystem::create_directories(dir / "Resources/Prefabs");
    Write("build.json", R"({"scenes":[{"name":"Bad","path":"Scenes/Bad.json"},{"name":"Next","path":"Scenes/Next.json"},
                                      {"name":"Broken","path":"Scenes/Broken.json"}]})");
    Write("Scenes/Next.json", R"({"objects":[{"name":"next"}]})");
    h.engine().SetDataDir(dir);
    ASSERT_TRUE(h.engine().LoadBuildList());
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // load on the next line sees all of it. Earlier content is replaced. The folder must already
  // exist, since a stream does not create one.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  // No object may sit inside itself, however the file put it.
  static void ExpectNoLoop(const Scene& s) {
    for (auto& o : s.objects()) {
      int depth = 0;
      // The walk up is cut off at 100 because a real loop would never reach a null parent; an
      // object that is its own parent would count to 100 and fail below. The scenes here nest only
      // a few levels.
      for (Transform* t = o->transform(); t && depth < 100; t = t->parent()) ++depth;
      EXPECT_LT(depth, 100) << o->name();
    }
  }

  test::Harness h;
  std::filesystem::path dir;
};

// A sound object after the bad ones: it must load whole.
constexpr const char* kSound =
    R"({"name":"Sound","components":[{"type":"Recorder","fields":{"Tag":"ok","Counter":3}}]})";

// Every case runs through both the blocking and the asynchronous load. Each has to log its own
// message and still deliver the sound object that follows the bad ones.
TEST_F(BadSceneData, BadObjectsAreLoggedAndTheSoundOnesLoad) {
  struct Case {
    const char* name;
    std::string objects;  // before the sound object
    const char* logged;
    // Keyed by file name without folder or extension; cases that use no template leave it out.
    std::map<std::string, std::string> templates = {};
  };
  // The only object in this template is made from the template itself, so expanding it without a
  // check would never end.
  const std::string self = R"({"objects":[{"name":"Self","prefab":"Prefabs/Self"}]})";
  // The expected texts are fragments looked up within the log. In the last case the third entry
  // reuses id 1 and is reported as object #3, so entries are counted from one, and the message
  // names both the newcomer and the holder of the id.
  const Case cases[] = {
      {"name a number", R"({"name":5,"tag":"Player"})", R"("name" must be text, not number)"},
      {"string id", R"({"name":"x","id":"7"})", R"("id" must be an integer, not string)"},
      {"active yes", R"({"name":"x","active":"yes"})", R"("active" must be true or false, not string)"},
      {"layer true", R"({"name":"x","layer":true})", "unknown layer true"},
      {"layer out of range", R"({"name":"x","layer":99})", "unknown layer 99"},
      {"components a number", R"({"name":"x","components":5})", R"("components" must be an array, not number)"},
      {"tag a list", R"({"name":"x","tag":[1]})", R"("tag" must be text, not array)"},
      {"transform a number", R"({"name":"x","transform":5})", R"("transform" must be an object, not number)"},
      {"parent text", R"({"name":"x","parent":"1"})", R"("parent" must be an object id, not string)"},
      {"prefab a number", R"({"name":"x","prefab":5})", R"("prefab" must be a template path, not number)"},
      {"entry not an object", R"(7)", "an object entry must be a JSON object"},
      {"component not an object", R"({"name":"x","components":[5]})", "a component entry must be a JSON object"},
      {"component type a number", R"({"name":"x","components":[{"type":5}]})", R"("type" must be a type name, not number)"},
      {"enabled text", R"({"name":"x","components":[{"type":"Recorder","enabled":"no"}]})",
       R"("enabled" must be true or false, not string)"},
      {"fields a list", R"({"name":"x","components":[{"type":"Recorder","fields":[1]}]})",
       R"("fields" must be an object, not array)"},
      {"reference asset a number", R"({"name":"x","components":[{"type":"Recorder","fields":{"Other":{"asset":5}}}]})",
       R"(a reference's "asset" must be a path, not number)"},
      {"template inside itself", R"({"prefab":"Prefabs/Self"})",
       "template Prefabs/Self contains itself (Prefabs/Self -> Prefabs/Self)", {{"Self", self}}},
      {"two templates inside each other", R"({"prefab":"Prefabs/A"})",
       "template Prefabs/A contains itself (Prefabs/A -> Prefabs/B -> Prefabs/A)",
       {{"A", R"({"objects":[{"name":"A","prefab":"Prefabs/B"}]})"}, {"B", R"({"objects":[{"name":"B","prefab":"Prefabs/A"}]})"}}},
      {"template referring to itself", R"({"prefab":"Prefabs/Ref"})", "template Prefabs/Ref contains itself",
       {{"Ref", R"({"objects":[{"name":"Ref","components":[{"type":"Recorder","fields":{"Other":{"asset":"Prefabs/Ref"}}}]}]})"}}},
      {"own parent", R"({"id":1,"name":"p","parent":1})", "parent id 1 of 'p' would put it inside itself"},
      {"each other's parent", R"({"id":1,"name":"a","parent":2},{"id":2,"name":"b","parent":1})",
       "would put it inside itself"},
      {"a loop of three", R"({"id":1,"name":"a","parent":3},{"id":2,"name":"b","parent":1},{"id":3,"name":"c","parent":2})",
       "would put it inside itself"},
      {"duplicate id", R"({"id":1,"name":"first"},{"id":2,"name":"second","parent":1},{"id":1,"name":"third","parent":2})",
       "object #3 'third': id 1 is already the id of 'first'"},
  };
  for (bool async : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (async ? " (async)" : ""));
      for (auto& [name, text] : c.templates) Write("Resources/Prefabs/" + name + ".json", text);
      // The comma is added here, so a case must supply at least one entry, and a case with several
      // brings the commas between its own.
      Write("Scenes/Bad.json", R"({"objects":[)" + c.objects + "," + kSound + "]}");
      // The static calls below name no engine, so these checks rely on them acting on this newer
      // harness and not on the fixture's.
      test::Harness fresh;  // templates are kept per engine
      fresh.engine().SetDataDir(dir);
      ASSERT_TRUE(fresh.engine().LoadBuildList());
      // A non-null result means only that the load was accepted, not that the file is good.
      if (async) ASSERT_NE(SceneManager::LoadSceneAsync("Bad"), nullptr);
      else SceneManager::LoadScene("Bad");
      fresh.Frames(3);
      ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
      EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Bad");
      GameObject* sound = GameObject::Find("Sound");
      ASSERT_NE(sound, nullptr);
      ASSERT_NE(sound->GetComponent<Recorder>(), nullptr);
      // The value 3 comes from the file, so the sound object's fields were applied and not just
      // its component created.
      EXPECT_EQ(sound->GetComponent<Recorder>()->Counter, 3);
      EXPECT_TRUE(fresh.log().Contains(c.logged, LogLevel::Error)) << c.logged;
      ExpectNoLoop(*SceneManager::GetActiveScene());
      // Unloading walks the hierarchy; so does the exit when the harness goes.
      SceneManager::LoadScene("Next");
      // The switch happens during a frame; until then Bad is still the active scene.
      fresh.Frame();
      EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    }
  }
}

// Entry 1 asks for parent 2, and that link is made. Entry 2 then asks for parent 1, which would
// put b under its own child, so b stays a root. The kid's link to b is not part of the loop and
// must survive.
TEST_F(BadSceneData, TheOtherObjectsOfALoopKeepTheirPlaces) {
  Write("Scenes/Bad.json", R"({"objects":[{"id":1,"name":"a","parent":2},{"id":2,"name":"b","parent":1},
                                          {"id":3,"name":"kid","parent":2}]})");
  SceneManager::LoadScene("Bad");
  h.Frame();
  GameObject* a = GameObject::Find("a");
  GameObject* b = GameObject::Find("b");
  ASSERT_TRUE(a && b);
  // The first link stands; the one that would close the loop is refused.
  EXPECT_EQ(a->transform()->parent(), b->transform());
  EXPECT_EQ(b->transform()->parent(), nullptr);
  EXPECT_EQ(GameObject::Find("kid")->transform()->parent(), b->transform());
  // Only b is a root; a and kid both hang below it.
  EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

// A load that ends without a scene is reported by name at the end of the frame; what is loaded stays.
TEST_F(BadSceneData, AFailedLoadIsReportedAndLeavesTheLoadedScenes) {
  Write("Scenes/Broken.json", "{ not json");
  SceneManager::LoadScene("Next");
  h.Frame();
  std::vector<std::string> failed;
  // The callback writes to a local vector, so it must not be called after this test returns; it is
  // removed further down.
  int id = SceneManager::AddSceneLoadFailed([&](const std::string& name) { failed.push_back(name); });
  SceneManager::LoadScene("Broken");
  h.Frame();
  // A name that is not in the build list gives null at once, yet its report still waits for the
  // end of the frame.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  // The report for Broken may or may not have come by now, but Nowhere must not be in the list
  // yet.
  EXPECT_TRUE(failed.empty() || failed == std::vector<std::string>{"Broken"});
  h.Frame();
  ASSERT_NE(SceneManager::LoadSceneAsync("Broken"), nullptr);
  h.Frames(2);
  // This parses as JSON but has the wrong shape at the top. Unlike a bad attribute on one object,
  // that fails the whole load.
  Write("Scenes/Broken.json", R"({"objects": 5})");
  SceneManager::LoadScene("Broken");
  h.Frame();
  // In order: the syntax error, the unknown name, the asynchronous load of the same bad file, then
  // the file with the wrong shape.
  EXPECT_EQ(failed, (std::vector<std::string>{"Broken", "Nowhere", "Broken", "Broken"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
  EXPECT_NE(GameObject::Find("next"), nullptr);
  SceneManager::Remove(id);
  SceneManager::LoadScene("Broken");
  h.Frame();
  // This fifth failure comes after the removal, so the list keeps its four entries.
  EXPECT_EQ(failed.size(), 4u);
}

}  // namespace
