#pragma once
// Quality levels, as far as the camera needs them: re-applying the normal fog of the stored level. Levels,
// far clip and the first-run detection join with the platform services.
namespace Game::GlobalComponent::Quality {

class QualityManager {
 public:
  static constexpr int LowQualityLevelIndex = 6;
  static constexpr float DefaultFarClipPlane = 800.0f;

  // Fog off at the lowest level (also when no level is stored) or when disable is set; otherwise linear
  // fog from a quarter of the stored far clip distance to that distance.
  static void ChangeFog(bool disable);
};

}  // namespace Game::GlobalComponent::Quality
