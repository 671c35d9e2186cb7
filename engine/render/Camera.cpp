/*
 * Turns a camera's settings and transform into matrices, viewport rectangles, point conversions,
 * rays and frustum planes. Nothing is cached: each call recomputes from the current fields, so a
 * changed field or target shows at once. World points pass through view and projection matrices to
 * viewport units from 0 to 1, then through pixelRect to pixels, and the reverse functions undo
 * those steps. Enabling and disabling add the camera to and remove it from the render system's
 * list, which main and allCameras search.
 */
#include "eng/render/Camera.h"

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/render/Screen.h"
#include "eng/render/RenderSystem.h"
#include "eng/render/AssetFields.h"
#include "eng/render/Texture.h"

namespace eng {

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("targetTexture", &Camera::targetTexture);
}

void Camera::OnEnable() { render::RenderSystem::Of(Engine::Current()).Add(this); }
void Camera::OnDisable() {
  // Current() can give null, and then there is no list to leave.
  if (render::RenderSystem* rs = render::RenderSystem::Current()) rs->Remove(this);
}

// Returns the first active match in the render system's list order; depth plays no part here,
// unlike in allCameras.
Camera* Camera::main() {
  render::RenderSystem* rs = render::RenderSystem::Current();
  if (!rs) return nullptr;
  for (Camera* c : rs->cameras())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (render::RenderSystem* rs = render::RenderSystem::Current())
    for (Camera* c : rs->cameras())
      if (c->isActiveAndEnabled()) out.push_back(c);
  // Lower depth comes first, and cameras of equal depth keep the order of enableOrder_.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->enableOrder_ < b->enableOrder_;
  });
  return out;
}

Vector2 Camera::targetSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
  return {static_cast<float>(render::Display::width()), static_cast<float>(render::Display::height())};
}

Rect Camera::pixelRect() const {
  Vector2 size = targetSize();
  // The edges are clamped, not the size, so a rect hanging over the border loses the part outside.
  // With x = -0.25 and width = 0.75 on an 800 pixel target the edges become 0 and 0.5, giving 400
  // pixels.
  float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return {x0 * size.x, y0 * size.y, Mathf::Max(0.0f, x1 - x0) * size.x, Mathf::Max(0.0f, y1 - y0) * size.y};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
  Rect r = pixelRect();
  // A collapsed viewport keeps a square aspect rather than dividing by zero.
  return (r.width > 0 && r.height > 0) ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::WorldToCameraLH(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Unit scale is used on purpose of matching the view matrix, which is built from position and
  // rotation alone; the object's own scale must not enter either.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
  float n = nearClipPlane, f = farClipPlane;
  // A far plane at or before the near one would give a zero or negative depth range to divide by.
  if (f <= n) f = n + 0.01f;
  if (orthographic) {
    // orthographicSize is half the visible height: size 5 with aspect 2 shows 20 by 10 units.
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, n, f);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(p);
  Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
  float w = clip.w;
  if (w == 0.0f) w = 1e-7f;
  // The z returned is the distance along the view axis, not clip depth, because
  // ViewportToWorldPoint needs that distance to invert this.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, z = vp.z;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, z};
  } else {
    float t = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The view widens with z. With a 90 degree field of view t is 1, so viewport (1, 0.5) at z =
    // 10 and aspect 2 lands at local (20, 0, 10).
    local = {nx * t * aspect() * z, ny * t * z, z};
  }
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // An empty viewport divides by 1 instead of zero.
  float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
  return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are parallel; perspective rays run from the camera position through the
  // near-plane point where they start.
  Vector3 dir = orthographic ? transform()->forward() : origin - transform()->position();
  return {origin, dir};
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

// ---------------------------------------------------------------- frustum

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
  Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  auto make = [](const Vector4& v) {
    Vector3 n(v.x, v.y, v.z);
    float len = n.magnitude();
    if (len < 1e-12f) return Plane(Vector3::up(), 0.0f);
    Plane p;
    p.normal = n / len;
    p.distance = v.w / len;
    return p;
  };
  // A point is inside when -w <= x, y, z <= w in clip space, and each bound is a sum or difference
  // of matrix rows. The order is left, right, bottom, top, near, far, with normals pointing
  // inwards.
  return {make(r3 + r0), make(r3 - r0), make(r3 + r1), make(r3 - r1), make(r3 + r2), make(r3 - r2)};
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  // Because the view matrix is included, the planes come out in world space.
  return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

// True means only that no single plane excludes the box; a box near a frustum corner can pass
// while being out of view.
bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // The corner farthest along the normal: if even it is outside, the whole box is.
    Vector3 c(b.center.x + (p.normal.x >= 0 ? b.extents.x : -b.extents.x),
              b.center.y + (p.normal.y >= 0 ? b.extents.y : -b.extents.y),
              b.center.z + (p.normal.z >= 0 ? b.extents.z : -b.extents.z));
    if (p.GetDistanceToPoint(c) < 0.0f) return false;
  }
  return true;
}

}  // namespace eng
