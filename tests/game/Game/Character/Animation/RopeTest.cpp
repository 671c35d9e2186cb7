// The rope on a physics scene with the shipped hero and a camera the test aims: the reach, what stops or
// passes a shot, rope flight from the ground to a wall and its arrival, the guard of a collision during a
// flight, the drag of props, bodies, characters and ragdoll parts, the cooldown, stamina and buttons.
#include "ControllerScene.h"
#include "../FighterNpc.h"

#include <cmath>

#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/ClimbingSensors.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/Traffic/PseudoDynamicObject.h"
#include "RopeNamespace/Rope.h"
#include "eng/core/Time.h"
#include "eng/render/Camera.h"

using namespace animtest;

namespace {

using RopeState = AnimationController::RopeShootState;

// Aims a camera from a fixed eye point, places targets along its ray, fires for one step and
// checks the stage, the target and what happens to the body that was hit. Hero sets up the shooter
// and the aim, Shoot returns the stage right after the shot, and Rest must come between shots that
// are meant to count, since the cooldown refuses earlier ones. Targets left in the scene keep
// blocking the ray, so some tests destroy them between cases. A pull shows in the target's
// velocity about 27 fixed steps, a little over half a second, after the shot.
class Rope : public ControllerScene {
 protected:
  Rope() {
    camera = MainCamera();
    eng::Instantiate(h.engine().LoadTemplate("Prefabs/Sound/PointSoundManager"));
  }
  // The hero at the origin facing +z; the camera on its head, pitched up by `pitch` degrees.
  void Hero(float pitch = 0) {
    MakeHero();
    // The look point lies straight ahead at eye height, so the hero has no reason to turn while it
    // waits.
    driver->request.lookPos = {0, 1.5f, 30};
    AimUp(pitch);
    h.Frames(45);  // the cooldown runs from the start of the game
  }
  void AimUp(float pitch) {
    // A positive x angle tips the view down, so the pitch is negated to aim up.
    camera->transform()->SetPositionAndRotation(eyes, eng::Quaternion::Euler(-pitch, 0, 0));
  }
  // One step with Q held; what the stage was right after it.
  RopeState Shoot() {
    return StepWith<RopeState>(&AnimationController::Input::shootRope, [&] { return controller->ropeState; });
  }
  // Past the cooldown, with the last stage over.
  void Rest() { h.Frames(60); }
  // A target box on the drag layer, centred `distance` along the camera's ray.
  eng::GameObject& DragBox(float distance, const char* name = "Box") {
    // The box is one metre deep, so the extra half metre puts its near face, the point that is
    // hit, at `distance`: for 98 the centre is at 98.5. The camera's rotation keeps that face
    // square to the ray.
    eng::Vector3 at = eyes + camera->transform()->forward() * (distance + 0.5f);
    return Block(name, "SmallDynamic", at, {2, 2, 1}, camera->transform()->rotation());
  }

  const eng::Vector3 eyes{0, 1.5f, 0};
  eng::Camera* camera = nullptr;
};

// The limit applies to the horizontal part of the shot, so along the ray it is 100 / cos(pitch).
// At 60 degrees that is 200 m, which 197 is inside and 203 is outside. At 90 degrees the
// horizontal part is zero, and a box 500 m up is still reached.
TEST_F(Rope, TheReachIsAHundredMetresAcrossAtAnyPitchAndAVerticalShotHasNoEnd) {
  struct Case {
    float pitch, distance;
    bool reached;
  } cases[] = {{0, 98, true}, {0, 102, false}, {60, 197, true}, {60, 203, false}, {90, 500, true}};
  Hero();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pitch) + " degrees, " + std::to_string(c.distance) + " m");
    AimUp(c.pitch);
    eng::GameObject& box = DragBox(c.distance);
    RopeState stage = Shoot();
    EXPECT_EQ(stage == RopeState::DragStarting, c.reached);
    EXPECT_EQ(controller->rope->failShoot, !c.reached);
    EXPECT_TRUE(std::isfinite(hero->transform()->rotation().x)) << "never NaN";
    Rest();
    // The box must go before the next case, or the one at 98 m would catch the shot meant for 102
    // m.
    eng::DestroyImmediate(&box);
  }
}

TEST_F(Rope, GlassStopsAShotAndAMissOnTheGroundPlaysTheFailure) {
  // At 10 degrees the ray passes z = 10 at a height of about 3.3 m, inside the glass, and meets
  // the wall's face at z = 19.5 about 4.9 m up. One aim therefore serves both shots.
  Hero(10);
  Block("Wall", "SimpleStaticObject", {0, 5, 20}, {10, 10, 1});
  eng::GameObject& glass = Block("Glass", "TransparentFX", {0, 3, 10}, {4, 6, 0.05f});
  int jumps = 0;
  controller->JumpEvent.Add([&] { ++jumps; });
  bool failTrigger = false;
  // Latched in the hook, so the trigger counts even if the animator has used it up by the time the
  // step returns.
  driver->after = [&] { failTrigger = failTrigger || animator().GetBool("RopeFail"); };
  driver->request.shootRope = true;
  h.FixedSteps(1);
  driver->request.shootRope = false;
  driver->after = nullptr;
  EXPECT_EQ(controller->ropeState, RopeState::Default);
  EXPECT_FALSE(controller->IsRopeFlying());
  EXPECT_TRUE(controller->rope->failShoot);
  EXPECT_TRUE(controller->rope->RopeEnabled()) << "the miss is seen";
  EXPECT_TRUE(failTrigger);
  EXPECT_EQ(jumps, 0);
  Rest();
  eng::DestroyImmediate(&glass);
  EXPECT_EQ(Shoot(), RopeState::FlyStarting) << "without the glass the wall is a flight target";
}

TEST_F(Rope, AWallOutsideTheClimbAngleAndHitsWithinAMetreArePassed) {
  Hero();
  // The near face is at 0.9 - 0.05 = 0.85 m from the eyes, inside the metre that a shot ignores.
  // With the slope behind it also passed, the crate is the first thing that can stop the ray.
  Block("Near", "SmallDynamic", eyes + eng::Vector3(0, 0, 0.9f), {0.5f, 0.5f, 0.1f});
  // A face tilted 50 degrees back, its normal well off the horizontal.
  Block("Slope", "SimpleStaticObject", {0, 1.5f, 10}, {6, 6, 0.2f}, eng::Quaternion::Euler(-50, 0, 0));
  Block("Crate", "SmallDynamic", {0, 1.5f, 16}, {1, 1, 1});
  EXPECT_EQ(Shoot(), RopeState::DragStarting);
  EXPECT_EQ(controller->target.collider->gameObject()->name(), "Crate");
  // The hit is on the crate's near face, at (0, 1.5, 15.5). Measured from the hero's origin that
  // is about 15.57 m, not the 15.5 m seen from the eyes.
  EXPECT_NEAR(controller->targetDistance(), std::hypot(15.5f, 1.5f), 0.05f) << "from the feet";
}

TEST_F(Rope, AFlightFromTheGroundHopsPaysAndArrivesHalfAMetreOutBelowTheAimedPoint) {
  Hero();
  // Aimed at (0, 6, 15) on the wall's face.
  const eng::Vector3 aimed(0, 6, 15);
  camera->transform()->SetPositionAndRotation(eyes, eng::Quaternion::LookRotation(aimed - eyes));
  // One metre deep around z = 15.5, so the face lies at z = 15, where the aim was taken.
  Block("Wall", "SimpleStaticObject", {0, 10, 15.5f}, {10, 20, 1});
  // The sensors would grab the wall a metre before it; the arrival is what is tested here.
  eng::DestroyImmediate(controller->climbingSensors->gameObject());
  // Enough for both prices: 50 less 10 for the rope leaves 40, from which the jump's own cost is
  // taken.
  player->stats.stamina.Current = 50;
  controller->StaminaCost = 10;
  int jumps = 0;
  controller->JumpEvent.Add([&] { ++jumps; });
  float hop = 0;
  driver->request.shootRope = true;
  driver->after = [&] { hop = controller->velocity.y; };
  h.FixedSteps(1);
  driver->request.shootRope = false;
  EXPECT_EQ(controller->ropeState, RopeState::FlyStarting);
  EXPECT_FLOAT_EQ(hop, 10);
  EXPECT_EQ(jumps, 1);
  EXPECT_FLOAT_EQ(player->stats.stamina.Current, 50 - 10 - player->StaminaPerJump) << "the player pays its jump too";
  EXPECT_FALSE(body->useGravity());
  // The flight aims one metre below the point looked at: (0, 6, 15) becomes (0, 5, 15). The
  // arrival further down is this point moved half a metre off the wall, to z = 14.5.
  EXPECT_LT((controller->target.point - (aimed - eng::Vector3(0, 1, 0))).magnitude(), 1e-3f);
  bool flew = false, arrived = false;
  eng::Vector3 arrival;
  driver->after = [&] {
    flew = flew || controller->ropeState == RopeState::Flying;
    // Waiting for Flying first keeps the steps before the flight from counting as an arrival. The
    // position is stored once, at the first step after the flight, before anything later can move
    // the hero.
    if (flew && !arrived && !controller->IsRopeFlying()) {
      arrived = true;
      arrival = hero->transform()->position();
      EXPECT_EQ(controller->animState, AnimState::WallClimb);
    }
  };
  h.Frames(150);
  EXPECT_TRUE(flew);
  ASSERT_TRUE(arrived);
  EXPECT_LT((arrival - eng::Vector3(0, 5, 14.5f)).magnitude(), 1e-3f);
  EXPECT_FALSE(controller->rope->RopeEnabled());
}

TEST_F(Rope, InSuperFlightWallsAreNoTargetsButWhatMovesIs) {
  Hero();
  controller->UseRopeWhileFlying = true;
  Fly(true);
  Block("Wall", "SimpleStaticObject", {0, 5, 20}, {10, 10, 1});
  h.FixedSteps(2);
  EXPECT_EQ(Shoot(), RopeState::Default);
  EXPECT_TRUE(controller->rope->failShoot);
  Rest();
  // The box stands at 10 m in front of the wall, which stays in place, so the same aim now meets a
  // movable target first.
  DragBox(10);
  EXPECT_EQ(Shoot(), RopeState::DragStarting);
}

TEST_F(Rope, ShotsAreASecondApartAndNoneWhileARopeClipPlays) {
  Hero();
  EXPECT_EQ(Shoot(), RopeState::Default);  // a miss starts the cooldown too
  const float first = controller->cooldownStartTime;
  // Twenty steps are 0.4 s, well inside the second. The box is a valid target, so the refusal can
  // come from the cooldown alone.
  h.FixedSteps(20);
  DragBox(10);
  EXPECT_EQ(Shoot(), RopeState::Default);
  EXPECT_FLOAT_EQ(controller->cooldownStartTime, first) << "nothing happened";
  Rest();
  animator().Play("Fail", 0);
  h.Frames(1);
  ASSERT_EQ(State(), "Fail");
  const float before = controller->cooldownStartTime;
  // The cooldown has run out and the box is still in front, which leaves the playing clip as the
  // reason for the refusal.
  EXPECT_EQ(Shoot(), RopeState::Default);
  EXPECT_FALSE(controller->IsRopeFlying());
  EXPECT_FLOAT_EQ(controller->cooldownStartTime, before) << "the cooldown is not used";
}

// No real flight takes place: each case sets the flight state by hand and passes in a made-up
// contact, so the handler's choice by layer and normal is tested without physics. A wall hit from
// the front ends in a climb, its top ends the flight on foot, and a body on another layer leaves
// the flight running.
TEST_F(Rope, ACollisionInAFlightFinishesAtAClimbableWallFaceAndCancelsAtAnotherFace) {
  Hero();
  eng::GameObject& wall = Block("Wall", "SimpleStaticObject", {0, 5, 10}, {10, 10, 1});
  eng::GameObject& street = Block("Street", "Terrain", {0, -0.5f, 10}, {10, 1, 10});
  struct Case {
    const char* name;
    eng::GameObject* other;
    eng::Vector3 normal;
    bool ends;
    AnimState state;
  } cases[] = {{"wall face", &wall, eng::Vector3::back(), true, AnimState::WallClimb},
               {"wall top", &wall, eng::Vector3::up(), true, AnimState::Move},
               {"not of the walls' layers", &street, eng::Vector3::back(), false, AnimState::Move}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->animState = AnimState::Move;
    controller->ropeIsActive = true;
    controller->ropeState = RopeState::Flying;
    eng::Collision col;
    col.gameObject = c.other;
    col.contacts.push_back({{1, 4, 9.5f}, c.normal});
    controller->OnCollisionEnter(col);
    EXPECT_EQ(!controller->IsRopeFlying(), c.ends);
    EXPECT_EQ(controller->animState, c.state);
    if (c.state == AnimState::WallClimb) {
      // The contact at (1, 4, 9.5) with a normal along -z puts the hero at 9.5 - 0.5 = 9 in z,
      // while x and y are kept.
      EXPECT_LT((hero->transform()->position() - eng::Vector3(1, 4, 9)).magnitude(), 1e-4f) << "half a metre out";
    }
  }
}

TEST_F(Rope, TheDragPullsPropsAndBodiesTowardTheHeroAndFarOnesAway) {
  Hero();
  struct Case {
    const char* name;
    float distance;
    bool prop;
    // `toward` counts along the line to the hero, so the negative value of the last case is a push
    // away from it.
    float toward, up;  // expected velocity after the pull
  } cases[] = {{"prop at 10 m", 10, true, 8, 5},
               {"crate at 10 m", 10, false, 48, 30},
               {"crate at 99.5 m", 99.5f, false, -3.015f, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject& box = Block(c.name, "SmallDynamic", {0, 1.5f, c.distance + 0.5f}, {2, 2, 1});
    eng::Rigidbody* rb = nullptr;
    if (c.prop) {
      box.AddComponent<Game::Traffic::PseudoDynamicObject>()->BodyMass = 30;
    } else {
      rb = box.AddComponent<eng::Rigidbody>();
      rb->SetIsKinematic(false);
      // Without gravity the crate keeps the velocity that the pull gave it.
      rb->SetUseGravity(false);
    }
    ASSERT_EQ(Shoot(), RopeState::DragStarting);
    EXPECT_NEAR(controller->targetDistance(), std::hypot(c.distance, 1.5f), 0.05f);
    h.FixedSteps(26);
    EXPECT_EQ(controller->rope->state, RopeNamespace::Rope::State::dragDecreasing) << "the line is pulled back";
    if (c.prop) {
      // A prop has no rigid body at the time of the shot, so the pointer can be fetched only after
      // the pull has made one.
      rb = box.GetComponent<eng::Rigidbody>();
      ASSERT_NE(rb, nullptr) << "the prop became a body";
      EXPECT_FLOAT_EQ(rb->mass(), 30);
    }
    h.FixedSteps(1);
    // Along the line from the hero's feet to the hit point, 1.5 m up: a little of the pull is downward.
    const eng::Vector3 dir = eng::Vector3(0, 1.5f, c.distance).normalized();
    // The pull runs against dir and the lift is added in y. For the crate at 10 m dir is about (0,
    // 0.148, 0.989), which gives 48 * 0.989 = 47.5 toward the hero and 30 - 48 * 0.148 = 22.9
    // upward.
    EXPECT_NEAR(-rb->velocity().z, c.toward * dir.z, 0.6f);
    EXPECT_NEAR(rb->velocity().y, c.up - c.toward * dir.y, 0.6f);
    eng::DestroyImmediate(&box);
    Rest();
  }
  EXPECT_FLOAT_EQ(AnimationController::ForceScale(50), 24);
  EXPECT_FLOAT_EQ(AnimationController::ForceScale(10), 8);
}

TEST_F(Rope, AZeroDistanceTargetGivesNoDirection) {
  Hero();
  controller->target.point = body->position();
  // The difference of the two points has no length here, so the direction has to come out as zero
  // rather than as a division by zero.
  EXPECT_EQ(controller->targetDirection(), eng::Vector3::zero());
  EXPECT_FLOAT_EQ(controller->targetDistance(), 0);
}

TEST_F(Rope, TheDragKnocksCharactersDownAndTurnsAnNpcOnThePlayer) {
  Hero();
  using Game::Enemy::BaseNPC;
  // A humanoid of the humanoid layer; it falls as the player's kind of ragdoll.
  auto* players = &h.CreateWith<CC::PlayerManager>("PlayerManager");
  players->Player = player;
  eng::GameObject* dummy = eng::Instantiate(h.engine().LoadTemplate("Prefabs/Characters/HumanDummy"), {0, 0, 8},
                                            eng::Quaternion::identity());
  dummy->GetComponent<CC::Human>()->Initialization(true);
  h.Frames(5);
  ASSERT_EQ(Shoot(), RopeState::DragStarting);
  h.FixedSteps(27);
  auto* human = dummy->GetComponent<CC::Human>();
  // The pull swaps the dummy for a ragdoll: the dummy's own object goes inactive, and the velocity
  // has to be read from a body of the ragdoll.
  ASSERT_NE(human->CurrentRagdoll(), nullptr) << "knocked down";
  EXPECT_FALSE(dummy->activeSelf());
  eng::Rigidbody* pulled = human->CurrentRagdoll()->GetComponentInChildren<eng::Rigidbody>();
  h.FixedSteps(1);
  EXPECT_LT(pulled->velocity().z, -5) << "toward the hero";
  Rest();

  // A non-player character with a fighting controller to switch to.
  Game::Enemy::HumanoidStatusNPC* status = &chartest::FighterNpc(h, {0, 0, 8});
  BaseNPC* root = status->BaseNPC_.get();
  eng::GameObject& npc = *status->gameObject();
  // The order matters because both passes use one NPC: the pass that must leave it untouched comes
  // first, as the second one replaces its object by a ragdoll.
  for (bool ragdollable : {false, true}) {
    SCOPED_TRACE(ragdollable ? "ragdollable" : "not ragdollable");
    status->Ragdollable = ragdollable;
    ASSERT_EQ(Shoot(), RopeState::DragStarting);
    h.FixedSteps(27);
    if (!ragdollable) {
      EXPECT_EQ(root->CurrentController(), nullptr) << "left alone";
      EXPECT_TRUE(npc.activeSelf());
      Rest();
      continue;
    }
    auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidController*>(root->CurrentController());
    ASSERT_NE(smart, nullptr);
    ASSERT_EQ(smart->TargetsInSight().size(), 1u);
    EXPECT_EQ(smart->TargetsInSight()[0].get(), player);
    EXPECT_TRUE(smart->BackToDummyArmed());
    ASSERT_NE(status->GetRagdollHips(), nullptr);
    eng::Rigidbody* hips = status->GetRagdollHips()->GetComponent<eng::Rigidbody>();
    // One step beyond the 27, so that the velocity given to the hips can be seen on their body.
    h.FixedSteps(1);
    EXPECT_LT(hips->velocity().z, -5);
    EXPECT_FALSE(npc.activeSelf());
  }
}

TEST_F(Rope, APartOfARagdollIsPulledByItsHipsWhichStayLimp) {
  Hero();
  eng::GameObject& rig = h.Create("Rig");
  eng::GameObject& hips = h.Create("hips", &rig);
  hips.transform()->SetPosition({0, 1, 10});
  eng::Rigidbody* hipsBody = hips.AddComponent<eng::Rigidbody>();
  hipsBody->SetUseGravity(false);
  eng::GameObject& waker = h.Create("WakeUper", &hips);
  auto* wakeUper = waker.AddComponent<Game::Enemy::RagdollWakeUper>();
  // Starts as Animated so that Ragdolled, found after the pull, has to come from the drag.
  wakeUper->CurrentState = Game::Enemy::RagdollState::Animated;
  eng::GameObject& chest = h.Create("chest", &hips);
  chest.SetLayer(Layer("SmallDynamic"));
  chest.transform()->SetPosition({0, 1.5f, 10});
  // The chest carries the only collider of the rig, so it is what the shot hits, while the hips
  // above it in the hierarchy are what has to move.
  chest.AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
  chest.AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  ASSERT_EQ(Shoot(), RopeState::DragStarting);
  h.FixedSteps(27);
  EXPECT_EQ(wakeUper->CurrentState, Game::Enemy::RagdollState::Ragdolled) << "it does not wake while it flies";
  h.FixedSteps(1);
  EXPECT_LT(hipsBody->velocity().z, -40) << "the hips take the pull";
}

TEST_F(Rope, StaminaHidesTheRopeButtonsWhichComeBackWithADelayAndSprintHidesWhileRoped) {
  Hero();
  eng::GameObject& a = h.Create("RopeButton");
  eng::GameObject& sprint = h.Create("SprintButton");
  controller->ShootRopeButtons = {&a};
  controller->SprintButton = &sprint;
  controller->StaminaCost = 10;
  // Less than the cost of 10, so the button is hidden at the next step.
  player->stats.stamina.Current = 5;
  h.FixedSteps(1);
  EXPECT_FALSE(a.activeSelf());
  player->stats.stamina.Current = 50;
  h.FixedSteps(20);
  EXPECT_FALSE(a.activeSelf()) << "0.4 s";
  // Together with the 20 steps before, this makes 28 steps or 0.56 s, just past the half second of
  // delay.
  h.FixedSteps(8);
  EXPECT_TRUE(a.activeSelf()) << "after half a second";
  DragBox(10);
  Shoot();
  h.FixedSteps(1);
  EXPECT_FALSE(sprint.activeSelf()) << "from the step after the shot";
  Rest();
  EXPECT_TRUE(sprint.activeSelf());
  // Each stage start costs the stamina, never below none.
  player->stats.stamina.Current = 4;
  // The shot comes from the driver's request and not from the button, so it is still taken. The
  // cost of 10 against 4 would leave -6, and the stamina stops at 0.
  Shoot();
  EXPECT_FLOAT_EQ(player->stats.stamina.Current, 0);
}

TEST_F(Rope, WithoutARopeTheRopeStaysOffWithOneLine) {
  Hero();
  // With a valid target in front, the missing rope is the only thing that keeps the stage at
  // Default.
  DragBox(10);
  eng::DestroyImmediate(controller->rope->gameObject());
  EXPECT_EQ(Shoot(), RopeState::Default);
  Shoot();
  EXPECT_FALSE(controller->IsRopeFlying());
  // Two shots were asked for, so a single line shows that the message is not repeated.
  EXPECT_EQ(h.log().Count("has no rope"), 1);
}

}  // namespace
