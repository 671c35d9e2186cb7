// overtown: the game's executable. The options are development switches of the host; the game takes none.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "Core/Constants.h"
#include "Game/GameTypes.h"
#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/core/Prefs.h"
#include "eng/core/Registration.h"
#include "eng/core/Random.h"
#include "eng/audio/AudioSystem.h"
#include "eng/host/Host.h"
#include "eng/input/InputScript.h"
#include "eng/input/SdlInput.h"

namespace {

// Parse fills this from the environment and the command line, and main copies the run settings on
// to the host. The defaults of frames, fixedDt, seed and atFrame lie outside the ranges the parser
// accepts, so "not given" cannot be confused with a value the user typed.
struct Options {
  bool headless = false;
  long frames = -1;  // -1: until quit
  float fixedDt = 0;
  std::string scene;
  std::string dataDir;
  std::string gameDataDir;
  long long seed = -1;  // -1: from the clock
  std::string screenshot;
  long atFrame = -1;
  std::string inputScript;
};

// Frame counts and frame numbers stay within the engine's frame counter.
constexpr long kMaxFrames = 2147483647;
// Steps outside these are no frame at all (the engine clamps a frame's time to a third of a second anyway).
constexpr float kMinFixedDt = 0.0001f, kMaxFixedDt = 1.0f;

// Shared by Usage, which prints it to stdout, and Refuse, which prints it to stderr.
constexpr const char* kSynopsis =
    "usage: overtown [--headless] [--frames N] [--fixed-dt S] [--scene NAME] [--data-dir DIR]\n"
    "                [--game-data DIR] [--seed N] [--screenshot PATH --at-frame N]\n"
    "                [--input-script FILE]\n";

void Usage() {
  std::fputs(kSynopsis, stdout);
  std::puts(
      "  --headless    no window and no sound (also when no display is found)\n"
      "  --frames N    quit after N frames (1 or more); without it the game runs until quit\n"
      "  --fixed-dt S  advance S seconds a frame (0.0001 to 1) instead of following the clock\n"
      "  --scene NAME  start in this scene instead of the first of the build list\n"
      "  --data-dir D  the player's folder (stored settings, screenshots)\n"
      "  --game-data D the built-in data folder\n"
      "  --seed N      seed of the random source (0 to 4294967295)\n"
      "  --screenshot P --at-frame N  write frame N (0 = the first) to the PNG file P\n"
      "  --input-script F  play timed touches and keys from F\n"
      "Exit codes: 0 done (also after SIGINT or SIGTERM, which quit the game normally), 1 the run could not\n"
      "do what was asked (no scene to start, a start or menu scene that does not load, an unusable input\n"
      "script), 2 a bad command line.");
}

// A refused command line: what was wrong, the usage, and exit code 2.
bool Refuse(const std::string& why) {
  // The result is false every time, so a parser can report and give up in one statement; main
  // turns that false into exit code 2.
  std::fprintf(stderr, "overtown: %s\n%s(--help for more)\n", why.c_str(), kSynopsis);
  return false;
}

// The whole text as an integer in [lo, hi]: no sign tricks, spaces, units or trailing characters.
template <class T>
bool WholeNumber(const char* text, T lo, T hi, T& out) {
  const char* end = text + std::strlen(text);
  T v{};
  auto [ptr, ec] = std::from_chars(text, end, v);
  // A number too large for T sets ec, "12x" stops ptr before end, and "-1" parses but falls below
  // lo. In each case out keeps its old value.
  if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool Seconds(const char* text, float& out) {
  const char* end = text + std::strlen(text);
  float v = 0;
  auto [ptr, ec] = std::from_chars(text, end, v);
  // from_chars also reads "inf" and "nan". A NaN compares false with both bounds, so the range
  // test alone would let it through; isfinite stops it.
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < kMinFixedDt || v > kMaxFixedDt) return false;
  out = v;
  return true;
}

bool ReadFrames(const char* text, const std::string& from, Options& o) {
  if (WholeNumber(text, 1L, kMaxFrames, o.frames)) return true;
  return Refuse(from + " takes a whole number of frames from 1 to " + std::to_string(kMaxFrames) + ", not '" + text + "'");
}

bool ReadFixedDt(const char* text, const std::string& from, Options& o) {
  if (Seconds(text, o.fixedDt)) return true;
  return Refuse(from + " takes seconds from 0.0001 to 1, not '" + text + "'");
}

bool Parse(int argc, char** argv, Options& o) {
  // A variable that is set but empty counts as not set.
  auto env = [](const char* name) -> const char* {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
  };
  // The environment is read before the arguments, so an option given on the command line replaces
  // its value. Any non-empty text, even "0", switches headless on. A bad number here is refused
  // even if an option would have replaced it.
  if (env("ENG_HEADLESS")) o.headless = true;
  if (const char* v = env("ENG_FRAMES"); v && !ReadFrames(v, "ENG_FRAMES", o)) return false;
  if (const char* v = env("ENG_FIXED_DT"); v && !ReadFixedDt(v, "ENG_FIXED_DT", o)) return false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      // Help ends the process at once with code 0: arguments after it are not looked at, while a
      // bad one before it has already been refused.
      Usage();
      std::exit(0);
    }
    // A new option with a value needs an entry here as well as a branch in the chain below; with
    // only the entry, its value would be accepted and dropped.
    static const char* const kTakesValue[] = {"--frames",    "--fixed-dt",   "--scene",    "--data-dir", "--game-data",
                                              "--seed",      "--screenshot", "--at-frame", "--input-script"};
    if (std::find(std::begin(kTakesValue), std::end(kTakesValue), a) == std::end(kTakesValue))
      return Refuse("unknown option " + a);
    if (i + 1 >= argc) return Refuse(a + " needs a value");
    // The next argument is taken as the value whatever it looks like: "--scene --headless" asks
    // for a scene named "--headless". When an option is repeated, the last one counts.
    const char* v = argv[++i];
    // An empty path would mean the current folder or the home folder: never what was meant.
    if (*v == '\0') return Refuse(a + " needs a value that is not empty");
    if (a == "--frames") {
      if (!ReadFrames(v, a, o)) return false;
    } else if (a == "--fixed-dt") {
      if (!ReadFixedDt(v, a, o)) return false;
    } else if (a == "--seed") {
      if (!WholeNumber(v, 0LL, 4294967295LL, o.seed)) return Refuse("--seed takes a whole number from 0 to 4294967295, not '" + std::string(v) + "'");
    } else if (a == "--at-frame") {
      // Frame numbers start at 0, so the last frame of the longest run is kMaxFrames - 1.
      if (!WholeNumber(v, 0L, kMaxFrames - 1, o.atFrame))
        return Refuse("--at-frame takes a frame number from 0, not '" + std::string(v) + "'");
    } else if (a == "--scene") o.scene = v;
    else if (a == "--data-dir") o.dataDir = v;
    else if (a == "--game-data") o.gameDataDir = v;
    else if (a == "--screenshot") o.screenshot = v;
    else if (a == "--input-script") o.inputScript = v;
  }
  // Checked after the loop so that the two options may come in either order. A frame number
  // without a path is accepted.
  if (!o.screenshot.empty() && o.atFrame < 0) return Refuse("--screenshot needs --at-frame N");
  return true;
}

std::filesystem::path DefaultPlayerFolder() {
  // The first variable that is set and not empty decides. With only HOME=/home/me the result is
  // /home/me/.local/share/overtown; with neither, a folder under the current one.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "overtown";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/overtown";
  return std::filesystem::current_path() / "overtown-data";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) return 2;
  // Settled before the audio device and the host options are chosen, since both depend on it.
  if (!opt.headless && !eng::host::DisplayAvailable()) opt.headless = true;

  // Engine first, then the game: game types derive from engine types.
  eng::RegisterEngineTypes();
  Game::RegisterGameTypes();
  eng::Engine engine;
  eng::Engine::SetCurrent(&engine);
  if (!opt.gameDataDir.empty()) engine.SetDataDir(opt.gameDataDir);
  std::filesystem::path player = opt.dataDir.empty() ? DefaultPlayerFolder() : std::filesystem::path(opt.dataDir);
  std::error_code ec;
  // The error_code overload does not throw, so a folder that cannot be made does not end the run
  // here.
  std::filesystem::create_directories(player, ec);
  engine.SetPersistentDir(player);
  engine.prefs().Open(player);
  // Parse limits a given seed to 32 bits, so the cast keeps it exactly; from the clock only the
  // low 32 bits are used.
  eng::Random::InitState(opt.seed >= 0 ? static_cast<uint32_t>(opt.seed)
                                       : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  // The flush makes the line appear at once even when stdout is a pipe or a file.
  engine.AddSceneLoaded([](eng::Scene& s, eng::LoadSceneMode) {
    std::printf("scene %s loaded\n", s.name().c_str());
    std::fflush(stdout);
  });
  // The test for an empty list is also what makes front() valid below.
  if (!engine.LoadBuildList() || engine.buildList().empty()) {
    std::fprintf(stderr, "no scenes to play\n");
    return 1;
  }
  std::string first = opt.scene.empty() ? engine.buildList().front().name : opt.scene;
  // A name outside the build list ends the run with code 1 before any load is requested.
  if (engine.FindBuildIndex(first) < 0) {
    std::fprintf(stderr, "unknown scene %s\n", first.c_str());
    return 1;
  }
  std::printf("overtown %s: starting in %s\n", opt.headless ? "headless" : "windowed", first.c_str());
  // Without its first scene or the menu the game has nothing to go on with; after a failed game load the
  // menu stays and may start it again.
  bool stuck = false;
  const std::string menu = Constants::SceneName(Constants::Scenes::Menu);
  // Registered before the first load is requested, so that its failure is caught too. The lambda
  // holds first, menu and stuck by reference, so they must outlive the loop that can trigger it.
  engine.AddSceneLoadFailed([&](const std::string& name) {
    if (name != first && name != menu) return;
    eng::Log::Error("scene " + name + " did not load; the game cannot go on without it");
    stuck = true;
    engine.RequestQuit();
  });
  engine.RequestLoad(first, eng::LoadSceneMode::Single);

  eng::host::AddEventListener(eng::input::HandleSdlEvent);
  eng::host::SetInputScriptLoader(eng::input::LoadInputScript);
  if (opt.headless) eng::audio::AudioSystem::SetDefaultDevice(eng::audio::DeviceKind::Null);

  eng::host::Options host;
  host.headless = opt.headless;
  host.frames = opt.frames;
  host.fixedDt = opt.fixedDt;
  host.screenshot = opt.screenshot;
  host.atFrame = opt.atFrame;
  host.inputScript = opt.inputScript;
  // Installed before the loop starts, so that a signal during the run leads to a normal quit and
  // the final save below is still reached.
  eng::host::CatchQuitSignals();
  // A nonzero code from the loop is kept; the checks after it only turn 0 into 1. Save stands left
  // of the && so that it runs even when the loop has failed.
  int code = eng::host::RunLoop(engine, host);
  // Saves during the run never wait for another process's lock; the last one may.
  if (!engine.prefs().Save(eng::Prefs::kLastSaveWaitMs) && code == 0) code = 1;
  if (stuck && code == 0) code = 1;
  std::printf("overtown: %d frames, game time %.2f s\n", engine.time().frameCount, engine.time().time);
  return code;
}
