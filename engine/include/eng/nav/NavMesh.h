#pragma once
// Navigation meshes: a tiled mesh baked from explicit geometry (or loaded from a baked file), named areas,
// path, raycast and nearest-point queries, and carving box obstacles.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Engine.h"
#include "eng/math/Math.h"

namespace eng {

class NavMeshAgent;
class NavMeshObstacle;
namespace nav {
class NavWorld;
}

// Up to 16 areas; bit i of an area mask is area i.
constexpr int kNavAreaCount = 16;

struct NavMeshBuildSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45;  // degrees
  int tileSize = 48;      // cells per tile side
  int maxObstacles = 256;
  int maxLayersPerTile = 4;
};

// Input geometry in world space. Triangles count as floor when cross(v1 - v0, v2 - v0) points up.
struct NavMeshBuildSource {
  enum class Shape { Mesh, Box };
  Shape shape = Shape::Mesh;
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  Quaternion rotation;
  int area = 0;

  static NavMeshBuildSource Mesh(std::vector<Vector3> vertices, std::vector<int> indices, int area = 0);
  static NavMeshBuildSource Box(const Vector3& center, const Vector3& size, const Quaternion& rotation = {}, int area = 0);
  // A flat horizontal rectangle centred at `center`.
  static NavMeshBuildSource Quad(const Vector3& center, float sizeX, float sizeZ, int area = 0);
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A path kept between queries so its storage is reused.
class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    polys.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  float Length() const;

 private:
  friend class nav::NavWorld;
  friend class NavMeshAgent;
  std::vector<unsigned int> polys;
};

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  int mask = 0;  // area bit where the query ended
  bool hit = false;
};

// Fills build sources from the static colliders of the given layers (the physics module installs it).
using NavGeometryGatherer = std::function<void(uint32_t layerMask, std::vector<NavMeshBuildSource>& out)>;

namespace nav {

class NavWorld : public Subsystem {
 public:
  NavWorld();
  ~NavWorld() override;

  int Order() const override { return 0; }
  void OnAfterRoutines() override;

  static NavWorld& Of(Engine& e) { return e.GetOrCreateSubsystem<NavWorld>(); }
  static NavWorld* Current();

  // ---- areas (shared by every world) ----
  static int GetAreaFromName(const std::string& name);  // -1 when unknown
  static const std::string& AreaName(int area);
  static void SetAreaName(int area, const std::string& name);
  static float GetAreaCost(int area);
  static void SetAreaCost(int area, float cost);
  static constexpr int AllAreas = -1;

  // ---- building ----
  bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings = {});
  static void SetGeometryGatherer(NavGeometryGatherer g);
  // Gathers static colliders of the layers through the installed gatherer and builds.
  bool BuildFromColliders(uint32_t layerMask, const NavMeshBuildSettings& settings = {});
  bool SaveToFile(const std::filesystem::path& path) const;
  bool LoadFromFile(const std::filesystem::path& path);
  void Clear();
  bool hasMesh() const;
  int polygonCount() const;
  const NavMeshBuildSettings& settings() const { return settings_; }
  // Bumped whenever tiles are rebuilt (obstacles): paths through old polygons need re-planning.
  uint64_t revision() const { return revision_; }

  // ---- queries ----
  bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const;
  // True when the ray along the mesh stopped before `to`; the hit says where and on which area.
  bool Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const;
  bool SamplePosition(const Vector3& p, float maxDistance, int areaMask, NavMeshHit& hit) const;
  // Area index of the polygon under a point, -1 off the mesh.
  int AreaAt(const Vector3& p, int areaMask = AllAreas) const;
  void SetQueryExtents(const Vector3& halfExtents) { queryExtents_ = halfExtents; }

  // ---- obstacles and agents (components register themselves) ----
  void AddObstacle(NavMeshObstacle* o);
  void RemoveObstacle(NavMeshObstacle* o);
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  // Applies pending obstacle changes to the tiles now (run each frame before the agents move).
  void UpdateObstacles();

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  NavMeshBuildSettings settings_;
  Vector3 queryExtents_{1.0f, 2.0f, 1.0f};
  uint64_t revision_ = 0;
  std::vector<NavMeshObstacle*> obstacles_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace nav

// Queries on the current engine's navigation world, in the shape game code calls them.
struct NavMesh {
  static constexpr int AllAreas = -1;
  static int GetAreaFromName(const std::string& name) { return nav::NavWorld::GetAreaFromName(name); }
  static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
  static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask);
  static bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace eng
