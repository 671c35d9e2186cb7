/*
 * Resolves the data and persistent folders and reads or writes whole files. The current engine
 * supplies both folders when there is one. LoadText builds candidate names for ReadDataFile, which
 * checks the path and hands it to ReadFile; failure comes back as an empty optional.
 */
#include "eng/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "eng/core/Engine.h"
#include "eng/core/Log.h"

namespace eng {

std::filesystem::path Assets::DefaultDataDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("ENG_DATA_DIR"); env && *env) return env;
#ifdef OVERTOWN_DATA_DIR
  return OVERTOWN_DATA_DIR;
#else
  return "data";
#endif
}

std::filesystem::path Assets::DataPath() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->dataDir() : DefaultDataDir();
}

std::filesystem::path Assets::PersistentDataPath() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->persistentDir() : std::filesystem::path{};
}

std::optional<std::string> Assets::ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload reports a bad path as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Assets::WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  // If the folder can't be made, opening the stream below fails and returns false.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Write beside, then rename: a crash never leaves half a file.
  auto tmp = path;
  tmp += ".tmp";
  {
    // This inner block closes the stream before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Error("cannot write " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> Assets::ReadDataFile(const std::string& relativePath) {
  // Resource paths come from data files: never let them climb out of the data folder.
  std::filesystem::path rel(relativePath);
  if (rel.is_absolute()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  return ReadFile(DataPath() / rel);
}

std::optional<std::string> Assets::LoadText(const std::string& resourcePath) {
  // For "a/b" this tries a/b.json, then a/b.txt, then a/b itself; the first readable file wins.
  for (const char* ext : {".json", ".txt", ""}) {
    if (auto t = ReadDataFile("Resources/" + resourcePath + ext)) return t;
  }
  return std::nullopt;
}

}  // namespace eng
