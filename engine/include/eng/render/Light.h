#pragma once
// Lights for a simple lit look, and the scene-wide fog, ambient and sky settings.
#include <memory>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"

namespace eng {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
  ENG_TYPE(Light, Behaviour)

 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  int cullingMask = -1;

  static void Reflect(TypeBuilder<Light>& t);
  void OnEnable() override;
  void OnDisable() override;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Process-wide, like the scene settings they stand for; a scene sets them through SceneRenderSettings.
class RenderSettings {
 public:
  static bool fog;
  static FogMode fogMode;
  static Color fogColor;
  static float fogStartDistance;
  static float fogEndDistance;
  static float fogDensity;
  static Color ambientLight;
  // Drawn behind everything by cameras that clear to the sky; "_Rotation" (degrees) turns it, "_Tint",
  // "_SkyColor" and "_GroundColor" colour it.
  static std::shared_ptr<Material> skybox;
  static void Reset();
};

// Applies its values to RenderSettings when it wakes (scene data has no other place for them).
class SceneRenderSettings : public Behaviour {
  ENG_TYPE(SceneRenderSettings, Behaviour)

 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  std::shared_ptr<Material> skybox;

  static void Reflect(TypeBuilder<SceneRenderSettings>& t);
  void Awake() override;
};

}  // namespace eng
