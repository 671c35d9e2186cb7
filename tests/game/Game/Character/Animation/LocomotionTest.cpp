// Ground locomotion on a physics scene: root-motion walking, jumps and what forbids them, landings with and
// without the landing handler, standing turns, ground sticking and the ground flag while rising.
#include "ControllerScene.h"

#include <cmath>

#include "eng/core/Time.h"
#include "eng/math/Mathf.h"

using namespace animtest;

namespace {

// Sets a request on the driver, advances the scene by frames or fixed steps, and reads the result
// from the body, the controller and the animator. The tests share the fixture's hero, driver and
// harness, so a request stays in force until it is overwritten or cleared. What holds for a single
// step is caught in the driver's after hook, which runs behind each step; the hooks capture locals
// by reference and are reset before those locals end. Fifty frames make one second here.
class Locomotion : public ControllerScene {
 protected:
  // The body's velocity right after the step in which the jump was asked for.
  eng::Vector3 JumpVelocity(const eng::Vector3& camMove, bool sprint) {
    // The negative start value doubles as a "not yet taken" mark: the hook stores the velocity at
    // the first step found in the Jump state and then leaves it alone. If no jump happens, the
    // caller gets -1 in y and its check against jumpPower fails.
    eng::Vector3 v(-1, -1, -1);
    driver->request = {};
    driver->request.camMove = camMove;
    driver->request.sprint = sprint;
    driver->request.jump = true;
    driver->after = [&] {
      if (controller->animState == AnimState::Jump && v.y < 0) v = body->velocity();
    };
    h.FixedSteps(1);
    // The hook holds a reference to the local v, so it has to go before the function returns.
    driver->after = nullptr;
    driver->request.jump = false;
    return v;
  }
};

TEST_F(Locomotion, TheHeroRunsWalksAndSprintsByRootMotion) {
  MakeHero();
  struct Case {
    const char* name;
    float input;
    bool sprint;
    float lo, hi;
  } cases[] = {{"walk", 0.5f, false, 0.8f, 1.9f}, {"run", 1, false, 3.8f, 5.0f}, {"sprint", 1, true, 6.5f, 8.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->request.camMove = {0, 0, c.input};
    driver->request.sprint = c.sprint;
    // These 60 frames (1.2 s) let the gait settle from the previous case, so the blend between
    // speeds stays out of the measurement.
    h.Frames(60);
    float z0 = hero->transform()->position().z;
    h.Frames(50);
    // Fifty frames last one second, hence the division by 1.0: the distance covered along z is
    // already the speed in metres per second.
    float v = (hero->transform()->position().z - z0) / 1.0f;
    EXPECT_GT(v, c.lo);
    EXPECT_LT(v, c.hi);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_NEAR(hero->transform()->position().y, 0, 0.05f) << "stays on the ground";
  }
  EXPECT_EQ(State(), "Grounded");
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(Locomotion, AJumpStartsStraightUpAtTheJumpPowerAndCarriesTheAirSpeedOfTheInput) {
  MakeHero();
  int jumps = 0;
  controller->JumpEvent.Add([&] { ++jumps; });
  struct Case {
    const char* name;
    eng::Vector3 camMove;
    bool sprint;
    float horizontal;
  } cases[] = {{"standing", {0, 0, 0}, false, 0}, {"running", {0, 0, 1}, false, 4.8f}, {"sprinting", {0, 0, 1}, true, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->request.camMove = c.camMove;
    driver->request.sprint = c.sprint;
    h.Frames(40);
    // The cases share one hero, so each jump relies on the previous one having ended back in
    // Grounded.
    ASSERT_EQ(State(), "Grounded");
    eng::Vector3 v = JumpVelocity(c.camMove, c.sprint);
    EXPECT_NEAR(v.y, controller->jumpPower, 1e-3f);
    EXPECT_NEAR(eng::Vector3(v.x, 0, v.z).magnitude(), c.horizontal, 1e-3f);
    EXPECT_FALSE(controller->AnimOnGround);
    // Up, over and down: the jump becomes a fall, then lands back on its feet.
    driver->request = {};
    bool fell = false;
    // A fall has no state of its own: it shows as Move with the ground flag off. The flag is
    // latched because the condition is over again by the end of the 200 frames.
    driver->after = [&] { fell = fell || (controller->animState == AnimState::Move && !controller->AnimOnGround); };
    h.Frames(200);
    driver->after = nullptr;
    EXPECT_TRUE(fell);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_EQ(controller->animState, AnimState::Move);
    EXPECT_EQ(State(), "Grounded");
  }
  EXPECT_EQ(jumps, 3);
}

TEST_F(Locomotion, NoJumpWhileAimingCrouchingOrOutsideGrounded) {
  MakeHero();
  int jumps = 0;
  controller->JumpEvent.Add([&] { ++jumps; });
  struct Case {
    const char* name;
    std::function<void()> set;
  } cases[] = {
      {"aiming", [&] { driver->attack.Aim = true; }},
      {"crouching", [&] { driver->request.crouch = true; }},
      {"landing", [&] { animator().Play("Land", 0); }},
      {"just landed", [&] { controller->lastAirTime = eng::Time::time(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->request = {};
    driver->attack = NoAttack();
    // The cleared request and 40 frames (0.8 s) undo the previous case, so the one condition set
    // next is what has to forbid the jump.
    h.Frames(40);
    c.set();
    driver->request.jump = true;
    h.FixedSteps(1);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_NE(controller->animState, AnimState::Jump);
  }
  EXPECT_EQ(jumps, 0);
  // No headroom: a ceiling 0.3 m above the head.
  driver->request = {};
  driver->attack = NoAttack();
  h.Frames(40);
  eng::GameObject& roof = h.Create("Roof");
  roof.SetLayer(Layer("Terrain"));
  // The slab is 0.2 m thick and centred at 2.2 m, so its underside is at 2.1 m, above a capsule
  // 1.8 m high.
  roof.transform()->SetPosition({0, 2.2f, 0});
  roof.AddComponent<eng::BoxCollider>()->SetSize({4, 0.2f, 4});
  driver->request.jump = true;
  h.FixedSteps(1);
  EXPECT_EQ(jumps, 0);
  // The jump request is still held from the step before. Removing the roof is the one change, so
  // the jump that follows shows that the missing headroom had blocked it.
  roof.SetActive(false);
  h.FixedSteps(1);
  EXPECT_EQ(jumps, 1);
}

TEST_F(Locomotion, ALandingZeroesTheHorizontalSpeedOnlyForTheLandingHandler) {
  for (bool handler : {false, true}) {
    SCOPED_TRACE(handler ? "with a landing handler" : "without one");
    // The first hero stays in the scene, so the second pass takes place 20 m to the side.
    MakeHero({handler ? 20.0f : 0.0f, 4, 0}, 1);
    int landings = 0;
    eng::Vector3 sample;
    if (handler)
      controller->OnFallImpactCallback = [&](const eng::Vector3& v) {
        ++landings;
        sample = v;
      };
    driver->request.camMove = {0, 0, 1};
    body->SetVelocity({0, -5, 3});
    float landingSpeed = -1;
    bool wasOnGround = false;
    driver->after = [&] {
      // Takes the speed at the change from air to ground, and just once: -1 means no landing so
      // far, and later steps, in which the held input speeds the hero up again, must not replace
      // it.
      if (controller->AnimOnGround && !wasOnGround && landingSpeed < 0) landingSpeed = FlatSpeed();
      wasOnGround = controller->AnimOnGround;
    };
    h.Frames(80);
    driver->after = nullptr;  // the hero stays: its handlers must not outlive this pass
    controller->OnFallImpactCallback = nullptr;
    ASSERT_GE(landingSpeed, 0) << "it landed";
    if (handler) {
      EXPECT_EQ(landings, 1);
      EXPECT_NEAR(landingSpeed, 0, 1e-4f);
      EXPECT_LT(sample.y, -5) << "the sample was taken in the fall, before the impact";
    } else {
      EXPECT_GT(landingSpeed, 1);
    }
  }
}

TEST_F(Locomotion, AStandingHeroTurnsOnlyToALookPointMoreThanAHundredDegreesAside) {
  MakeHero();
  struct Case {
    float degrees;
    bool turns;
  } cases[] = {{60, false}, {95, false}, {120, true}, {-150, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    // Both the transform and the body are set back, so that each case starts facing +z with the
    // two in agreement.
    hero->transform()->SetRotation(eng::Quaternion::identity());
    body->SetRotation(eng::Quaternion::identity());
    h.Frames(5);
    float r = c.degrees * eng::Mathf::Deg2Rad;
    // Zero degrees is +z and positive angles go toward +x: 120 degrees gives about (17.3, 0, -10)
    // relative to the hero.
    driver->request.lookPos = hero->transform()->position() + eng::Vector3(std::sin(r), 0, std::cos(r)) * 20;
    float before = Yaw();
    h.FixedSteps(5);
    float turned = std::fabs(eng::Mathf::DeltaAngle(before, Yaw()));
    if (c.turns) {
      EXPECT_GT(turned, 0.1f);
      // A product above zero means equal signs: a positive turnAmount for 120 degrees, a negative
      // one for -150.
      EXPECT_GT(controller->turnAmount * c.degrees, 0) << "toward the look point";
    } else {
      EXPECT_LT(turned, 0.01f);
    }
  }
}

TEST_F(Locomotion, AHeroAgainstAWallIsNotPulledDownToTheGround) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "against a wall" : "in the open");
    const float x = wall ? 20.0f : 0.0f;
    if (wall) {
      eng::GameObject& w = h.Create("Wall");
      w.SetLayer(Layer("Terrain"));
      // The wall is 0.2 m thick and centred at z = 0.6, so its face stands half a metre in front
      // of the hero.
      w.transform()->SetPosition({x, 1, 0.6f});
      w.AddComponent<eng::BoxCollider>()->SetSize({4, 2, 0.2f});
    }
    MakeHero({x, 0, 0}, 20);
    // Hovering 15 cm above the ground, inside the sensor's reach.
    body->SetPosition({x, 0.15f, 0});
    h.FixedSteps(20);
    ASSERT_TRUE(controller->AnimOnGround);
    if (wall) {
      EXPECT_NEAR(body->position().y, 0.15f, 1e-3f);
    } else {
      EXPECT_LT(body->position().y, 0.15f - 0.02f);
    }
  }
}

TEST_F(Locomotion, TheGroundFlagIsFrozenWhileRisingFastExceptInSuperFlight) {
  MakeHero({0, 0, 0}, 20);
  // The driver is stopped so that the direct Move call below is what decides the flag.
  driver->run = false;
  for (bool flying : {false, true}) {
    SCOPED_TRACE(flying ? "super flight" : "on foot");
    body->SetPosition({0, 30, 0});
    h.FixedSteps(2);
    // Set by hand at 30 m, where there is no ground: if the flag is still true after Move it was
    // not looked up again, and if it is false it was.
    controller->AnimOnGround = true;
    Fly(flying);
    controller->animState = flying ? AnimState::Fly : AnimState::Move;
    body->SetVelocity({0, 10, 0});
    controller->Move({});
    EXPECT_EQ(controller->AnimOnGround, !flying);
  }
}

TEST_F(Locomotion, CrouchingLowersTheCapsuleAndTheCrouchWalkMovesSlowly) {
  MakeHero();
  driver->request.crouch = true;
  h.Frames(40);
  EXPECT_EQ(controller->animState, AnimState::Crouch);
  EXPECT_EQ(State(), "Crouch");
  EXPECT_NEAR(controller->capsule->height(), 1.8f * 0.6f, 0.02f);
  // Half of the lowered height, 1.08 / 2 = 0.54, so the bottom of the capsule stays at the feet
  // while the top comes down.
  EXPECT_NEAR(controller->capsule->center().y, 0.54f, 0.02f);
  driver->request.camMove = {0, 0, 1};
  h.Frames(30);
  float z0 = hero->transform()->position().z;
  h.Frames(50);
  float v = hero->transform()->position().z - z0;
  EXPECT_GT(v, 0.3f);
  EXPECT_LT(v, 2.5f);
  driver->request = {};
  h.Frames(60);
  EXPECT_NEAR(controller->capsule->height(), 1.8f, 0.02f);
}

}  // namespace
