#pragma once
// Named stopwatches whose results the active camera mode draws on screen. Debug only.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace Game::Character::Utils {

class Profiler {
 public:
  struct Stopwatch {
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::duration elapsed{};
    bool running = false;
  };

  // Restarts the section from zero, making it on first use.
  static void Start(const std::string& key);
  // Throws std::out_of_range for a key never started.
  static void Stop(const std::string& key);
  // "<key> <ms> [ms] | <us> [us]" per section, in key order.
  static std::vector<std::string> GetResults();
  static void Clear() { timeSegments.clear(); }

  static inline std::map<std::string, Stopwatch> timeSegments;
};

}  // namespace Game::Character::Utils
