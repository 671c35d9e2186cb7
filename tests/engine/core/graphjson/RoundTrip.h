#pragma once
// The reader's round-trip property, shared by the unit test and the fuzz target: whatever a text reads
// as, writing it and reading that back gives the same value, and writing again gives the same text.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "GraphTypes.h"

namespace gjtest {

// True when the text does not read, or reads and round-trips; otherwise false with the reason.
bool CheckRoundTrip(std::string_view text, std::string* why);

// Random value graphs of the test types (shared objects and cycles included) for seeds.
class ValueMaker {
 public:
  explicit ValueMaker(uint32_t seed) : rng_(seed) {}
  gj::Value Make(const gj::Type& declared, int depth = 0);

 private:
  std::mt19937 rng_;
  std::shared_ptr<gj::Arena> arena_ = gj::Arena::Create();
  std::vector<gj::Value> shared_;

  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  std::string Text();
};

// Small random edits of a text: bytes changed, dropped or doubled, tokens put in, the end cut off.
std::string Mutate(const std::string& text, std::mt19937& rng);

}  // namespace gjtest
