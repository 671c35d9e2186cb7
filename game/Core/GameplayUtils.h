#pragma once
// Pause and resume of the whole game over the global time scale with the game sound muted, and the debug
// screenshots.
#include <string>

class GameplayUtils {
 public:
  // The time scale a resume returns to; 1 until the first pause.
  static inline float _currentTimeScale = 1;

  // True exactly while the time scale is 0.
  static bool OnPause();
  // A pause while paused keeps the scale remembered by the first one.
  static void PauseGame();
  static void ResumeGame();

  static void PerformScreenshot() { PerformScreenshot(0); }
  // Saves the screen at superSize times its resolution (1 for 0 or less) into the player's folder.
  static void PerformScreenshot(int superSize);
  // persistent folder + "/screen-" + W x s + "x" + H x s + "-" + yyMMdd-hhmmss (12-hour clock) + ".png"
  static std::string ScreenshotFileName(int superSize);
};
