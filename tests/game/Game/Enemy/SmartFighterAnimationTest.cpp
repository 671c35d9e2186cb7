// The smart fighter's locomotion layer on the shipped fighter, and the contract of its generated animator.
#include <map>
#include <set>

#include "Game/Enemy/SmartHumanoidAnimationController.h"
#include "FighterArena.h"
#include "eng/anim/Animator.h"
#include "eng/anim/Controller.h"
#include "eng/physics/Rigidbody.h"

namespace fightertest {
namespace {

using Game::Enemy::SmartHumanoidAnimationController;
using Input = SmartHumanoidAnimationController::Input;
using CC::MeleeAttackState;

// Tests the animation layer apart from the fighter's decisions: a test builds an Input, passes it
// to Move and reads the result from the layer, the animator or the body.
class SmartFighterAnimationTest : public FighterArena {
 protected:
  // The fighter's animation driven by the test alone: the fighter's own frame step is off.
  SmartHumanoidAnimationController& Animation(SmartHumanoidController& f) {
    // An enabled fighter would run Move with its own input each frame and overwrite what the test
    // has just set.
    f.SetEnabled(false);
    return *f.AnimationController;
  }
  // Standing still with no attack. The three attack fields are set to None explicitly, so a test
  // that changes one of them knows the other two are neutral.
  static Input Idle() {
    Input in;
    in.AttackState_.MeleeAttackState_ = MeleeAttackState::None;
    in.AttackState_.RangedAttackState_ = CC::RangedAttackState::None;
    in.AttackState_.RangedWeaponType = Game::Weapons::RangedWeaponType::None;
    return in;
  }
  static eng::Rigidbody& Body(SmartHumanoidController& f) { return *Npc(f).NPCRigidbody; }
  static eng::Animator& Graph(SmartHumanoidController& f) { return *Npc(f).NPCAnimator; }
};

// The fighter hangs at the same spot in both halves of the first part. Rising at 3 it keeps its
// grounded flag, at speed 0 it loses it, so the upward speed is what makes the difference.
TEST_F(SmartFighterAnimationTest, RisingFastKeepsTheGroundedFlagAndALandingCallsBackOnce) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  h.Frames(10);
  SmartHumanoidAnimationController& a = *f.AnimationController;
  ASSERT_TRUE(a.OnGround());
  f.SetEnabled(false);
  h.Frame();  // its last snap onto the ground is done
  Body(f).SetVelocity({0, 3, 0});
  Body(f).SetPosition({0, 2, 0});  // nothing below within the ray
  // Body and transform are moved together, because no physics step runs before Move to bring one
  // in line with the other.
  Body(f).transform()->SetPosition({0, 2, 0});
  a.Move(Idle());
  EXPECT_TRUE(a.OnGround());
  Body(f).SetVelocity({0, 0, 0});
  a.Move(Idle());
  EXPECT_FALSE(a.OnGround());

  int landings = 0;
  float speed = 0;
  // Captures the two locals by reference, so it must not be called once the test has returned.
  a.OnFallImpactCallback = [&](float v) {
    ++landings;
    speed = v;
  };
  // From here the fighter's own frames call Move again, and it falls from 2 m until the ground is
  // found.
  f.SetEnabled(true);
  RunUntil([&] { return a.OnGround(); }, 3);
  // Carries on for 50 frames after the landing, so that a callback repeated while standing would
  // raise the count above 1.
  h.Frames(50);
  EXPECT_EQ(landings, 1);
  // A loose lower bound: it shows that a real falling speed was passed, not the zero of a body
  // already at rest.
  EXPECT_GT(speed, 1.0f);
  EXPECT_TRUE(Graph(f).GetBool("OnGround"));
}

TEST_F(SmartFighterAnimationTest, AWallJustAheadStopsTheSnapOntoTheGround) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall ahead" : "open");
    // The two fighters stand 20 m apart, so the wall of the second cannot affect the first.
    const float x = wall ? 10.0f : -10.0f;
    SmartHumanoidController& f = Fighter("Gangster", {x, 0, 0});
    // The block is 0.1 thick around z 0.35, so its near face is 0.3 m ahead of the fighter.
    if (wall) Block({x, 0, 0.35f}, {2, 2, 0.1f});
    h.Frames(5);
    SmartHumanoidAnimationController& a = Animation(f);
    Body(f).transform()->SetPosition({x, 0.3f, 0});
    Body(f).SetVelocity({0, 0, 0});
    h.Frame();
    // Lifted again because the frame in between may have moved the body. Move has to start from
    // exactly 0.3 above the ground.
    Body(f).transform()->SetPosition({x, 0.3f, 0});
    a.Move(Idle());
    // The snap shows in the body's position after a physics step. With the wall the height must
    // stay within 0.298 to 0.302, in the open it must drop below 0.295, so the two results cannot
    // overlap.
    h.FixedSteps(1);
    ASSERT_TRUE(a.OnGround());
    if (wall) EXPECT_NEAR(Body(f).position().y, 0.3f, 0.002f);
    else EXPECT_LT(Body(f).position().y, 0.295f);
  }
}

TEST_F(SmartFighterAnimationTest, AimingMovesByTheInputAndLeavesTurnAlone) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  h.Frames(5);
  SmartHumanoidAnimationController& a = Animation(f);
  Input in = Idle();
  in.CamMove = {1, 0, 0};  // to the right
  // The two parts differ so that a mix-up would show: x 0.5 must come out as strafe and y 0.25 as
  // forward.
  in.InputMove = {0.5f, 0.25f, 0};
  in.AttackState_.Aim = true;
  // Starts from a known 0, so the exact comparison after five moves shows that aiming wrote no
  // turn of its own.
  Graph(f).SetFloat("Turn", 0);
  for (int i = 0; i < 5; ++i) a.Move(in);
  EXPECT_EQ(Graph(f).GetFloat("Turn"), 0);
  EXPECT_FLOAT_EQ(a.ForwardAmount(), 0.25f);
  EXPECT_FLOAT_EQ(a.StrafeAmount(), 0.5f);
  EXPECT_TRUE(Graph(f).GetBool("Strafe"));
  // The movement stays the same and only the aim is dropped. The move to the right, ignored until
  // now, then has to turn the fighter.
  in.AttackState_.Aim = false;
  for (int i = 0; i < 5; ++i) a.Move(in);
  EXPECT_GT(Graph(f).GetFloat("Turn"), 0.1f);
  EXPECT_FALSE(Graph(f).GetBool("Strafe"));
}

// The turn is the angle times 2 * 0.001: 150 degrees give 0.3 and -150 give -0.3, so the sign
// follows the side. At 90 degrees nothing is added, which puts the limit between 90 and 150.
TEST_F(SmartFighterAnimationTest, StandingALookPointFarToTheSideAddsATurn) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  h.Frames(5);
  SmartHumanoidAnimationController& a = Animation(f);
  eng::Transform* root = Npc(f).transform();
  struct Case {
    float degrees;
    bool turns;
  };
  for (Case c : {Case{90, false}, Case{150, true}, Case{-150, true}}) {
    SCOPED_TRACE(c.degrees);
    Input in = Idle();
    // Worked out from the root's present forward in each case, so a turn left over from an earlier
    // case does not shift the angle.
    const eng::Vector3 dir = eng::Quaternion::AngleAxis(c.degrees, eng::Vector3::up()) * root->forward();
    in.LookPos = root->position() + dir * 5;
    a.Move(in);
    if (c.turns) EXPECT_NEAR(a.TurnAmount(), c.degrees * 2 * 0.001f, 0.01f);
    else EXPECT_NEAR(a.TurnAmount(), 0, 1e-4f);
  }
}

TEST_F(SmartFighterAnimationTest, ARobotPunchesAPlayerInFrontAndSmashesOtherwise) {
  eng::GameObject* templ = h.engine().LoadTemplate("Prefabs/Characters/Gangster");
  BaseNPC& npc = *pool->GetFromPool(templ, {0, 0, 0}, eng::Quaternion::identity())->GetComponent<BaseNPC>();
  // The tag goes on before the controller is started, so that the animation layer finds a robot
  // when it is set up. That is why the NPC is taken from the pool by hand here.
  npc.gameObject()->SetTag("Robot");
  BaseControllerNPC* controller = nullptr;
  npc.ChangeController(Type::Smart, controller);
  auto& f = *dynamic_cast<SmartHumanoidController*>(controller);
  h.Frames(5);
  SmartHumanoidAnimationController& a = Animation(f);
  ASSERT_TRUE(a.IsRobot());
  Input punch = Idle();
  punch.AttackState_.MeleeAttackState_ = MeleeAttackState::PunchRight1;
  a.Move(punch);
  // With nobody in front the punch asked for becomes a smash, while DoMelee is set as for an
  // ordinary blow.
  EXPECT_TRUE(Graph(f).GetBool("DoSmash"));
  EXPECT_TRUE(Graph(f).GetBool("DoMelee"));

  // The block stands in for the player through its tag alone. Its near face is 2 - 0.5 = 1.5 m
  // ahead.
  eng::GameObject& front = Block({0, 2, 2}, {1, 2, 1}, "Default");
  front.SetTag("Player");
  // Gives physics a frame to take in the new block before Move looks for somebody in front.
  h.Frame();
  a.Move(punch);
  EXPECT_FALSE(Graph(f).GetBool("DoSmash"));
  EXPECT_EQ(Graph(f).GetInteger("Melee"), static_cast<int>(MeleeAttackState::PunchRight1));

  // The smash explosion goes one metre ahead.
  a.Smash(npc.StatusNpc.get(), {npc.gameObject()});
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SmartFighterAnimationTest, AForcedGetOutHoldsTheFighterUntilNinetyPercentOfTheAnimation) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  h.Frames(5);
  SmartHumanoidAnimationController& a = *f.AnimationController;
  // Called while the fighter stays enabled, unlike in most tests here, because its own frames must
  // carry the animation on until it is let go.
  a.StartInCar(Game::Vehicle::VehicleType::Car, true, false);
  h.Frame();
  EXPECT_TRUE(a.CantMove());
  EXPECT_EQ(Graph(f).GetCurrentStateName(0), "ForceGetOut");
  RunUntil([&] { return !a.CantMove(); }, 3);
  // The wait above also ends after 3 s, so this tells a real release from a timeout.
  EXPECT_FALSE(a.CantMove());
  // Still being in this state shows that the fighter was released by progress through the
  // animation and not by leaving it.
  EXPECT_EQ(Graph(f).GetCurrentStateName(0), "ForceGetOut");  // freed before its end
}

// The generated graph: every parameter the locomotion layer writes, and the behaviours on its states.
TEST(SmartFighterAnimator, DefinesEveryParameterAndCarriesItsStateBehaviours) {
  eng::test::Harness h;
  auto c = eng::anim::ControllerAsset::Load("Animation/Controllers/SmartFighter");
  ASSERT_NE(c, nullptr);
  using P = eng::anim::ParameterType;
  // Names and types have to match exactly. The graph may hold further parameters, since the loop
  // goes through this list and not through those found.
  const std::map<std::string, P> wanted = {
      {"Forward", P::Float},        {"Turn", P::Float},         {"StrafeDir", P::Float},
      {"ShootSpeed", P::Float},     {"OnGround", P::Bool},      {"Strafe", P::Bool},
      {"IsMoving", P::Bool},        {"DoMelee", P::Bool},       {"DoSmash", P::Bool},
      {"RangedWeaponShoot", P::Bool}, {"RangedWeaponRecharge", P::Bool}, {"ForceGet", P::Bool},
      {"DeadInCar", P::Bool},       {"Melee", P::Int},          {"MeleeWeaponType", P::Int},
      {"RangedWeaponType", P::Int}, {"VehicleType", P::Int},    {"StartInCar", P::Trigger}};
  std::map<std::string, P> found;
  for (const auto& p : c->parameters) found[p.name] = p.type;
  for (const auto& [name, type] : wanted) {
    SCOPED_TRACE(name);
    // Stops at a missing name, because reading found[name] would otherwise insert it with a
    // default type and blur the message.
    ASSERT_TRUE(found.count(name));
    EXPECT_EQ(found[name], type);
  }
  // Sets of state names, so a state that carries the same behaviour twice, or a name used in two
  // layers, counts once.
  std::set<std::string> shooting, melee, getOut;
  for (const auto& layer : c->layers)
    for (const auto& s : layer.states)
      for (const auto& b : s.behaviours) {
        if (b.type == "NPCShootingAssistant") shooting.insert(s.name);
        if (b.type == "NPCMeleeHitAssistant") melee.insert(s.name);
        if (b.type == "ForceGetOutReset") getOut.insert(s.name);
      }
  // Compares the whole set, so it fails when the state lacks the behaviour and also when some
  // other state carries it.
  EXPECT_EQ(shooting, std::set<std::string>{"Shoot"});
  EXPECT_EQ(melee.size(), 7u);  // punches left and right, stab, two-handed, axe, low and high kicks
  EXPECT_EQ(getOut, std::set<std::string>{"ForceGetOut"});
  // Every behaviour named is one the game registers.
  for (const char* type : {"NPCShootingAssistant", "NPCMeleeHitAssistant", "ForceGetOutReset"})
    EXPECT_NE(eng::anim::CreateStateBehaviour(type), nullptr) << type;
}

}  // namespace
}  // namespace fightertest
