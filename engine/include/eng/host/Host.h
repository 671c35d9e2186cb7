#pragma once
// The application shell: the window and GL context, the SDL event pump and the frame loop of the game's
// executable. Headless runs open no window and draw with the null renderer.
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace eng {
class Engine;
}

namespace eng::host {

using EventListener = std::function<void(const SDL_Event&)>;
// Listeners see every polled SDL event, in the order they were added (the input module registers here).
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);

// Reads a file of timed input for --input-script; returns false (after logging why) when it cannot.
using InputScriptLoader = std::function<bool(const std::string& file)>;
void SetInputScriptLoader(InputScriptLoader loader);

struct Options {
  bool headless = false;
  long frames = -1;        // quit after this many frames; -1 runs until quit
  float fixedDt = 0;       // > 0: every frame advances this much
  std::string screenshot;  // written at atFrame (0-based)
  long atFrame = -1;
  std::string inputScript;
  int width = 1280, height = 720;
  std::string title = "Overtown";
};

// True when a window can be tried: a display, or SDL's video driver named explicitly (offscreen).
bool DisplayAvailable();

// An SDL window with a current GL 3.3 core context and the GL renderer installed as the device.
class Window {
 public:
  // nullptr (with the reason) when no window or context can be had.
  static std::unique_ptr<Window> Open(int width, int height, const std::string& title, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  void Swap();
  SDL_Window* sdl() const { return window_; }
  void DrawableSize(int& w, int& h) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

// Polls SDL events: hands each to the listeners and the user interface, handles quit, resize, minimise
// and focus. Returns false once the window asked to close.
bool PumpEvents(Engine& engine, Window* window);

// SIGINT and SIGTERM end RunLoop's frames at the next frame and it quits the normal way (quit messages,
// the last saves); a second signal during that ends the process at once.
void CatchQuitSignals();

// Runs the engine's frames until it quits or options.frames have run. Returns the process exit code: 0, or 1
// when the input script cannot be used (nothing runs then).
int RunLoop(Engine& engine, const Options& options);

}  // namespace eng::host
