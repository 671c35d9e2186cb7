#pragma once
// The square grid of square sectors around the scene's centre and the small set of them kept active around
// the main camera. What should only live near the player asks whether its position is in an active sector.
#include <optional>
#include <vector>

#include "Core/Multicast.h"
#include "Core/SceneSingleton.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Engine.h"

namespace Game::Traffic {

class SectorManager : public eng::Behaviour {
  ENG_TYPE(SectorManager, eng::Behaviour)
  // One grid per scene: a second one stays out and never updates.
  using Singleton = SceneSingleton<SectorManager, SingletonRegistration::FirstWins, SingletonMissing::Throw>;

 public:
  using SectorStatusChange = Multicast<const std::vector<int>&>;

  static constexpr float VelocityEpsilon = 0.1f;
  static constexpr float ExtraSectorsAtVelocity = 15.0f;

  float SectorUpdateTime = 2;
  float SectorUpdateTimeSpeedFactor = 0.2f;
  float SectorSize = 100;
  int SectorLineCount = 10;

  static void Reflect(eng::TypeBuilder<SectorManager>& t);

  // Throws "SectorManager is not initialized" before one has woken.
  static SectorManager& Instance();
  static SectorManager* InstanceOrNull();

  // -1 outside the grid ("Out of sector net" in the log, except exactly on the far edges).
  int GetSector(const eng::Vector3& pos) const;
  bool IsInActiveSector(const eng::Vector3& pos) const;
  // The sector and its neighbours inside the grid, the sector itself last; empty for no sector.
  std::vector<int> GetAroundSectors(int centerSector) const;
  // The active set followed by the viewer's sector.
  std::vector<int> GetAllActiveSectors() const;
  int SectorByCoords(int x, int z) const;
  eng::Vector3 StartPoint() const;
  eng::Vector3 EndPoint() const;
  eng::Vector3 GetSectorCenter(int sector) const;
  int ViewerSector() const { return viewerSector; }

  void AddOnActivateListener(SectorStatusChange::Handler onChange) { activateSectors.Add(std::move(onChange)); }
  void AddOnDeactivateListener(SectorStatusChange::Handler onChange) { deactivateSectors.Add(std::move(onChange)); }

  // The periodic update: a new active set once the viewer has crossed into another sector.
  void SectorStatusUpdate();

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  eng::Transform* Viewer();

  SectorStatusChange activateSectors, deactivateSectors;
  std::optional<GlobalComponent::SlowUpdateProc> sectorUpdateProc;
  eng::Ref<eng::Transform> dynamicWorldCenter;
  int viewerSector = -1;
  std::vector<int> activeSectors;
  eng::Vector3 dynamicCenterVelocity;
  eng::Vector3 dynamicWorldCenterOld;
};

}  // namespace Game::Traffic
