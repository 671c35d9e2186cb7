// The rope line: the helix it builds for a length, the shot's phases on game time (unroll, straighten, stay
// or pull back), a target too near, and an end that follows a moving target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RopeNamespace/Rope.h"
#include "eng/render/Material.h"
#include "eng/render/Renderers.h"
#include "eng/test/Harness.h"

namespace {

using RopeNamespace::Rope;
using RopeNamespace::RopePointsMaker;

// Point 0 is the hand, the points after it follow the helix every 0.1 m, and the last one is the
// target. For 5 m that is 50 helix points plus the two ends, 52; from 20 m on the helix is capped
// at 200 points, so the count stays 202.
TEST(RopePointsMaker, TheHelixNarrowsOverTwentyMetresThenRunsStraight) {
  // The first argument is the turn per point in radians: 6.2831855 / 10, hence ten points for a
  // full turn.
  RopePointsMaker maker(0.62831855f, 0.1f, 20, 0.1f);
  struct Case {
    float distance;
    size_t points;
    float helixEnd;
  } cases[] = {{5, 52, 5}, {20, 202, 20}, {35, 202, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const std::vector<eng::Vector3>& pts = maker.CreateCurve(c.distance);
    ASSERT_EQ(pts.size(), c.points);
    EXPECT_EQ(pts.front(), eng::Vector3::zero());
    EXPECT_EQ(pts.back(), eng::Vector3(0, 0, c.distance)) << "the end point lies on the target";
    // The radius at the hand: tan(0.1 / 20) times the helix's length; none at its end.
    const float k = std::tan(0.1f / 20);
    // Point 1 lies 0.1 m out, so the length left to narrow over is 0.1 m less than the helix. For
    // 5 m the radius is about 0.005 * 4.9 = 0.0245 m.
    EXPECT_NEAR(maker.List()[1].r(), k * (std::min(c.distance, 20.0f) - 0.1f), 1e-5f);
    // The last point but one closes the helix. At 35 m it lies at 20 m, and the final segment
    // covers the remaining 15 m in a straight line.
    EXPECT_NEAR(pts[pts.size() - 2].z, c.helixEnd, 1e-3f);
    EXPECT_NEAR(maker.List()[pts.size() - 2].r(), 0, 1e-4f);
    // Ten points a turn.
    EXPECT_NEAR(maker.List()[11].phi() - maker.List()[1].phi(), 6.2831855f, 1e-4f);
  }
  // The maker still holds the 35 m curve, the last of the cases, whose helix has the full 20 m:
  // 0.005 * 19.9 is about 0.0995.
  EXPECT_NEAR(maker.List()[1].r(), 0.1f, 1e-3f) << "a full-length rope starts about 0.1 m wide";
  // An argument of 1 means fully straightened, so no point may be left off the axis.
  std::vector<eng::Vector3> straight = maker.straighteningPoints(1);
  for (const eng::Vector3& p : straight) EXPECT_NEAR(eng::Vector2(p.x, p.y).magnitude(), 0, 1e-6f);
}

// Converting a NaN to an integer is undefined in C++, so a point count computed from one could be
// anything. Both inputs must end at the two end points before that happens.
TEST(RopePointsMaker, NoLengthGivesTheTwoEndsAndNeverANumberOfPointsFromNaN) {
  RopePointsMaker maker(0.62831855f, 0.1f, 20, 0.1f);
  EXPECT_EQ(maker.CreateCurve(0).size(), 2u);
  EXPECT_EQ(maker.CreateCurve(std::nanf("")).size(), 2u);
}

// A rope on a hand at 1.5 m height. The tests step the harness by frames of 0.02 s and read the
// rope's state, the drawn line and the material's progress.
class RopeLine : public ::testing::Test {
 protected:
  RopeLine() {
    hand = h.Create("Hand").transform();
    hand->SetPosition({0, 1.5f, 0});
    eng::GameObject& go = h.Create("Rope");
    line = go.AddComponent<eng::LineRenderer>();
    // The line's points are local to the rope object, which is why End() has to transform them to
    // world space.
    line->useWorldSpace = false;
    material = std::make_shared<eng::Material>("Unlit/Color");
    // The test keeps the same shared material that the renderer uses, so Progress() sees the value
    // the rope writes.
    line->SetSharedMaterial(material);
    rope = go.AddComponent<Rope>();
    // Set before the first frame, so that the rope has its hand from the start.
    rope->HookPlaceholder = hand;
    h.Frames(1);
  }
  float Progress() const { return material->GetFloat("_Progress"); }
  // The far end of the drawn line in world space.
  eng::Vector3 End() const { return rope->transform()->TransformPoint(line->GetPosition(line->positionCount() - 1)); }

  eng::test::Harness h;
  eng::Transform* hand = nullptr;
  eng::LineRenderer* line = nullptr;
  std::shared_ptr<eng::Material> material;
  Rope* rope = nullptr;
};

TEST_F(RopeLine, StartsOffAndATargetWithinAMetreIsNoShot) {
  EXPECT_FALSE(rope->RopeEnabled());
  EXPECT_EQ(rope->state, Rope::State::disabled);
  // 0.8 m is under the one-metre minimum; the call is ignored and leaves no half-started state
  // behind.
  rope->ShootTarget(hand->position() + eng::Vector3(0, 0, 0.8f), 0.2f, 0.2f, false);
  EXPECT_FALSE(rope->RopeEnabled());
  EXPECT_EQ(rope->state, Rope::State::disabled);
}

TEST_F(RopeLine, AHitUnrollsStraightensAndStaysOnItsTarget) {
  // An offset of (3, 0, 4) is 5 m long, which gives the 52 points checked below and a direction
  // off the axes.
  const eng::Vector3 target = hand->position() + eng::Vector3(3, 0, 4);
  rope->ShootTarget(target, 0.2f, 0.2f, false);
  EXPECT_TRUE(rope->RopeEnabled());
  EXPECT_EQ(rope->state, Rope::State::increasing);
  EXPECT_EQ(line->positionCount(), 52) << "5 m of helix";
  h.Frames(5);
  EXPECT_NEAR(Progress(), 0.5f, 0.06f) << "half unrolled after 0.1 s";
  // 11 frames are 0.22 s, just past the 0.2 s of unrolling; 11 more make 0.44 s, past the 0.2 s of
  // straightening as well.
  h.Frames(6);
  EXPECT_EQ(rope->state, Rope::State::straightening);
  h.Frames(11);
  EXPECT_EQ(rope->state, Rope::State::decreasing) << "straight after 0.4 s";
  // A straight rope needs its two ends only, so the helix points are dropped.
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_LT((End() - target).magnitude(), 1e-3f);
  EXPECT_LT((rope->transform()->position() - hand->position()).magnitude(), 1e-4f);
  // The hand moves: the line starts on it and still ends on the target.
  hand->SetPosition({1, 1, 1});
  h.Frames(1);
  EXPECT_LT((rope->transform()->position() - hand->position()).magnitude(), 1e-4f);
  EXPECT_LT((End() - target).magnitude(), 1e-3f);
  // Disable() switches the rope off at once, without the pull back that Decrease() goes through.
  rope->Disable();
  EXPECT_FALSE(rope->RopeEnabled());
}

// A miss runs through the same unrolling and straightening as a hit, but then pulls itself back
// instead of staying.
TEST_F(RopeLine, AMissIsGoneHalfASecondAfterTheShot) {
  rope->ShootFail(eng::Vector3(0, 0, 1), 100, 0.2f, 0.2f, false);
  EXPECT_EQ(line->positionCount(), 202);
  h.Frames(22);
  EXPECT_EQ(rope->state, Rope::State::dragDecreasing) << "pulled back once straight";
  EXPECT_TRUE(rope->RopeEnabled());
  EXPECT_LT((End() - (hand->position() + eng::Vector3(0, 0, 100))).magnitude(), 1e-2f) << "along the aim, 100 m";
  float before = Progress();
  h.Frames(2);
  EXPECT_LT(Progress(), before) << "the line shortens while it is pulled back";
  // 22 + 2 + 3 frames are 0.54 s: 0.4 s for the two phases and 0.1 s of pulling back are over by
  // then.
  h.Frames(3);
  EXPECT_FALSE(rope->RopeEnabled()) << "off 0.5 s after the shot";
  EXPECT_EQ(rope->state, Rope::State::disabled);
}

TEST_F(RopeLine, AMovingDragTargetIsFollowedAndDecreaseRetractsIt) {
  eng::Transform* crate = h.Create("Crate").transform();
  crate->SetPosition({0, 1, 35});
  // The offset is added to the crate's position: (0, 1, 35) plus 0.5 m up puts the end at hand
  // height, 35 m away.
  rope->ShootMovingTarget(crate, {0, 0.5f, 0}, 0.2f, 0.2f, false);
  EXPECT_EQ(line->positionCount(), 202) << "beyond 20 m the helix ends and a straight piece follows";
  h.Frames(22);
  ASSERT_EQ(rope->state, Rope::State::decreasing);
  crate->SetPosition({4, 1, 30});
  h.Frames(1);
  // One frame is enough for the end to catch up: the crate's new place (4, 1, 30) plus the same
  // offset.
  EXPECT_LT((End() - eng::Vector3(4, 1.5f, 30)).magnitude(), 1e-3f);
  rope->Decrease();
  EXPECT_EQ(rope->state, Rope::State::dragDecreasing);
  // 6 frames are 0.12 s, longer than the 0.1 s the pull back takes.
  h.Frames(6);
  EXPECT_FALSE(rope->RopeEnabled());
}

}  // namespace
