#pragma once
// Object helpers of the camera code. Every one ignores a missing object.
#include <sstream>
#include <string>
#include <string_view>

#include "eng/core/GameObject.h"
#include "eng/math/Math.h"

namespace Game::Character::Utils {

class Debug {
 public:
  static void SetActive(eng::GameObject* obj, bool status);
  // Every descendant, children first, then the object.
  static void SetActiveRecursively(eng::GameObject* obj, bool status);
  static bool IsActive(const eng::GameObject* obj);
  // Enables or disables every mesh renderer in the object and below.
  static void SetVisible(eng::GameObject* obj, bool status, bool includeInactive);
  static void EnableCollider(eng::GameObject* obj, bool status);
  // Mean of the mesh renderers' bounds centres, else the object's position.
  static eng::Vector3 GetCentroid(const eng::GameObject* obj);
  // At the end of the frame while the game runs.
  static void Destroy(eng::GameObject* obj, bool allowDestroyingAssets = false);
  // When false: the error "Assert! " + message.
  static void Assert(bool condition, const std::string& message);

  // "{0}", "{1}" ... in the format take the arguments' texts.
  template <class... Args>
  static void Log(std::string_view format, const Args&... args) {
    std::string parts[] = {Text(args)...};
    Write(Format(format, parts, sizeof...(Args)));
  }
  template <class T>
  static void Log(const T& arg) {
    Write(Text(arg));
  }
  static void ClearLog() {}

  static std::string Format(std::string_view format, const std::string* args, size_t count);

 private:
  template <class T>
  static std::string Text(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(v));
    } else if constexpr (requires { eng::ToString(v); }) {
      return eng::ToString(v);
    } else {
      std::ostringstream ss;
      ss << v;
      return ss.str();
    }
  }
  static void Write(const std::string& text);
};

}  // namespace Game::Character::Utils
