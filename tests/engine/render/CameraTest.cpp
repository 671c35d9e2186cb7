// Camera maths: world, viewport and screen conversions, rays, frustum tests, orthographic projection.
#include <gtest/gtest.h>

#include "eng/render/Camera.h"
#include "eng/render/Screen.h"
#include "eng/test/Harness.h"

namespace {

using eng::Camera;
using eng::Vector3;

// Projects points through a camera and back, and checks the results against values worked out by
// hand for a 1280 x 720 screen. The fixture resets the shared display and makes one tagged camera
// before each of its tests, which then set the lens, pose or viewport they need. Screen and
// viewport results carry the depth in front of the camera as z, and the way back to world space
// depends on it. Later tests turn to frustum planes, the choice of main camera and the display's
// own size rules.
void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraFixture : ::testing::Test {
  eng::test::Harness h;
  Camera* cam = nullptr;
  void SetUp() override {
    eng::render::Display::Reset();  // 1280 x 720
    auto& go = h.Create("Camera");
    go.SetTag("MainCamera");
    cam = go.AddComponent<Camera>();
  }
};

TEST_F(CameraFixture, PointAheadLandsOnTheScreenCentreAtItsDistance) {
  cam->transform()->SetPosition({3, 2, 1});
  // The point lies 10 units straight ahead, so x and y are half the screen size and z is the
  // distance in world units, not a 0 to 1 depth.
  Vector3 s = cam->WorldToScreenPoint({3, 2, 11});
  ExpectNear(s, {640, 360, 10}, 1e-3f);
}

TEST_F(CameraFixture, WorldToScreenAndBackRoundTrips) {
  struct Case {
    Vector3 camPos, camEuler, point;
    bool ortho;
  };
  // The poses cover no turn, pitch with yaw, a view straight down and, for the orthographic case,
  // all three angles at once.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1.5f, -2.0f, 20.0f}, false},
      {{10, 5, -3}, {30, 45, 0}, {14, 2, 4}, false},
      {{0, 50, 0}, {90, 0, 0}, {12, 0, -7}, false},  // straight down, like a map camera
      {{-4, 3, 2}, {10, -120, 15}, {-9, 1, -1}, true},
  };
  for (const Case& c : cases) {
    cam->orthographic = c.ortho;
    cam->transform()->SetPosition(c.camPos);
    cam->transform()->SetEulerAngles(c.camEuler);
    Vector3 s = cam->WorldToScreenPoint(c.point);
    ASSERT_GT(s.z, 0) << "the case must lie in front of the camera";
    ExpectNear(cam->ScreenToWorldPoint(s), c.point, 2e-3f);
    Vector3 v = cam->WorldToViewportPoint(c.point);
    ExpectNear(cam->ViewportToWorldPoint(v), c.point, 2e-3f);
    // This ties the two spaces together: going through the viewport must land on the same pixel
    // and depth as going to the screen directly.
    ExpectNear(cam->ViewportToScreenPoint(v), s, 2e-3f);
  }
}

TEST_F(CameraFixture, FieldOfViewEdgesMapToViewportEdges) {
  cam->fieldOfView = 90;  // tan(45) = 1: the top edge at distance d is d up
  ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10}, 1e-4f);
  // The field of view is vertical, so the side edge is wider by the aspect: 10 * 16 / 9, about
  // 17.8 units at depth 10.
  float right = 10 * cam->aspect();
  ExpectNear(cam->WorldToViewportPoint({right, 0, 10}), {1.0f, 0.5f, 10}, 1e-4f);
}

TEST_F(CameraFixture, PointBehindTheCameraComesOutMirrored) {
  // Behind and to the right: the projection puts it left of centre with a negative depth.
  Vector3 v = cam->WorldToViewportPoint({5, 0, -10});
  // Dividing by the depth causes the mirroring: 5 / -10 is negative, so x falls below the centre
  // value of 0.5.
  EXPECT_LT(v.z, 0);
  EXPECT_LT(v.x, 0.5f);
}

TEST_F(CameraFixture, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
  cam->transform()->SetPosition({1, 2, 3});
  cam->transform()->SetEulerAngles({20, 30, 0});
  Vector3 target(6, -1, 25);
  Vector3 s = cam->WorldToScreenPoint(target);
  eng::Ray ray = cam->ScreenPointToRay(s);
  EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
  // The dot product gives the distance along the ray only if the direction has unit length, so
  // this also catches a direction left unnormalised.
  float along = Vector3::Dot(target - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), target, 1e-2f);
}

TEST_F(CameraFixture, OrthographicRaysAreParallelAndSizeIsHalfTheHeight) {
  cam->orthographic = true;
  cam->orthographicSize = 120;
  cam->transform()->SetEulerAngles({90, 0, 0});  // looking down
  cam->transform()->SetPosition({0, 100, 0});
  // These are opposite corners of the screen, where perspective rays would spread apart the most.
  eng::Ray a = cam->ScreenPointToRay({0, 0, 0}), b = cam->ScreenPointToRay({1280, 720, 0});
  ExpectNear(a.direction, {0, -1, 0}, 1e-5f);
  ExpectNear(b.direction, {0, -1, 0}, 1e-5f);
  // Pitch 90 turns the view's up to +Z: the top of the screen shows +Z, 120 units from the middle.
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 1.0f, 100}), {0, 0, 120}, 1e-3f);
  // The bottom edge is the matching 120 units towards -Z, and the depth of 100 is the camera's
  // height above the point.
  ExpectNear(cam->WorldToViewportPoint({0, 0, -120}), {0.5f, 0.0f, 100}, 1e-4f);
}

TEST_F(CameraFixture, ViewportRectPlacesScreenPointsInsideIt) {
  // The rect is given in fractions of the screen: half of 1280 makes it start at 640 and be 640
  // wide, with its middle at 640 + 320 = 960.
  cam->rect = {0.5f, 0, 0.5f, 1};  // right half
  eng::Rect pr = cam->pixelRect();
  EXPECT_FLOAT_EQ(pr.x, 640);
  EXPECT_FLOAT_EQ(pr.width, 640);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 960, 1e-3f);
  // The aspect follows the camera's own rect and not the full screen.
  EXPECT_NEAR(cam->aspect(), 640.0f / 720.0f, 1e-6f);
}

TEST_F(CameraFixture, CollapsedViewportKeepsFiniteNumbers) {
  // A rect of no size would make the aspect 0 / 0, so the camera has to fall back to 1 to keep the
  // projection finite.
  cam->rect = {0.2f, 0.2f, 0, 0};
  Vector3 v = cam->WorldToViewportPoint({1, 1, 5});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraFixture, FrustumTestOfSmallBoxes) {
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 100;
  auto planes = eng::GeometryUtility::CalculateFrustumPlanes(*cam);
  // The box reaches 0.05 from its centre, and the near and far cases depend on that: 0.26 + 0.05
  // passes the near plane at 0.3, while 0.24 + 0.05 does not.
  Vector3 size(0.1f, 0.1f, 0.1f);
  struct Case {
    Vector3 p;
    bool in;
  };
  const Case cases[] = {
      {{0, 0, 10}, true},
      {{0, 0, -10}, false},                // behind
      {{0, 0, 0.3f - 0.04f}, true},        // just behind the near plane, the box still reaches it
      {{0, 0, 0.3f - 0.06f}, false},
      {{0, 0, 100.04f}, true},             // beyond far by less than half the box
      {{0, 0, 101}, false},
      {{0, 5.77f, 10}, true},              // top edge at tan(30) * 10
      {{0, 6.0f, 10}, false},
      {{10.4f, 0, 10}, false},             // right edge at 5.77 * 16/9 = 10.26
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::GeometryUtility::TestPlanesAABB(planes, eng::Bounds(c.p, size)), c.in)
        << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(CameraFixture, OrthographicFrustumIsABox) {
  cam->orthographic = true;
  // Half the height is 10, so half the width is 10 * 16 / 9, about 17.8. A box at 17 is inside and
  // one at 18 is outside, even less its 0.05 reach. The first box is 500 deep to show that depth
  // does not widen the view, so the default far plane must lie beyond it.
  cam->orthographicSize = 10;
  auto planes = eng::GeometryUtility::CalculateFrustumPlanes(*cam);
  EXPECT_TRUE(eng::GeometryUtility::TestPlanesAABB(planes, eng::Bounds({17, 9, 500}, {0.1f, 0.1f, 0.1f})));
  EXPECT_FALSE(eng::GeometryUtility::TestPlanesAABB(planes, eng::Bounds({18, 0, 5}, {0.1f, 0.1f, 0.1f})));
  EXPECT_FALSE(eng::GeometryUtility::TestPlanesAABB(planes, eng::Bounds({0, 10.2f, 5}, {0.1f, 0.1f, 0.1f})));
}

TEST_F(CameraFixture, MainIsTheEnabledCameraTaggedMain) {
  h.Create("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  // The other camera is still enabled but lacks the tag, so there is no falling back to it.
  EXPECT_EQ(Camera::main(), nullptr);
  // Two cameras exist, but the disabled one is left out of the list.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST(Display, HeadlessScreenHasNoDpiAndIgnoresMinimisedSizes) {
  // This test has no fixture and the display is static state, so it resets the display itself.
  eng::render::Display::Reset();
  EXPECT_EQ(eng::render::Display::dpi(), 0.0f);
  eng::render::Display::Set(800, 600, 96);
  // A size of zero must leave the last real size in place.
  eng::render::Display::Set(0, 0, 96);  // minimised
  EXPECT_EQ(eng::render::Display::width(), 800);
  EXPECT_EQ(eng::render::Display::height(), 600);
}

}  // namespace
