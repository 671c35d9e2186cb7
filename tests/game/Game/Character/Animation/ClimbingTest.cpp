// Obstacle climbing and wall climbing on a physics scene with the shipped hero: which jumps become climbs,
// the carry over a box by the clip's events, sticking to a wall in the air, the climb by the raw stick, the
// move over the top edge, facing the wall from contacts, and leaving the wall.
#include "ControllerScene.h"

#include <cmath>

#include "../Camera/CameraRig.h"
#include "Game/Character/CharacterController/Tweener.h"
#include "Game/Character/ClimbingSensors.h"
#include "eng/core/Time.h"

using namespace animtest;

namespace {

class Climbing : public ControllerScene {
 protected:
  // A jump asked for in one step; what the controller's state was right after it.
  AnimState JumpOnce() {
    return StepWith<AnimState>(&AnimationController::Input::jump, [&] { return controller->animState; });
  }
  // A wall of the city's static layer whose face lies 0.8 m in front of a hero at (x, y, 0) facing +z.
  eng::GameObject& Wall(float x, float top = 20) {
    return Block("Wall", "SimpleStaticObject", {x, top / 2, 1.3f}, {6, top, 1});
  }
  // The hero held in the air beside the wall, falling slowly, until the controller has seen a few steps.
  void HangBeside(float x, float y) {
    hero->transform()->SetPosition({x, y, 0});
    body->SetVelocity({0, -0.5f, 0});
    driver->request.lookPos = {x, y, 30};  // straight at the wall, so that no standing turn comes in
  }
};

TEST_F(Climbing, AJumpBeforeALowOrMediumObstacleClimbsItAndAnythingElseIsAJump) {
  struct Case {
    const char* name;
    float height;  // 0: open ground
    AnimState state;
    Param trigger;
  } cases[] = {{"low", 0.9f, AnimState::Obstacle, Param::ClimbLow},
               {"medium", 1.2f, AnimState::Obstacle, Param::ClimbMedium},
               {"high", 2.0f, AnimState::Jump, Param::Jump},
               {"open ground", 0, AnimState::Jump, Param::Jump}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 20;
    if (c.height > 0) Block("Box", "SimpleStaticObject", {x, c.height / 2, 1.5f}, {2, c.height, 1});
    MakeHero({x, 0, 0});
    EXPECT_EQ(JumpOnce(), c.state);
    if (c.state == AnimState::Obstacle) {
      EXPECT_EQ(controller->climbTriggerHash, controller->Hash(c.trigger));
      EXPECT_FALSE(controller->climbTrigger) << "the animator got the trigger once";
      EXPECT_GT(body->position().y, -0.1f);
      EXPECT_LT(body->velocity().y, 1) << "no jump goes with the climb";
    }
  }
}

TEST_F(Climbing, AimedCrouchedOrRopedJumpsBeforeALowBox) {
  struct Case {
    const char* name;
    std::function<void()> set;
    bool climbs;
  } cases[] = {{"aiming", [&] { driver->attack.Aim = true; }, true},
               {"crouching", [&] { driver->request.crouch = true; }, false},
               {"rope active", [&] { controller->ropeIsActive = true; }, false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 20;
    Block("Box", "SimpleStaticObject", {x, 0.45f, 1.5f}, {2, 0.9f, 1});
    MakeHero({x, 0, 0});
    driver->request.lookPos = {x, 1, 20};
    c.set();
    h.FixedSteps(3);
    AnimState after = JumpOnce();
    EXPECT_EQ(after == AnimState::Obstacle, c.climbs);
    EXPECT_NE(after, AnimState::Jump) << "never an ordinary jump";
    h.FixedSteps(5);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_LT(body->velocity().y, 1);
  }
  // Aimed on open ground the jump does nothing at all.
  MakeHero({100, 0, 0});
  driver->attack.Aim = true;
  h.FixedSteps(3);
  EXPECT_EQ(JumpOnce(), AnimState::MoveAim);
}

TEST_F(Climbing, TheClipCarriesTheHeroOntoTheBoxFacingItAndEndsTheClimb) {
  Block("Box", "SimpleStaticObject", {0, 0.45f, 1.6f}, {3, 0.9f, 1});
  MakeHero();
  hero->transform()->SetRotation(eng::Quaternion::Euler(0, 20, 0));
  body->SetRotation(hero->transform()->rotation());
  h.FixedSteps(2);
  ASSERT_EQ(JumpOnce(), AnimState::Obstacle);
  bool carried = false, bodyOff = false;
  driver->after = [&] {
    if (controller->startClimbEvent) {
      carried = carried || hero->transform()->position().y > 0.9f;
      bodyOff = bodyOff || (!controller->capsule->enabled() && !body->useGravity());
    }
  };
  h.Frames(15);
  EXPECT_NEAR(Yaw() > 180 ? Yaw() - 360 : Yaw(), 0, 1) << "turned to face the box in 0.3 s";
  h.Frames(80);
  driver->after = nullptr;
  EXPECT_TRUE(carried) << "ClimbStart let the body be carried to the top";
  EXPECT_TRUE(bodyOff) << "without gravity and capsule while carried";
  EXPECT_EQ(controller->animState, AnimState::Move) << "ClimbEnd ended the climb";
  EXPECT_TRUE(controller->capsule->enabled());
  EXPECT_TRUE(body->useGravity() || controller->AnimOnGround);
  h.Frames(10);
  EXPECT_NEAR(hero->transform()->position().y, 0.9f, 0.15f) << "standing on the box";
}

TEST_F(Climbing, WithoutClimbEndTheHeroStaysInObstacleAndTakesNoJump) {
  MakeHero();
  int jumps = 0;
  controller->JumpEvent.Add([&] { ++jumps; });
  controller->animState = AnimState::Obstacle;
  for (int i = 0; i < 20; ++i) JumpOnce();
  EXPECT_EQ(controller->animState, AnimState::Obstacle);
  EXPECT_EQ(jumps, 0);
  controller->ClimbEnd();
  EXPECT_EQ(controller->animState, AnimState::Move);
}

TEST_F(Climbing, ClimbAngleIsWithinThirtyDegreesOfVertical) {
  MakeHero();
  struct Case {
    float tilt;  // of the surface's normal from horizontal, degrees
    bool climbable;
  } cases[] = {{0, true}, {29, true}, {31, false}, {-29, true}, {-31, false}, {90, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tilt);
    eng::Vector3 n = eng::Quaternion::AngleAxis(-c.tilt, eng::Vector3::right()) * eng::Vector3::forward();
    EXPECT_EQ(controller->IsClimbAngle(n), c.climbable);
  }
}

TEST_F(Climbing, InTheAirBesideAWallTheHeroClingsAndClimbsByTheRawStickAndLandingEndsIt) {
  camtest::Rig rig(h);
  rig.Start(rig.onFoot);
  Wall(0);
  MakeHero();
  rig.manager->SetCameraTarget(hero->transform());
  player->Remote = true;  // the rig's input hub would have the player drive the controller too
  HangBeside(0, 4);
  h.FixedSteps(3);
  ASSERT_EQ(controller->animState, AnimState::WallClimb);
  EXPECT_TRUE(controller->hasWall());
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(rig.onFoot->Configuration()->GetCurrentMode(), "WallClimb");
  driver->request.inputMove = {0.5f, 1, 0};
  h.Frames(50);
  EXPECT_EQ(State(), "WallClimb");
  EXPECT_NEAR(controller->GetStrafeAmount(), 0.4f, 1e-4f) << "the stick as the player holds it (80 % without sprint)";
  EXPECT_NEAR(controller->GetForwardAmount(), 0.8f, 1e-4f);
  EXPECT_GT(body->position().y, 4.5f) << "up the wall";
  EXPECT_LT(std::fabs(body->position().z - 0.5f), 0.15f) << "pressed to the wall";
  EXPECT_NE(controller->WallNormal, eng::Vector3::zero());
  EXPECT_LT((controller->WallNormal - eng::Vector3::back()).magnitude(), 1e-3f) << "out of the wall";
  // Down to the ground: the climb ends and the camera goes back to its default set.
  driver->request.inputMove = {0, 0, 0};
  HangBeside(0, 0.05f);
  h.FixedSteps(5);
  EXPECT_FALSE(controller->hasWall());
  EXPECT_EQ(controller->animState, AnimState::Move);
  EXPECT_EQ(rig.onFoot->Configuration()->GetCurrentMode(), "Default");
}

TEST_F(Climbing, AJumpRisingPastAWallReadiesTheFistsAndGrabsOnlyAfterIt) {
  Wall(0);
  MakeHero();
  // In the air out of the sensors' reach first, then rising beside the wall.
  hero->transform()->SetPosition({0, 3, -3});
  body->SetVelocity({0, 0, 0});
  h.FixedSteps(2);
  ASSERT_FALSE(controller->AnimOnGround);
  hero->transform()->SetPosition({0, 3, 0});
  body->SetVelocity({0, 6, 0});
  driver->request.jump = true;
  AnimState during = AnimState::Death;
  driver->after = [&] { during = controller->animState; };
  h.FixedSteps(1);
  EXPECT_TRUE(controller->hasWall());
  EXPECT_NE(during, AnimState::WallClimb) << "no climb in the step of the jump";
  driver->request.jump = false;
  h.FixedSteps(1);
  EXPECT_EQ(controller->animState, AnimState::WallClimb);
}

TEST_F(Climbing, AJumpOffTheWallPushesAwayAndTheSameWallIsNotGrabbedForASecond) {
  Wall(0);
  MakeHero();
  HangBeside(0, 5);
  driver->request.inputMove = {0, 0.2f, 0};
  h.FixedSteps(30);
  ASSERT_EQ(controller->animState, AnimState::WallClimb);
  ASSERT_NE(controller->WallNormal, eng::Vector3::zero()) << "contacts have been seen";
  driver->request.jump = true;
  h.FixedSteps(1);
  driver->request.jump = false;
  EXPECT_EQ(controller->animState, AnimState::Move);
  h.FixedSteps(1);
  EXPECT_LT(body->velocity().z, -3) << "500 away from the wall on 70 kg, less the press into it";
  EXPECT_TRUE(controller->climbingSensors->Disabled());
  // Put back against the wall at once: no grab until the sensors come back.
  bool grabbed = false;
  driver->after = [&] { grabbed = grabbed || controller->animState == AnimState::WallClimb; };
  for (int i = 0; i < 40; ++i) {
    HangBeside(0, 5);
    h.Frames(1);
  }
  EXPECT_FALSE(grabbed) << "0.8 s after the jump";
  for (int i = 0; i < 20; ++i) {
    HangBeside(0, 5);
    h.Frames(1);
  }
  EXPECT_TRUE(grabbed) << "after the sensors' second";
}

TEST_F(Climbing, AJumpBeforeAnyContactDoesNotLeaveTheWall) {
  Wall(0);
  MakeHero();
  HangBeside(0, 5);
  h.FixedSteps(2);
  ASSERT_EQ(controller->animState, AnimState::WallClimb);
  // Called by hand, so that no contact of a step comes between clearing the normal and the jump.
  driver->run = false;
  controller->WallNormal = eng::Vector3::zero();
  AnimationController::Input jump = driver->request;
  jump.jump = true;
  jump.AttackState = &driver->attack;
  body->SetVelocity({0, -0.5f, 0});
  controller->Move(jump);
  EXPECT_EQ(controller->animState, AnimState::WallClimb);
}

TEST_F(Climbing, TheTopEdgeIsCrossedByOneShortTween) {
  Wall(0, 6);
  MakeHero();
  HangBeside(0, 4.5f);
  driver->request.inputMove = {0, 1, 0};
  int tweens = 0;
  bool wasTweening = false;
  driver->after = [&] {
    if (controller->tweening && !wasTweening) ++tweens;
    wasTweening = controller->tweening;
  };
  h.Frames(100);
  EXPECT_EQ(tweens, 1);
  EXPECT_GT(hero->transform()->position().y, 5.9f) << "over the edge";
  EXPECT_GT(hero->transform()->position().z, 0.8f) << "onto the top";
  EXPECT_NE(controller->animState, AnimState::WallClimb);
}

TEST_F(Climbing, ContactsThatDisagreeStopThePressIntoTheWall) {
  MakeHero();
  controller->animState = AnimState::WallClimb;
  controller->SetHasWall(true);
  eng::Collision col;
  col.contacts.push_back({{0, 1, 0.5f}, eng::Vector3::back()});
  col.contacts.push_back({{0.5f, 1, 0.5f}, eng::Quaternion::AngleAxis(30, eng::Vector3::up()) * eng::Vector3::back()});
  controller->OnCollisionStay(col);
  EXPECT_FALSE(controller->reverseTurn) << "30 degrees apart";
  col.contacts[1].normal = eng::Vector3::left();
  controller->OnCollisionStay(col);
  EXPECT_TRUE(controller->reverseTurn) << "an inner corner";
  EXPECT_LT((controller->WallNormal - (eng::Vector3::back() + eng::Vector3::left()).normalized()).magnitude(), 1e-4f);
  EXPECT_NEAR(Yaw(), 45, 0.1f) << "turned to look into the summed normal";
  // A floor contact is no wall.
  col.contacts = {{{0, 0, 0}, eng::Vector3::up()}};
  controller->OnCollisionStay(col);
  EXPECT_EQ(controller->WallNormal, eng::Vector3::zero());
}

TEST_F(Climbing, WithoutClimbingSensorsTheWallModeStaysOffWithOneLine) {
  Wall(0);
  MakeHero();
  eng::Destroy(controller->climbingSensors->gameObject());
  h.Frames(1);
  HangBeside(0, 5);
  h.FixedSteps(10);
  EXPECT_NE(controller->animState, AnimState::WallClimb);
  EXPECT_EQ(h.log().Count("has no climbing sensors"), 1);
}

}  // namespace
