/*
 * Plays effects over a camera that the empty mode holds still and compares the view with the pose
 * recorded in SetUp, so a difference comes from the effect. The effect tests create one through
 * the rig's effect manager, set its fields, call Play and step the harness. Their frame counts
 * rest on 0.02 s a frame. The spring and the noise are also driven directly, without frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "Game/Character/CameraEffects/Fall.h"
#include "Game/Character/CameraEffects/FireKick.h"
#include "Game/Character/CameraEffects/Noise.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CameraEffects/Spring.h"
#include "eng/math/Mathf.h"

using namespace camtest;
namespace FX = Game::Character::CameraEffects;

namespace {

// The empty mode leaves the camera alone, so what moves it is the effects.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Start(rig.empty);
    // One frame must run before the baselines are read, so that they hold the pose the started
    // mode leaves on the camera.
    h.Frame();
    basePitch = Pitch();
    basePos = rig.cam()->position();
    baseRot = rig.cam()->rotation();
  }
  float Pitch() const { return rig.cam()->eulerAngles().x; }
  // Degrees the view is tilted up from where the mode left it.
  float KickUp() const { return eng::Mathf::DeltaAngle(Pitch(), basePitch); }

  eng::test::Harness h;
  Rig rig{h};
  float basePitch = 0;
  eng::Vector3 basePos;
  eng::Quaternion baseRot;
};

TEST_F(EffectsTest, AKickPeaksAtItsKickTimeAndIsGoneAtItsLength) {
  auto* kick = rig.effects->Create<FX::FireKick>();
  kick->KickTime = 0.1f;
  kick->KickAngle = 3;
  kick->Play();
  h.Frames(5);
  EXPECT_NEAR(KickUp(), 3.0f, 0.05f);
  h.Frames(20);
  EXPECT_GT(KickUp(), 0.5f);
  EXPECT_LT(KickUp(), 2.5f);
  // 5 + 20 + 26 frames make 1.02 s, by which the kick must have stopped by itself and given its
  // tilt back.
  h.Frames(26);
  EXPECT_FALSE(kick->Playing);
  EXPECT_NEAR(KickUp(), 0.0f, 1e-3f);
  h.Frames(10);
  EXPECT_NEAR(KickUp(), 0.0f, 1e-3f);
}

TEST_F(EffectsTest, ASecondShotRestartsTheKickWithoutStackingIt) {
  auto* kick = rig.effects->Create<FX::FireKick>();
  kick->KickTime = 0.1f;
  kick->KickAngle = 3;
  kick->Play();
  // At frame 25 the first kick is still part way down, so a second one that added to it would peak
  // above 3 degrees.
  h.Frames(25);
  kick->Play();
  h.Frames(5);
  EXPECT_NEAR(KickUp(), 3.0f, 0.05f);
  h.Frames(50);
  EXPECT_NEAR(KickUp(), 0.0f, 1e-3f);
}

TEST_F(EffectsTest, ALoopingShakeSwellsAndEbbsOncePerSecond) {
  auto* shake = rig.effects->Create<FX::SprintShake>();
  shake->Loop = true;
  shake->Play();
  // Half of the one-second cycle, where size reaches its peak, Size. Frame 49 is almost at the
  // end, and two more carry timeout past the wrap.
  h.Frames(25);
  EXPECT_NEAR(shake->size, shake->Size, 1e-3f);
  h.Frames(24);
  EXPECT_LT(shake->size, 0.01f);
  h.Frames(2);
  EXPECT_TRUE(shake->Playing);
  EXPECT_LT(shake->timeout, 0.1f);
  h.Frames(24);
  EXPECT_GT(shake->size, 0.9f);
  EXPECT_GT(eng::Quaternion::Angle(rig.cam()->rotation(), baseRot), 0.0f);
  // No frame runs between Stop and the check, so Stop itself must put the rotation back.
  shake->Stop();
  // Leaving the sprint takes the shake's tilt off the view.
  EXPECT_NEAR(eng::Quaternion::Angle(rig.cam()->rotation(), baseRot), 0.0f, 0.05f);
}

TEST_F(EffectsTest, TheFallDipIsLimitedByTheLandingSpeed) {
  // The limit is a fifth of the landing speed, capped at 2: 4 gives 0.8, 10 gives 2, and 25 would
  // give 5 but stays at 2.
  for (auto [impact, limit] : {std::pair{4.0f, 0.8f}, std::pair{10.0f, 2.0f}, std::pair{25.0f, 2.0f}}) {
    auto* fall = rig.effects->Create<FX::Fall>();
    fall->Mass = 1;
    fall->Strength = 0;
    fall->Damping = 0;
    fall->Distance = 5;  // held far beyond both limits
    fall->ImpactVelocity = impact;
    fall->FadeIn = 0;
    fall->FadeOut = 0;
    fall->Play();
    h.Frame();
    // The camera dips straight down by the limit, not by the spring's 5 m.
    eng::Vector3 dip = basePos - rig.cam()->position();
    EXPECT_NEAR(dip.y, limit, 1e-4f) << impact;
    EXPECT_NEAR(dip.x, 0, 1e-5f);
    EXPECT_NEAR(dip.z, 0, 1e-5f);
    // Create hands back the same Fall each round, and the next dip is again measured from basePos.
    rig.cam()->SetPosition(basePos);
  }
}

TEST_F(EffectsTest, AMasslessSpringHoldsStillInsteadOfTurningNaN) {
  FX::Spring s;
  s.Setup(0, 0.5f, 10, 1);
  s.AddForce(3);
  s.Calculate(0.02f);
  EXPECT_EQ(s.distance, 0.5f);
  EXPECT_FALSE(std::isnan(s.velocity));

  auto* fall = rig.effects->Create<FX::Fall>();  // the code's defaults: mass 0
  fall->Force = 5;
  fall->ForceFrames = 3;
  fall->ImpactVelocity = 8;
  fall->Play();
  h.Frames(60);
  eng::Vector3 p = rig.cam()->position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_EQ(p, basePos);
}

TEST_F(EffectsTest, CreateReusesOneComponentPerKind) {
  FX::CameraEffect* a = rig.effects->Create(FX::Type::SprintShake);
  FX::CameraEffect* b = rig.effects->Create<FX::SprintShake>();
  EXPECT_EQ(a, b);
  EXPECT_EQ(rig.effects->Effects().size(), 1u);
  // Kinds run from 0 to 6, so 7 has no effect and gives null. Creating all seven adds six, as
  // SprintShake is already there.
  EXPECT_EQ(rig.effects->Create(static_cast<FX::Type>(7)), nullptr);
  for (int k = 0; k <= 6; ++k) EXPECT_NE(rig.effects->Create(static_cast<FX::Type>(k)), nullptr) << k;
  EXPECT_EQ(rig.effects->Effects().size(), 7u);
  EXPECT_TRUE(rig.effects->Delete(a));
  EXPECT_FALSE(rig.effects->Delete(a));
  rig.effects->StopAll();
}

TEST(NoiseTest, SeededNoiseRepeatsAndStaysSmallAndSmooth) {
  FX::Perlin a(7), b(7);
  float last = a.Noise(0.0f, 0.5f);
  // The samples run from x = 0 to 1.99 and so cross the lattice point at 1, where a jump between
  // cells would show.
  for (int i = 0; i < 200; ++i) {
    float x = i * 0.01f;
    float v = a.Noise(x, 0.5f);
    EXPECT_EQ(v, b.Noise(x, 0.5f));
    EXPECT_LE(std::fabs(v), 1.0f);
    EXPECT_LT(std::fabs(v - last), 0.05f);
    last = v;
  }
  EXPECT_EQ(a.Noise(3.0f, 4.0f), 0.0f);  // zero on the lattice
}

}  // namespace
