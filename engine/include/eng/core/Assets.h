#pragma once
// Built-in assets under the data folder, and whole text files.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class Assets {
 public:
  // The data folder of the source tree this build came from (overridable with --data-dir or ENG_DATA_DIR).
  static std::filesystem::path DefaultDataDir();
  // Text asset by resource path ("Config/ThirdPersonCameraMode"): data/Resources/<path> with .json, .txt or
  // as given. Empty when missing (no log: callers choose their own message).
  static std::optional<std::string> LoadText(const std::string& resourcePath);
  // A file relative to the data folder.
  static std::optional<std::string> ReadDataFile(const std::string& relativePath);
  // Whole text files anywhere (the data folder of the player, for example).
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);
  static bool WriteFile(const std::filesystem::path& path, const std::string& text);
  // The player's writable folder.
  static std::filesystem::path PersistentDataPath();
  static std::filesystem::path DataPath();
};

}  // namespace eng
