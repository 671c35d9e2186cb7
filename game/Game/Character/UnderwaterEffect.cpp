/*
 * Each frame this weighs the reported water height against the view camera's height and switches
 * the global fog and the camera's background between the underwater look and the normal one.
 * SetDepth only stores a number; Update makes the change through TurnOn and TurnOff, which act
 * only on a real transition.
 */
#include "Game/Character/UnderwaterEffect.h"

#include "Game/Character/CameraManager.h"
#include "Game/GlobalComponent/Quality/QualityManager.h"
#include "eng/render/Light.h"
#include "eng/core/Fields.h"

namespace Game::Character {

UnderwaterEffect* UnderwaterEffect::Instance() {
  return Singleton::Get();
}

void UnderwaterEffect::Awake() {
  Singleton::Register(this);
  noramalColor = eng::RenderSettings::fogColor;
}

void UnderwaterEffect::Start() {
  if (CameraManager* manager = CameraManager::Instance()) gameCamera = manager->ViewCamera.get();
}

void UnderwaterEffect::OnDestroy() {
  Singleton::Unregister(this);
}

void UnderwaterEffect::Update() {
  if (!gameCamera)
    if (CameraManager* manager = CameraManager::Instance()) gameCamera = manager->ViewCamera.get();
  eng::Camera* cam = gameCamera.get();
  // The surface must stand at least 0.1 above the camera: with the camera at 5.0, a depth of 5.1
  // or more is needed.
  if (cam && depth >= cam->transform()->position().y + 0.1f) {
    TurnOn();
  } else {
    TurnOff();
    // Forgets the last report, so the effect cannot come back from an old height; a new SetDepth
    // is needed.
    depth = NoWater;
  }
}

void UnderwaterEffect::TurnOn() {
  if (effectEnabled) return;
  eng::RenderSettings::fogEndDistance = FogStartDistance;
  eng::RenderSettings::fogStartDistance = FogStartDistance * 0.25f;
  eng::RenderSettings::fogColor = FogColor;
  if (eng::Camera* cam = gameCamera.get()) {
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    cam->backgroundColor = FogColor;
  }
  effectEnabled = true;
}

void UnderwaterEffect::TurnOff() {
  if (!effectEnabled) return;
  eng::RenderSettings::fogColor = noramalColor;
  // Only the fog colour was saved in Awake, so the fog distances are left to the quality manager.
  GlobalComponent::Quality::QualityManager::ChangeFog(false);
  if (eng::Camera* cam = gameCamera.get()) cam->clearFlags = eng::CameraClearFlags::Skybox;
  effectEnabled = false;
}

void UnderwaterEffect::Reflect(eng::TypeBuilder<UnderwaterEffect>& t) {
  t.Field("FogColor", &UnderwaterEffect::FogColor)
      .Field("FogDensity", &UnderwaterEffect::FogDensity)
      .Field("FogStartDistance", &UnderwaterEffect::FogStartDistance);
}

}  // namespace Game::Character
