/*
 * Freezes the game by setting the global time scale to 0 and brings it back, muting game sounds in
 * between, and also names and takes screenshots. PauseGame saves the running scale in
 * _currentTimeScale and ResumeGame restores it, so the pair depends on that one shared value.
 */
#include "Core/GameplayUtils.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Core/TimeManager.h"
#include "Game/Managers/SoundManager.h"
#include "eng/core/Application.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/render/Screen.h"
#include "eng/render/ScreenCapture.h"

bool GameplayUtils::OnPause() { return eng::Time::timeScale() == 0.0f; }

void GameplayUtils::PauseGame() {
  float scale = eng::Time::timeScale();
  // On a second pause the scale is already 0; saving it would make ResumeGame set 0 and leave the
  // game frozen.
  if (scale > 0) _currentTimeScale = scale;
  eng::Time::SetTimeScale(0);
  // Music plays on; only game sounds follow the pause.
  Game::Managers::SoundManager::Instance().SetGameSoundMuted(true);
  // A pause is a good moment to hand freed heap back to the system.
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void GameplayUtils::ResumeGame() {
  Game::Managers::SoundManager::Instance().SetGameSoundMuted(false);
  eng::Time::SetTimeScale(_currentTimeScale);
}

std::string GameplayUtils::ScreenshotFileName(int superSize) {
  int s = superSize > 0 ? superSize : 1;
  TimeManager::LocalTime t = TimeManager::LocalNow();
  // Hours 0 and 12 both become 12, and 15 becomes 3.
  int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", t.year % 100, t.month, t.day, hour12, t.minute,
                t.second);
  return eng::Application::persistentDataPath() + "/screen-" + std::to_string(eng::render::Display::width() * s) + "x" +
         std::to_string(eng::render::Display::height() * s) + "-" + stamp + ".png";
}

void GameplayUtils::PerformScreenshot(int superSize) {
  // The factor is limited here as well because the capture takes it too, so the size in the file
  // name agrees with the one requested.
  int s = superSize > 0 ? superSize : 1;
  std::string file = ScreenshotFileName(s);
  eng::ScreenCapture::CaptureScreenshot(file, s);
  eng::Log::Info("Screenshot saved to location: " + file);
}
