/*
 * Bakes, saves, loads and queries navigation meshes with Recast and Detour, one Impl per agent
 * type in meshes_. Build rasterizes source triangles into tile cache layers, LoadFromFile reads
 * such layers back, and both turn them into Detour tiles through AreaFlagsProcess. OnAfterRoutines
 * first lets UpdateObstacles carve boxes into the meshes, then steps the agents. Path, ray and
 * point queries go through Need and a filter from MakeFilter, so a type without a mesh gets an
 * empty answer. Area names, area costs and agent types are static tables, shared by all worlds.
 */
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>

#include "NavImpl.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/nav/NavMeshObstacle.h"

// References are also passed as plain unsigned int, as in AreaOf, and Build splits 32 bits between
// tile and polygon numbers. Detour's 64-bit reference mode would break both.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "32-bit polygon references expected");

namespace eng {

using nav::NavWorld;

// ------------------------------------------------------------------ areas

namespace {
struct AreaTable {
  std::array<std::string, kNavAreaCount> names{"Walkable", "Not Walkable", "Jump", "Water", "Road", "Sidewalk"};
  std::array<float, kNavAreaCount> costs{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};
AreaTable& Areas() {
  static AreaTable t;
  return t;
}
std::vector<NavMeshAgentType>& AgentTypes() {
  static std::vector<NavMeshAgentType> types = [] {
    NavMeshAgentType human{0, "Humanoid", {}};
    NavMeshAgentType car{1, "Car", {}};
    car.settings.agentTypeID = 1;
    car.settings.agentRadius = 1.2f;
    car.settings.agentHeight = 1.8f;
    car.settings.agentClimb = 0.25f;
    car.settings.agentSlope = 25;
    // Only bit 4 is set (value 16), so in Build every other area is solid for the car.
    car.settings.areaMask = 1 << 4;  // "Road"
    return std::vector<NavMeshAgentType>{human, car};
  }();
  return types;
}
NavGeometryGatherer& Gatherer() {
  static NavGeometryGatherer g;
  return g;
}
const std::string kEmpty;

constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

// The tiles are kept raw: carving rebuilds are cheap and memory is not tight.
struct PassThroughCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, bufferSize);
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, compressedSize);
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Area ids in the mesh are area index + 1 (0 is Recast's "no area"); polygon flags are the area's bit.
// The links whose start lies in a tile go into that tile.
struct AreaFlagsProcess : dtTileCacheMeshProcess {
  const std::vector<NavMeshLinkData>* links = nullptr;
  // Members rather than locals: params keeps pointers into them, and Detour reads those after
  // process has returned. Each holds one entry per link, except verts with six floats.
  std::vector<float> verts, rads;
  std::vector<unsigned char> dirs, areas;
  std::vector<unsigned short> flags;
  std::vector<unsigned int> ids;
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      unsigned char a = polyAreas[i];
      // Detour's generic walkable value is mapped to area 0, stored as 1. An id of 5 is area index
      // 4 and gets flag 1 << 4 = 16; id 0 gets no flag, so no filter accepts that polygon.
      if (a == DT_TILECACHE_WALKABLE_AREA) a = polyAreas[i] = 1;
      polyFlags[i] = (a >= 1 && a <= kNavAreaCount) ? static_cast<unsigned short>(1u << (a - 1)) : 0;
    }
    verts.clear(), rads.clear(), dirs.clear(), areas.clear(), flags.clear(), ids.clear();
    if (!links) return;
    for (size_t i = 0; i < links->size(); ++i) {
      const NavMeshLinkData& l = (*links)[i];
      // The x and z tests are half open, so a start exactly on a border between two tiles falls on
      // one side only. Height has 2 units of slack, so a start slightly above or below the tile
      // still counts.
      if (l.start.x < params->bmin[0] || l.start.x >= params->bmax[0] || l.start.z < params->bmin[2] ||
          l.start.z >= params->bmax[2] || l.start.y < params->bmin[1] - 2 || l.start.y > params->bmax[1] + 2)
        continue;
      for (const Vector3& v : {l.start, l.end}) verts.insert(verts.end(), {v.x, v.y, v.z});
      rads.push_back(std::max(0.05f, l.width));
      dirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
      // Clamped because the id and the flag shift below must both stay valid: area 2 gives id 3
      // and flag 4.
      int area = std::clamp(l.area, 0, kNavAreaCount - 1);
      areas.push_back(static_cast<unsigned char>(area + 1));
      flags.push_back(static_cast<unsigned short>(1u << area));
      ids.push_back(static_cast<unsigned int>(i + 1));
    }
    params->offMeshConVerts = verts.data();
    params->offMeshConRad = rads.data();
    params->offMeshConDir = dirs.data();
    params->offMeshConAreas = areas.data();
    params->offMeshConFlags = flags.data();
    params->offMeshConUserID = ids.data();
    params->offMeshConCount = static_cast<int>(rads.size());
  }
};

// Version 1 files (one mesh, no agent type or links) still load, as the Humanoid's mesh.
struct SettingsV1 {
  float cellSize, cellHeight, agentRadius, agentHeight, agentClimb, agentSlope;
  int tileSize, maxObstacles, maxLayersPerTile;
};
struct FileHeaderV1 {
  char magic[8] = {'O', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
  int version = 1;
  SettingsV1 settings;
  dtTileCacheParams tcParams;
  dtNavMeshParams nmParams;
  int tileCount = 0;
  int gridW = 0, gridH = 0;
};
// Written and read as raw bytes, together with NavMeshBuildSettings and NavMeshLinkData, so a
// change to any of these structs changes the format and needs a new version number. magic and
// version stay first in both headers, because LoadFromFile reads those 12 bytes before it knows
// which header follows.
struct FileHeader {
  char magic[8] = {'O', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
  int version = 2;
  NavMeshBuildSettings settings;
  dtTileCacheParams tcParams;
  dtNavMeshParams nmParams;
  int tileCount = 0;
  int gridW = 0, gridH = 0;
  int linkCount = 0;  // NavMeshLinkData records follow the header, then the tiles
};
}  // namespace

// The tile cache keeps pointers to alloc, comp and proc, and proc points at links, so an Impl must
// not be copied or moved. The unique_ptr in meshes_ keeps its address fixed.
struct nav::NavWorld::Impl {
  PassThroughCompressor comp;
  dtTileCacheAlloc alloc;
  AreaFlagsProcess proc;
  dtTileCache* tc = nullptr;
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtTileCacheParams tcParams{};
  dtNavMeshParams nmParams{};
  int gridW = 0, gridH = 0;
  NavMeshBuildSettings settings;
  std::vector<NavMeshLinkData> links;  // baked into the tiles
  // Scratch for the const queries. Two queries on the same mesh must therefore not run at once.
  mutable std::vector<dtPolyRef> polys;
  mutable std::vector<float> straight;

  Impl() { proc.links = &links; }
  ~Impl() { Free(); }
  // The Detour free functions accept null, so this also works on a half-built or already freed
  // mesh. Nulling the pointers makes FindMesh treat the mesh as absent.
  void Free() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tc);
    dtFreeNavMesh(nav);
    query = nullptr;
    tc = nullptr;
    nav = nullptr;
  }
  // Starts over with the given parameters. nav is initialised before query, which binds to it with
  // room for 8192 search nodes. On false the pointers may be partly set, so Build and LoadFromFile
  // then erase the mesh.
  bool Init(const dtTileCacheParams& tp, const dtNavMeshParams& np) {
    Free();
    tcParams = tp;
    nmParams = np;
    tc = dtAllocTileCache();
    nav = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (!tc || !nav || !query) return false;
    if (dtStatusFailed(tc->init(&tcParams, &alloc, &comp, &proc))) return false;
    if (dtStatusFailed(nav->init(&nmParams))) return false;
    if (dtStatusFailed(query->init(nav, 8192))) return false;
    return true;
  }
};

namespace navimpl {
// A polygon passes when its flag bit is in areaMask, and its area's cost scales the travelled
// length. Only the low 16 bits of the mask count, as polygon flags are 16 bits wide; -1 becomes
// 0xffff. Costs are read at call time, so SetAreaCost affects the next query without a new bake.
dtQueryFilter MakeFilter(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
  f.setExcludeFlags(0);
  for (int i = 0; i < kNavAreaCount; ++i) f.setAreaCost(i + 1, Areas().costs[i]);
  return f;
}
dtNavMeshQuery* Query(const NavWorld& w, int agentTypeID) {
  NavWorld::Impl* m = w.FindMesh(agentTypeID);
  return m ? m->query : nullptr;
}
dtNavMesh* Mesh(const NavWorld& w, int agentTypeID) {
  NavWorld::Impl* m = w.FindMesh(agentTypeID);
  return m ? m->nav : nullptr;
}
// Undoes the + 1 of the baked id: a stored 5 returns 4. A zero or stale reference, a missing mesh
// and a polygon with id 0 return -1.
int AreaOf(const NavWorld& w, unsigned int ref, int agentTypeID) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  dtNavMesh* nav = Mesh(w, agentTypeID);
  if (!ref || !nav || dtStatusFailed(nav->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
  return poly->getArea() - 1;
}
}  // namespace navimpl

// ------------------------------------------------------------------ sources

NavMeshBuildSource NavMeshBuildSource::Mesh(std::vector<Vector3> vertices, std::vector<int> indices, int area) {
  NavMeshBuildSource s;
  s.shape = Shape::Mesh;
  s.vertices = std::move(vertices);
  s.indices = std::move(indices);
  s.area = area;
  return s;
}

NavMeshBuildSource NavMeshBuildSource::Box(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                                           int area) {
  NavMeshBuildSource s;
  s.shape = Shape::Box;
  s.center = center;
  s.size = size;
  s.rotation = rotation;
  s.area = area;
  return s;
}

NavMeshBuildSource NavMeshBuildSource::Quad(const Vector3& c, float sx, float sz, int area) {
  float hx = sx * 0.5f, hz = sz * 0.5f;
  // The index orders 0 2 1 and 0 3 2 make both normals point up. Build takes only upward triangles
  // as floor, so the reverse order would give an unwalkable quad.
  return Mesh({{c.x - hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z + hz}, {c.x - hx, c.y, c.z + hz}},
              {0, 2, 1, 0, 3, 2}, area);
}

float NavMeshPath::Length() const {
  float len = 0;
  for (size_t i = 1; i < corners.size(); ++i) len += Vector3::Distance(corners[i - 1], corners[i]);
  return len;
}

// ------------------------------------------------------------------ world

nav::NavWorld::NavWorld() = default;
nav::NavWorld::~NavWorld() {
  for (auto* o : obstacles_)
    if (o) o->refs_.clear();
}

int nav::NavWorld::GetAgentTypeIDFromName(const std::string& name) {
  for (auto& t : AgentTypes())
    if (t.name == name) return t.id;
  return -1;
}

// The result refers into the shared table, so copy it before a SetAgentType call, which may
// overwrite or move the entries. An unknown id gives the empty string.
const std::string& nav::NavWorld::AgentTypeName(int id) {
  for (auto& t : AgentTypes())
    if (t.id == id) return t.name;
  return kEmpty;
}

NavMeshBuildSettings nav::NavWorld::GetSettingsByID(int id) {
  for (auto& t : AgentTypes())
    if (t.id == id) return t.settings;
  return AgentTypes().front().settings;
}

void nav::NavWorld::SetAgentType(const NavMeshAgentType& type) {
  NavMeshAgentType t = type;
  // Forced to match, because Build files the mesh under settings.agentTypeID. Meshes already baked
  // keep their old settings.
  t.settings.agentTypeID = t.id;
  for (auto& old : AgentTypes())
    if (old.id == t.id) {
      old = t;
      return;
    }
  AgentTypes().push_back(t);
}

NavWorld::Impl* nav::NavWorld::FindMesh(int agentTypeID) const {
  auto it = meshes_.find(agentTypeID);
  return it != meshes_.end() && it->second->nav && it->second->query ? it->second.get() : nullptr;
}

NavWorld::Impl& nav::NavWorld::MakeMesh(int agentTypeID) {
  auto& slot = meshes_[agentTypeID];
  if (!slot) slot = std::make_unique<Impl>();
  return *slot;
}

// Like FindMesh, but warns when the mesh is missing. The insert succeeds only the first time for a
// type, so a query repeated each frame logs one line, naming the first kind of query that failed.
NavWorld::Impl* nav::NavWorld::Need(int agentTypeID, const char* what) const {
  Impl* m = FindMesh(agentTypeID);
  if (!m && warnedTypes_.insert(agentTypeID).second) {
    const std::string& n = AgentTypeName(agentTypeID);
    Log::Warning(std::string("NavMesh: ") + what + " for agent type " + (n.empty() ? "?" : "'" + n + "'") + " (" +
                 std::to_string(agentTypeID) + "), which has no navigation mesh; nothing found");
  }
  return m;
}

const NavMeshBuildSettings& nav::NavWorld::settings(int agentTypeID) const {
  static const NavMeshBuildSettings none;
  auto it = meshes_.find(agentTypeID);
  return it != meshes_.end() ? it->second->settings : none;
}

// Only records the link. Build copies the links of its agent type into the mesh, so adding or
// removing one shows up at the next Build, not in the mesh in use.
int nav::NavWorld::AddOffMeshLink(const NavMeshLinkData& link) {
  int id = nextLink_++;
  links_[id] = link;
  return id;
}

void nav::NavWorld::RemoveOffMeshLink(int id) { links_.erase(id); }

NavWorld* nav::NavWorld::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSubsystem<NavWorld>() : nullptr;
}

int nav::NavWorld::GetAreaFromName(const std::string& name) {
  for (int i = 0; i < kNavAreaCount; ++i)
    if (!name.empty() && Areas().names[i] == name) return i;
  return -1;
}
const std::string& nav::NavWorld::AreaName(int area) {
  return area >= 0 && area < kNavAreaCount ? Areas().names[area] : kEmpty;
}
void nav::NavWorld::SetAreaName(int area, const std::string& name) {
  if (area >= 0 && area < kNavAreaCount) Areas().names[area] = name;
}
float nav::NavWorld::GetAreaCost(int area) { return area >= 0 && area < kNavAreaCount ? Areas().costs[area] : 1.0f; }
// Costs below 1 are raised to 1. Detour's search estimates the remaining cost from the plain
// distance, and a cheaper area would make that estimate too high, so the path found might not be
// the cheapest.
void nav::NavWorld::SetAreaCost(int area, float cost) {
  if (area >= 0 && area < kNavAreaCount) Areas().costs[area] = std::max(1.0f, cost);
}

void nav::NavWorld::SetGeometryGatherer(NavGeometryGatherer g) { Gatherer() = std::move(g); }

bool nav::NavWorld::BuildFromColliders(uint32_t layerMask, const NavMeshBuildSettings& settings) {
  std::vector<NavMeshBuildSource> sources;
  if (!Gatherer()) {
    Clear();
    Log::Error("NavMesh: no collider source is installed; nothing to bake from");
    return false;
  }
  Gatherer()(layerMask, sources);
  return Build(sources, settings);
}

bool nav::NavWorld::hasMesh(int agentTypeID) const { return FindMesh(agentTypeID) != nullptr; }

int nav::NavWorld::polygonCount(int agentTypeID) const {
  Impl* m = FindMesh(agentTypeID);
  if (!m) return 0;
  int n = 0;
  const dtNavMesh* nav = m->nav;
  for (int i = 0; i < nav->getMaxTiles(); ++i) {
    const dtMeshTile* t = nav->getTile(i);
    // Free tile slots have no header. The sum includes stored off-mesh links, as Detour keeps each
    // as a polygon.
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

// The obstacles' references die with the tile caches. pendingAdd_ lets a standing obstacle be
// carved into the next mesh at once, without waiting out its stationary time again.
void nav::NavWorld::Clear() {
  for (auto* o : obstacles_)
    if (o) o->refs_.clear(), o->pendingAdd_ = true;
  meshes_.clear();
  ++revision_;
}

void nav::NavWorld::Clear(int agentTypeID) {
  for (auto* o : obstacles_)
    if (o) o->refs_.erase(agentTypeID), o->pendingAdd_ = true;
  meshes_.erase(agentTypeID);
  ++revision_;
}

namespace {

struct Tri {
  float v[9];
  unsigned char area;
  float minx, maxx, minz, maxz;
};

void AddTri(std::vector<Tri>& out, const Vector3& a, const Vector3& b, const Vector3& c, unsigned char area) {
  Tri t;
  const Vector3* p[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) t.v[i * 3] = p[i]->x, t.v[i * 3 + 1] = p[i]->y, t.v[i * 3 + 2] = p[i]->z;
  t.area = area;
  t.minx = std::min({a.x, b.x, c.x});
  t.maxx = std::max({a.x, b.x, c.x});
  t.minz = std::min({a.z, b.z, c.z});
  t.maxz = std::max({a.z, b.z, c.z});
  out.push_back(t);
}

}  // namespace

// Bakes one agent type: sources become triangles, their bounds a tile grid, and each tile goes
// through Recast voxels and tile cache layers to polygons. The type's old mesh is dropped first,
// so a failed build leaves it with none. True means the mesh was set up; it may still hold no
// polygons.
bool nav::NavWorld::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s) {
  Clear(s.agentTypeID);
  // A layer's width and height equal tileSize and are stored in one byte each in the tile header,
  // hence the limit of 255.
  if (s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 8 || s.tileSize > 255) {
    Log::Error("NavMesh: bad build settings");
    return false;
  }
  // Gather triangles, marking floors by slope; the area's id goes on walkable ones only.
  std::vector<Tri> tris;
  // A triangle is floor when its normal's y exceeds this cosine. For a limit of 25 degrees it is
  // about 0.906: a 20 degree ramp (0.940) passes, a 30 degree one (0.866) does not.
  float walkCos = std::cos(s.agentSlope * Mathf::Deg2Rad);
  // Areas outside the agent type's own stay solid for it (a car keeps off the sidewalk).
  auto areaId = [&s](int area) -> unsigned char {
    if (area < 0 || area >= kNavAreaCount || area == 1) return RC_NULL_AREA;  // "Not Walkable" stays solid
    if (!(static_cast<unsigned>(s.areaMask) & (1u << area))) return RC_NULL_AREA;
    return static_cast<unsigned char>(area + 1);
  };
  // Triangles that are too steep or face down are still added, with RC_NULL_AREA: they rasterize
  // as solid, so walls block and ceilings limit headroom.
  auto push = [&](const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    float len = n.magnitude();
    unsigned char id = (len > 0 && n.y / len > walkCos) ? areaId(area) : RC_NULL_AREA;
    AddTri(tris, a, b, c, id);
  };
  for (auto& src : sources) {
    if (src.shape == NavMeshBuildSource::Shape::Mesh) {
      for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        int i0 = src.indices[i], i1 = src.indices[i + 1], i2 = src.indices[i + 2];
        int n = static_cast<int>(src.vertices.size());
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) {
          Log::Error("NavMesh: a source mesh has an index out of range; triangle skipped");
          continue;
        }
        push(src.vertices[i0], src.vertices[i1], src.vertices[i2], src.area);
      }
    } else {
      Vector3 h = src.size * 0.5f;
      Vector3 c[8];
      for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs, bit 0 for x, 1 for y, 2 for z: corner 6 is (-h.x, +h.y,
        // +h.z). The faces table below depends on this numbering.
        Vector3 l((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = src.center + src.rotation * l;
      }
      // Faces wound so their normals point outward (the top one up).
      static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
      for (auto& f : faces) {
        push(c[f[0]], c[f[1]], c[f[2]], src.area);
        push(c[f[0]], c[f[2]], c[f[3]], src.area);
      }
    }
  }
  if (tris.empty()) {
    Log::Error("NavMesh: no geometry to build from");
    return false;
  }
  float bmin[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, bmax[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (auto& t : tris)
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) bmin[k] = std::min(bmin[k], t.v[i * 3 + k]), bmax[k] = std::max(bmax[k], t.v[i * 3 + k]);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Rounding errs against the agent: height and radius round up, climb rounds down. With cells of
  // 0.25 both ways, the Car's height 1.8 becomes 8 cells, its climb 0.25 becomes 1 and its radius
  // 1.2 becomes 5.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // Padding, so that erosion and the span filters see the geometry beyond the tile's edge; without
  // it gaps would open between tiles. A radius of 5 cells gives a border of 8, and a tileSize of
  // 48 then gives a field 64 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;

  float tileWorld = cfg.tileSize * cfg.cs;
  // Rounded up so the last tile covers the remainder, and at least 1 for geometry with no extent
  // along an axis. With 48 cells of 0.25 a tile is 12 wide, so 50 units need 5 tiles.
  int gw = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld)));
  int gh = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld)));

  dtTileCacheParams tp{};
  dtVcopy(tp.orig, bmin);
  tp.cs = cfg.cs;
  tp.ch = cfg.ch;
  tp.width = cfg.tileSize;
  tp.height = cfg.tileSize;
  tp.walkableHeight = s.agentHeight;
  tp.walkableRadius = s.agentRadius;
  tp.walkableClimb = s.agentClimb;
  tp.maxSimplificationError = cfg.maxSimplificationError;
  tp.maxTiles = gw * gh * s.maxLayersPerTile;
  tp.maxObstacles = s.maxObstacles;

  dtNavMeshParams np{};
  dtVcopy(np.orig, bmin);
  np.tileWidth = tileWorld;
  np.tileHeight = tileWorld;
  // A 32-bit reference needs 10 bits for Detour's salt, which leaves 22 for tile and polygon
  // numbers. For 5 x 5 places with 4 layers, 100 rounds up to 128: 7 tile bits and 15 polygon
  // bits, or 32768 polygons per tile. The cap of 14 tile bits still leaves 256 polygons per tile.
  int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(gw * gh * s.maxLayersPerTile)))), 14);
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);
  Impl& m = MakeMesh(s.agentTypeID);
  m.settings = s;
  // Must be filled before the tiles are built, because AreaFlagsProcess reads it then. Carving
  // rebuilds use this copy too, so later changes to links_ do not reach them.
  m.links.clear();
  for (auto& [id, l] : links_)
    if (l.agentTypeID == s.agentTypeID) m.links.push_back(l);
  if (!m.Init(tp, np)) {
    Log::Error("NavMesh: could not set up the tile cache");
    meshes_.erase(s.agentTypeID);
    return false;
  }
  m.gridW = gw;
  m.gridH = gh;

  rcContext ctx(false);
  std::vector<const Tri*> local;
  for (int ty = 0; ty < gh; ++ty) {
    for (int tx = 0; tx < gw; ++tx) {
      float tbmin[3] = {bmin[0] + tx * tileWorld - cfg.borderSize * cfg.cs, bmin[1],
                        bmin[2] + ty * tileWorld - cfg.borderSize * cfg.cs};
      float tbmax[3] = {bmin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs, bmax[1],
                        bmin[2] + (ty + 1) * tileWorld + cfg.borderSize * cfg.cs};
      local.clear();
      for (auto& t : tris)
        if (t.maxx >= tbmin[0] && t.minx <= tbmax[0] && t.maxz >= tbmin[2] && t.minz <= tbmax[2]) local.push_back(&t);
      if (local.empty()) continue;
      rcHeightfield* solid = rcAllocHeightfield();
      rcCompactHeightfield* chf = rcAllocCompactHeightfield();
      rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
      bool ok = solid && chf && lset && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, tbmin, tbmax, cfg.cs, cfg.ch);
      if (ok) {
        // All triangles go in before the filters, which compare finished spans. The first filter
        // makes low steps within the climb walkable and must precede the ledge filter, whose work
        // it would otherwise undo; the last takes out spans with too little headroom.
        for (const Tri* t : local) rcRasterizeTriangle(&ctx, t->v, t->v + 3, t->v + 6, t->area, *solid, cfg.walkableClimb);
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        // The walkable area is eroded by the radius, so an agent's centre may use the whole mesh,
        // then split into layers where floors overlap, such as a bridge and the road under it.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
             rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
      }
      if (ok) {
        for (int i = 0; i < std::min(lset->nlayers, s.maxLayersPerTile); ++i) {
          const rcHeightfieldLayer& layer = lset->layers[i];
          dtTileCacheLayerHeader header{};
          header.magic = DT_TILECACHE_MAGIC;
          header.version = DT_TILECACHE_VERSION;
          header.tx = tx;
          header.ty = ty;
          header.tlayer = i;
          dtVcopy(header.bmin, layer.bmin);
          dtVcopy(header.bmax, layer.bmax);
          // Span tops sit one cell above a floor lying on the grid: lower the layer so the mesh meets the floor.
          header.bmin[1] -= cfg.ch;
          header.bmax[1] -= cfg.ch;
          header.width = static_cast<unsigned char>(layer.width);
          header.height = static_cast<unsigned char>(layer.height);
          header.minx = static_cast<unsigned char>(layer.minx);
          header.maxx = static_cast<unsigned char>(layer.maxx);
          header.miny = static_cast<unsigned char>(layer.miny);
          header.maxy = static_cast<unsigned char>(layer.maxy);
          header.hmin = static_cast<unsigned short>(layer.hmin);
          header.hmax = static_cast<unsigned short>(layer.hmax);
          unsigned char* data = nullptr;
          int size = 0;
          if (dtStatusFailed(dtBuildTileCacheLayer(&m.comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            continue;
          // With DT_COMPRESSEDTILE_FREE_DATA the cache owns data once addTile succeeds; after a
          // refusal it must be freed here. The loop goes on, so one failed layer does not end the
          // bake.
          if (dtStatusFailed(m.tc->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(data);
        }
      }
      rcFreeHeightfieldLayerSet(lset);
      rcFreeCompactHeightfield(chf);
      rcFreeHeightField(solid);
      if (m.tc->getTileAt(tx, ty, 0)) m.tc->buildNavMeshTilesAt(tx, ty, m.nav);
    }
  }
  ++revision_;
  return true;
}

// Writes the header, the links, then a size and the bytes of each tile. The layers in the tile
// cache do not include obstacles, so carving is not saved.
bool nav::NavWorld::SaveToFile(const std::filesystem::path& path, int agentTypeID) const {
  Impl* m = FindMesh(agentTypeID);
  if (!m || !m->tc) return false;
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  FileHeader h;
  h.settings = m->settings;
  h.tcParams = m->tcParams;
  h.nmParams = m->nmParams;
  h.gridW = m->gridW;
  h.gridH = m->gridH;
  h.linkCount = static_cast<int>(m->links.size());
  // Counts with the same test as the writing loop below; if they differed, LoadFromFile would
  // expect the wrong number of tiles.
  for (int i = 0; i < m->tc->getTileCount(); ++i) {
    const dtCompressedTile* t = m->tc->getTile(i);
    if (t && t->header && t->dataSize > 0) ++h.tileCount;
  }
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  out.write(reinterpret_cast<const char*>(m->links.data()),
            static_cast<std::streamsize>(m->links.size() * sizeof(NavMeshLinkData)));
  for (int i = 0; i < m->tc->getTileCount(); ++i) {
    const dtCompressedTile* t = m->tc->getTile(i);
    if (!t || !t->header || t->dataSize <= 0) continue;
    out.write(reinterpret_cast<const char*>(&t->dataSize), sizeof(int));
    out.write(reinterpret_cast<const char*>(t->data), t->dataSize);
  }
  return static_cast<bool>(out);
}

// The file itself, not the caller, says which agent type is loaded. A file turned down by refuse
// leaves the present mesh alone; after Clear, a failure through fail leaves the type with no mesh.
bool nav::NavWorld::LoadFromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  FileHeader h, want;
  auto refuse = [&] {
    Log::Error("NavMesh: '" + path.string() + "' is not a baked navigation mesh");
    return false;
  };
  char magic[8];
  int version = 0;
  if (!in || !in.read(magic, 8) || std::memcmp(magic, want.magic, 8) != 0 ||
      !in.read(reinterpret_cast<char*>(&version), sizeof version))
    return refuse();
  in.seekg(0);
  if (version == 1) {
    FileHeaderV1 v1;
    if (!in.read(reinterpret_cast<char*>(&v1), sizeof v1)) return refuse();
    // Fields that version 1 lacks, such as agentTypeID and areaMask, keep their defaults, and
    // linkCount stays 0, so no link records are read.
    NavMeshBuildSettings st;
    st.cellSize = v1.settings.cellSize;
    st.cellHeight = v1.settings.cellHeight;
    st.agentRadius = v1.settings.agentRadius;
    st.agentHeight = v1.settings.agentHeight;
    st.agentClimb = v1.settings.agentClimb;
    st.agentSlope = v1.settings.agentSlope;
    st.tileSize = v1.settings.tileSize;
    st.maxObstacles = v1.settings.maxObstacles;
    st.maxLayersPerTile = v1.settings.maxLayersPerTile;
    h.settings = st;
    h.tcParams = v1.tcParams;
    h.nmParams = v1.nmParams;
    h.tileCount = v1.tileCount;
    h.gridW = v1.gridW;
    h.gridH = v1.gridH;
  } else if (version != want.version || !in.read(reinterpret_cast<char*>(&h), sizeof h)) {
    return refuse();
  }
  // Checked before Clear and before links is resized, so a count out of range costs neither the
  // present mesh nor a huge allocation.
  if (h.tileCount < 0 || h.tcParams.maxTiles <= 0 || h.linkCount < 0 || h.linkCount > 100000) return refuse();
  int type = h.settings.agentTypeID;
  Clear(type);
  Impl& m = MakeMesh(type);
  auto fail = [&](const char* why) {
    Log::Error("NavMesh: '" + path.string() + "' " + why);
    meshes_.erase(type);
    return false;
  };
  m.settings = h.settings;
  m.links.resize(static_cast<size_t>(h.linkCount));
  if (h.linkCount && !in.read(reinterpret_cast<char*>(m.links.data()),
                              static_cast<std::streamsize>(m.links.size() * sizeof(NavMeshLinkData))))
    return fail("is cut short");
  if (!m.Init(h.tcParams, h.nmParams)) return fail("could not be set up");
  m.gridW = h.gridW;
  m.gridH = h.gridH;
  for (int i = 0; i < h.tileCount; ++i) {
    int size = 0;
    if (!in.read(reinterpret_cast<char*>(&size), sizeof size) || size <= 0 || size > (64 << 20)) return fail("is cut short");
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data || !in.read(reinterpret_cast<char*>(data), size) ||
        dtStatusFailed(m.tc->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      // data still belongs to this function, as addTile takes it only on success; dtFree accepts
      // null.
      dtFree(data);
      return fail("has a broken tile");
    }
  }
  // The file has layers, not polygons, so the tiles are built here. AreaFlagsProcess runs again
  // for them, which is why m.links is read first.
  for (int ty = 0; ty < h.gridH; ++ty)
    for (int tx = 0; tx < h.gridW; ++tx)
      if (m.tc->getTileAt(tx, ty, 0)) m.tc->buildNavMeshTilesAt(tx, ty, m.nav);
  ++revision_;
  return true;
}

// ------------------------------------------------------------------ queries

bool nav::NavWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path,
                             int agentTypeID) const {
  // Reset first, so a false return leaves an empty, invalid path. True also covers a partial path;
  // status tells the two apart.
  path.corners.clear();
  path.polys.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  Impl* m = Need(agentTypeID, "a path");
  if (!m) return false;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {queryExtents_.x, queryExtents_.y, queryExtents_.z};
  float s[3] = {from.x, from.y, from.z}, e[3] = {to.x, to.y, to.z};
  float sp[3], ep[3];
  dtPolyRef sref = 0, eref = 0;
  m->query->findNearestPoly(s, ext, &filter, &sref, sp);
  m->query->findNearestPoly(e, ext, &filter, &eref, ep);
  if (!sref || !eref) return false;
  m->polys.resize(kMaxPathPolys);
  int n = 0;
  dtStatus st = m->query->findPath(sref, eref, sp, ep, &filter, m->polys.data(), &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  float endPos[3];
  dtVcopy(endPos, ep);
  // When the goal cannot be reached, findPath ends at the polygon it found nearest to it. The end
  // is then moved onto that polygon, so the corners stop there.
  bool partial = m->polys[n - 1] != eref;
  if (partial) m->query->closestPointOnPoly(m->polys[n - 1], ep, endPos, nullptr);
  m->straight.resize(kMaxCorners * 3);
  int nc = 0;
  m->query->findStraightPath(sp, endPos, m->polys.data(), n, m->straight.data(), nullptr, nullptr, &nc,
                                 kMaxCorners);
  path.polys.assign(m->polys.begin(), m->polys.begin() + n);
  for (int i = 0; i < nc; ++i)
    path.corners.push_back({m->straight[i * 3], m->straight[i * 3 + 1], m->straight[i * 3 + 2]});
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return !path.corners.empty();
}

// Walks a straight line over the mesh. True means the ray was stopped, false that it reached its
// end or that there is no mesh; in the latter case hit.position stays at from.
bool nav::NavWorld::Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit, int agentTypeID) const {
  hit = NavMeshHit{};
  hit.position = from;
  Impl* m = Need(agentTypeID, "a raycast");
  if (!m) return false;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {queryExtents_.x, queryExtents_.y, queryExtents_.z};
  float s[3] = {from.x, from.y, from.z}, e[3] = {to.x, to.y, to.z}, sp[3];
  dtPolyRef sref = 0;
  m->query->findNearestPoly(s, ext, &filter, &sref, sp);
  if (!sref) {
    // Starting off the mesh counts as stopped at once.
    hit.hit = true;
    return true;
  }
  float t = 0, normal[3] = {0, 0, 0};
  int n = 0;
  m->polys.resize(kMaxPathPolys);
  // t is the fraction of the way at which a wall stops the ray, or a huge value when nothing does.
  // From 0 to 10 with a wall at 4, t is 0.4 and Lerp gives 4.
  m->query->raycast(sref, sp, e, &filter, &t, normal, m->polys.data(), &n, kMaxPathPolys);
  Vector3 start(sp[0], sp[1], sp[2]);
  Vector3 end = to;
  bool shortStop = t < 1.0f;
  Vector3 p = shortStop ? Vector3::Lerp(start, end, t) : end;
  dtPolyRef last = n > 0 ? m->polys[n - 1] : sref;
  // The ray runs in the plane; put the point back on the polygon's surface.
  float pp[3] = {p.x, p.y, p.z}, h = p.y;
  if (dtStatusSucceed(m->query->getPolyHeight(last, pp, &h))) p.y = h;
  hit.position = p;
  hit.normal = {normal[0], normal[1], normal[2]};
  hit.distance = Vector3::Distance(start, p);
  int area = navimpl::AreaOf(*this, last, agentTypeID);
  hit.mask = area >= 0 ? 1 << area : 0;
  hit.hit = shortStop;
  return shortStop;
}

// Finds the nearest mesh point within maxDistance. Unlike in Raycast, true means success; on false
// hit keeps its defaults.
bool nav::NavWorld::SamplePosition(const Vector3& p, float maxDistance, int areaMask, NavMeshHit& hit,
                              int agentTypeID) const {
  hit = NavMeshHit{};
  Impl* m = Need(agentTypeID, "a nearest point");
  if (!m || maxDistance <= 0) return false;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  float c[3] = {p.x, p.y, p.z}, np[3];
  dtPolyRef ref = 0;
  m->query->findNearestPoly(c, ext, &filter, &ref, np);
  if (!ref) return false;
  Vector3 q(np[0], np[1], np[2]);
  float d = Vector3::Distance(p, q);
  // The search box reaches further at its corners than maxDistance, so this narrows it to a
  // sphere. With maxDistance 2, a point off by 1.5 in both x and z is 2.12 away and is refused.
  if (d > maxDistance) return false;
  hit.position = q;
  hit.distance = d;
  int area = navimpl::AreaOf(*this, ref, agentTypeID);
  hit.mask = area >= 0 ? 1 << area : 0;
  hit.hit = true;
  return true;
}

int nav::NavWorld::AreaAt(const Vector3& p, int areaMask, int agentTypeID) const {
  Impl* m = Need(agentTypeID, "an area");
  if (!m) return -1;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {queryExtents_.x, queryExtents_.y, queryExtents_.z};
  float c[3] = {p.x, p.y, p.z}, np[3];
  dtPolyRef ref = 0;
  m->query->findNearestPoly(c, ext, &filter, &ref, np);
  // With nothing in reach ref is 0, which AreaOf turns into -1, the same answer as for a missing
  // mesh.
  return navimpl::AreaOf(*this, ref, agentTypeID);
}

// ------------------------------------------------------------------ obstacles and agents

void nav::NavWorld::AddObstacle(NavMeshObstacle* o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
  o->pendingAdd_ = true;
}

// The slot is nulled here and swept at the next UpdateObstacles. removeObstacle only queues the
// removal; the hole closes when UpdateObstacles next runs the tile cache.
void nav::NavWorld::RemoveObstacle(NavMeshObstacle* o) {
  auto it = std::find(obstacles_.begin(), obstacles_.end(), o);
  if (it != obstacles_.end()) *it = nullptr;
  for (auto& [type, ref] : o->refs_)
    if (Impl* m = FindMesh(type); m && ref) m->tc->removeObstacle(ref);
  o->refs_.clear();
  o->pendingAdd_ = false;
}

void nav::NavWorld::AddAgent(NavMeshAgent* a) {
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

// Nulling keeps the other agents' indices, so an agent may be removed while OnAfterRoutines is
// stepping through the list.
void nav::NavWorld::RemoveAgent(NavMeshAgent* a) {
  auto it = std::find(agents_.begin(), agents_.end(), a);
  if (it != agents_.end()) *it = nullptr;
}

// Works in three passes: measure motion, then per mesh queue removals and additions and rebuild
// tiles, then record what was carved. It must run once a frame, as stillFor_ adds up deltaTime.
void nav::NavWorld::UpdateObstacles() {
  std::erase(obstacles_, nullptr);
  if (meshes_.empty()) return;
  float dt = Time::deltaTime();
  // Measured outside the mesh loop; inside it stillFor_ would grow once for each agent type. The
  // first sighting never counts as a move.
  for (NavMeshObstacle* o : obstacles_) {
    Transform* tr = o->transform();
    Vector3 center = tr->TransformPoint(o->Center);
    bool moved = o->seen_ && Vector3::Distance(center, o->lastSeen_) > 1e-4f;
    o->seen_ = true;
    o->stillFor_ = moved ? 0 : o->stillFor_ + dt;
    o->lastSeen_ = center;
    o->moved_ = moved;
  }
  // Every agent type's mesh is carved by every obstacle.
  std::vector<char> carved(obstacles_.size(), 0);
  for (auto& [type, slot] : meshes_) {
    Impl* m = slot.get();
    if (!m->tc) continue;
    bool changed = false;
    for (size_t k = 0; k < obstacles_.size(); ++k) {
      NavMeshObstacle* o = obstacles_[k];
      Transform* tr = o->transform();
      Vector3 center = o->lastSeen_;
      float yaw = tr->eulerAngles().y;
      unsigned int& ref = o->refs_[type];
      // With CarveOnlyStationary an obstacle is carved after standing for CarvingTimeToStationary,
      // or at once when pendingAdd_ is set and it did not move this frame.
      bool want = o->Carving &&
                  (!o->CarveOnlyStationary || o->stillFor_ >= o->CarvingTimeToStationary || (o->pendingAdd_ && !o->moved_));
      // Small drift keeps the old hole and saves tile rebuilds. DeltaAngle wraps, so 359 to 1
      // degree counts as 2.
      bool away = ref && (Vector3::Distance(center, o->carvedAt_) > o->CarvingMoveThreshold ||
                          std::fabs(Mathf::DeltaAngle(yaw, o->carvedYaw_)) > 1.0f);
      // A carved box is not moved but removed, and may be added anew below. If the removal is
      // refused, ref stays set and no second box is added.
      if (ref && (!o->Carving || away)) {
        if (dtStatusSucceed(m->tc->removeObstacle(ref))) {
          ref = 0;
          changed = true;
        }
      }
      if (!ref && want) {
        Vector3 half = Vector3::Scale(o->Size, tr->lossyScale()) * 0.5f;
        half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
        // Carved as agents see walls: widened by the agent's radius, and reaching down an agent's height, so
        // that no agent stands against it or under it (a car's body floats above the ground on its wheels).
        const float r = m->tcParams.walkableRadius, below = m->tcParams.walkableHeight;
        // Lowering the centre by half of below and growing the half height by the same amount
        // keeps the top in place. With centre 1, half height 1 and below 2, the box from 0 to 2
        // becomes -2 to 2.
        float c[3] = {center.x, center.y - below * 0.5f, center.z};
        float he[3] = {half.x + r, half.y + below * 0.5f, half.z + r};
        dtObstacleRef made = 0;
        // The queue of obstacle requests is bounded: a full queue is retried next frame.
        if (dtStatusSucceed(m->tc->addBoxObstacle(c, he, yaw * Mathf::Deg2Rad, &made)) && made) {
          ref = made;
          carved[k] = 1;
          changed = true;
        }
      }
    }
    // Requests can also be left over from RemoveObstacle or an earlier frame, so the cache gets
    // one update even when nothing was queued here.
    if (!changed) {
      bool upToDate = false;
      m->tc->update(0, m->nav, &upToDate);
      if (upToDate) continue;
    }
    // One update rebuilds at most one tile, so the loop finishes the carving within this frame
    // where it can. The limit of 256 bounds the cost; what is left goes on next frame.
    for (int i = 0; i < 256; ++i) {
      bool upToDate = false;
      if (dtStatusFailed(m->tc->update(0, m->nav, &upToDate)) || upToDate) break;
    }
    ++revision_;
  }
  // Written only after all meshes are done. If carvedAt_ changed inside the mesh loop, the next
  // agent type would see no movement and keep its old hole.
  for (size_t k = 0; k < obstacles_.size(); ++k) {
    NavMeshObstacle* o = obstacles_[k];
    if (!carved[k]) continue;
    o->carvedAt_ = o->lastSeen_;
    o->carvedYaw_ = o->transform()->eulerAngles().y;
    o->pendingAdd_ = false;
  }
}

// Obstacles go first so that agents step on the mesh as carved this frame.
void nav::NavWorld::OnAfterRoutines() {
  UpdateObstacles();
  std::erase(agents_, nullptr);
  float dt = Time::deltaTime();
  // Fixed before the loop, so agents added by a Step wait until the next frame; the null test
  // covers those removed by one.
  size_t n = agents_.size();
  for (size_t i = 0; i < n && i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    if (!a || a->IsDestroyed() || !a->isActiveAndEnabled()) continue;
    Engine::Current().Guard(a, "NavMeshAgent", [&] { a->Step(dt); });
  }
}

// ------------------------------------------------------------------ static queries

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path, int agentTypeID) {
  NavWorld* w = NavWorld::Current();
  if (!w) {
    path.ClearCorners();
    return false;
  }
  return w->CalculatePath(from, to, areaMask, path, agentTypeID);
}

// Without a world hit is reset, so old results do not survive, and false reads the same as for an
// unobstructed ray.
bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask, int agentTypeID) {
  NavWorld* w = NavWorld::Current();
  if (!w) {
    hit = NavMeshHit{};
    return false;
  }
  return w->Raycast(from, to, areaMask, hit, agentTypeID);
}

bool NavMesh::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask, int agentTypeID) {
  NavWorld* w = NavWorld::Current();
  if (!w) {
    hit = NavMeshHit{};
    return false;
  }
  return w->SamplePosition(p, maxDistance, areaMask, hit, agentTypeID);
}

}  // namespace eng
