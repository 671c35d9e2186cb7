/*
 * Ties lights to the render system and holds the global fog, ambient and skybox settings. A Light
 * is registered while it is enabled. A SceneRenderSettings component carries one scene's values
 * and copies them into the RenderSettings statics when it awakes, and Reset returns those statics
 * to their starting values.
 */
#include "eng/render/Light.h"

#include "eng/render/RenderSystem.h"
#include "eng/core/Fields.h"
#include "eng/render/AssetFields.h"

namespace eng {

void Light::OnEnable() { render::RenderSystem::Of(Engine::Current()).Add(this); }
void Light::OnDisable() {
  // Current() may be null here, and then there is nothing to be removed from.
  if (render::RenderSystem* rs = render::RenderSystem::Current()) rs->Remove(this);
}

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
float RenderSettings::fogDensity = 0.01f;
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
std::shared_ptr<Material> RenderSettings::skybox;

// Repeats the initialisers above by hand, so a changed default must be changed in both places.
void RenderSettings::Reset() {
  fog = false;
  fogMode = FogMode::Linear;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  fogDensity = 0.01f;
  ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
  skybox.reset();
}

// Copies once: later changes to the component stay local until Awake runs again, and with several
// components the last to awake wins.
void SceneRenderSettings::Awake() {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::skybox = skybox;
}

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("cullingMask", &Light::cullingMask);
}

// The same six fields that Awake copies; one listed only here would not reach RenderSettings.
void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& t) {
  t.Field("fog", &SceneRenderSettings::fog)
      .Field("fogColor", &SceneRenderSettings::fogColor)
      .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
      .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
      .Field("ambientLight", &SceneRenderSettings::ambientLight)
      .Field("skybox", &SceneRenderSettings::skybox);
}

}  // namespace eng
