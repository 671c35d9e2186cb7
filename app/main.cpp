// overtown: the game's executable. The options are development switches of the host; the game takes none.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/core/Prefs.h"
#include "eng/core/Random.h"
#include "eng/audio/AudioSystem.h"
#include "eng/host/Host.h"
#include "eng/input/InputScript.h"
#include "eng/input/SdlInput.h"

namespace {

struct Options {
  bool headless = false;
  long frames = -1;
  float fixedDt = 0;
  std::string scene;
  std::string dataDir;
  std::string gameDataDir;
  long seed = -1;
  std::string screenshot;
  long atFrame = -1;
  std::string inputScript;
};

void Usage() {
  std::puts(
      "usage: overtown [--headless] [--frames N] [--fixed-dt S] [--scene NAME] [--data-dir DIR]\n"
      "                [--game-data DIR] [--seed N] [--screenshot PATH --at-frame N]\n"
      "                [--input-script FILE]\n"
      "  --headless    no window and no sound (also when no display is found)\n"
      "  --frames N    quit after N frames\n"
      "  --fixed-dt S  advance S seconds a frame instead of following the clock\n"
      "  --scene NAME  start in this scene instead of the first of the build list\n"
      "  --data-dir D  the player's folder (stored settings, screenshots)\n"
      "  --game-data D the built-in data folder\n"
      "  --seed N      seed of the random source\n"
      "  --screenshot P --at-frame N  write frame N (0 = the first) to the PNG file P\n"
      "  --input-script F  play timed touches and keys from F");
}

bool Parse(int argc, char** argv, Options& o) {
  auto env = [](const char* name) -> const char* {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
  };
  if (env("ENG_HEADLESS")) o.headless = true;
  if (const char* v = env("ENG_FRAMES")) o.frames = std::strtol(v, nullptr, 10);
  if (const char* v = env("ENG_FIXED_DT")) o.fixedDt = std::strtof(v, nullptr);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", what);
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") {
      Usage();
      std::exit(0);
    } else if (a == "--frames" && (v = next("--frames"))) o.frames = std::strtol(v, nullptr, 10);
    else if (a == "--fixed-dt" && (v = next("--fixed-dt"))) o.fixedDt = std::strtof(v, nullptr);
    else if (a == "--scene" && (v = next("--scene"))) o.scene = v;
    else if (a == "--data-dir" && (v = next("--data-dir"))) o.dataDir = v;
    else if (a == "--game-data" && (v = next("--game-data"))) o.gameDataDir = v;
    else if (a == "--seed" && (v = next("--seed"))) o.seed = std::strtol(v, nullptr, 10);
    else if (a == "--screenshot" && (v = next("--screenshot"))) o.screenshot = v;
    else if (a == "--at-frame" && (v = next("--at-frame"))) o.atFrame = std::strtol(v, nullptr, 10);
    else if (a == "--input-script" && (v = next("--input-script"))) o.inputScript = v;
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      Usage();
      return false;
    }
  }
  if (!o.screenshot.empty() && o.atFrame < 0) {
    std::fprintf(stderr, "--screenshot needs --at-frame N\n");
    return false;
  }
  return true;
}

std::filesystem::path DefaultPlayerFolder() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "overtown";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/overtown";
  return std::filesystem::current_path() / "overtown-data";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) return 2;
  if (!opt.headless && !eng::host::DisplayAvailable()) opt.headless = true;

  eng::Engine engine;
  eng::Engine::SetCurrent(&engine);
  if (!opt.gameDataDir.empty()) engine.SetDataDir(opt.gameDataDir);
  std::filesystem::path player = opt.dataDir.empty() ? DefaultPlayerFolder() : std::filesystem::path(opt.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(player, ec);
  engine.SetPersistentDir(player);
  engine.prefs().Open(player);
  eng::Random::InitState(opt.seed >= 0 ? static_cast<uint32_t>(opt.seed)
                                       : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  engine.AddSceneLoaded([](eng::Scene& s, eng::LoadSceneMode) {
    std::printf("scene %s loaded\n", s.name().c_str());
    std::fflush(stdout);
  });
  if (!engine.LoadBuildList() || engine.buildList().empty()) {
    std::fprintf(stderr, "no scenes to play\n");
    return 1;
  }
  std::string first = opt.scene.empty() ? engine.buildList().front().name : opt.scene;
  if (engine.FindBuildIndex(first) < 0) {
    std::fprintf(stderr, "unknown scene %s\n", first.c_str());
    return 1;
  }
  std::printf("overtown %s: starting in %s\n", opt.headless ? "headless" : "windowed", first.c_str());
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
  int code = eng::host::RunLoop(engine, host);
  engine.prefs().Save();
  std::printf("overtown: %d frames, game time %.2f s\n", engine.time().frameCount, engine.time().time);
  return code;
}
