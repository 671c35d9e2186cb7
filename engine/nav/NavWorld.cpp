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

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "32-bit polygon references expected");

namespace eng {

using nav::NavWorld;

// ------------------------------------------------------------------ areas

namespace {
struct AreaTable {
  std::array<std::string, kNavAreaCount> names{"Walkable", "Not Walkable", "Jump", "Water"};
  std::array<float, kNavAreaCount> costs{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};
AreaTable& Areas() {
  static AreaTable t;
  return t;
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
struct AreaFlagsProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      unsigned char a = polyAreas[i];
      if (a == DT_TILECACHE_WALKABLE_AREA) a = polyAreas[i] = 1;
      polyFlags[i] = (a >= 1 && a <= kNavAreaCount) ? static_cast<unsigned short>(1u << (a - 1)) : 0;
    }
  }
};

struct FileHeader {
  char magic[8] = {'O', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
  int version = 1;
  NavMeshBuildSettings settings;
  dtTileCacheParams tcParams;
  dtNavMeshParams nmParams;
  int tileCount = 0;
  int gridW = 0, gridH = 0;
};
}  // namespace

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
  mutable std::vector<dtPolyRef> polys;
  mutable std::vector<float> straight;

  ~Impl() { Free(); }
  void Free() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tc);
    dtFreeNavMesh(nav);
    query = nullptr;
    tc = nullptr;
    nav = nullptr;
  }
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
dtQueryFilter MakeFilter(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
  f.setExcludeFlags(0);
  for (int i = 0; i < kNavAreaCount; ++i) f.setAreaCost(i + 1, Areas().costs[i]);
  return f;
}
dtNavMeshQuery* Query(const NavWorld& w) { return w.impl().query; }
dtNavMesh* Mesh(const NavWorld& w) { return w.impl().nav; }
int AreaOf(const NavWorld& w, unsigned int ref) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!ref || !w.impl().nav || dtStatusFailed(w.impl().nav->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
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
  return Mesh({{c.x - hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z + hz}, {c.x - hx, c.y, c.z + hz}},
              {0, 2, 1, 0, 3, 2}, area);
}

float NavMeshPath::Length() const {
  float len = 0;
  for (size_t i = 1; i < corners.size(); ++i) len += Vector3::Distance(corners[i - 1], corners[i]);
  return len;
}

// ------------------------------------------------------------------ world

nav::NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
nav::NavWorld::~NavWorld() {
  for (auto* o : obstacles_)
    if (o) o->ref_ = 0;
}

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

bool nav::NavWorld::hasMesh() const { return impl_->nav != nullptr && impl_->query != nullptr; }

int nav::NavWorld::polygonCount() const {
  if (!impl_->nav) return 0;
  int n = 0;
  const dtNavMesh* nav = impl_->nav;
  for (int i = 0; i < nav->getMaxTiles(); ++i) {
    const dtMeshTile* t = nav->getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

void nav::NavWorld::Clear() {
  for (auto* o : obstacles_)
    if (o) o->ref_ = 0, o->pendingAdd_ = true;
  impl_->Free();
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

bool nav::NavWorld::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s) {
  Clear();
  settings_ = s;
  if (s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 8 || s.tileSize > 255) {
    Log::Error("NavMesh: bad build settings");
    return false;
  }
  // Gather triangles, marking floors by slope; the area's id goes on walkable ones only.
  std::vector<Tri> tris;
  float walkCos = std::cos(s.agentSlope * Mathf::Deg2Rad);
  auto areaId = [](int area) -> unsigned char {
    if (area < 0 || area >= kNavAreaCount || area == 1) return RC_NULL_AREA;  // "Not Walkable" stays solid
    return static_cast<unsigned char>(area + 1);
  };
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
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;

  float tileWorld = cfg.tileSize * cfg.cs;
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
  int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(gw * gh * s.maxLayersPerTile)))), 14);
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);
  if (!impl_->Init(tp, np)) {
    Log::Error("NavMesh: could not set up the tile cache");
    impl_->Free();
    return false;
  }
  impl_->gridW = gw;
  impl_->gridH = gh;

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
        for (const Tri* t : local) rcRasterizeTriangle(&ctx, t->v, t->v + 3, t->v + 6, t->area, *solid, cfg.walkableClimb);
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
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
          if (dtStatusFailed(dtBuildTileCacheLayer(&impl_->comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            continue;
          if (dtStatusFailed(impl_->tc->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(data);
        }
      }
      rcFreeHeightfieldLayerSet(lset);
      rcFreeCompactHeightfield(chf);
      rcFreeHeightField(solid);
      if (impl_->tc->getTileAt(tx, ty, 0)) impl_->tc->buildNavMeshTilesAt(tx, ty, impl_->nav);
    }
  }
  ++revision_;
  return true;
}

bool nav::NavWorld::SaveToFile(const std::filesystem::path& path) const {
  if (!impl_->tc) return false;
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  FileHeader h;
  h.settings = settings_;
  h.tcParams = impl_->tcParams;
  h.nmParams = impl_->nmParams;
  h.gridW = impl_->gridW;
  h.gridH = impl_->gridH;
  for (int i = 0; i < impl_->tc->getTileCount(); ++i) {
    const dtCompressedTile* t = impl_->tc->getTile(i);
    if (t && t->header && t->dataSize > 0) ++h.tileCount;
  }
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  for (int i = 0; i < impl_->tc->getTileCount(); ++i) {
    const dtCompressedTile* t = impl_->tc->getTile(i);
    if (!t || !t->header || t->dataSize <= 0) continue;
    out.write(reinterpret_cast<const char*>(&t->dataSize), sizeof(int));
    out.write(reinterpret_cast<const char*>(t->data), t->dataSize);
  }
  return static_cast<bool>(out);
}

bool nav::NavWorld::LoadFromFile(const std::filesystem::path& path) {
  Clear();
  std::ifstream in(path, std::ios::binary);
  FileHeader h, want;
  if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, want.magic, 8) != 0 ||
      h.version != want.version || h.tileCount < 0 || h.tcParams.maxTiles <= 0) {
    Log::Error("NavMesh: '" + path.string() + "' is not a baked navigation mesh");
    return false;
  }
  settings_ = h.settings;
  if (!impl_->Init(h.tcParams, h.nmParams)) {
    Log::Error("NavMesh: '" + path.string() + "' could not be set up");
    impl_->Free();
    return false;
  }
  impl_->gridW = h.gridW;
  impl_->gridH = h.gridH;
  for (int i = 0; i < h.tileCount; ++i) {
    int size = 0;
    if (!in.read(reinterpret_cast<char*>(&size), sizeof size) || size <= 0 || size > (64 << 20)) {
      Log::Error("NavMesh: '" + path.string() + "' is cut short");
      impl_->Free();
      return false;
    }
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data || !in.read(reinterpret_cast<char*>(data), size) ||
        dtStatusFailed(impl_->tc->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      Log::Error("NavMesh: '" + path.string() + "' has a broken tile");
      impl_->Free();
      return false;
    }
  }
  for (int ty = 0; ty < h.gridH; ++ty)
    for (int tx = 0; tx < h.gridW; ++tx)
      if (impl_->tc->getTileAt(tx, ty, 0)) impl_->tc->buildNavMeshTilesAt(tx, ty, impl_->nav);
  ++revision_;
  return true;
}

// ------------------------------------------------------------------ queries

bool nav::NavWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const {
  path.corners.clear();
  path.polys.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  if (!hasMesh()) return false;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {queryExtents_.x, queryExtents_.y, queryExtents_.z};
  float s[3] = {from.x, from.y, from.z}, e[3] = {to.x, to.y, to.z};
  float sp[3], ep[3];
  dtPolyRef sref = 0, eref = 0;
  impl_->query->findNearestPoly(s, ext, &filter, &sref, sp);
  impl_->query->findNearestPoly(e, ext, &filter, &eref, ep);
  if (!sref || !eref) return false;
  impl_->polys.resize(kMaxPathPolys);
  int n = 0;
  dtStatus st = impl_->query->findPath(sref, eref, sp, ep, &filter, impl_->polys.data(), &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  float endPos[3];
  dtVcopy(endPos, ep);
  bool partial = impl_->polys[n - 1] != eref;
  if (partial) impl_->query->closestPointOnPoly(impl_->polys[n - 1], ep, endPos, nullptr);
  impl_->straight.resize(kMaxCorners * 3);
  int nc = 0;
  impl_->query->findStraightPath(sp, endPos, impl_->polys.data(), n, impl_->straight.data(), nullptr, nullptr, &nc,
                                 kMaxCorners);
  path.polys.assign(impl_->polys.begin(), impl_->polys.begin() + n);
  for (int i = 0; i < nc; ++i)
    path.corners.push_back({impl_->straight[i * 3], impl_->straight[i * 3 + 1], impl_->straight[i * 3 + 2]});
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return !path.corners.empty();
}

bool nav::NavWorld::Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  hit.position = from;
  if (!hasMesh()) return false;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {queryExtents_.x, queryExtents_.y, queryExtents_.z};
  float s[3] = {from.x, from.y, from.z}, e[3] = {to.x, to.y, to.z}, sp[3];
  dtPolyRef sref = 0;
  impl_->query->findNearestPoly(s, ext, &filter, &sref, sp);
  if (!sref) {
    // Starting off the mesh counts as stopped at once.
    hit.hit = true;
    return true;
  }
  float t = 0, normal[3] = {0, 0, 0};
  int n = 0;
  impl_->polys.resize(kMaxPathPolys);
  impl_->query->raycast(sref, sp, e, &filter, &t, normal, impl_->polys.data(), &n, kMaxPathPolys);
  Vector3 start(sp[0], sp[1], sp[2]);
  Vector3 end = to;
  bool shortStop = t < 1.0f;
  Vector3 p = shortStop ? Vector3::Lerp(start, end, t) : end;
  dtPolyRef last = n > 0 ? impl_->polys[n - 1] : sref;
  // The ray runs in the plane; put the point back on the polygon's surface.
  float pp[3] = {p.x, p.y, p.z}, h = p.y;
  if (dtStatusSucceed(impl_->query->getPolyHeight(last, pp, &h))) p.y = h;
  hit.position = p;
  hit.normal = {normal[0], normal[1], normal[2]};
  hit.distance = Vector3::Distance(start, p);
  int area = navimpl::AreaOf(*this, last);
  hit.mask = area >= 0 ? 1 << area : 0;
  hit.hit = shortStop;
  return shortStop;
}

bool nav::NavWorld::SamplePosition(const Vector3& p, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!hasMesh() || maxDistance <= 0) return false;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  float c[3] = {p.x, p.y, p.z}, np[3];
  dtPolyRef ref = 0;
  impl_->query->findNearestPoly(c, ext, &filter, &ref, np);
  if (!ref) return false;
  Vector3 q(np[0], np[1], np[2]);
  float d = Vector3::Distance(p, q);
  if (d > maxDistance) return false;
  hit.position = q;
  hit.distance = d;
  int area = navimpl::AreaOf(*this, ref);
  hit.mask = area >= 0 ? 1 << area : 0;
  hit.hit = true;
  return true;
}

int nav::NavWorld::AreaAt(const Vector3& p, int areaMask) const {
  if (!hasMesh()) return -1;
  dtQueryFilter filter = navimpl::MakeFilter(areaMask);
  float ext[3] = {queryExtents_.x, queryExtents_.y, queryExtents_.z};
  float c[3] = {p.x, p.y, p.z}, np[3];
  dtPolyRef ref = 0;
  impl_->query->findNearestPoly(c, ext, &filter, &ref, np);
  return navimpl::AreaOf(*this, ref);
}

// ------------------------------------------------------------------ obstacles and agents

void nav::NavWorld::AddObstacle(NavMeshObstacle* o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
  o->pendingAdd_ = true;
}

void nav::NavWorld::RemoveObstacle(NavMeshObstacle* o) {
  auto it = std::find(obstacles_.begin(), obstacles_.end(), o);
  if (it != obstacles_.end()) *it = nullptr;
  if (o->ref_ && impl_->tc) impl_->tc->removeObstacle(o->ref_);
  o->ref_ = 0;
  o->pendingAdd_ = false;
}

void nav::NavWorld::AddAgent(NavMeshAgent* a) {
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void nav::NavWorld::RemoveAgent(NavMeshAgent* a) {
  auto it = std::find(agents_.begin(), agents_.end(), a);
  if (it != agents_.end()) *it = nullptr;
}

void nav::NavWorld::UpdateObstacles() {
  std::erase(obstacles_, nullptr);
  if (!impl_->tc) return;
  float dt = Time::deltaTime();
  bool changed = false;
  for (NavMeshObstacle* o : obstacles_) {
    Transform* tr = o->transform();
    Vector3 center = tr->TransformPoint(o->Center);
    float yaw = tr->eulerAngles().y;
    bool moved = o->seen_ && Vector3::Distance(center, o->lastSeen_) > 1e-4f;
    o->seen_ = true;
    o->stillFor_ = moved ? 0 : o->stillFor_ + dt;
    o->lastSeen_ = center;
    bool want = o->Carving && (!o->CarveOnlyStationary || o->stillFor_ >= o->CarvingTimeToStationary || (o->pendingAdd_ && !moved));
    bool away = o->ref_ && (Vector3::Distance(center, o->carvedAt_) > o->CarvingMoveThreshold ||
                            std::fabs(Mathf::DeltaAngle(yaw, o->carvedYaw_)) > 1.0f);
    if (o->ref_ && (!o->Carving || away)) {
      if (dtStatusSucceed(impl_->tc->removeObstacle(o->ref_))) {
        o->ref_ = 0;
        changed = true;
      }
    }
    if (!o->ref_ && want) {
      Vector3 half = Vector3::Scale(o->Size, tr->lossyScale()) * 0.5f;
      half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
      float c[3] = {center.x, center.y, center.z}, he[3] = {half.x, half.y, half.z};
      dtObstacleRef ref = 0;
      // The queue of obstacle requests is bounded: a full queue is retried next frame.
      if (dtStatusSucceed(impl_->tc->addBoxObstacle(c, he, yaw * Mathf::Deg2Rad, &ref)) && ref) {
        o->ref_ = ref;
        o->carvedAt_ = center;
        o->carvedYaw_ = yaw;
        o->pendingAdd_ = false;
        changed = true;
      }
    }
  }
  if (!changed) {
    bool upToDate = false;
    impl_->tc->update(0, impl_->nav, &upToDate);
    if (upToDate) return;
  }
  for (int i = 0; i < 256; ++i) {
    bool upToDate = false;
    if (dtStatusFailed(impl_->tc->update(0, impl_->nav, &upToDate)) || upToDate) break;
  }
  ++revision_;
}

void nav::NavWorld::OnAfterRoutines() {
  UpdateObstacles();
  std::erase(agents_, nullptr);
  float dt = Time::deltaTime();
  size_t n = agents_.size();
  for (size_t i = 0; i < n && i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    if (!a || a->IsDestroyed() || !a->isActiveAndEnabled()) continue;
    Engine::Current().Guard(a, "NavMeshAgent", [&] { a->Step(dt); });
  }
}

// ------------------------------------------------------------------ static queries

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
  NavWorld* w = NavWorld::Current();
  if (!w) {
    path.ClearCorners();
    return false;
  }
  return w->CalculatePath(from, to, areaMask, path);
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
  NavWorld* w = NavWorld::Current();
  if (!w) {
    hit = NavMeshHit{};
    return false;
  }
  return w->Raycast(from, to, areaMask, hit);
}

bool NavMesh::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  NavWorld* w = NavWorld::Current();
  if (!w) {
    hit = NavMeshHit{};
    return false;
  }
  return w->SamplePosition(p, maxDistance, areaMask, hit);
}

}  // namespace eng
