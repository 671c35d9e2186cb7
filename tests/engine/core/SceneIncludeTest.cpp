// Scene includes: included files load with the scene, each with its own ids, in both kinds of load, and
// bad includes are reported while the rest loads.
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "eng/test/Harness.h"

using namespace eng;
using coretest::Recorder;

namespace {

// Writes a small data folder, loads scenes from it through the engine and checks the live objects
// and the log. SetUp writes the build list, a main scene and the city file it includes, then hands
// the folder to the engine. Two tests load that scene, at once and over frames, and share one
// check of the outcome; the third writes its own faulty files. Loads are carried out by the frames
// that follow, so each test runs frames before it checks.
class IncludeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::RegisterTypes();
    dir = h.folder() / "data";
    std::filesystem::create_directories(dir / "Scenes");
    // The list names Bad, whose file only the last test writes: loading the list must succeed
    // without it.
    Write("build.json", R"({"scenes":[{"name":"Main","path":"Scenes/Main.json"},{"name":"Bad","path":"Scenes/Bad.json"}]})");
    // Both files use ids 1 and 2; each file's references and parents find its own.
    Write("Scenes/Main.json", R"({"include":["Scenes/City.json"],"objects":[
      {"id":1,"name":"hero","components":[{"type":"Recorder","fields":{"Tag":"H","Other":{"ref":2}}}]},
      {"id":2,"name":"camera","parent":1}]})");
    std::string city = R"({"objects":[{"id":1,"name":"City"},
      {"id":2,"name":"Sector_0","parent":1,"components":[{"type":"Recorder","fields":{"Tag":"S","Other":{"ref":1}}}]})";
    // Houses have no id of their own. Their parent 2 is this file's Sector_0, not the camera that
    // has id 2 in Main.json.
    for (int i = 0; i < 150; ++i) city += R"(,{"name":"House","parent":2})";
    Write("Scenes/City.json", city + "]}");
    h.engine().SetDataDir(dir);
    ASSERT_TRUE(h.engine().LoadBuildList());
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it. It makes no folders, hence the create_directories call in SetUp.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // A failed ASSERT here returns from this helper only, not from the calling test.
  void ExpectMainLoaded() {
    GameObject* hero = GameObject::Find("hero");
    GameObject* sector = GameObject::Find("Sector_0");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(hero->GetComponent<Recorder>()->Other.get(), GameObject::Find("camera"));
    EXPECT_EQ(sector->GetComponent<Recorder>()->Other.get(), GameObject::Find("City"));
    EXPECT_EQ(sector->transform()->parent(), GameObject::Find("City")->transform());
    EXPECT_EQ(sector->transform()->childCount(), 150);
    EXPECT_EQ(sector->scene(), hero->scene());
    EXPECT_FALSE(h.log().Contains("", LogLevel::Error));
  }
  test::Harness h;
  std::filesystem::path dir;
};

TEST_F(IncludeFixture, IncludedFilesLoadWithTheSceneAndKeepTheirIdsApart) {
  SceneManager::LoadScene("Main");
  h.Frame();
  ExpectMainLoaded();
}

TEST_F(IncludeFixture, AsyncLoadsMakeTheIncludedObjectsOverFrames) {
  auto op = SceneManager::LoadSceneAsync("Main");
  ASSERT_NE(op, nullptr);
  std::vector<float> progress;
  // The limit of 20 frames turns a load that never ends into a failed assertion instead of a hang.
  for (int i = 0; i < 20 && !op->isDone(); ++i) {
    h.Frame();
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GE(progress.size(), 3u);
  // The last reading belongs to the finished load and may pass 0.9. Writing i + 1 < size keeps an
  // empty list from wrapping size_t.
  for (size_t i = 0; i + 1 < progress.size(); ++i) {
    EXPECT_LE(progress[i], 0.9f);
    if (i) {
      EXPECT_GE(progress[i], progress[i - 1]);
    }
  }
  ExpectMainLoaded();
}

TEST_F(IncludeFixture, BadIncludesAreReportedAndTheRestLoads) {
  // Here "include" is a single string instead of an array, and it leads back to the file that
  // includes this one.
  Write("Scenes/Loop.json", R"({"include":"Scenes/Bad.json","objects":[{"name":"loop"}]})");
  Write("Scenes/Broken.json", "{ not json");
  Write("Scenes/Bare.json", R"({"things":[]})");
  Write("Scenes/Bad.json", R"({"include":["Scenes/Nowhere.json","../Scenes/Main.json","/etc/passwd",7,
    "Scenes/Broken.json","Scenes/Bare.json","Scenes/Loop.json","Scenes/Loop.json"],"objects":[{"name":"bad"}]})");
  SceneManager::LoadScene("Bad");
  h.Frame();
  EXPECT_NE(GameObject::Find("bad"), nullptr);
  EXPECT_NE(GameObject::Find("loop"), nullptr);
  for (const char* what : {"Nowhere.json", "../Scenes/Main.json", "/etc/passwd", "not 7", "Broken.json unreadable",
                           "Bare.json has no"})
    EXPECT_TRUE(h.log().Contains(what, LogLevel::Error)) << what;
  // The scene itself, named again by the file it includes, and a repeated name load once.
  EXPECT_TRUE(h.log().Contains("Scenes/Bad.json' is included already", LogLevel::Warning));
  EXPECT_TRUE(h.log().Contains("Scenes/Loop.json' is included already", LogLevel::Warning));
}

}  // namespace
