/*
 * Answers application-wide queries and requests, taking the two folders from Assets and passing a
 * quit request to the current engine, while the frame rate setting is held here for the whole
 * process.
 */
#include "eng/core/Application.h"

#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/core/Log.h"

namespace eng {
namespace {
int g_targetFrameRate = -1;
}

std::string Application::persistentDataPath() { return Assets::PersistentDataPath().string(); }
std::string Application::dataPath() { return Assets::DataPath().string(); }
void Application::Quit() {
  // With no current engine the request is simply dropped.
  if (Engine* e = Engine::CurrentOrNull()) e->RequestQuit();
}
bool Application::isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}
int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }
void Application::OpenURL(const std::string& url) { Log::Info("open url: " + url); }
bool Application::isFocused() { return true; }

}  // namespace eng
