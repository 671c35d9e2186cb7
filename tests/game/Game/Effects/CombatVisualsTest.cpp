// The buff and area visuals, the speed lines and the particle lifetime helpers with the damage meter.
#include <gtest/gtest.h>

#include "Game/Effects/BaseFX.h"
#include "Game/Effects/SpeedEffect.h"
#include "Game/Particles/DPSMeter.h"
#include "Game/Particles/ParticleLifetime.h"
#include "eng/core/Time.h"
#include "eng/render/Renderers.h"
#include "eng/test/Harness.h"

namespace {

using namespace Game::Effects;
using namespace Game::Particles;

// Puts the visual, particle and meter components on objects in a simulated engine and checks what
// they leave behind: active flags, emission, scales and log lines. Each test has its own harness
// from the fixture, and time stands still between the calls to Frame, Frames and FixedSteps. The
// counts assume 0.02 s for a frame and for a fixed step alike, so 50 of them make one second. With
// another step length the expected times and radii would no longer fit.
class CombatVisualsTest : public ::testing::Test {
 protected:
  eng::ParticleSystem* Emitter(const std::string& name, eng::GameObject* parent = nullptr) {
    auto* p = h.Create(name, parent).AddComponent<eng::ParticleSystem>();
    // With automatic play off, emission seen in a test comes from the effect that owns the
    // emitter.
    p->playOnAwake = false;
    return p;
  }
  eng::test::Harness h;
};

TEST_F(CombatVisualsTest, AParticleVisualRestartedWithinItsDurationPlaysOnAndEndsLater) {
  for (bool stackable : {false, true}) {
    auto& go = h.Create("Visual");
    auto* fx = go.AddComponent<BaseComboVFX>();
    fx->StackableDuration = stackable;
    eng::ParticleSystem* loop = Emitter("Loop", &go);
    eng::ParticleSystem* once = Emitter("Once", &go);
    fx->ParticleEffects.emplace_back(loop);
    fx->OneshotParticles.emplace_back(once);
    h.Frame();
    const float t0 = eng::Time::time();
    fx->StartEffect();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(once->particleCount(), 1);
    h.Frames(50);
    // The restart comes 50 frames, or 1 s, after the first start, with a 5 s duration. Stackable
    // adds to the old end, 5 + 5 = 10 s after t0; otherwise the duration counts anew from now, 1 +
    // 5 = 6 s.
    fx->StartEffect();
    EXPECT_NEAR(fx->TimeToStop() - t0, stackable ? 10 : 6, 1e-3);
    // 255 more frames bring the clock to about 6.1 s after t0, past the end at 6 and well before
    // the one at 10.
    h.Frames(5 * 50 + 5);
    EXPECT_EQ(fx->IsActive(), stackable);
    EXPECT_EQ(loop->isEmitting(), stackable);
  }
}

TEST_F(CombatVisualsTest, ObjectAndTrailVisualsSwitchTheirObjects) {
  auto& go = h.Create("Visual");
  auto* objects = go.AddComponent<BaseGameObjectsVFX>();
  eng::GameObject& shown = h.Create("Shown", &go);
  // Starts switched off, like the trail below, so that only StartEffect can account for it being
  // on later.
  shown.SetActive(false);
  objects->GameObjects.emplace_back(&shown);
  auto* trailed = go.AddComponent<TrailedComboVFX>();
  auto* trail = h.Create("Trail", &go).AddComponent<eng::TrailRenderer>();
  trail->gameObject()->SetActive(false);
  trailed->Trails.emplace_back(trail);
  h.Frame();
  objects->StartEffect();
  trailed->StartEffect();
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_TRUE(trail->gameObject()->activeSelf());
  objects->StopEffect();
  trailed->StopEffect();
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_FALSE(trail->gameObject()->activeSelf());
}

TEST_F(CombatVisualsTest, AnAreaVisualScalesWithTheRadiusAndAZeroMultiplierKeepsOne) {
  auto& go = h.Create("Area");
  auto* area = go.AddComponent<AreaVFX>();
  area->ScaleMultiplier = {1, 0, 1};
  area->MinRadius = 3;
  area->MaxRadius = 3.9f;
  area->GrowPerSecond = 10;
  eng::ParticleSystem* p = Emitter("Smoke", &go);
  area->GameObjects.emplace_back(p->gameObject());
  // A listed object without a particle system has to be accepted by the area as well.
  area->GameObjects.emplace_back(&h.Create("NoParticles", &go));
  h.Frame();
  EXPECT_TRUE(area->IsActive()) << "runs from its first frame";
  // Read from the area instead of taken as 3, because the frame above may already have made it
  // grow.
  const float first = area->CurrentRadius();
  h.FixedSteps(1);
  EXPECT_NEAR(area->CurrentRadius() - first, 0.2f, 1e-4) << "10 a second";
  area->ApplyRadius(3);
  // The zero multiplier leaves y at 1 rather than flattening the object to 0, while x and z take
  // the radius.
  EXPECT_EQ(p->transform()->localScale(), eng::Vector3(3, 1, 3));
  // Growth goes in steps of 0.2 from 3: 3.8 is still within 3.9, 4.0 is the first value beyond it
  // and stays. Ten steps are more than the five needed.
  h.FixedSteps(10);
  EXPECT_NEAR(area->CurrentRadius(), 4.0f, 1e-3) << "growth stops at the first step out of the range";
}

TEST_F(CombatVisualsTest, SpeedLinesMoveForwardWithTheSpeed) {
  auto* lines = h.Create("SpeedLines").AddComponent<SpeedEffect>();
  // -6 lies midway between the -8 at speed 3 and the -4 at speed 40, although 12.5 is not midway
  // between those speeds, so one straight line through all three points would not do.
  EXPECT_FLOAT_EQ(lines->ZForSpeed(12.5f), -6);
  EXPECT_FLOAT_EQ(lines->ZForSpeed(3), -8);
  EXPECT_FLOAT_EQ(lines->ZForSpeed(40), -4);
}

TEST_F(CombatVisualsTest, DelayedDisableWithNoDelaySwitchesOffInTheFirstFrame) {
  auto& go = h.Create("Puff");
  go.AddComponent<DelayedDisableObject>()->Delay = 0;
  h.Frame();
  EXPECT_FALSE(go.activeSelf());
  auto& later = h.Create("Later");
  later.AddComponent<DelayedDisableObject>()->Delay = 0.1f;
  // Switching off and on enables the component again with its Delay already set, so the 0.1 s
  // counts from here: still on after 3 frames (0.06 s), off after 8 (0.16 s).
  later.SetActive(false);
  later.SetActive(true);
  h.Frames(3);
  EXPECT_TRUE(later.activeSelf());
  h.Frames(5);
  EXPECT_FALSE(later.activeSelf());
}

TEST_F(CombatVisualsTest, EmissionFollowsTheObjectAndAFadeRestartsAtFullEmission) {
  auto& go = h.Create("Sparks");
  // Kept inactive while it is put together, so that the components are first enabled with the rate
  // of 40 and the short delay in place.
  go.SetActive(false);
  eng::ParticleSystem* p = go.AddComponent<eng::ParticleSystem>();
  p->playOnAwake = false;
  p->rateOverTime = 40;
  auto* fade = go.AddComponent<FadeOutParticles>();
  fade->DelayBeforeFade = 0.1f;
  go.AddComponent<EmitOnEnable>();
  go.SetActive(true);
  EXPECT_TRUE(p->isEmitting());
  h.Frames(30);  // 0.1 s full, then half of the one-second fade
  // Half of the fade leaves a rate of about 20 out of 40; the wide bounds do not depend on the
  // exact frame.
  EXPECT_LT(p->rateOverTime, 30);
  EXPECT_GT(p->rateOverTime, 5);
  go.SetActive(false);
  EXPECT_FALSE(p->isEmitting());
  go.SetActive(true);
  // The fade has lowered rateOverTime itself, so the full rate must be remembered elsewhere to
  // come back when the object is enabled again.
  EXPECT_FLOAT_EQ(p->rateOverTime, 40);
  EXPECT_FLOAT_EQ(fade->FadeOutProgress(), 1);
  // The delay and the fade take 1.1 s, or 55 frames, so 70 are enough to finish.
  h.Frames(70);
  EXPECT_FALSE(p->isEmitting()) << "faded out";
}

TEST_F(CombatVisualsTest, TheDamageMeterLogsTotalAndPerSecondEveryWindowFromItsFirstHit) {
  auto* meter = h.Create("Meter").AddComponent<DPSMeter>();
  meter->Health.Setup(100, 100);
  // 12 s without a hit is longer than a whole window, which shows that no window runs before the
  // first hit.
  h.FixedSteps(600);
  EXPECT_FALSE(h.log().Contains("Total damage"));
  meter->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 50, {}, {}, 0);
  EXPECT_FLOAT_EQ(meter->Health.Current, 100) << "takes no damage";
  // The window is 10 s, or 500 steps, with two to spare; 50 damage over 10 s gives the logged 5
  // per second.
  h.FixedSteps(502);
  EXPECT_TRUE(h.log().Contains("Meter: Total damage: 50 DPS: 5"));
  // The next window opens without a new hit and starts from zero, so the earlier 50 is not counted
  // twice.
  h.FixedSteps(502);
  EXPECT_TRUE(h.log().Contains("Meter: Total damage: 0 DPS: 0"));
  EXPECT_FALSE(meter->IsDead());

  auto* broken = h.Create("Broken").AddComponent<DPSMeter>();
  // A window of no length cannot give a rate per second. The meter must say so a single time, not
  // again on each of the 20 steps.
  broken->time = 0;
  broken->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 5, {}, {}, 0);
  h.FixedSteps(20);
  EXPECT_EQ(h.log().Count("DPSMeter window"), 1);
}

}  // namespace
