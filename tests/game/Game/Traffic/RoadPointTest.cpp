// The stored form of the road graphs: exact text of a small graph, references in either direction, deep
// depth-first chains, and refused texts.
#include <gtest/gtest.h>

#include "Game/GlobalComponent/VarnoSerializier.h"
#include "Game/Traffic/RoadPoint.h"

namespace {

using Game::Traffic::RoadGraph;
using Game::Traffic::RoadLink;
using Game::Traffic::RoadPoint;

// Points are appended in call order, which is also their order in the written array and in Points
// after reading.
std::shared_ptr<RoadPoint> At(RoadGraph& g, float x, float z, int lines = 2, float limit = RoadPoint::NoSpeedLimit) {
  auto p = std::make_shared<RoadPoint>();
  p->Point = {x, 0, z};
  p->LineCount = lines;
  p->SpeedLimit = limit;
  g.Points.push_back(p);
  return p;
}

// Links both ways with the same width. The order of calls fixes the link indexes: in a chain
// joined front to back, an inner point has its predecessor at link 0 and its successor at link 1.
void Join(const std::shared_ptr<RoadPoint>& a, const std::shared_ptr<RoadPoint>& b, float width) {
  a->RoadLinks.push_back({b, width});
  b->RoadLinks.push_back({a, width});
}

TEST(RoadGraph, TwoLinkedPointsHaveTheStoredForm) {
  RoadGraph g;
  auto a = At(g, 0, 0);
  auto b = At(g, 30, 0, 2, 50);
  Join(a, b, 1);
  // Writing goes depth first. Point a is opened as id 0, and b is written in full inside a's link
  // as id 1; b's link back is then only a reference, and so is b's own place in the array. The id
  // follows the other fields, so a's appears after all of b. NoSpeedLimit comes out as the largest
  // float with 15 digits.
  EXPECT_EQ(g.Write(),
            R"({"$content":[{"Point":{"x":0.0,"y":0.0,"z":0.0},"RoadLinks":[{"Link":{"Point":{"x":30.0,"y":0.0,"z":0.0},)"
            R"("RoadLinks":[{"Link":{"$ref":"0"},"SpacerLineWidth":1.0}],"LineCount":2,"SpeedLimit":50.0,"$id":"1"},)"
            R"("SpacerLineWidth":1.0}],"LineCount":2,"SpeedLimit":3.40282346638529E+38,"$id":"0"},{"$ref":"1"}],)"
            R"("$type":"Game.Traffic.RoadPoint[]"})");
  EXPECT_EQ(a->GetSpaceLineWidthToNode(b.get()), 1);
  // A point that is not among the links, here a itself, gives width 0.
  EXPECT_EQ(a->GetSpaceLineWidthToNode(a.get()), 0);
}

TEST(RoadGraph, ReadsReferencesToPointsDefinedLater) {
  // The first element is only a reference; its point is written in full inside the second.
  const char* text =
      R"({"$content":[{"$ref":"1"},{"Point":{"x":0.0,"y":0.0,"z":0.0},"RoadLinks":[{"Link":{"Point":{"x":40.0,"y":0.0,"z":0.0},)"
      R"("RoadLinks":[{"Link":{"$ref":"0"},"SpacerLineWidth":1.0}],"LineCount":2,"SpeedLimit":50.0,"$id":"1"},)"
      R"("SpacerLineWidth":1.0}],"LineCount":2,"SpeedLimit":50.0,"$id":"0"}],"$type":"Game.Traffic.RoadPoint[]"})";
  RoadGraph g;
  std::string why;
  ASSERT_TRUE(g.Read(text, &why)) << why;
  ASSERT_EQ(g.Points.size(), 2u);
  // Array order is kept although the definition comes later: element 0 is the point at x 40.
  EXPECT_EQ(g.Points[0]->Point.x, 40);
  ASSERT_EQ(g.Points[1]->RoadLinks.size(), 1u);
  // Comparing the pointers shows that references lead to the one shared point and not to an equal
  // copy.
  EXPECT_EQ(g.Points[1]->RoadLinks[0].Link, g.Points[0]);
  EXPECT_EQ(g.Points[0]->RoadLinks[0].Link, g.Points[1]);
}

TEST(RoadGraph, LongChainsReadBackWithTheGraphsOwnLimit) {
  RoadGraph g;
  std::shared_ptr<RoadPoint> prev;
  // Every point is written inside the link of the one before it, so the first array element nests
  // all 1500 and each point adds several levels of JSON.
  const int n = 1500;
  for (int i = 0; i < n; ++i) {
    // Limits alternate so that both kinds are read back: indexes 0, 3, 6 and so on have none, the
    // others 50.
    auto p = At(g, static_cast<float>(i) * 45.5f, 0.25f * static_cast<float>(i % 4), 2, i % 3 ? 50.0f : RoadPoint::NoSpeedLimit);
    if (prev) Join(prev, p, 1);
    prev = p;
  }
  std::string text = g.Write();
  // The stored settings' limit is far too shallow for it.
  EXPECT_THROW(Game::GlobalComponent::VarnoSerializier::JSONDeserialize(text),
               Game::GlobalComponent::VarnoSerializier::ParseError);
  RoadGraph back;
  std::string why;
  ASSERT_TRUE(back.Read(text, &why)) << why;
  ASSERT_EQ(back.Points.size(), static_cast<size_t>(n));
  EXPECT_EQ(back.Points[0]->SpeedLimit, RoadPoint::NoSpeedLimit);
  EXPECT_EQ(back.Points[1]->RoadLinks.size(), 2u);
  EXPECT_EQ(back.Points[1]->RoadLinks[0].Link, back.Points[0]);
  // Writing the result again compares every stored field, link and id in one step.
  EXPECT_EQ(back.Write(), text);
}

TEST(RoadGraph, RefusesTextsThatAreNotAGraph) {
  RoadGraph deep;
  std::shared_ptr<RoadPoint> prev;
  // The <= makes one point more than the limit allows, the shortest chain that must be refused.
  for (int i = 0; i <= RoadGraph::kMaxChainPoints; ++i) {
    auto p = At(deep, static_cast<float>(i), 0);
    if (prev) Join(prev, p, 0);
    prev = p;
  }
  const std::string tooDeep = deep.Write();
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // The last column is a fragment looked for in the message. For the overlong chain it is just
  // "not", which fits either of the first two reasons.
  const Case cases[] = {
      {"empty", "", "not JSON"},
      {"cut short", R"({"$content":[{"Point":{"x":0.0)", "not JSON"},
      {"another type", R"({"$content":[1,2],"$type":"System.Int32[]"})", "not an array of road points"},
      {"a plain object", R"({"Point":{"x":1.0}})", "not an array of road points"},
      {"a reference to nothing", R"({"$content":[{"$ref":"4"}],"$type":"Game.Traffic.RoadPoint[]"})", "not an array"},
      {"a null point", R"({"$content":[null],"$type":"Game.Traffic.RoadPoint[]"})", "empty point"},
      {"a chain beyond the limit", tooDeep, "not"},
  };
  for (const Case& c : cases) {
    RoadGraph g;
    // The graph starts with a point in it, so a refused text must also clear what was there
    // before.
    At(g, 1, 1);
    std::string why;
    EXPECT_FALSE(g.Read(c.text, &why)) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    EXPECT_TRUE(g.Points.empty()) << c.name;
  }
}

}  // namespace
