// overtown-profile: reads and writes integers of the game's profile store in a player folder, for tests
// and for looking at a player's saves.
//   overtown-profile --data-dir DIR get KEY...       prints "KEY = N" (or "KEY missing")
//   overtown-profile --data-dir DIR set KEY N ...    stores N under KEY (pairs), all or none
//   overtown-profile --data-dir DIR show KEY...      prints "KEY = TEXT", the stored form of any value
// Keys are profile keys as the game names them ("MoneyPlayerInfo"); the store's prefix is added. Exits 0 on
// success, 1 when a key is missing or unreadable or the store cannot be written, 2 on a bad command line.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Core/BaseProfile.h"
#include "Game/GameTypes.h"
#include "Game/GlobalComponent/VarnoSerializier.h"
#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/core/Prefs.h"
#include "eng/core/Registration.h"

namespace {

int Usage() {
  std::fputs("usage: overtown-profile --data-dir DIR get KEY... | set KEY N [KEY N]... | show KEY...\n", stderr);
  return 2;
}

bool ParseInt(const std::string& text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 4 || args[0] != "--data-dir" || args[1].empty()) return Usage();
  const std::string dir = args[1], command = args[2];
  std::vector<std::string> rest(args.begin() + 3, args.end());
  if (command != "get" && command != "set" && command != "show") return Usage();
  // Stored values may name game types.
  eng::RegisterEngineTypes();
  Game::RegisterGameTypes();
  std::vector<std::pair<std::string, int>> pairs;
  if (command == "set") {
    if (rest.size() % 2 != 0) return Usage();
    for (size_t i = 0; i < rest.size(); i += 2) {
      int v = 0;
      if (!ParseInt(rest[i + 1], v)) {
        std::fprintf(stderr, "not an integer: %s\n", rest[i + 1].c_str());
        return 2;
      }
      pairs.emplace_back(rest[i], v);
    }
  }

  eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
  eng::Engine engine;
  eng::Engine::SetCurrent(&engine);
  eng::Prefs& prefs = engine.prefs();
  // A store that can be read but not written still answers get.
  const bool writable = prefs.Open(dir);
  if (!writable && (command == "set" || prefs.Keys().empty())) {
    std::fprintf(stderr, "no writable settings store in %s\n", dir.c_str());
    return 1;
  }
  int code = 0;
  if (command == "show") {
    for (const std::string& key : rest) {
      if (!BaseProfile::HasKey(key)) {
        std::printf("%s missing\n", key.c_str());
        code = 1;
        continue;
      }
      std::printf("%s = %s\n", key.c_str(), prefs.GetString(BaseProfile::SerializationPrefix + key).c_str());
    }
  } else if (command == "get") {
    for (const std::string& key : rest) {
      if (!BaseProfile::HasKey(key)) {
        std::printf("%s missing\n", key.c_str());
        code = 1;
        continue;
      }
      std::optional<int> v = BaseProfile::ResolveValueWitoutDefault<int>(key);
      if (v) std::printf("%s = %d\n", key.c_str(), *v);
      else {
        std::printf("%s unreadable\n", key.c_str());
        code = 1;
      }
    }
  } else {
    // One save for all pairs: one transaction, so all are stored or none.
    for (const auto& [key, v] : pairs)
      prefs.SetString(BaseProfile::SerializationPrefix + key, Game::GlobalComponent::VarnoSerializier::JSONSerialize(v));
  }
  // The tool runs no frames: the save may wait for another process's lock like the game's exit save.
  if (!prefs.Save(eng::Prefs::kLastSaveWaitMs)) {
    std::fprintf(stderr, "could not write the settings store in %s\n", dir.c_str());
    code = 1;
  }
  eng::Engine::SetCurrent(nullptr);
  return code;
}
