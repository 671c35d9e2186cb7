#pragma once
// Whole text files by absolute path, for the editable copies of the camera parameter sets.
#include <optional>
#include <string>

namespace Game::Character::Utils {

class IO {
 public:
  // Nothing when the file does not exist (an empty file gives an empty text).
  static std::optional<std::string> ReadTextFile(const std::string& absolutPath);
  // Creates or replaces the file; false when it cannot be written.
  static bool WriteTextFile(const std::string& absolutPath, const std::string& content);
};

}  // namespace Game::Character::Utils
