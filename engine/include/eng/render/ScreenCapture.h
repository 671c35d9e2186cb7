#pragma once
// Screenshots to PNG, taken at the end of the frame's drawing (after the user interface).
#include <string>

namespace eng {

class ScreenCapture {
 public:
  // superSize > 1 renders that frame at superSize times the screen size. Requests made before the frame's
  // drawing starts are taken in that frame, later ones in the next.
  static void CaptureScreenshot(const std::string& path, int superSize = 1);
  static int pending();
};

}  // namespace eng
