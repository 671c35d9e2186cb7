/*
 * Keeps one stopwatch per key in a static map shared by all callers. Start resets and runs it,
 * Stop adds the time since then, and GetResults reads them without stopping any.
 */
#include "Game/Character/Utils/Profiler.h"

#include <stdexcept>

namespace Game::Character::Utils {

void Profiler::Start(const std::string& key) {
  Stopwatch& w = timeSegments[key];
  w.elapsed = {};
  w.started = std::chrono::steady_clock::now();
  w.running = true;
}

void Profiler::Stop(const std::string& key) {
  auto it = timeSegments.find(key);
  if (it == timeSegments.end()) throw std::out_of_range("Profiler: no section '" + key + "'");
  Stopwatch& w = it->second;
  // A second Stop adds nothing, because the first cleared running.
  if (w.running) w.elapsed += std::chrono::steady_clock::now() - w.started;
  w.running = false;
}

std::vector<std::string> Profiler::GetResults() {
  std::vector<std::string> lines;
  for (auto& [key, w] : timeSegments) {
    auto elapsed = w.elapsed;
    if (w.running) elapsed += std::chrono::steady_clock::now() - w.started;
    // Both figures give the whole time in different units: 1.5 ms reads "1 [ms] | 1500 [us]".
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    long long us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    lines.push_back(key + " " + std::to_string(ms) + " [ms] | " + std::to_string(us) + " [us]");
  }
  return lines;
}

}  // namespace Game::Character::Utils
