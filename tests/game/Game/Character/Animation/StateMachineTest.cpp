// The controller's animation-state machine, the order of the steps of Move, its set-up and the requests
// it cannot serve as they are.
#include "ControllerScene.h"

#include "eng/anim/Rig.h"

using namespace animtest;

namespace {

// Records the steps of Move as they run.
class TracedController : public AnimationController {
  ENG_TYPE(TracedController, AnimationController)

 public:
  static void Reflect(eng::TypeBuilder<TracedController>&) {}
  // Step names in the order of their calls. The list keeps growing over calls of Move, so it has
  // to be cleared before the call that is to be compared.
  std::vector<std::string> trace;

 protected:
// Defines an override that notes its own name and then runs the real step, so Move behaves as
// usual while it is traced. The name is stored before the base call, so a step called from within
// another would be listed after its caller. A step of Move that is not in the list below leaves no
// trace.
#define TRACE(step)                       \
  void step() override {                  \
    trace.push_back(#step);               \
    AnimationController::step();          \
  }
  TRACE(ManageSuperFlying)
  TRACE(UpdateAnimState)
  TRACE(CheckForObstacles)
  TRACE(ConvertMoveInput)
  TRACE(TurnTowardsCameraForward)
  TRACE(ScaleCapsule)
  TRACE(ApplyExtraTurnRotation)
  TRACE(AnimOnGroundCheck)
  TRACE(SetFriction)
  TRACE(HandleGroundedVelocities)
  TRACE(HandleAirborneVelocities)
  TRACE(WallClimbCheck)
  TRACE(HandleRopeStage)
  TRACE(UpdateAnimator)
#undef TRACE
};

}  // namespace

namespace {

// Puts the controller into a chosen animation state and looks at the state one step later, so a
// transition can be checked without playing through whatever leads up to it. Tests about set-up or
// missing assets build or alter a character and let it run instead.
class StateMachine : public ControllerScene {
 protected:
  // One step from `from` with the request as `set` leaves it.
  AnimState Step(AnimState from, const std::function<void(AnimationController::Input&)>& set) {
    controller->animState = from;
    // The request is cleared, but the attack record is not: an aim set on the driver lasts over
    // several calls until the test takes it back.
    driver->request = {};
    set(driver->request);
    h.FixedSteps(1);
    return controller->animState;
  }
};

TEST_F(StateMachine, DieAndResetTogetherEndInDeathOnlyFromAnotherStateAndDieWinsInTheAnimator) {
  MakeHero();
  // The start values are the opposite of what the first step must give, so the checks fail if the
  // hook never ran.
  bool die = false, reset = true;
  driver->after = [&] {
    die = animator().GetBool("Die");
    reset = animator().GetBool("Reset");
  };
  auto both = [](AnimationController::Input& in) { in.die = in.reset = true; };
  EXPECT_EQ(Step(AnimState::Move, both), AnimState::Death);
  EXPECT_TRUE(die);
  EXPECT_FALSE(reset);
  // Leaving a death is decided before entering one, and a step makes one such change: from Death
  // the pair ends in Move, from Move it ends in Death.
  EXPECT_EQ(Step(AnimState::Death, both), AnimState::Move) << "the reset leaves the death first";

  // Reset alone returns to the resting state: flight when flying, else on foot.
  auto resetOnly = [](AnimationController::Input& in) { in.reset = true; };
  EXPECT_EQ(Step(AnimState::Death, resetOnly), AnimState::Move);
  EXPECT_TRUE(reset);
  EXPECT_FALSE(die);
  Fly(true);
  EXPECT_EQ(Step(AnimState::Death, resetOnly), AnimState::Fly);
  // Still flying and with no request at all, so the return to flight in the line above was the
  // work of the reset.
  EXPECT_EQ(Step(AnimState::Death, [](AnimationController::Input&) {}), AnimState::Death) << "no reset: stays dead";
}

TEST_F(StateMachine, FlightNeitherCrouchesNorJumpsAndAimsInTheAir) {
  MakeHero();
  auto crouch = [](AnimationController::Input& in) { in.crouch = true; };
  EXPECT_EQ(Step(AnimState::Move, crouch), AnimState::Crouch);
  Fly(true);
  EXPECT_EQ(Step(AnimState::Fly, crouch), AnimState::Fly);
  EXPECT_EQ(Step(AnimState::FlyAim, crouch), AnimState::Fly) << "crouching does not count as aiming";
  // Stays set for the next two steps: Fly turns into FlyAim, while Crouch, even with flight on,
  // goes to the aiming state on foot.
  driver->attack.Aim = true;
  EXPECT_EQ(Step(AnimState::Fly, [](AnimationController::Input&) {}), AnimState::FlyAim);
  EXPECT_EQ(Step(AnimState::Crouch, [](AnimationController::Input&) {}), AnimState::MoveAim);
  driver->attack.Aim = false;
  EXPECT_EQ(Step(AnimState::Jump, [](AnimationController::Input&) {}), AnimState::Fly);
  EXPECT_EQ(controller->defAnimState, AnimState::Fly);
  // States of the other modes are left to them.
  for (AnimState s : {AnimState::Obstacle, AnimState::WallClimb, AnimState::GetInOutVehicle})
    EXPECT_EQ(Step(s, [](AnimationController::Input& in) { in.die = true; }), s);
}

TEST_F(StateMachine, ResetInSuperFlightClearsItWithoutTheStopNotification) {
  MakeHero();
  int starts = 0, stops = 0;
  controller->StartSuperFlyEvent.Add([&] { ++starts; });
  controller->StopSuperFlyEvent.Add([&] { ++stops; });
  // A player that no longer wants to fly: the reset's one Move leaves the flight state.
  Fly(true);
  // Undoes just the player's wish to fly and leaves the controller's flight flag on, which is what
  // Reset has to clear.
  player->defMoveState = CC::Player::MoveState::Default;
  controller->animState = AnimState::Fly;
  controller->forwardAmount = 0.7f;
  driver->attack.Aim = true;
  controller->Reset();
  EXPECT_FALSE(controller->IsSuperFlying);
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(driver->attack.Aim) << "the stored request's aim is cleared";
  EXPECT_EQ(controller->animState, AnimState::Move) << "the one Move of the reset leaves the flight state";
  EXPECT_TRUE(controller->SurfaceSensor->AboveGround());
  // One that still does: that Move starts the flight again, with its start notification.
  Fly(true);
  controller->animState = AnimState::Fly;
  controller->Reset();
  EXPECT_TRUE(controller->IsSuperFlying);
  // The counter has run since the start of the test, so a total of one also shows that the first
  // reset raised no start notification.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(controller->defAnimState, AnimState::Fly);
}

TEST_F(StateMachine, MoveRunsItsStepsInOrder) {
  // Built by hand because the controller has to be the tracing type. No Driver is added, and the
  // test calls Move itself.
  eng::GameObject& go = h.Create("Traced");
  go.SetLayer(Layer("Player"));
  auto* b = go.AddComponent<eng::Rigidbody>();
  b->SetMass(70);
  auto* capsule = go.AddComponent<eng::CapsuleCollider>();
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.3f);
  auto* animator = go.AddComponent<eng::Animator>();
  ASSERT_TRUE(animator->SetControllerPath("Animation/Controllers/Player"));
  auto* sensor = go.AddComponent<Game::Character::SurfaceSensor>();
  sensor->SurfaceLayerMask = eng::LayerMask::GetMask({"Terrain"});
  sensor->TransformPositionOffset = {0, 0.5f, 0};
  sensor->CheckingRayLenght = 0.7f;
  auto* traced = go.AddComponent<TracedController>();
  go.AddComponent<CC::Player>();
  traced->Initialization();
  traced->EnableClimbWalls = traced->useRope = true;
  h.Frames(3);

  // The nine steps that both cases on foot begin with. The flight case is written out in full
  // because it leaves out CheckForObstacles, both velocity steps and WallClimbCheck.
  const std::vector<std::string> head = {"ManageSuperFlying", "UpdateAnimState", "CheckForObstacles", "ConvertMoveInput",
                                         "TurnTowardsCameraForward", "ScaleCapsule", "ApplyExtraTurnRotation",
                                         "AnimOnGroundCheck", "SetFriction"};
  // Takes the list by value, so the shared head stays as it is for the next case.
  auto with = [&](std::vector<std::string> steps, std::initializer_list<const char*> tail) {
    for (const char* s : tail) steps.push_back(s);
    return steps;
  };
  struct Case {
    const char* name;
    float height;
    bool flying;
    std::vector<std::string> expected;
  } cases[] = {
      {"on the ground", 0, false, with(head, {"HandleGroundedVelocities", "WallClimbCheck", "HandleRopeStage", "UpdateAnimator"})},
      {"in the air", 20, false, with(head, {"HandleAirborneVelocities", "WallClimbCheck", "HandleRopeStage", "UpdateAnimator"})},
      {"in super flight", 20, true,
       {"ManageSuperFlying", "UpdateAnimState", "ConvertMoveInput", "TurnTowardsCameraForward", "ScaleCapsule",
        "ApplyExtraTurnRotation", "AnimOnGroundCheck", "SetFriction", "HandleRopeStage", "UpdateAnimator"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b->SetPosition({0, c.height, 0});
    b->SetVelocity({0, 0, 0});
    // After the body is moved, two frames pass so that the ground check works from the new height:
    // 0 gives the grounded step, 20 m the airborne one.
    h.Frames(2);
    traced->IsSuperFlying = c.flying;
    // Cleared directly before the call, so the comparison covers one Move and nothing left from
    // the case before.
    traced->trace.clear();
    AnimationController::Input in;
    in.camMove = {0, 0, 1};
    traced->Move(in);
    EXPECT_EQ(traced->trace, c.expected);
    // The steps work on the controller's own velocity. Equality with the body's after the call
    // means that no step changed the working copy after it was written back.
    EXPECT_EQ(b->velocity(), traced->velocity) << "the working velocity is written back last";
  }
  traced->IsSuperFlying = false;

  // The check for an animator comes ahead of the first step, so even ManageSuperFlying must be
  // missing from the trace.
  traced->SetAnimator(nullptr);
  traced->trace.clear();
  traced->Move({});
  EXPECT_TRUE(traced->trace.empty()) << "without an animator nothing runs";
}

TEST_F(StateMachine, AColliderThatIsNotACapsuleIsReportedOnceAndTheCharacterIsLeftAlone) {
  eng::GameObject& go = h.Create("Boxy");
  auto* b = go.AddComponent<eng::Rigidbody>();
  go.AddComponent<eng::BoxCollider>();
  go.AddComponent<eng::Animator>()->SetControllerPath("Animation/Controllers/Player");
  auto* c = go.AddComponent<AnimationController>();
  c->Initialization();
  auto* d = go.AddComponent<Driver>();
  d->controller = c;
  // Movement and a jump are requested in every step, so a controller that still acted on them
  // would leave Move or stop the fall.
  d->request.camMove = {0, 0, 1};
  d->request.jump = true;
  b->SetPosition({0, 5, 0});
  h.Frames(30);
  auto errors = h.log().Texts(eng::LogLevel::Error);
  // The driver keeps calling through 30 frames, so one error in all means that the failed set-up
  // is not reported again at each step.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Boxy collider cannot be cast to CapsuleCollider");
  EXPECT_EQ(c->animState, AnimState::Move);
  // Dropped from 5 m and still in the air after 0.6 s, so the downward speed is that of a free
  // fall.
  EXPECT_LT(b->velocity().y, -1) << "it falls as a plain body";
}

TEST_F(StateMachine, ARequestWithoutAnAttackStateIsServedWithAnEmptyOne) {
  MakeHero();
  driver->passAttack = false;
  // Forward input sends the request through the usual walking path, so the missing attack record
  // is met by the steps that would read it.
  driver->request.camMove = {0, 0, 1};
  h.Frames(20);
  EXPECT_EQ(controller->animState, AnimState::Move);
  EXPECT_FALSE(animator().GetBool("Strafe"));
  EXPECT_EQ(animator().GetInteger("RangedWeaponType"), -1) << "the empty record asks for nothing";
  EXPECT_FALSE(animator().GetBool("DoMelee"));
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(StateMachine, AParameterOrStateTheAssetLacksIsWarnedOnceByName) {
  MakeHero();
  auto small = eng::anim::ControllerAsset::FromJson(
      eng::Json::parse(R"({"parameters": [{"name": "Forward", "type": "float"}, {"name": "OnGround", "type": "bool"}],
                           "layers": [{"name": "BaseLayer", "defaultState": "Grounded", "states": [{"name": "Grounded"}]}]})"),
      "Small");
  ASSERT_TRUE(small);
  // Swapped in after the hero was set up with its full asset, so the lookups of the following
  // frames run against the two parameters and one state defined above.
  animator().SetController(small);
  h.Frames(20);
  auto warnings = h.log().Texts(eng::LogLevel::Warning);
  // Compares the whole text, with the hero's name in front, so a count of one means one warning
  // per name over 20 frames. Forward and Grounded exist in the small asset and must give none.
  auto count = [&](const std::string& text) { return std::count(warnings.begin(), warnings.end(), hero->name() + text); };
  EXPECT_EQ(count(": the animator has no parameter 'Turn'"), 1);
  EXPECT_EQ(count(": the animator has no parameter 'GroundedSpeedMultiplier'"), 1);
  EXPECT_EQ(count(": the animator has no parameter 'Forward'"), 0);
  EXPECT_EQ(count(": the animator has no state 'RopeDrag'"), 1);
  EXPECT_EQ(count(": the animator has no state 'Grounded'"), 0);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(StateMachine, SetUpTakesTheCapsuleTheAnimatorTheSensorAndTheLayers) {
  MakeHero();
  EXPECT_TRUE(controller->isPlayer);
  EXPECT_EQ(controller->MainAnimator.get(), hero->GetComponent<eng::Animator>());
  EXPECT_NE(controller->SurfaceSensor.get(), nullptr);
  EXPECT_FLOAT_EQ(controller->originalHeight, 1.8f);
  // Half the height of 1.8, so the capsule stands on the character's origin.
  EXPECT_EQ(controller->capsule->center(), eng::Vector3(0, 0.9f, 0));
  EXPECT_EQ(controller->SmallDynamicLH, Layer("SmallDynamic"));
  EXPECT_EQ(controller->Hash(Param::GroundedSpeedMultiplier), eng::Animator::StringToHash("GroundedSpeedMultiplier"));
  EXPECT_FLOAT_EQ(controller->meleeWeaponAttackSpeedMultipler, 1) << "from the player's stat table";
  EXPECT_FLOAT_EQ(controller->SuperFlySprintSpeed, 30);
  EXPECT_FLOAT_EQ(controller->SuperFlyStrafeSpeed, 5);

  // A model's own animator hands its avatar to the root one and goes.
  eng::GameObject& go = h.Create("WithModel");
  go.AddComponent<eng::Rigidbody>();
  go.AddComponent<eng::CapsuleCollider>();
  auto* root = go.AddComponent<eng::Animator>();
  eng::GameObject& model = h.Create("Model", &go);
  auto* inner = model.AddComponent<eng::Animator>();
  auto rig = eng::anim::RigAsset::Load("Animation/Rigs/Humanoid");
  ASSERT_TRUE(rig);
  // The avatar is given to the inner animator alone, so finding it on the root one afterwards
  // shows that set-up handed it over.
  inner->SetAvatar(rig->avatar);
  auto* c = go.AddComponent<AnimationController>();
  c->Initialization();
  EXPECT_EQ(c->MainAnimator.get(), root);
  EXPECT_EQ(root->avatar(), rig->avatar);
  // The inner animator is looked up only after a frame has passed, which gives its removal time to
  // take effect.
  h.Frame();
  EXPECT_EQ(model.GetComponent<eng::Animator>(), nullptr);
}

}  // namespace
