#pragma once
// Quality levels, as far as the camera and the traffic need them: re-applying the normal fog of the stored
// level, and the stored pedestrian limit. Levels, far clip and the first-run detection join with the
// platform services.
namespace Game::GlobalComponent::Quality {

class QualityManager {
 public:
  static constexpr int LowQualityLevelIndex = 6;
  static constexpr float DefaultFarClipPlane = 800.0f;
  static constexpr int MinCountPedestrians = 3;
  static constexpr int MaxCountPedestrians = 10;
  static constexpr int DefaultCountPedestrians = 5;
  static inline const char* const CountPedestriansKey = "MaxCountPedestrians";

  // The stored pedestrian limit (5 when none is stored, which then is); a stored value outside 3..10 reads
  // as its nearest bound.
  static int CountPedestrians();

  // Fog off at the lowest level (also when no level is stored) or when disable is set; otherwise linear
  // fog from a quarter of the stored far clip distance to that distance.
  static void ChangeFog(bool disable);
};

}  // namespace Game::GlobalComponent::Quality
