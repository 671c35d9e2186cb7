/*
 * Gives scene tests a data folder of their own and a way to switch scenes and confirm the switch.
 * A derived fixture that overrides SetUp has to call this one first, since Load relies on the
 * build list set there.
 */
#pragma once
// A player folder with small "Menu", "Game" and "PerformanceDetecting" scenes (and a large one for load
// progress) on the build list, and the plain load's hold counted instead of slept.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Core/LoadSceneController.h"
#include "eng/core/Prefs.h"
#include "eng/core/Scene.h"
#include "eng/test/Harness.h"

class SceneFlowFixture : public ::testing::Test {
 protected:
  eng::test::Harness h{0.25f};
  std::vector<int> holds;

  void SetUp() override {
    ASSERT_TRUE(h.engine().prefs().Open(h.folder()));
    auto dir = h.folder() / "data";
    std::filesystem::create_directories(dir / "Scenes");
    Write(dir / "Scenes/Menu.json", R"({"objects":[{"name":"MenuRoot"}]})");
    Write(dir / "Scenes/Game.json", R"({"objects":[{"name":"UI","components":[{"type":"UIGame"}]}]})");
    Write(dir / "Scenes/PerformanceDetecting.json", R"({"objects":[{"name":"Detector"}]})");
    // Joins 300 objects with commas, none before the first, to keep the JSON valid.
    std::string big = R"({"objects":[)";
    for (int i = 0; i < 300; ++i) big += (i ? "," : "") + std::string(R"({"name":"o"})");
    Write(dir / "Scenes/Big.json", big + "]}");
    h.engine().SetDataDir(dir);
    h.engine().SetBuildList({{"Menu", "Scenes/Menu.json"},
                             {"Game", "Scenes/Game.json"},
                             {"PerformanceDetecting", "Scenes/PerformanceDetecting.json"},
                             {"Big", "Scenes/Big.json"}});
    // The hook captures this fixture and outlives it, so TearDown must replace it.
    LoadSceneController::BlockMainThread() = [this](int ms) { holds.push_back(ms); };
  }
  void TearDown() override {
    LoadSceneController::BlockMainThread() = [](int) {};
  }
  static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
  static std::string Active() {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
  }
  // The load is complete only after a frame has run. A failed assertion here leaves this helper,
  // not the calling test.
  void Load(const std::string& scene) {
    eng::SceneManager::LoadScene(scene);
    h.Frame();
    ASSERT_EQ(Active(), scene);
  }
};
