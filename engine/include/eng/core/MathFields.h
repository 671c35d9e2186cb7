/*
 * Tells the reflection layer how to read, write and copy vectors, rotations, colours, rects and
 * layer masks. Each Write emits its components in the order Read expects, so a saved value loads
 * back through the same specialisation. Copy is plain assignment and ignores the CloneMap, since
 * none of these values refers to a scene object. Only the layer mask reports bad input through the
 * LoadContext; the others quietly fall back to defaults.
 */
#pragma once
// Math values in scene and template files: arrays of numbers.
#include "eng/core/Layers.h"
#include "eng/core/Reflection.h"
#include "eng/math/Math.h"

namespace eng {

namespace detail {
// Falls back to def when j is no array, is too short, or holds a non-number at i, so callers
// needn't check the shape first.
inline float JsonFloat(const Json& j, size_t i, float def) {
  return (j.is_array() && i < j.size() && j[i].is_number()) ? j[i].get<float>() : def;
}
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
  // Missing components become 0 instead of keeping the field's earlier value: [5] reads as (5, 0).
  static void Read(Vector2& v, const Json& j, LoadContext&) { v = {detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0)}; }
  static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
  static void Copy(const Vector2& s, Vector2& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vector3> {
  static void Read(Vector3& v, const Json& j, LoadContext&) {
    v = {detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0)};
  }
  static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
  static void Copy(const Vector3& s, Vector3& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vector4> {
  static void Read(Vector4& v, const Json& j, LoadContext&) {
    v = {detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0), detail::JsonFloat(j, 3, 0)};
  }
  static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
  static void Copy(const Vector4& s, Vector4& d, const CloneMap&) { d = s; }
};
// Quaternions as [x,y,z,w], or as Euler degrees [x,y,z].
template <>
struct FieldTraits<Quaternion> {
  static void Read(Quaternion& v, const Json& j, LoadContext&) {
    // Exactly three elements select Euler degrees. Any other shape takes the second branch, where
    // w defaults to 1, so a non-array reads as the identity (0, 0, 0, 1).
    if (j.is_array() && j.size() == 3)
      v = Quaternion::Euler(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0));
    else
      v = Quaternion(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0),
                     detail::JsonFloat(j, 3, 1));
  }
  static Json Write(const Quaternion& v) { return Json::array({v.x, v.y, v.z, v.w}); }
  static void Copy(const Quaternion& s, Quaternion& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Color> {
  static void Read(Color& v, const Json& j, LoadContext&) {
    // Alpha defaults to 1, so [1, 0, 0] is opaque red.
    v = Color(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0), detail::JsonFloat(j, 3, 1));
  }
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

// Rects as [x, y, width, height].
template <>
struct FieldTraits<Rect> {
  static void Read(Rect& v, const Json& j, LoadContext&) {
    v = Rect(detail::JsonFloat(j, 0, 0), detail::JsonFloat(j, 1, 0), detail::JsonFloat(j, 2, 0), detail::JsonFloat(j, 3, 0));
  }
  static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
  static void Copy(const Rect& s, Rect& d, const CloneMap&) { d = s; }
};
// Layer masks as a number (the bits) or as a list of layer names.
template <>
struct FieldTraits<LayerMask> {
  static void Read(LayerMask& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // Going through int64_t lets a negative number keep its low 32 bits: -1 selects all layers.
      v = LayerMask(static_cast<uint32_t>(j.get<int64_t>()));
      return;
    }
    if (!j.is_array()) {
      // Leaves v as it was.
      ctx.Error("layer masks are numbers or lists of layer names");
      return;
    }
    uint32_t m = 0;
    for (const Json& n : j) {
      int layer = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
      // A bad entry is reported and skipped; the other names still count. Layers 0 and 2 give 1 |
      // 4 = 5.
      if (layer < 0) ctx.Error("unknown layer " + n.dump() + " in a layer mask");
      else m |= 1u << layer;
    }
    v = LayerMask(m);
  }
  // Always written as bits, so a mask read from names is saved as a number.
  static Json Write(const LayerMask& v) { return Json(v.value); }
  static void Copy(const LayerMask& s, LayerMask& d, const CloneMap&) { d = s; }
};
}  // namespace eng
