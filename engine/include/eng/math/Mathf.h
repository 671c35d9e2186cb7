/*
 * Stateless scalar functions, from thin wrappers over the standard float calls up to
 * interpolation, angle wrapping and smoothing. The angle functions rest on Repeat through
 * DeltaAngle, which finds the short way round, and then hand over to the plain versions. The
 * smoothing functions keep their state in a velocity owned by the caller, who must pass the same
 * variable back on each step.
 */
#pragma once
// Scalar helpers in single precision. Everything stays float so results match on every build.
#include <cmath>
#include <limits>

namespace eng {

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 57.2957795f;
  // Smallest positive denormal: "is it non-zero at all", not a tolerance.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  // A comparison with NaN is false, so b is returned if either argument is NaN. Mixing an int and
  // a float argument is ambiguous between the overloads; cast one of them.
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
  static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
  static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b instead of dividing by zero.
  static constexpr float InverseLerp(float a, float b, float value) {
    // Works for a falling range too: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  // Zero counts as positive, so the result is never 0.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Default rounding mode: nearest, halves to even (2.5 -> 2, 3.5 -> 4).
  static float Round(float f) { return std::nearbyint(f); }
  // Flooring before the cast matters below zero: -1.5 gives -2, where the cast alone gives -1. In
  // all three conversions the rounded value must fit in an int.
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

  // Relative tolerance for large values, a few denormals near zero.
  static bool Approximately(float a, float b) {
    // The test is strict, so the denormal term is what lets 0 match 0. Against 0 the tolerance
    // scales with the other value, so 1e-6 does not match 0.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Wraps t into [0, length].
  static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 2, t = 3 is on the way back: 2 - |3 - 2| = 1.
    return length - Abs(t - length);
  }
  // Shortest signed difference in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Repeat leaves 0 to 360, so more than half a turn is shorter the other way: from 10 to 350
    // gives 340, then -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // The result is not wrapped: 350 to 10 at t = 1 gives 370.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach, target is returned as given, even if it is a full turn away from current +
    // delta: 350 to 10 with maxDelta 30 gives 10, not 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  // Critically damped spring. No speed limit: the gameplay tuning assumes none.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    // A paused frame must not move or lose velocity; the formula would round current away for large values.
    if (deltaTime == 0.0f) return current;
    // The floor keeps omega finite when smoothTime is 0 or negative.
    float t = Max(0.0001f, smoothTime);
    float omega = 2.0f / t;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it; at x = 1 it gives about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    // Must be computed before currentVelocity is overwritten, because the new velocity and the
    // output both build on the old one.
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True once output has passed the target from either side: from 0 to 10, an output of 10.2
    // makes both comparisons true, so it stops on 10.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
      output = originalTarget;
      currentVelocity = 0.0f;
    }
    return output;
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float deltaTime) {
    // Moves target to the turn nearest current, so 350 to 10 heads for 370 and the result can
    // exceed 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, deltaTime);
  }
};

}  // namespace eng
