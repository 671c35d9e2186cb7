// The game's types are registered once at start-up (Game::RegisterGameTypes(), called by this binary's main
// as by the game's), so stored texts and scene files can name them before any code has touched them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Assets.h"
#include "eng/core/Reflection.h"
#include "eng/graphjson/Type.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;

TEST(Registration, GameTypesAreKnownBeforeAnyCodeUsesThem) {
  for (const char* name : {"Achievement+SaveLoadAchievmentStruct", "SuicideAchievment+DethType", "Game.Shop.Loadout",
                           "Game.Vehicle.VehicleList"})
    EXPECT_NE(eng::graphjson::FindType(name), nullptr) << name;
  // Components of the game library, registered by name for scene files.
  EXPECT_NE(eng::TypeRegistry::Find("SyncStoredData"), nullptr);
  EXPECT_NE(eng::TypeRegistry::Find("PlayerInfoManager"), nullptr);
}

// Every type name the built-in data uses, with the files that use it.
struct Names {
  std::map<std::string, std::set<std::string>> components, behaviours;
};

void Collect(const Json& j, const std::string& file, Names& out) {
  if (j.is_array()) {
    for (const Json& e : j) Collect(e, file, out);
    return;
  }
  if (!j.is_object()) return;
  if (auto c = j.find("components"); c != j.end() && c->is_array())
    for (const Json& e : *c)
      if (e.is_object() && e.contains("type") && e["type"].is_string()) out.components[e["type"]].insert(file);
  // References to a component ({"ref": 3, "component": "Rigidbody"}) and curves on a component's field.
  if (j.contains("ref") && j.contains("component") && j["component"].is_string())
    out.components[j["component"]].insert(file);
  if (auto p = j.find("property"); p != j.end() && p->is_string()) {
    const std::string text = *p;
    if (auto dot = text.find('.'); dot != std::string::npos && dot > 0) out.components[text.substr(0, dot)].insert(file);
  }
  if (auto b = j.find("behaviours"); b != j.end() && b->is_array())
    for (const Json& e : *b) {
      if (e.is_string()) out.behaviours[e].insert(file);
      else if (e.is_object() && e.contains("type") && e["type"].is_string()) out.behaviours[e["type"]].insert(file);
    }
  for (auto& [key, value] : j.items()) Collect(value, file, out);
}

std::string Where(const std::set<std::string>& files) {
  std::string s;
  for (const std::string& f : files) s += (s.empty() ? "" : ", ") + f;
  return s;
}

// A scene, template, controller or clip naming a type no registration function lists fails here: the game
// would log it as unknown and leave the component out.
TEST(Registration, EveryTypeTheBuiltInDataNamesIsRegistered) {
  const fs::path data = eng::Assets::DefaultDataDir();
  Names names;
  int files = 0;
  for (const char* folder : {"Scenes", "Resources", "Animation/Controllers", "Animation/Clips"})
    for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      Json j = Json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
      ASSERT_FALSE(j.is_discarded()) << entry.path();
      Collect(j, fs::relative(entry.path(), data).string(), names);
      ++files;
    }
  ASSERT_GT(files, 10);
  ASSERT_GT(names.components.size(), 20u);
  for (auto& [type, where] : names.components)
    EXPECT_NE(eng::TypeRegistry::Find(type), nullptr) << "component type '" << type << "' in " << Where(where);
  for (auto& [type, where] : names.behaviours)
    EXPECT_NE(eng::anim::CreateStateBehaviour(type), nullptr) << "state behaviour '" << type << "' in " << Where(where);
}

}  // namespace
