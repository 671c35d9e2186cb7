#pragma once
// Cameras: projection, culling mask, viewport, clear settings and the conversions between world, viewport
// and screen points. All of it is plain maths, so it works without a renderer.
#include <array>
#include <memory>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {

class RenderTexture;
namespace render {
class RenderSystem;
}
class Material;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  ENG_TYPE(Camera, Behaviour)

 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int cullingMask = -1;  // layer bits
  float depth = 0.0f;    // lower draws first
  Rect rect{0, 0, 1, 1};  // normalised viewport
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  // Draws into this texture instead of the screen (the minimap's picture, for example).
  std::shared_ptr<RenderTexture> targetTexture;

  static void Reflect(TypeBuilder<Camera>& t);

  // The first enabled camera tagged "MainCamera"; nullptr when there is none.
  static Camera* main();
  // Enabled cameras, by depth (then by order of enabling).
  static std::vector<Camera*> allCameras();

  // Size of what the camera draws to (the target texture, else the screen).
  Vector2 targetSize() const;
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // Viewport points: x, y in 0..1 over the viewport, z the distance in front of the camera along its forward
  // axis. Points behind the camera come out mirrored, as the projection gives them.
  Vector3 WorldToViewportPoint(const Vector3& p) const;
  Vector3 ViewportToWorldPoint(const Vector3& v) const;
  // Screen points: pixels, origin bottom-left.
  Vector3 WorldToScreenPoint(const Vector3& p) const;
  Vector3 ScreenToWorldPoint(const Vector3& s) const;
  Vector3 ScreenToViewportPoint(const Vector3& s) const;
  Vector3 ViewportToScreenPoint(const Vector3& v) const;
  // Starts on the near plane; perspective rays fan out from the camera, orthographic ones run along forward.
  Ray ViewportPointToRay(const Vector3& v) const;
  Ray ScreenPointToRay(const Vector3& s) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t enableOrder_ = 0;
  friend class render::RenderSystem;
};

// Frustum planes (normals point inward) and box tests.
class GeometryUtility {
 public:
  // Left, right, bottom, top, near, far.
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
  static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
  // True when the box is inside or touches every plane.
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace eng
