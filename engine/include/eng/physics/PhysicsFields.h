#pragma once
// Settings records of the physics components (materials, joint limits and motors, suspension springs,
// friction curves) in scene and template files: an object of named values, e.g.
//   "material": {"dynamicFriction": 0.2, "bounciness": 0.5, "bounceCombine": "Maximum"}
// Members left out keep their value (the default, or the template's for a prefab entry); an unknown name or
// a value of the wrong kind is reported and skipped. Copies take the whole record.
#include <memory>
#include <string>
#include <tuple>

#include "eng/core/Fields.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng::physics {

template <class S, class V>
struct Member {
  const char* name;
  V S::*ptr;
};

// Specialised per record: `static constexpr auto members = std::make_tuple(Member<S, float>{"a", &S::a}, ...);`
template <class S>
struct Record;

template <class S>
concept IsRecord = requires { Record<S>::members; };

namespace detail {
inline void ReadValue(float& v, const Json& j, const std::string& name, LoadContext& ctx) {
  if (j.is_number()) v = j.get<float>();
  else ctx.Error("setting '" + name + "' must be a number");
}
inline void ReadValue(bool& v, const Json& j, const std::string& name, LoadContext& ctx) {
  if (j.is_boolean()) v = j.get<bool>();
  else ctx.Error("setting '" + name + "' must be true or false");
}
// Combine modes by name ("Average", "Minimum", "Multiply", "Maximum") or by their number.
void ReadValue(PhysicMaterialCombine& v, const Json& j, const std::string& name, LoadContext& ctx);
inline Json WriteValue(float v) { return Json(v); }
inline Json WriteValue(bool v) { return Json(v); }
Json WriteValue(PhysicMaterialCombine v);
}  // namespace detail

}  // namespace eng::physics

namespace eng {

template <class S>
struct FieldTraits<S, std::enable_if_t<physics::IsRecord<S>>> {
  static void Read(S& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error("expected an object of named settings");
      return;
    }
    for (auto& [key, value] : j.items()) {
      bool known = false;
      std::apply(
          [&](const auto&... m) {
            ((known = known || (key == m.name && (physics::detail::ReadValue(v.*(m.ptr), value, key, ctx), true))), ...);
          },
          physics::Record<S>::members);
      if (!known) ctx.Error("no setting named '" + key + "'");
    }
  }
  static Json Write(const S& v) {
    Json j = Json::object();
    std::apply([&](const auto&... m) { ((j[m.name] = physics::detail::WriteValue(v.*(m.ptr))), ...); },
               physics::Record<S>::members);
    return j;
  }
  static void Copy(const S& s, S& d, const CloneMap&) { d = s; }
};

// A collision mesh written out: {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...]}. Copies share it.
template <>
struct FieldTraits<std::shared_ptr<const CollisionMesh>> {
  static void Read(std::shared_ptr<const CollisionMesh>& v, const Json& j, LoadContext& ctx);
  static Json Write(const std::shared_ptr<const CollisionMesh>& v);
  static void Copy(const std::shared_ptr<const CollisionMesh>& s, std::shared_ptr<const CollisionMesh>& d,
                   const CloneMap&) {
    d = s;
  }
};

namespace physics {
template <>
struct Record<PhysicMaterial> {
  using S = PhysicMaterial;
  static constexpr auto members = std::make_tuple(
      Member<S, float>{"dynamicFriction", &S::dynamicFriction}, Member<S, float>{"staticFriction", &S::staticFriction},
      Member<S, float>{"bounciness", &S::bounciness},
      Member<S, PhysicMaterialCombine>{"frictionCombine", &S::frictionCombine},
      Member<S, PhysicMaterialCombine>{"bounceCombine", &S::bounceCombine});
};
}  // namespace physics

// A physics material as a template asset: "PhysicMaterials/Standart" names
// data/Resources/PhysicMaterials/Standart.json (one record as above, loaded once and shared), or the record
// written in place. A missing or broken asset is reported and leaves the field empty (the collider keeps its
// own material). Written back as the record.
using PhysicMaterialAsset = std::shared_ptr<const PhysicMaterial>;
// The shared material of an asset path, or nullptr (with the reason in `error`).
PhysicMaterialAsset LoadPhysicMaterial(const std::string& path, std::string* error = nullptr);

template <>
struct FieldTraits<PhysicMaterialAsset> {
  static void Read(PhysicMaterialAsset& v, const Json& j, LoadContext& ctx);
  static Json Write(const PhysicMaterialAsset& v);
  static void Copy(const PhysicMaterialAsset& s, PhysicMaterialAsset& d, const CloneMap&) { d = s; }
};

}  // namespace eng
