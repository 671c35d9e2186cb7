#include "Game/Traffic/RoadPoint.h"

#include "Game/GlobalComponent/VarnoSerializier.h"
#include "eng/core/DeepCall.h"

namespace Game::Traffic {

using Game::GlobalComponent::VarnoSerializier;

namespace {
// Stack for the recursive text reader and writer and the conversions to and from values, which nest a
// dozen calls or so per point of a chain (more with sanitizers).
constexpr size_t kStackPerChainPoint = 64 * 1024;
constexpr size_t kGraphStack = (RoadGraph::kMaxChainPoints + 16) * kStackPerChainPoint;
}  // namespace

void RoadLink::DescribeGraph(eng::graphjson::RecordDescriber<RoadLink>& d) {
  d.Name("Game.Traffic.RoadLink").Struct().Member("Link", &RoadLink::Link).Member("SpacerLineWidth", &RoadLink::SpacerLineWidth);
}

void RoadPoint::DescribeGraph(eng::graphjson::RecordDescriber<RoadPoint>& d) {
  d.Name("Game.Traffic.RoadPoint")
      .Member("Point", &RoadPoint::Point)
      .Member("RoadLinks", &RoadPoint::RoadLinks)
      .Member("LineCount", &RoadPoint::LineCount)
      .Member("SpeedLimit", &RoadPoint::SpeedLimit);
}

float RoadPoint::GetSpaceLineWidthToNode(const RoadPoint* toNode) const {
  for (const RoadLink& l : RoadLinks)
    if (l.Link.get() == toNode) return l.SpacerLineWidth;
  return 0;
}

RoadGraph& RoadGraph::operator=(RoadGraph&& other) noexcept {
  if (this != &other) {
    Clear();
    Points = std::move(other.Points);
  }
  return *this;
}

void RoadGraph::Clear() {
  // Dropping the links first leaves no point held by another, so none is freed from inside another.
  for (auto& p : Points)
    if (p) p->RoadLinks.clear();
  Points.clear();
}

std::string RoadGraph::Write() const {
  std::string text;
  eng::CallWithStack(kGraphStack, [&] { text = VarnoSerializier::JSONSerialize(Points); });
  return text;
}

bool RoadGraph::Read(std::string_view text, std::string* error) {
  Clear();
  auto fail = [&](std::string why) {
    Clear();
    if (error) *error = std::move(why);
    return false;
  };
  VarnoSerializier::ReadOptions options;
  // The last point of a chain of n sits 3n - 2 levels down and its last link 3n: a chain of the most
  // points passes, one more fails.
  options.maxDepth = 3 * kMaxChainPoints + 1;
  std::vector<std::shared_ptr<RoadPoint>> points;
  std::string why;
  eng::CallWithStack(kGraphStack, [&] {
    VarnoSerializier::Value v;
    try {
      v = VarnoSerializier::JSONDeserialize(text, options);
    } catch (const VarnoSerializier::ParseError& e) {
      why = std::string("not JSON: ") + e.what();
      return;
    }
    // The reader has checked every member's type, so only a text of another type fails here, before any
    // point is made.
    if (v.IsNull() || !eng::graphjson::FromValue(v, points)) why = "not an array of road points";
  });
  if (!why.empty()) return fail(why);
  for (const auto& p : points)
    if (!p) {
      Points = std::move(points);
      return fail("an empty point in the array");
    }
  Points = std::move(points);
  return true;
}

}  // namespace Game::Traffic
