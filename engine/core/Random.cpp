/*
 * Draws every random value from one process-wide 128-bit state: a seed fills it, each step yields
 * 32 bits, and the range, vector and rotation helpers build on those steps. The mutex is held for
 * one step at a time, so a helper that draws several numbers can interleave with draws from other
 * threads.
 */
#include "eng/core/Random.h"

#include <mutex>

namespace eng {
namespace {
// xorshift128: small, fast and the same on every machine (std distributions are not).
struct State {
  uint32_t s[4];
  uint32_t seed;
};
State g_state;
std::mutex g_mutex;

void Seed(uint32_t seed) {
  g_state.seed = seed;
  // Same mixing as a linear congruential warm-up so nearby seeds give unrelated streams.
  uint32_t x = seed;
  for (auto& v : g_state.s) {
    x = 1812433253u * (x ^ (x >> 30)) + 1u;
    v = x;
  }
  // From an all-zero state the shifts and xors would yield zero for ever.
  if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

struct Init {
  Init() { Seed(0); }
} g_init;

uint32_t Next() {
  uint32_t t = g_state.s[3];
  uint32_t s = g_state.s[0];
  g_state.s[3] = g_state.s[2];
  g_state.s[2] = g_state.s[1];
  g_state.s[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  g_state.s[0] = t ^ s ^ (s >> 19);
  return g_state.s[0];
}
}  // namespace

void Random::InitState(uint32_t seed) {
  std::lock_guard lock(g_mutex);
  Seed(seed);
}

uint32_t Random::seed() { return g_state.seed; }

uint32_t Random::NextBits() {
  std::lock_guard lock(g_mutex);
  return Next();
}

int Random::Range(int min, int max) {
  // max is exclusive: Range(-2, 3) has a span of 5, so bits of 7 give 7 % 5 = 2 and a result of 0.
  // An empty range draws nothing, so the stream does not advance.
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps: both 0 and 1 are reachable.
  return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  float t = value();
  return min + (max - min) * t;
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (v.sqrMagnitude() <= 1.f) return v;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (v.sqrMagnitude() <= 1.f) return v;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    float m = v.magnitude();
    // Very short vectors are drawn again, because dividing by a length near zero loses the
    // direction.
    if (m > 1e-3f) return v / m;
  }
}

Quaternion Random::rotation() {
  return Quaternion::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

}  // namespace eng
