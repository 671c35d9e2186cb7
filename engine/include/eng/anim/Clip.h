#pragma once
// Animation clips as data: key curves per bone path and transform property, root motion and events.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Reflection.h"
#include "eng/math/Math.h"

namespace eng::anim {

// What a curve drives on the transform found at its path (relative to the animator's object).
// Float drives a reflected number field of a component on that object ("CanvasGroup.alpha").
enum class ChannelKind : uint8_t { Position, Rotation, Scale, Float };

struct Curve {
  std::string path;
  ChannelKind kind = ChannelKind::Position;
  bool euler = false;  // rotation keys as Euler degrees (x, y, z) rather than a quaternion
  std::string component, field;  // Float curves
  int dims = 3;
  std::vector<float> times;
  std::vector<float> values;  // dims per key

  // Linear between keys, held before the first and after the last.
  void Sample(float t, float* out) const;
};

struct ClipEvent {
  float time = 0;
  std::string function;
  MessageArg argument;
};

class ClipAsset {
 public:
  std::string name;
  float length = 1;
  bool loop = true;
  std::vector<Curve> curves;
  std::vector<ClipEvent> events;  // sorted by time

  // Root motion in the animator's local frame: a position curve and a yaw curve (degrees), or constants.
  Curve rootPosition;  // dims 3; empty when none
  Curve rootYaw;       // dims 1; empty when none
  Vector3 rootVelocity{0, 0, 0};
  float rootYawSpeed = 0;  // degrees per second
  bool hasRootMotion = false;

  // Root pose relative to the clip start at local time t in [0, length].
  Vector3 RootPositionAt(float t) const;
  float RootYawAt(float t) const;
  // Root displacement between two points of play measured in loops (normalised time), wraps included.
  void RootDelta(float n0, float n1, Vector3& dp, float& dyaw) const;

  // Parses a clip from json; errors go to `error` (empty on success) and a null result.
  static std::shared_ptr<ClipAsset> FromJson(const Json& j, const std::string& name, std::string& error);
  // "Animation/Clips/Walk" -> data/Animation/Clips/Walk.json, cached; registered clips are found first.
  static std::shared_ptr<const ClipAsset> Load(const std::string& path, std::string& error);
  // Clips made in code (tests, generated motion) found by name before files.
  static void Register(const std::string& name, std::shared_ptr<const ClipAsset> clip);
  static void ClearCache();
};

}  // namespace eng::anim
