#include "eng/render/Light.h"

#include "eng/render/RenderSystem.h"

namespace eng {

void Light::OnEnable() { RenderSystem::Get().Add(this); }
void Light::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(this);
}

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
float RenderSettings::fogDensity = 0.01f;
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
std::shared_ptr<Material> RenderSettings::skybox;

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

void SceneRenderSettings::Awake() {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::skybox = skybox;
}

}  // namespace eng
