/*
 * Builds animation clips from JSON, keeps them in shared caches and samples their curves. Loading
 * looks for a registered clip first, then a cached file, and only then reads and parses from disk.
 * Parsing checks the key layout and order that sampling later relies on, and reports problems
 * through an error string with a null result. Curves take time in seconds, while root motion
 * between two moments is asked for in normalised time that keeps counting over loops. The registry
 * and the file cache share one mutex.
 */
#include "eng/anim/Clip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"

namespace eng::anim {

namespace {

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
// Clips added by code. They live apart from the file cache so that clearing that cache does not
// lose them.
std::map<std::string, std::shared_ptr<const ClipAsset>>& Registered() {
  static std::map<std::string, std::shared_ptr<const ClipAsset>> m;
  return m;
}
std::map<std::string, std::shared_ptr<const ClipAsset>>& FileCache() {
  static std::map<std::string, std::shared_ptr<const ClipAsset>> m;
  return m;
}

// Reads keys of the form [time, value, ...] into flat arrays: with three dims, key i owns values[i
// * 3] to values[i * 3 + 2]. On failure the curve may be partly filled, and the callers discard
// the whole clip.
bool ReadKeys(const Json& keys, int dims, Curve& c, std::string& error, const std::string& what) {
  if (!keys.is_array() || keys.empty()) {
    error = what + ": keys must be a non-empty array";
    return false;
  }
  float last = -1e30f;
  for (auto& k : keys) {
    if (!k.is_array() || static_cast<int>(k.size()) != dims + 1) {
      error = what + ": every key needs a time and " + std::to_string(dims) + " values";
      return false;
    }
    for (auto& v : k)
      if (!v.is_number()) {
        error = what + ": key values must be numbers";
        return false;
      }
    float t = k[0].get<float>();
    // Equal times are allowed and make a step in the curve; sampling depends on the times being
    // sorted.
    if (t < last) {
      error = what + ": key times must not decrease";
      return false;
    }
    last = t;
    c.times.push_back(t);
    for (int d = 0; d < dims; ++d) c.values.push_back(k[d + 1].get<float>());
  }
  c.dims = dims;
  return true;
}

// Cumulative root travel at normalised time n: whole loops add the full-pass displacement.
template <class F, class T>
T Cumulative(const ClipAsset& c, float n, F at) {
  // A clip that does not loop stops moving at its ends, so times beyond 0 to 1 add no travel.
  if (!c.loop) return at(Mathf::Clamp01(n) * c.length);
  float whole = std::floor(n);
  float frac = n - whole;
  // For n = 2.25 and a 2 s clip this is twice the full displacement plus the travel at 0.5 s.
  // floor also makes negative times work: -0.25 is one full pass back plus 0.75 forward.
  return at(c.length) * whole + at(frac * c.length);
}

}  // namespace

// Writes dims floats to out, holding the first and last keys outside the range and blending
// linearly between neighbours. A curve without keys gives zeros.
void Curve::Sample(float t, float* out) const {
  size_t n = times.size();
  if (n == 0) {
    for (int d = 0; d < dims; ++d) out[d] = 0;
    return;
  }
  if (t <= times[0] || n == 1) {
    for (int d = 0; d < dims; ++d) out[d] = values[d];
    return;
  }
  if (t >= times[n - 1]) {
    for (int d = 0; d < dims; ++d) out[d] = values[(n - 1) * dims + d];
    return;
  }
  // The early returns leave t strictly inside the range, so hi is between 1 and n - 1. Where two
  // keys share the time t, upper_bound skips both, and the later key's value is used.
  size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  size_t lo = hi - 1;
  float span = times[hi] - times[lo];
  float u = span > 0 ? (t - times[lo]) / span : 0;
  for (int d = 0; d < dims; ++d) out[d] = values[lo * dims + d] + (values[hi * dims + d] - values[lo * dims + d]) * u;
}

// Travel since time 0, so a curve that starts away from the origin causes no jump. Without a
// position curve the constant velocity is used instead.
Vector3 ClipAsset::RootPositionAt(float t) const {
  if (!rootPosition.times.empty()) {
    float v[3];
    rootPosition.Sample(t, v);
    float s[3];
    rootPosition.Sample(0, s);
    return {v[0] - s[0], v[1] - s[1], v[2] - s[2]};
  }
  return rootVelocity * t;
}

float ClipAsset::RootYawAt(float t) const {
  if (!rootYaw.times.empty()) {
    float v, s;
    rootYaw.Sample(t, &v);
    rootYaw.Sample(0, &s);
    return v - s;
  }
  return rootYawSpeed * t;
}

void ClipAsset::RootDelta(float n0, float n1, Vector3& dp, float& dyaw) const {
  if (!hasRootMotion) {
    dp = Vector3::zero();
    dyaw = 0;
    return;
  }
  auto pos = [this](float t) { return RootPositionAt(t); };
  auto yaw = [this](float t) { return RootYawAt(t); };
  // Subtracting cumulative travel handles loop boundaries without a special case: from 0.9 to 1.1
  // yields the last tenth of one pass plus the first tenth of the next.
  dp = Cumulative<decltype(pos), Vector3>(*this, n1, pos) - Cumulative<decltype(pos), Vector3>(*this, n0, pos);
  dyaw = Cumulative<decltype(yaw), float>(*this, n1, yaw) - Cumulative<decltype(yaw), float>(*this, n0, yaw);
}

// Returns null with error set for a fault found here. Values of the wrong type can also make the
// JSON library throw, so callers need a catch, as Load has.
std::shared_ptr<ClipAsset> ClipAsset::FromJson(const Json& j, const std::string& name, std::string& error) {
  error.clear();
  if (!j.is_object()) {
    error = "a clip must be an object";
    return nullptr;
  }
  auto c = std::make_shared<ClipAsset>();
  c->name = j.value("name", name);
  if (j.contains("length") && !j["length"].is_number()) {
    error = "length must be a number";
    return nullptr;
  }
  c->length = j.value("length", 1.0f);
  // Written as a negated comparison so that NaN is refused too. Later code divides by the length.
  if (!(c->length > 0) || !std::isfinite(c->length)) {
    error = "length must be above 0";
    return nullptr;
  }
  c->loop = j.value("loop", true);
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) {
      error = "curves must be an array";
      return nullptr;
    }
    for (auto& cj : j["curves"]) {
      Curve cur;
      cur.path = cj.value("path", std::string());
      std::string prop = cj.value("property", std::string());
      int dims = 3;
      if (prop == "localPosition") cur.kind = ChannelKind::Position;
      else if (prop == "localScale") cur.kind = ChannelKind::Scale;
      else if (prop == "localEulerAngles") cur.kind = ChannelKind::Rotation, cur.euler = true;
      else if (prop == "localRotation") cur.kind = ChannelKind::Rotation, dims = 4;
      else if (auto dot = prop.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < prop.size()) {
        // Split at the first dot, with text required on both sides: "A.b.c" becomes component "A"
        // and field "b.c".
        cur.kind = ChannelKind::Float;
        cur.component = prop.substr(0, dot);
        cur.field = prop.substr(dot + 1);
        dims = 1;
      } else {
        error = "curve on '" + cur.path + "' has unknown property '" + prop + "'";
        return nullptr;
      }
      // Missing keys become a null value here, which ReadKeys refuses as not being an array.
      if (!ReadKeys(cj.value("keys", Json()), dims, cur, error, "curve " + cur.path + "." + prop)) return nullptr;
      c->curves.push_back(std::move(cur));
    }
  }
  if (j.contains("root")) {
    const Json& r = j["root"];
    if (!r.is_object()) {
      error = "root must be an object";
      return nullptr;
    }
    // The mere presence of a root object turns root motion on, even when it gives no curves or
    // speeds.
    c->hasRootMotion = true;
    if (r.contains("position") && !ReadKeys(r["position"], 3, c->rootPosition, error, "root position")) return nullptr;
    if (r.contains("yaw") && !ReadKeys(r["yaw"], 1, c->rootYaw, error, "root yaw")) return nullptr;
    if (r.contains("velocity")) {
      const Json& v = r["velocity"];
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        error = "root velocity must be three numbers";
        return nullptr;
      }
      c->rootVelocity = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    c->rootYawSpeed = r.value("yawSpeed", 0.0f);
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) {
      error = "events must be an array";
      return nullptr;
    }
    for (auto& ej : j["events"]) {
      ClipEvent e;
      e.time = ej.value("time", 0.0f);
      e.function = ej.value("function", std::string());
      if (e.function.empty()) {
        error = "an event has no function";
        return nullptr;
      }
      // The first of int, float, string and bool found is taken; any others are ignored.
      if (ej.contains("int")) e.argument = ej["int"].get<int>();
      else if (ej.contains("float")) e.argument = ej["float"].get<float>();
      else if (ej.contains("string")) e.argument = ej["string"].get<std::string>();
      else if (ej.contains("bool")) e.argument = ej["bool"].get<bool>();
      // An event set beyond the end is moved to the end of the clip.
      e.time = Mathf::Clamp(e.time, 0.0f, c->length);
      c->events.push_back(std::move(e));
    }
    // Stable, so events at the same time keep the order in which they were written.
    std::stable_sort(c->events.begin(), c->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  return c;
}

// Load compares the registered name with the path exactly as given, before any folder is added, so
// a registered clip hides a file of the same name.
void ClipAsset::Register(const std::string& name, std::shared_ptr<const ClipAsset> clip) {
  std::lock_guard lock(CacheMutex());
  Registered()[name] = std::move(clip);
}

void ClipAsset::ClearCache() {
  std::lock_guard lock(CacheMutex());
  FileCache().clear();
}

std::shared_ptr<const ClipAsset> ClipAsset::Load(const std::string& path, std::string& error) {
  error.clear();
  // A bare name is looked up in the standard folder, so "walk" reads Animation/Clips/walk.json; a
  // path with a slash is used as it is.
  std::string full = path.find('/') == std::string::npos ? "Animation/Clips/" + path : path;
  std::string key = (Assets::DataPath() / full).string();
  {
    std::lock_guard lock(CacheMutex());
    auto r = Registered().find(path);
    if (r != Registered().end()) return r->second;
    auto f = FileCache().find(key);
    if (f != FileCache().end()) return f->second;
  }
  auto text = Assets::ReadDataFile(full + ".json");
  if (!text) {
    error = "clip '" + path + "' not found";
    return nullptr;
  }
  // These flags make a syntax error return a discarded value instead of throwing, and allow
  // comments in the file.
  Json j = Json::parse(*text, nullptr, false, true);
  if (j.is_discarded()) {
    error = "clip '" + path + "' does not parse";
    return nullptr;
  }
  std::string why;
  std::shared_ptr<ClipAsset> c;
  try {
    c = FromJson(j, path, why);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!c) {
    error = "clip '" + path + "': " + why;
    return nullptr;
  }
  // The lock is not held while reading and parsing. Two threads may thus both load the same clip;
  // the later one replaces the cache entry, and both results stay valid. Failures are not stored,
  // so a later call tries again.
  std::lock_guard lock(CacheMutex());
  FileCache()[key] = c;
  return c;
}

}  // namespace eng::anim
