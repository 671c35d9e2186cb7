// Saving one changed key must cost the same whatever the store's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "eng/core/Log.h"
#include "eng/core/Prefs.h"

namespace fs = std::filesystem;

// Fills a store with the given number of keys and saves it before timing starts, so an iteration
// covers one set and one save.
static void BM_PrefsSaveOneChangedKey(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const fs::path folder =
      fs::temp_directory_path() / ("overtown-prefs-bench-" + std::to_string(getpid()) + "-" + std::to_string(keys));
  // A folder left under the same process id would bring in extra keys.
  fs::remove_all(folder);
  {
    // This scope destroys prefs before its folder is removed.
    eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
    eng::Prefs prefs;
    if (!prefs.Open(folder)) {
      state.SkipWithError("cannot open the store");
      return;
    }
    for (int i = 0; i < keys; ++i) prefs.SetString("key/" + std::to_string(i), "value " + std::to_string(i));
    prefs.Save();

    const std::string changed = "key/" + std::to_string(keys / 2);
    int n = 0;
    for (auto _ : state) {
      // The rising counter gives the key a new value on each pass, so the save has a change to
      // write.
      prefs.SetInt(changed, ++n);
      prefs.Save();
    }
    state.counters["keys"] = keys;
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_PrefsSaveOneChangedKey)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
