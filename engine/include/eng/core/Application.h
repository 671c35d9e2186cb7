#pragma once
// The running application: folders, quit, build kind.
#include <string>

namespace eng {

class Application {
 public:
  static std::string persistentDataPath();
  static std::string dataPath();
  static void Quit();
  static bool isDebugBuild();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Opens a link with the desktop's handler (the host sets it; headless runs only log it).
  static void OpenURL(const std::string& url);
  static bool isFocused();
};

}  // namespace eng
