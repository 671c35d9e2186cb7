#pragma once
// Cities made once per test program: generation and the navigation bake take seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Tool.h"

namespace citytest {

inline const citygen::Generated& City(uint64_t seed) {
  static std::map<uint64_t, std::unique_ptr<citygen::Generated>> made;
  auto& g = made[seed];
  if (!g) {
    citygen::Options o;
    o.seed = seed;
    g = std::make_unique<citygen::Generated>(citygen::GenerateAll(o));
  }
  return *g;
}

// The files of a city in a data folder of their own.
inline std::filesystem::path WriteOut(const citygen::FileSet& files, const std::filesystem::path& dir) {
  for (const auto& [path, bytes] : files) {
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path, std::ios::binary) << bytes;
  }
  return dir;
}

inline std::string Rules(const std::vector<citygen::Violation>& v) {
  std::string s;
  for (const auto& x : v) s += x.rule + " <- " + x.object + "\n";
  return s;
}

}  // namespace citytest
