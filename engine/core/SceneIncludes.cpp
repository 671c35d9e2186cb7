// Scene includes: a scene file may name other files whose objects load with it, so a hand-kept scene and a
// generated one load as one scene. Each file keeps its own ids; references do not cross files.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
// Includes within includes are followed this deep; deeper ones are refused.
constexpr int kMaxIncludeDepth = 8;

bool SafeDataPath(const std::string& path) {
  std::filesystem::path rel(path);
  if (path.empty() || rel.is_absolute()) return false;
  return std::none_of(rel.begin(), rel.end(), [](const std::filesystem::path& p) { return p == ".."; });
}
}  // namespace

void Engine::AddSceneIncludes(std::vector<ScenePart>& parts) {
  std::set<std::string> seen;
  for (const ScenePart& p : parts) seen.insert(p.origin);
  std::vector<int> depth(parts.size(), 0);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].file->is_object() || !parts[i].file->contains("include")) continue;
    const Json inc = (*parts[i].file)["include"];
    const std::string from = parts[i].origin;
    std::vector<Json> names = inc.is_array() ? std::vector<Json>(inc.begin(), inc.end()) : std::vector<Json>{inc};
    for (const Json& n : names) {
      if (!n.is_string()) {
        Log::Error(from + ": an include is a data path string, not " + n.dump());
        continue;
      }
      std::string path = n.get<std::string>();
      if (!SafeDataPath(path)) {
        Log::Error(from + ": include '" + path + "' must be a path inside the data folder");
        continue;
      }
      if (!seen.insert(path).second) {
        Log::Warning(from + ": '" + path + "' is included already; loaded once");
        continue;
      }
      if (depth[i] + 1 > kMaxIncludeDepth) {
        Log::Error(from + ": include '" + path + "' nests deeper than " + std::to_string(kMaxIncludeDepth) + " files");
        continue;
      }
      auto text = Assets::ReadFile(dataDir_ / path);
      if (!text) {
        Log::Error(from + ": included scene file missing: " + (dataDir_ / path).string());
        continue;
      }
      Json file;
      try {
        file = Json::parse(*text, nullptr, true, true);
      } catch (const std::exception& e) {
        Log::Error(from + ": included scene file " + path + " unreadable: " + e.what());
        continue;
      }
      if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        Log::Error("included scene file " + path + " has no \"objects\" array");
        continue;
      }
      parts.push_back({std::make_shared<Json>(std::move(file)), path});
      depth.push_back(depth[i] + 1);
    }
  }
}

}  // namespace eng
