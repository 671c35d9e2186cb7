/*
 * Recomputes the box corners every late update and feeds them to a line renderer that is created
 * on first need and hidden while there is nothing to outline.
 */
#include "Game/GlobalComponent/ColliderValueGizmo.h"

#include <vector>

#include "eng/core/Engine.h"
#include "eng/core/Application.h"
#include "eng/core/Fields.h"
#include "eng/physics/Collider.h"
#include "eng/render/AssetFields.h"
#include "eng/render/Mesh.h"
#include "eng/render/Renderers.h"

void ColliderValueGizmo::Reflect(eng::TypeBuilder<ColliderValueGizmo>& t) {
  t.Field("mesh", &ColliderValueGizmo::mesh).Field("collider", &ColliderValueGizmo::collider).Field("Color", &ColliderValueGizmo::Color);
}

std::optional<std::array<eng::Vector3, 8>> ColliderValueGizmo::Corners() const {
  const eng::Collider* c = collider.get();
  if (!mesh || !c) return std::nullopt;
  eng::Vector3 scale;
  if (auto* box = dynamic_cast<const eng::BoxCollider*>(c)) scale = box->size();
  else if (dynamic_cast<const eng::MeshCollider*>(c)) scale = eng::Vector3::one();
  else return std::nullopt;
  const eng::Vector3 centre = c->bounds().center;
  const eng::Quaternion rotation = c->transform()->rotation();
  const eng::Bounds shape = mesh->bounds();
  // Bits 0, 1 and 2 of the index choose the positive side on x, y and z. For a mesh with extents
  // 0.5 centred on its origin and a box size of (2, 1, 4), corner 5 is (1, -0.5, 2) before turning
  // and moving. LateUpdate's path relies on this numbering.
  std::array<eng::Vector3, 8> out;
  for (int i = 0; i < 8; ++i) {
    const eng::Vector3 e((i & 1) ? shape.extents.x : -shape.extents.x, (i & 2) ? shape.extents.y : -shape.extents.y,
                         (i & 4) ? shape.extents.z : -shape.extents.z);
    out[static_cast<size_t>(i)] = centre + rotation * eng::Vector3::Scale(shape.center + e, scale);
  }
  return out;
}

void ColliderValueGizmo::LateUpdate() {
  if (!eng::Application::isDebugBuild()) return;
  const auto corners = Corners();
  if (!lines) {
    if (!corners) return;
    lines = gameObject()->AddComponent<eng::LineRenderer>();
    lines->startWidth = lines->endWidth = 0.03f;
  }
  // Follows the corners both ways, so an outline whose collider or mesh goes away disappears and
  // can return later.
  lines->SetEnabled(corners.has_value());
  if (!corners) return;
  // One strip over the twelve edges: round the bottom, up, round the top, and down the three other posts.
  static constexpr int kPath[] = {0, 1, 5, 4, 0, 2, 3, 7, 6, 2, 3, 1, 5, 7, 6, 4};
  lines->startColor = lines->endColor = Color;
  // Sixteen points give fifteen segments for twelve edges, as 2-3, 1-5 and 7-6 are drawn twice.
  // Consecutive corners differ in one bit, which keeps the strip off the diagonals.
  lines->SetPositionCount(static_cast<int>(std::size(kPath)));
  for (size_t i = 0; i < std::size(kPath); ++i) lines->SetPosition(static_cast<int>(i), (*corners)[static_cast<size_t>(kPath[i])]);
}
