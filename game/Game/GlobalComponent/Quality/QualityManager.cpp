/*
 * Turns stored profile values into render fog settings and a bounded pedestrian count.
 */
#include "Game/GlobalComponent/Quality/QualityManager.h"

#include <algorithm>

#include "Core/BaseProfile.h"
#include "eng/render/Light.h"

namespace Game::GlobalComponent::Quality {

void QualityManager::ChangeFog(bool disable) {
  // Read without storing defaults: choosing and storing a level belongs to the quality settings.
  int level = LowQualityLevelIndex;
  if (BaseProfile::HasKey("QualityLevel"))
    level = BaseProfile::ResolveValueWitoutDefault<int>("QualityLevel").value_or(LowQualityLevelIndex);
  if (disable || level == LowQualityLevelIndex) {
    // Mode and distances keep their old values; a later call that enables fog sets them all again.
    eng::RenderSettings::fog = false;
    return;
  }
  float farClip = DefaultFarClipPlane;
  if (BaseProfile::HasKey("FarClipPlane"))
    farClip = BaseProfile::ResolveValueWitoutDefault<float>("FarClipPlane").value_or(DefaultFarClipPlane);
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogMode = eng::FogMode::Linear;
  eng::RenderSettings::fogEndDistance = farClip;
  // With the default far clip of 800, fog begins at 200 and is full at 800.
  eng::RenderSettings::fogStartDistance = farClip * 0.25f;
}

int QualityManager::CountPedestrians() {
  // A stored 25 gives 10 and a stored 1 gives 3; the clamped result is not written back.
  return std::clamp(BaseProfile::ResolveValue<int>(CountPedestriansKey, DefaultCountPedestrians), MinCountPedestrians,
                    MaxCountPedestrians);
}

}  // namespace Game::GlobalComponent::Quality
