#pragma once
// The vertices and edges of the two stored road graphs (cars and pedestrians) and the graph that owns them.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/graphjson/Binding.h"
#include "eng/graphjson/MathTypes.h"
#include "eng/math/Vector3.h"

namespace Game::Traffic {

class RoadPoint;

// One direction of an edge; the reverse direction is a link of the neighbour.
struct RoadLink {
  std::shared_ptr<RoadPoint> Link;
  float SpacerLineWidth = 0;  // median strip between the two directions, metres

  static void DescribeGraph(eng::graphjson::RecordDescriber<RoadLink>& d);
};

class RoadPoint {
 public:
  static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

  eng::Vector3 Point;
  std::vector<RoadLink> RoadLinks;  // in authoring order
  int LineCount = 1;                // lanes per direction on the links leaving this point
  float SpeedLimit = NoSpeedLimit;  // km/h

  // The SpacerLineWidth of the first link to toNode, 0 when there is none.
  float GetSpaceLineWidthToNode(const RoadPoint* toNode) const;

  static void DescribeGraph(eng::graphjson::RecordDescriber<RoadPoint>& d);
};

// Every point of one graph, in stored order. Links make cycles of shared points, so the graph breaks
// them when it lets its points go.
class RoadGraph {
 public:
  // Depth-first writing nests three levels (point, link array, link) per point of a chain; texts whose
  // chains run longer than this are refused rather than read on an exhausted stack.
  static constexpr int kMaxChainPoints = 2048;

  std::vector<std::shared_ptr<RoadPoint>> Points;

  RoadGraph() = default;
  RoadGraph(const RoadGraph&) = delete;
  RoadGraph& operator=(const RoadGraph&) = delete;
  RoadGraph(RoadGraph&& other) noexcept = default;
  RoadGraph& operator=(RoadGraph&& other) noexcept;
  ~RoadGraph() { Clear(); }

  void Clear();
  // The stored text: the points as an untyped value, shared points written once.
  std::string Write() const;
  // False, with the reason, when the text is not JSON or not an array of points; the graph is then empty.
  bool Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace Game::Traffic
