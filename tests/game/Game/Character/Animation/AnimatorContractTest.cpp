// What the controller writes into the player's animator: the moving flag, the playback speed, and a trace
// of a scripted walk, aim, jump and landing against the shipped animator asset.
#include "ControllerScene.h"

using namespace animtest;

namespace {

class AnimatorContract : public ControllerScene {};

TEST_F(AnimatorContract, IsMovingForAnyStrafeAndForForwardOutsideATenth) {
  MakeHero();
  struct Case {
    float strafe, forward;
    bool moving;
  } cases[] = {{0, 0, false}, {0, 0.1f, false}, {0, -0.1f, false}, {0, 0.11f, true}, {0, -0.11f, true},
               {0.01f, 0, true}, {-0.3f, 0.05f, true}};
  // Aiming takes the raw stick as the amounts; sprinting keeps it unscaled.
  driver->attack.Aim = true;
  driver->request.sprint = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strafe << ", " << c.forward);
    driver->request.inputMove = {c.strafe, c.forward, 0};
    h.FixedSteps(1);
    EXPECT_FLOAT_EQ(controller->strafeAmount, c.strafe);
    EXPECT_EQ(animator().GetBool("IsMoving"), c.moving);
  }
}

TEST_F(AnimatorContract, ASpeedMultiplierBelowOneNeverTouchesThePlaybackSpeed) {
  MakeHero();
  driver->request.camMove = {0, 0, 1};
  animator().SetSpeed(0.7f);
  controller->animSpeedMultiplier = 0.5f;
  h.Frames(10);
  EXPECT_FLOAT_EQ(animator().speed(), 0.7f);
  controller->animSpeedMultiplier = 1.5f;
  h.Frames(2);
  EXPECT_FLOAT_EQ(animator().speed(), 1.5f) << "on the ground with move input";
  driver->request.camMove = {0, 0, 0};
  animator().SetSpeed(0.7f);
  h.Frames(2);
  EXPECT_FLOAT_EQ(animator().speed(), 0.7f) << "no move input: left alone";
  // In the air the playback speed goes back to normal.
  driver->request.camMove = {0, 0, 1};
  body->SetPosition({0, 40, 0});
  h.Frames(3);
  EXPECT_FALSE(controller->AnimOnGround);
  EXPECT_FLOAT_EQ(animator().speed(), 1);
}

TEST_F(AnimatorContract, AScriptedWalkAimJumpAndLandingAgainstTheShippedAnimator) {
  MakeHero();
  struct Sample {
    float forward, turn, jump;
    bool onGround, strafe, crouch, rootMotion;
    std::string state;
  };
  std::vector<Sample> trace;
  driver->after = [&] {
    eng::Animator& a = animator();
    trace.push_back({a.GetFloat("Forward"), a.GetFloat("Turn"), a.GetFloat("Jump"), a.GetBool("OnGround"),
                     a.GetBool("Strafe"), a.GetBool("Crouch"), a.applyRootMotion(), State()});
  };
  auto phase = [&](int steps, const std::function<void()>& set) {
    trace.clear();
    set();
    h.FixedSteps(steps);
    return trace;
  };

  // Walking half speed forward: "Forward" eases toward 0.4 (the walk's half of the 80 %), damped.
  auto walk = phase(40, [&] { driver->request.camMove = {0, 0, 0.5f}; });
  EXPECT_GT(walk[0].forward, 0);
  EXPECT_LT(walk[0].forward, 0.2f) << "damped, not jumped to";
  EXPECT_NEAR(walk.back().forward, 0.4f, 0.02f);
  for (const Sample& s : walk) EXPECT_TRUE(s.onGround && s.rootMotion && !s.strafe);

  // Turning the request to the right feeds "Turn" while not aiming.
  auto turn = phase(10, [&] { driver->request.camMove = {0.5f, 0, 0}; });
  EXPECT_GT(turn.back().turn, 0.3f);

  // Aiming: strafing with the raw stick, "Turn" left where it was.
  float lastTurn = turn.back().turn;
  auto aiming = phase(30, [&] {
    driver->request.camMove = {};
    driver->request.inputMove = {0.5f, 0, 0};
    driver->attack.Aim = true;
  });
  for (const Sample& s : aiming) {
    EXPECT_TRUE(s.strafe);
    EXPECT_FLOAT_EQ(s.turn, lastTurn);
  }
  EXPECT_EQ(aiming.back().state, "Strafe");

  // The jump: off the ground at once, "Jump" the vertical speed, root motion off in the air.
  driver->attack.Aim = false;
  driver->request = {};
  h.Frames(40);
  ASSERT_EQ(State(), "Grounded");
  auto jump = phase(1, [&] { driver->request.jump = true; });
  auto flight = phase(180, [&] { driver->request.jump = false; });
  jump.insert(jump.end(), flight.begin(), flight.end());
  EXPECT_FALSE(jump[0].onGround);
  EXPECT_NEAR(jump[0].jump, controller->jumpPower, 1e-3f);
  EXPECT_FALSE(jump[0].rootMotion);
  bool sawFall = false, sawAirborne = false, sawLand = false;
  size_t landedAt = 0;
  for (size_t i = 0; i < jump.size(); ++i) {
    sawFall = sawFall || jump[i].jump < -3;
    sawAirborne = sawAirborne || jump[i].state == "Airborne";
    if (!landedAt && jump[i].onGround) landedAt = i;
    sawLand = sawLand || jump[i].state == "Land";
  }
  EXPECT_TRUE(sawFall && sawAirborne && sawLand);
  ASSERT_GT(landedAt, 0u);
  EXPECT_TRUE(jump[landedAt].rootMotion) << "root motion again from the landing step";
  EXPECT_EQ(jump.back().state, "Grounded");
  for (const std::string& line : h.log().Texts(eng::LogLevel::Warning))
    ADD_FAILURE() << line << " (the asset offers every name the controller writes)";
}

}  // namespace
