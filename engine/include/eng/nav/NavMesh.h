#pragma once
// Navigation meshes: a tiled mesh baked from explicit geometry (or loaded from a baked file), named areas,
// path, raycast and nearest-point queries, and carving box obstacles.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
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
  int agentTypeID = 0;  // the mesh this builds: one per agent type
  int areaMask = -1;    // areas that are ground for this agent type; the others stand in its way
};

// An agent type: the size and reach of what walks (or drives) a mesh of its own.
struct NavMeshAgentType {
  int id = 0;
  std::string name;
  NavMeshBuildSettings settings;
};

// A jump, drop or ladder between two points of a mesh that the ground does not join.
struct NavMeshLinkData {
  Vector3 start{0, 0, 0};
  Vector3 end{0, 0, 0};
  float width = 0.5f;  // how far from each end an agent may take it
  bool bidirectional = true;
  int area = 2;        // "Jump"
  int agentTypeID = 0;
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

  // ---- agent types (shared by every world): 0 "Humanoid", 1 "Car" ----
  static int GetAgentTypeIDFromName(const std::string& name);  // -1 when unknown
  static const std::string& AgentTypeName(int id);  // empty when unknown
  // The type's own settings (radius, height, climb, slope, areas); a Humanoid's for an unknown id.
  static NavMeshBuildSettings GetSettingsByID(int id);
  static void SetAgentType(const NavMeshAgentType& type);

  // ---- building: one mesh per agent type (settings.agentTypeID); building one leaves the others ----
  bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings = {});
  static void SetGeometryGatherer(NavGeometryGatherer g);
  // Gathers static colliders of the layers through the installed gatherer and builds.
  bool BuildFromColliders(uint32_t layerMask, const NavMeshBuildSettings& settings = {});
  bool SaveToFile(const std::filesystem::path& path, int agentTypeID = 0) const;
  // The file says which agent type's mesh it holds; that mesh is replaced.
  bool LoadFromFile(const std::filesystem::path& path);
  void Clear();                 // every mesh
  void Clear(int agentTypeID);  // one agent type's mesh
  bool hasMesh(int agentTypeID = 0) const;
  int polygonCount(int agentTypeID = 0) const;
  const NavMeshBuildSettings& settings(int agentTypeID = 0) const;
  // Links join the mesh of their agent type from its next build (or load) on.
  int AddOffMeshLink(const NavMeshLinkData& link);
  void RemoveOffMeshLink(int id);
  // Bumped whenever tiles are rebuilt (obstacles): paths through old polygons need re-planning.
  uint64_t revision() const { return revision_; }

  // ---- queries, on the mesh of an agent type; a type without a mesh is logged once and finds nothing ----
  bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path, int agentTypeID = 0) const;
  // True when the ray along the mesh stopped before `to`; the hit says where and on which area.
  bool Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit, int agentTypeID = 0) const;
  bool SamplePosition(const Vector3& p, float maxDistance, int areaMask, NavMeshHit& hit, int agentTypeID = 0) const;
  // Area index of the polygon under a point, -1 off the mesh.
  int AreaAt(const Vector3& p, int areaMask = AllAreas, int agentTypeID = 0) const;
  void SetQueryExtents(const Vector3& halfExtents) { queryExtents_ = halfExtents; }

  // ---- obstacles and agents (components register themselves) ----
  void AddObstacle(NavMeshObstacle* o);
  void RemoveObstacle(NavMeshObstacle* o);
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  // Applies pending obstacle changes to the tiles now (run each frame before the agents move).
  void UpdateObstacles();

  struct Impl;
  // The mesh of an agent type, nullptr when it has none.
  Impl* FindMesh(int agentTypeID) const;

 private:
  Impl& MakeMesh(int agentTypeID);
  // FindMesh, logging once per type that a query found no mesh.
  Impl* Need(int agentTypeID, const char* what) const;
  std::map<int, std::unique_ptr<Impl>> meshes_;
  mutable std::set<int> warnedTypes_;
  std::map<int, NavMeshLinkData> links_;
  int nextLink_ = 1;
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
  static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path, int agentTypeID = 0);
  static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask, int agentTypeID = 0);
  static bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask, int agentTypeID = 0);
};

}  // namespace eng
