#pragma once
// The demo city as data: the objects of the world (with their colliders, looks and places), the two road
// graphs, and the rules every generated city keeps.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Game/Traffic/RoadPoint.h"
#include "eng/math/Math.h"
#include "eng/nav/NavMesh.h"

namespace citygen {

using eng::Quaternion;
using eng::Vector3;

// The sector grid the city lies in (10 x 10 sectors of 100 m around the origin) and the margin kept inside it.
constexpr float kSectorSize = 100;
constexpr int kSectorLines = 10;
constexpr float kGridHalf = kSectorSize * kSectorLines / 2;
constexpr float kGridMargin = 5;
// Streets: two 3 m lanes each way about a 2 m median, then 4 m sidewalks.
constexpr float kLaneWidth = 3;
constexpr float kMedianHalf = 1;
constexpr float kRoadHalf = kMedianHalf + 2 * kLaneWidth;
constexpr float kSidewalkWidth = 4;
constexpr float kCorridorHalf = kRoadHalf + kSidewalkWidth;
constexpr float kFlightCeiling = 100;
constexpr float kWaterSurface = -1;
constexpr float kBasinFloor = -20;
constexpr float kMaxLink = 50;
constexpr float kMinSize = 400, kMaxSize = 980;

struct Options {
  uint64_t seed = 1;
  float size = 800;  // edge of the square world, metres
};

enum class Mat {
  Grass, Soil, Paving, Asphalt, Sidewalk, Marking, Median, Quay, Sand, Concrete, Brick, Stone, Glass, Plaster,
  Roof, Parapet, RoofBox, Metal, Wood, Bark, Foliage, Lamp, Water, Crate, Container, Hospital, Police, Count
};
const char* MatName(Mat m);

enum class Shape { Box, Cylinder, Sphere };

// One piece of an object, in the object's frame: a collider, a look, or both.
struct Part {
  Shape shape = Shape::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};
  Mat mat = Mat::Concrete;
  bool solid = true;    // has a collider
  bool visible = true;  // is drawn
  bool trigger = false;
  bool topOnly = false;  // only the upper face is ever seen (ground)
};

enum class Kind {
  Group, Ground, Road, Crossing, Sidewalk, Building, Volume, Prop, Dynamic, Tree, Lamp, Place, Metro, Water, Basin, Marking
};

struct Thing {
  std::string name;
  Kind kind = Kind::Group;
  std::string layer = "Default";
  std::string tag;
  Vector3 pos;
  Quaternion rot;
  Vector3 scale{1, 1, 1};  // of the transform only (markers such as the metro's vehicle box)
  std::vector<Part> parts;
  bool ownLook = false;  // drawn by its own renderers (it moves, or fades for the camera)
  float mass = 0;        // > 0: a rigid body
  std::vector<std::string> components;  // further component entries, as JSON text
  std::vector<Thing> children;

  Vector3 World(const Vector3& local) const { return pos + rot * local; }
};

struct Bounds3 {
  Vector3 min, max;
  bool Overlaps(const Bounds3& o, float pad = 0) const;
};
// World box around a part of an object placed at (pos, rot) (the object's own frame when it is a child).
Bounds3 PartBounds(const Vector3& pos, const Quaternion& rot, const Part& p);

struct City {
  Options options;
  float half = 400;
  std::vector<float> xs, zs;  // street centre lines
  float quayEdge = 0;         // z of the quay's edge; water lies south of it
  float beachWest = 0;        // x from which the shore is a beach instead of a quay wall
  std::vector<Thing> things;  // each filed under the sector of its position
  Game::Traffic::RoadGraph roads, walks;
  std::vector<std::string> placeNames;  // the named places, in the order they were made

  // The object of that name anywhere in the world, with its world pose; null when there is none.
  const Thing* Find(const std::string& name, Vector3* worldPos = nullptr, Quaternion* worldRot = nullptr) const;
};

int SectorOf(const Vector3& p);  // n = x + z * 10, -1 outside the grid

City Generate(const Options& options);
void BuildGraphs(City& city);

struct Violation {
  std::string rule;
  std::string object;
};
// The rules of every city; those that need the navigation mesh are skipped without one.
std::vector<Violation> Check(const City& city, const eng::nav::NavWorld* nav);

// Generated files by path under the data folder.
using FileSet = std::map<std::string, std::string>;
void EmitScene(const City& city, FileSet& out);
void EmitGraphs(const City& city, FileSet& out);

// Navigation: the sources the bake takes from the city, and a hash of them that says whether a bake is due.
// One mesh per agent type: people (0) on every walkable surface, cars (nav::NavWorld's "Car") on roads and crossings.
eng::NavMeshBuildSettings NavSettings();
eng::NavMeshBuildSettings CarNavSettings();
std::vector<eng::NavMeshBuildSource> NavSources(const City& city, int agentTypeID = 0);
uint64_t NavInputHash(const City& city);  // of both meshes' inputs
extern const char* const kNavFile;
extern const char* const kCarNavFile;
extern const char* const kSceneFile;

uint64_t Fnv1a(const std::string& bytes, uint64_t h = 1469598103934665603ull);

}  // namespace citygen
