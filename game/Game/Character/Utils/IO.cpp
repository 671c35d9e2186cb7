/*
 * Hands whole-file reads and writes to the engine's asset layer, after turning away an empty path:
 * reading gives nothing, writing gives false.
 */
#include "Game/Character/Utils/IO.h"

#include "eng/core/Assets.h"

namespace Game::Character::Utils {

std::optional<std::string> IO::ReadTextFile(const std::string& absolutPath) {
  if (absolutPath.empty()) return std::nullopt;
  return eng::Assets::ReadFile(absolutPath);
}

bool IO::WriteTextFile(const std::string& absolutPath, const std::string& content) {
  if (absolutPath.empty()) return false;
  return eng::Assets::WriteFile(absolutPath, content);
}

}  // namespace Game::Character::Utils
