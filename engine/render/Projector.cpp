/*
 * Builds a projector's world-to-clip matrix, answers whether a point falls inside its volume, and
 * registers the projector with the render system while it is enabled. RenderSystem::BuildPass uses
 * the same matrix to find what the projector reaches.
 */
#include "eng/render/Projector.h"

#include "eng/core/Transform.h"
#include "eng/render/RenderSystem.h"
#include "eng/core/Fields.h"

namespace eng {

void Projector::Reflect(TypeBuilder<Projector>& t) {
  t.Field("material", &Projector::material)
      .Field("fieldOfView", &Projector::fieldOfView)
      .Field("aspectRatio", &Projector::aspectRatio)
      .Field("nearClipPlane", &Projector::nearClipPlane)
      .Field("farClipPlane", &Projector::farClipPlane)
      .Field("orthographic", &Projector::orthographic)
      .Field("orthographicSize", &Projector::orthographicSize)
      .Field("ignoreLayers", &Projector::ignoreLayers);
}

Matrix4x4 Projector::worldToProjectorClip() const {
  // Unusable settings are replaced, not rejected: a far plane at or before the near one moves to
  // 0.01 past it, so near 0.3 with far 0.1 gives far 0.31.
  float n = nearClipPlane > 0 ? nearClipPlane : 0.01f;
  float f = farClipPlane > n ? farClipPlane : n + 0.01f;
  float aspect = aspectRatio > 0 ? aspectRatio : 1.0f;
  Matrix4x4 proj;
  if (orthographic) {
    float h = orthographicSize > 0 ? orthographicSize : 0.01f;
    proj = Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, n, f);
  } else {
    proj = Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 0.01f, 179.0f), aspect, n, f);
  }
  return proj * Matrix4x4::WorldToCameraLH(transform()->position(), transform()->rotation());
}

bool Projector::Projects(const Vector3& worldPoint, Vector2* uv) const {
  Vector4 c = worldToProjectorClip() * Vector4(worldPoint, 1.0f);
  // Points behind a perspective projector have to go before the divide, which would mirror them
  // into view.
  if (c.w <= 0) return false;
  Vector3 p(c.x / c.w, c.y / c.w, c.z / c.w);
  if (Mathf::Abs(p.x) > 1 || Mathf::Abs(p.y) > 1 || Mathf::Abs(p.z) > 1) return false;
  // Maps -1..1 to 0..1, so x = 0.5 gives u = 0.75. When the point is outside, uv is left
  // unwritten.
  if (uv) *uv = {p.x * 0.5f + 0.5f, p.y * 0.5f + 0.5f};
  return true;
}

void Projector::OnEnable() { render::RenderSystem::Of(Engine::Current()).Add(this); }

void Projector::OnDisable() {
  if (render::RenderSystem* rs = render::RenderSystem::Current()) rs->Remove(this);
}

}  // namespace eng
