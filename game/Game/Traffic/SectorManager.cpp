/*
 * Divides a square area into numbered sectors and tracks which of them lie around the viewer, the
 * main camera's transform. FixedUpdate drives a slow update that calls SectorStatusUpdate; this
 * measures the viewer's speed, sets the next interval from it and, after a change of sector, tells
 * listeners the difference between the old and new sets. Sector -1 stands for outside the grid,
 * and queries about active sectors answer from the set last stored.
 */
#include "Game/Traffic/SectorManager.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/render/Camera.h"

namespace Game::Traffic {

void SectorManager::Reflect(eng::TypeBuilder<SectorManager>& t) {
  t.Field("SectorUpdateTime", &SectorManager::SectorUpdateTime)
      .Field("SectorUpdateTimeSpeedFactor", &SectorManager::SectorUpdateTimeSpeedFactor)
      .Field("SectorSize", &SectorManager::SectorSize)
      .Field("SectorLineCount", &SectorManager::SectorLineCount);
}

SectorManager& SectorManager::Instance() { return *Singleton::Get(); }

SectorManager* SectorManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void SectorManager::Awake() {
  if (!Singleton::Register(this)) return;
  sectorUpdateProc.emplace([this] { SectorStatusUpdate(); }, 1.0f);
  eng::Transform* viewer = Viewer();
  dynamicWorldCenterOld = viewer ? viewer->position() : transform()->position();
  viewerSector = viewer ? GetSector(dynamicWorldCenterOld) : -1;
  // Filled without raising activateSectors, so listeners hear only of later changes.
  activeSectors = GetAroundSectors(viewerSector);
}

void SectorManager::FixedUpdate() {
  if (Singleton::GetOrNull() == this && sectorUpdateProc) sectorUpdateProc->ProceedOnFixedUpdate();
}

void SectorManager::OnDestroy() {
  Singleton::Unregister(this);
}

eng::Transform* SectorManager::Viewer() {
  // The camera found first is kept until its reference empties; one that becomes main meanwhile is
  // not picked up.
  if (!dynamicWorldCenter)
    if (eng::Camera* cam = eng::Camera::main()) dynamicWorldCenter = cam->transform();
  return dynamicWorldCenter.get();
}

eng::Vector3 SectorManager::StartPoint() const {
  // 10 lines of 100 give 500, so a grid centred on the origin runs from -500 to 500 in x and z.
  float half = static_cast<float>(SectorLineCount) * SectorSize / 2;
  return transform()->position() - eng::Vector3(half, 0, half);
}

eng::Vector3 SectorManager::EndPoint() const {
  float half = static_cast<float>(SectorLineCount) * SectorSize / 2;
  return transform()->position() + eng::Vector3(half, 0, half);
}

int SectorManager::GetSector(const eng::Vector3& pos) const {
  const eng::Vector3 start = StartPoint(), end = EndPoint();
  // Tested before the casts, which round toward zero: 50 units short of the start gives -0.5 and
  // would land in column 0.
  if (pos.z > end.z || pos.x < start.x || pos.z < start.z || pos.x > end.x) {
    eng::Log::Error("Out of sector net");
    return -1;
  }
  // With the defaults and the grid at the origin, (120, 0, -30) gives x = 6, z = 4 and sector 46.
  int x = static_cast<int>((pos.x - start.x) / SectorSize);
  int z = static_cast<int>((pos.z - start.z) / SectorSize);
  return SectorByCoords(x, z);
}

int SectorManager::SectorByCoords(int x, int z) const {
  // Without the range test x = 10, z = 4 would give 50, which is x = 0, z = 5.
  if (x < 0 || z < 0 || x >= SectorLineCount || z >= SectorLineCount) return -1;
  return x + z * SectorLineCount;
}

eng::Vector3 SectorManager::GetSectorCenter(int sector) const {
  const int n = SectorLineCount;
  return StartPoint() + eng::Vector3((static_cast<float>(sector % n) + 0.5f) * SectorSize, 0,
                                     (static_cast<float>(sector / n) + 0.5f) * SectorSize);
}

bool SectorManager::IsInActiveSector(const eng::Vector3& pos) const {
  int s = GetSector(pos);
  return s == viewerSector || std::find(activeSectors.begin(), activeSectors.end(), s) != activeSectors.end();
}

std::vector<int> SectorManager::GetAroundSectors(int centerSector) const {
  const int n = SectorLineCount;
  std::vector<int> around;
  if (centerSector < 0 || centerSector >= n * n) return around;
  const int x = centerSector % n, z = centerSector / n;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz) {
      if (dx == 0 && dz == 0) continue;
      if (int s = SectorByCoords(x + dx, z + dz); s >= 0) around.push_back(s);
    }
  around.push_back(centerSector);
  return around;
}

std::vector<int> SectorManager::GetAllActiveSectors() const {
  std::vector<int> all = activeSectors;
  // With the viewer outside the grid the active set is empty, so the list is just -1, under which
  // TrafficManager files points with no sector.
  all.push_back(viewerSector);
  return all;
}

void SectorManager::SectorStatusUpdate() {
  eng::Transform* viewer = Viewer();
  if (!viewer) return;
  const eng::Vector3 now = viewer->position();
  float elapsed = sectorUpdateProc ? sectorUpdateProc->DeltaTime() : 0;
  eng::Vector3 v = elapsed > 0 ? (now - dynamicWorldCenterOld) / elapsed : eng::Vector3::zero();
  v.y = 0;
  if (v.magnitude() < VelocityEpsilon) v = eng::Vector3::zero();
  dynamicCenterVelocity = v;
  const float speed = v.magnitude();
  // Faster motion shortens the interval: with the defaults 2 s at rest and 2 / (15 * 0.2 + 1) =
  // 0.5 s at speed 15.
  if (sectorUpdateProc) sectorUpdateProc->SetUpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1));
  dynamicWorldCenterOld = now;

  const int centre = GetSector(now);
  if (centre == viewerSector) return;
  std::vector<int> next = GetAroundSectors(centre);
  if (speed > ExtraSectorsAtVelocity && centre >= 0) {
    // Looking ahead in the direction of motion.
    const eng::Vector3 dir = v.normalized();
    int x = centre % SectorLineCount, z = centre / SectorLineCount;
    // Heading (0.98, 0, 0.2) in sector 46 looks around 47 and adds 38, 48 and 58. A step off the
    // grid gives -1 and adds nothing.
    if (std::abs(dir.x) > 0.3f) x += dir.x > 0 ? 1 : -1;
    if (std::abs(dir.z) > 0.3f) z += dir.z > 0 ? 1 : -1;
    for (int s : GetAroundSectors(SectorByCoords(x, z)))
      if (std::find(next.begin(), next.end(), s) == next.end()) next.push_back(s);
  }
  std::vector<int> activated, deactivated;
  for (int s : next)
    if (std::find(activeSectors.begin(), activeSectors.end(), s) == activeSectors.end()) activated.push_back(s);
  for (int s : activeSectors)
    if (std::find(next.begin(), next.end(), s) == next.end()) deactivated.push_back(s);
  // Listeners run while activeSectors and viewerSector still hold the old values, so
  // IsInActiveSector answers for the old set during these calls.
  if (activateSectors.HasListeners()) activateSectors(activated);
  if (deactivateSectors.HasListeners()) deactivateSectors(deactivated);
  activeSectors = std::move(next);
  viewerSector = centre;
}

}  // namespace Game::Traffic
