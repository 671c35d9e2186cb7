#pragma once
// The easing curves of the parameter-set transitions and the camera effects. t is never clamped.
#include "eng/math/Math.h"

namespace Game::Character::Utils {

class Interpolation {
 public:
  static float Lerp(float a, float b, float t) { return Blend(a, b, t); }
  // Smooth step: 3t^2 - 2t^3.
  static float LerpS(float a, float b, float t) { return Blend(a, b, t * t * (3.0f - 2.0f * t)); }
  // Ease-out: t + t^2 - t^3, slope 1 at the start and 0 at the end.
  static float LerpS2(float a, float b, float t) { return Blend(a, b, S2(t)); }
  static eng::Vector2 LerpS2(const eng::Vector2& a, const eng::Vector2& b, float t) { return Blend(a, b, S2(t)); }
  static eng::Vector3 LerpS2(const eng::Vector3& a, const eng::Vector3& b, float t) { return Blend(a, b, S2(t)); }
  // Runs backward: b at t = 0, a at t = 1.
  static float LerpS3(float a, float b, float t) { return Blend(a, b, S3(t)); }
  static eng::Vector2 LerpS3(const eng::Vector2& a, const eng::Vector2& b, float t) { return Blend(a, b, S3(t)); }

 private:
  static float S2(float t) { return t + t * t - t * t * t; }
  static float S3(float t) { return (1.0f - t) * (1.0f - t) * (1.0f + t); }
  static float Blend(float a, float b, float w) { return a * (1.0f - w) + b * w; }
  static eng::Vector2 Blend(const eng::Vector2& a, const eng::Vector2& b, float w) {
    return {Blend(a.x, b.x, w), Blend(a.y, b.y, w)};
  }
  static eng::Vector3 Blend(const eng::Vector3& a, const eng::Vector3& b, float w) {
    return {Blend(a.x, b.x, w), Blend(a.y, b.y, w), Blend(a.z, b.z, w)};
  }
};

}  // namespace Game::Character::Utils
