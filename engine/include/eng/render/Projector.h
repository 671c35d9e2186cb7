#pragma once
// Throws its material's texture onto the opaque surfaces in its frustum (a ground marker, a decal), looking
// down its forward axis. The texture's edges should be clear: everything in the frustum receives it.
#include <memory>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/render/AssetFields.h"

namespace eng {

class Projector : public Behaviour {
  ENG_TYPE(Projector, Behaviour)

 public:
  // "_MainTex" times "_Color" is what lands; alpha blends it over the surface.
  std::shared_ptr<Material> material;
  float fieldOfView = 60;  // degrees, vertical
  float aspectRatio = 1;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  bool orthographic = false;
  float orthographicSize = 10;
  int ignoreLayers = 0;  // layer mask of what it never lands on

  static void Reflect(TypeBuilder<Projector>& t);

  // World to the projector's clip space; x and y in -1..1 inside its frustum.
  Matrix4x4 worldToProjectorClip() const;
  // Whether a world point lies inside the frustum, and where on the texture (0..1) it lands.
  bool Projects(const Vector3& worldPoint, Vector2* uv = nullptr) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
