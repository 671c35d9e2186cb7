#pragma once
// A drawing aid for laying out colliders: in a debug build it outlines the collider's box in Color at the
// centre of the collider's bounds, turned with the collider's transform (a box collider scaled by its size,
// a mesh collider by its mesh's bounds at unit scale). Other colliders, and other builds, draw nothing.
#include <array>
#include <memory>
#include <optional>

#include "eng/core/Component.h"
#include "eng/math/Color.h"
#include "eng/math/Vector3.h"

namespace eng {
class Collider;
class LineRenderer;
class Mesh;
}  // namespace eng

class ColliderValueGizmo : public eng::Behaviour {
  ENG_TYPE(ColliderValueGizmo, eng::Behaviour)

 public:
  std::shared_ptr<eng::Mesh> mesh;
  eng::Ref<eng::Collider> collider;
  eng::Color Color = eng::Color::white();

  static void Reflect(eng::TypeBuilder<ColliderValueGizmo>& t);

  // The eight corners of the outlined box in world space, or none when nothing is drawn for this collider.
  std::optional<std::array<eng::Vector3, 8>> Corners() const;

  void LateUpdate() override;

 private:
  eng::Ref<eng::LineRenderer> lines;
};
