/*
 * Checks the 4x4 matrix against the vector and quaternion code, so a change of convention in one
 * of them shows up here. Three tests loop over a shared constant table of position, Euler angles
 * and scale, build a matrix with TRS and compare it with the same result reached by another route.
 * The rest pin down storage order, the two projections and the view matrix, which is finally
 * combined with a projection and applied to a world point.
 */
#include <gtest/gtest.h>

#include <random>

#include "MathTestUtil.h"
#include "eng/math/Math.h"

namespace eng {
namespace {
using mathtest::Near;
using mathtest::SameRotation;

struct Transform {
  Vector3 pos;
  Vector3 euler;
  Vector3 scale;
};

// Rows feed the inverse test too, so no scale component may be zero. A matrix can't tell which
// axis was mirrored, so the minus sign sits on x, where lossyScale is expected to report it.
const Transform kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
    {{-50, 0.5f, 1000}, {-80, 170, 5}, {0.1f, 0.1f, 0.1f}},
    {{3, -4, 5}, {45, -45, 90}, {-1, 1, 1}},  // mirrored
    {{0, 10, 0}, {90, 0, 0}, {1, 5, 1}},
};

TEST(Matrix4x4, LayoutIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::TRS({7, 8, 9}, Quaternion::identity(), Vector3::one());
  // Element (row, column) is stored at m[column * 4 + row], so the x translation at (0, 3) is
  // m[12].
  EXPECT_EQ(t.m[12], 7.0f);
  EXPECT_EQ(t.m[13], 8.0f);
  EXPECT_EQ(t.m[14], 9.0f);
  EXPECT_EQ(t(0, 3), 7.0f);
  EXPECT_TRUE(t.GetColumn(3) == Vector4(7, 8, 9, 1));
  EXPECT_TRUE(t.GetRow(0) == Vector4(1, 0, 0, 7));

  Matrix4x4 m;
  EXPECT_TRUE(m.isIdentity());
  m.SetColumn(1, {1, 2, 3, 4});
  EXPECT_EQ(m.m[4], 1.0f);
  EXPECT_EQ(m(3, 1), 4.0f);
  EXPECT_EQ(m.transpose()(1, 3), 4.0f);
  EXPECT_TRUE(m.transpose().transpose() == m);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
  const Vector3 p(0.5f, -1, 2);
  for (const Transform& tr : kTransforms) {
    SCOPED_TRACE(::testing::Message() << tr.pos << tr.euler << tr.scale);
    Quaternion q = Quaternion::Euler(tr.euler);
    Matrix4x4 m = Matrix4x4::TRS(tr.pos, q, tr.scale);
    // Worked out without a matrix: for the second row, p scales to (1, -3, 8), is rotated, and
    // only then moved by (1, 2, 3).
    Vector3 expected = tr.pos + q * Vector3::Scale(tr.scale, p);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-3f));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-3f));
    EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(tr.scale, p), 1e-3f));
    EXPECT_TRUE(Near(Vector3(m * Vector4(p, 1.0f)), expected, 1e-3f));
    // Composition order: the right-hand matrix applies first.
    Matrix4x4 composed = Matrix4x4::Translate(tr.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(tr.scale);
    EXPECT_TRUE(Near(composed, m, 1e-3f));
  }
}

TEST(Matrix4x4, InverseUndoesTransforms) {
  for (const Transform& tr : kTransforms) {
    SCOPED_TRACE(::testing::Message() << tr.pos << tr.euler << tr.scale);
    Matrix4x4 m = Matrix4x4::TRS(tr.pos, Quaternion::Euler(tr.euler), tr.scale);
    Matrix4x4 inv = m.inverse();
    // Positions of 1000 at scale 0.1 leave ~1e-4 of float noise in the translation column.
    EXPECT_TRUE(Near(m * inv, Matrix4x4::identity(), 1e-3f));
    EXPECT_TRUE(Near(inv * m, Matrix4x4::identity(), 1e-3f));
    // Rotation has determinant 1 and translation adds nothing, leaving the product of the scales;
    // the mirrored row gives -1.
    EXPECT_NEAR(m.determinant(), tr.scale.x * tr.scale.y * tr.scale.z, 1e-3f);
  }
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  for (int i = 0; i < 100; ++i) {
    Matrix4x4 m;
    // Random values fill the bottom row too, so an inverse that assumes an affine matrix would
    // fail here.
    for (float& v : m.m) v = u(rng);
    if (Mathf::Abs(m.determinant()) < 0.1f) continue;  // keep it well conditioned
    ASSERT_TRUE(Near(m * m.inverse(), Matrix4x4::identity(), 1e-3f)) << m;
  }
  Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
  // A flattened axis makes the determinant 0, and the expected result is the zero matrix instead
  // of infinities.
  EXPECT_TRUE(singular.inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4, DecomposesRotationAndScale) {
  for (const Transform& tr : kTransforms) {
    SCOPED_TRACE(::testing::Message() << tr.pos << tr.euler << tr.scale);
    Quaternion q = Quaternion::Euler(tr.euler);
    Matrix4x4 m = Matrix4x4::TRS(tr.pos, q, tr.scale);
    EXPECT_TRUE(Near(m.lossyScale(), tr.scale, 1e-4f));
    EXPECT_TRUE(SameRotation(m.rotation(), q, 1e-3f));
  }
}

TEST(Matrix4x4, PerspectiveMapsDepthToMinusOneOne) {
  const float fov = 60.0f, aspect = 16.0f / 9.0f, zn = 0.3f, zf = 1000.0f;
  Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zn, zf);
  struct Case {
    Vector3 view;
    Vector3 ndc;
  };
  const float halfH = Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
  const Case cases[] = {
      {{0, 0, zn}, {0, 0, -1}},
      {{0, 0, zf}, {0, 0, 1}},
      {{0, halfH * 10.0f, 10.0f}, {0, 1, 0}},          // top edge of the view
      {{-halfH * aspect * 5.0f, 0, 5.0f}, {-1, 0, 0}},  // left edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    Vector3 ndc = p.MultiplyPoint(c.view);
    EXPECT_NEAR(ndc.x, c.ndc.x, 1e-5f);
    EXPECT_NEAR(ndc.y, c.ndc.y, 1e-5f);
    // Depth isn't linear in z, so 0 in the edge rows means not checked; at z = 10 the real value
    // is about 0.94.
    if (c.ndc.z != 0.0f) {
      EXPECT_NEAR(ndc.z, c.ndc.z, 1e-5f);
    }
    EXPECT_GT((p * Vector4(c.view, 1.0f)).w, 0.0f);  // in front of the camera
  }
  // Depth increases with distance.
  EXPECT_LT(p.MultiplyPoint({0, 0, 5}).z, p.MultiplyPoint({0, 0, 50}).z);

  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100.0f);
  EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 0.1f}), {-1, -1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, 100}), {1, 1, 1}));
  // Orthographic depth is linear, so the midpoint (0.1 + 100) / 2 = 50.05 maps to 0.
  EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 50.05f}), {0, 0, 0}));
}

TEST(Matrix4x4, WorldToCameraPutsTheCameraAtTheOriginLookingDownZ) {
  const Vector3 pos(10, 2, -5);
  const Quaternion rot = Quaternion::Euler(20, 135, 0);
  Matrix4x4 view = Matrix4x4::WorldToCameraLH(pos, rot);
  EXPECT_TRUE(Near(view, Matrix4x4::TRS(pos, rot, Vector3::one()).inverse(), 1e-4f));
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(pos), Vector3::zero(), 1e-4f));
  // View space keeps +Z forward, so five units ahead of the camera reads z = +5.
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(pos + rot * Vector3::forward() * 5.0f), {0, 0, 5}, 1e-4f));
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(pos + rot * Vector3::up()), {0, 1, 0}, 1e-4f));

  // Through the projection, a point straight ahead lands in the middle of the screen.
  Matrix4x4 viewProj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000) * view;
  Vector3 ndc = viewProj.MultiplyPoint(pos + rot * Vector3::forward() * 20.0f);
  EXPECT_NEAR(ndc.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ndc.y, 0.0f, 1e-4f);
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

}  // namespace
}  // namespace eng
