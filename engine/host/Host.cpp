/*
 * Runs the engine in an SDL window with a GL 3.3 context, or headless. RunLoop opens the window,
 * loads any input script, then for each frame pumps events, checks for quit signals, works out the
 * time step, runs the engine and swaps buffers. PumpEvents hands each event to the registered
 * listeners, then to ImGui and the UI pointers, and last to the window handling. Listeners and the
 * script loader sit behind one mutex and are copied out before being called. Shutdown runs in
 * reverse: engine, GL device, GUI backend, context, window.
 */
#include "eng/host/Host.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/render/Device.h"
#include "eng/render/Screen.h"
#include "eng/render/GlRenderer.h"
#include "eng/render/ScreenCapture.h"
#include "eng/ui/PointerInput.h"

namespace eng::host {

namespace {
// Guards the listener map, the id counter and the script loader, but not the flags below. It is
// not recursive, so no callback may run while it is held.
std::mutex g_mutex;
// Built on first use, so code that registers during static initialisation in another source file
// finds a live map.
std::map<int, EventListener>& Listeners() {
  static std::map<int, EventListener> l;
  return l;
}
int g_nextListener = 1;
InputScriptLoader& ScriptLoader() {
  static InputScriptLoader loader;
  return loader;
}
bool g_guiBackend = false;
// Remembers that the pause came from minimising, since SDL also reports a restore when a maximised
// window returns to normal size.
bool g_minimised = false;
// A signal handler may do very little, so it just stores the number here and RunLoop acts on it
// between frames.
volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int signo) { g_quitSignal = signo; }

void UpdateDisplay(Window& w) {
  int dw = 0, dh = 0;
  w.DrawableSize(dw, dh);
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(w.sdl());
  // An unknown density is passed on as 0; failure here does not stop the size update.
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
  render::Display::Set(dw, dh, ddpi);
  render::SetGlWindowSize(render::Device::Current(), dw, dh);
}

// Mouse and touch events as user-interface pointers (the mouse is pointer 0; y flips to bottom-up).
void FeedPointers(const SDL_Event& e, Window* w) {
  // Without a window (events pushed by code) pointer coordinates are taken as screen pixels.
  int dw = render::Display::width(), dh = render::Display::height(), ww = dw, wh = dh;
  if (w) {
    SDL_GetWindowSize(w->sdl(), &ww, &wh);
    w->DrawableSize(dw, dh);
  }
  // Mouse positions arrive in window units, which differ from pixels on high-density screens. For
  // an 800x600 window with a 1600x1200 drawable both factors are 2, so a click at (100, 100)
  // becomes (200, 1200 - 200) = (200, 1000).
  float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
  auto mouse = [&](int x, int y, ui::PointerPhase phase) {
    ui::PointerInput::Push({0, phase, {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy}});
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also synthesises mouse events from touches. They are skipped because the finger events
      // below already report the same touch, and a tap would count twice.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        mouse(e.button.x, e.button.y, ui::PointerPhase::Down);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        mouse(e.button.x, e.button.y, ui::PointerPhase::Up);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouse(e.motion.x, e.motion.y, ui::PointerPhase::Move);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      ui::PointerPhase phase = e.type == SDL_FINGERDOWN ? ui::PointerPhase::Down
                               : e.type == SDL_FINGERUP ? ui::PointerPhase::Up
                                                        : ui::PointerPhase::Move;
      // Finger ids are large numbers on some devices; the interface wants small ones, the mouse keeps 0.
      int id = static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 1000u) + 1;
      // Finger positions are fractions from 0 to 1 of the window, so they scale by the drawable
      // size directly, without sx and sy.
      ui::PointerInput::Push({id, phase, {e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh)}});
      break;
    }
    default: break;
  }
}
}  // namespace

// The returned id is the handle for RemoveEventListener; ids count up and are not reused after a
// removal.
int AddEventListener(EventListener listener) {
  std::lock_guard lock(g_mutex);
  int id = g_nextListener++;
  Listeners()[id] = std::move(listener);
  return id;
}

// Delivery works on a copy of the list, so a listener removed during an event can still be called
// for that event. An unknown id is ignored.
void RemoveEventListener(int id) {
  std::lock_guard lock(g_mutex);
  Listeners().erase(id);
}

// RunLoop reads the loader once, before its first frame, so it has to be registered by then.
void SetInputScriptLoader(InputScriptLoader loader) {
  std::lock_guard lock(g_mutex);
  ScriptLoader() = std::move(loader);
}

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // A second signal while the game quits ends it at once, as a user pressing Ctrl+C twice means.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  // Each signal has its own handler entry, so the reset after a SIGINT leaves the one for SIGTERM
  // in place.
  for (int signo : {SIGINT, SIGTERM}) sigaction(signo, &action, nullptr);
}

// Looks at the environment only and connects to nothing; a variable set to an empty string counts
// as unset. SDL_VIDEODRIVER is accepted alone because it can select a driver that needs neither
// display server.
bool DisplayAvailable() {
  auto set = [](const char* n) {
    const char* v = std::getenv(n);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

std::unique_ptr<Window> Window::Open(int width, int height, const std::string& title, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  // Mouse input must not turn into touches, while touches may still appear as mouse events for
  // listeners that know only the mouse. FeedPointers recognises the latter by SDL_TOUCH_MOUSEID.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
  // SDL reads these attributes when the window and context are created, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    std::string why = std::string("window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    std::string why = std::string("GL 3.3 core context: ") + SDL_GetError();
    return fail(why);  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Waiting for the display's refresh is what paces a windowed run; RunLoop sleeps only when
  // headless.
  SDL_GL_SetSwapInterval(1);
  std::string why;
  auto renderer = render::CreateGlRenderer(&SDL_GL_GetProcAddress, &why);
  if (!renderer) return fail(why);
  // The GL functions can be looked up only with the context current, and UpdateDisplay below
  // writes to the current device, so the device is installed between the two.
  render::Device::Set(std::move(renderer));
  // Needs an existing ImGui context. The result is kept so that event forwarding, new frames and
  // shutdown are skipped if the backend did not start.
  g_guiBackend = ImGui_ImplSDL2_InitForOpenGL(w->window_, w->context_);
  UpdateDisplay(*w);
  return w;
}

// Also runs for a half-built window when Open gives up, hence the checks on each part.
Window::~Window() {
  // The GL device must go while its context is still current.
  render::Device::Set(nullptr);
  if (g_guiBackend) {
    ImGui_ImplSDL2_Shutdown();
    g_guiBackend = false;
  }
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Size in pixels, which can be larger than the window size SDL reports.
void Window::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

// Returns false once a quit or close was seen, but still drains the queue, so listeners get the
// remaining events too.
bool PumpEvents(Engine& engine, Window* window) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    std::vector<EventListener> listeners;
    {
      std::lock_guard lock(g_mutex);
      // Copying lets a listener add or remove listeners without deadlocking on the mutex or
      // upsetting the iteration.
      for (auto& [id, l] : Listeners()) listeners.push_back(l);
    }
    for (auto& l : listeners) l(e);
    if (g_guiBackend) ImGui_ImplSDL2_ProcessEvent(&e);
    FeedPointers(e, window);
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && window) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: open = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateDisplay(*window); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          g_minimised = true;
          engine.SetApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (g_minimised) engine.SetApplicationPause(false);
          g_minimised = false;
          UpdateDisplay(*window);
          break;
        // Focus reaches the components through the input module (at frame start), not from here.
        default: break;
      }
    }
  }
  return open;
}

// Returns 1 only when the input script fails to load; a window that cannot open just turns the run
// headless. A negative o.frames means no frame limit.
int RunLoop(Engine& engine, const Options& o) {
  std::unique_ptr<Window> window;
  bool headless = o.headless || !DisplayAvailable();
  if (!headless) {
    std::string why;
    window = Window::Open(o.width, o.height, o.title, &why);
    if (!window) {
      Log::Warning("no window (" + why + "): running headless with the null renderer");
      headless = true;
    }
  }
  if (headless) Log::Info("headless: no window, null renderer");
  if (window) {
    // Listeners learn the window's size at once; SDL reports only later changes.
    SDL_Event size{};
    size.type = SDL_WINDOWEVENT;
    size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window->DrawableSize(size.window.data1, size.window.data2);
    std::vector<EventListener> listeners;
    {
      std::lock_guard lock(g_mutex);
      for (auto& [id, l] : Listeners()) listeners.push_back(l);
    }
    for (auto& l : listeners) l(size);
  }

  // Without a registered loader the run goes on with a warning, but a loader that fails ends it.
  // The copy is called outside the lock, so the loader may itself call AddEventListener.
  if (!o.inputScript.empty()) {
    InputScriptLoader loader;
    {
      std::lock_guard lock(g_mutex);
      loader = ScriptLoader();
    }
    if (!loader) Log::Warning("scripted input is unavailable: no input module registered a loader; ignoring " + o.inputScript);
    else if (!loader(o.inputScript)) {
      // A scripted run without its script would play something else than was asked.
      Log::Error("input script " + o.inputScript + " could not be used; not running");
      // The engine shuts down before window goes out of scope, while the GL device still exists.
      engine.Shutdown();
      return 1;
    }
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long frame = 0;
  bool open = true;
  // The first frame performs the load.
  while (open && !engine.quitRequested() && (o.frames < 0 || frame < o.frames)) {
    if (window) open = PumpEvents(engine, window.get());
    if (g_quitSignal) {
      Log::Info(std::string("quitting on ") + (g_quitSignal == SIGINT ? "SIGINT" : "SIGTERM"));
      // Cleared so that a later RunLoop in the same process does not quit at once.
      g_quitSignal = 0;
      break;
    }
    if (!open) break;
    float dt;
    // A fixed step ignores the clock, so a run advances by the same time whatever the machine's
    // speed, and the headless sleep is skipped.
    if (o.fixedDt > 0) {
      dt = o.fixedDt;
    } else {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      // Nothing else paces an endless headless run, so this caps it near 60 frames a second; the
      // sleep shows up in the next dt. Runs with a frame limit go at full speed.
      if (headless && o.frames < 0) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // Frames count from 0, and the request goes in before the frame it names is run.
    if (!o.screenshot.empty() && frame == o.atFrame) ScreenCapture::CaptureScreenshot(o.screenshot, 1);
    // The backend has to update ImGui's input and display size before ImGui itself starts a new
    // frame.
    if (window && g_guiBackend) ImGui_ImplSDL2_NewFrame();
    // Frame 0 gets a step of zero even with a fixed step, as no game time has passed yet.
    engine.Frame(frame == 0 ? 0.f : dt);
    if (window && !g_minimised) window->Swap();
    ++frame;
  }
  // frame now holds the number of frames run, the last having index frame - 1. A run of 10 frames
  // asked for a shot at frame 10 ends with this error.
  if (!o.screenshot.empty() && o.atFrame >= frame)
    Log::Error("screenshot not taken: the run ended at frame " + std::to_string(frame) + " before frame " +
               std::to_string(o.atFrame));
  // Must precede the window's destruction, which removes the GL device.
  engine.Shutdown();
  window.reset();
  return 0;
}

}  // namespace eng::host
