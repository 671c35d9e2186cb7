// The walking mechs: their templates, the turn triggers and the shoot request of the animation controller,
// the footstep pitch, the drive's gun controller, the exit and deep water; and the mech guns' cone, the
// lasers firing alone or together, the homing launcher and its reload indicator.
#include "../Character/Vehicles/VehicleScene.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/Mech/DrivableMech.h"
#include "Game/Mech/MechAnimationController.h"
#include "Game/Mech/MechController.h"
#include "Game/Mech/MechGunController.h"
#include "Game/UI/MechControlPanel.h"
#include "Game/Weapons/HomingProjectile.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Time.h"
#include "eng/input/VirtualInput.h"
#include "eng/physics/Collider.h"
#include "eng/render/Camera.h"
#include "eng/core/Screen.h"
#include "Game/UI/Controls.h"

using namespace vehicletest;
using Dolverkamp::Mech::MechBigfootController;
using Dolverkamp::Mech::MechController;
using Game::Mech::DrivableMech;
using Game::Mech::MechAnimationController;
using Game::Mech::MechGunController;
using Game::Mech::MechInputs;

namespace {

// Adds to the vehicle scene what a driven mech looks up: a main camera, its buttons, a target
// manager, the control panel and point sounds. Tests spawn a mech with Mech(), take it over with
// DriveMech(), and then either feed the animation controller directly or set the stick and run
// fixed steps.
class MechTest : public VehicleScene {
 protected:
  MechTest() {
    eng::Screen::SetSize(1280, 720);
    eng::GameObject& cam = h.Create("Camera");
    cam.SetTag("MainCamera");
    camera = cam.AddComponent<eng::Camera>();
    for (const char* b : {"Fire", "Fire2", "TurnLeft", "TurnRight"}) input.RegisterButton(b);
    aiming = &h.CreateWith<CC::TargetManager>("TargetManager");
    aiming->ShootingLayerMask = eng::LayerMask::GetMask({"Default", "Terrain", "Character", "SimpleStaticObject"});
    eng::GameObject& panelObject = h.Create("MechControlPanel");
    panel = panelObject.AddComponent<Game::UI::MechControlPanel>();
    panel->ReloadIndicator = h.Create("ReloadIndicator", &panelObject).AddComponent<eng::Image>();
    panel->RotateLeft = &h.Create("RotateLeft", &panelObject);
    panel->RotateRight = &h.Create("RotateRight", &panelObject);
    // Both buttons start hidden, so finding one active later shows that the mech's code turned it
    // on.
    panel->RotateLeft->SetActive(false);
    panel->RotateRight->SetActive(false);
    hub = Game::Character::Input::InputManager::Instance();
    // The sound lives in the template scene as a prefab, while its manager stays inactive until it
    // has been given that prefab.
    eng::GameObject* sound = eng::GameObject::CreateIn(h.engine().templateScene(), "PointSound");
    sound->AddComponent<eng::AudioSource>();
    eng::GameObject& sounds = h.Create("PointSoundManager");
    sounds.SetActive(false);
    sounds.AddComponent<Game::GlobalComponent::PointSoundManager>()->pointSound = sound;
    sounds.SetActive(true);
  }
  // Must name the same buttons as the constructor, since the input object is not owned by the
  // fixture and a name left registered would outlast the test.
  ~MechTest() override {
    for (const char* b : {"Fire", "Fire2", "TurnLeft", "TurnRight"}) input.UnRegisterButton(b);
  }

  DrivableMech& Mech(const char* name, const eng::Vector3& at = {0, 0, 10}) {
    return MakeVehicle<DrivableMech>(name, at, 0, 10);
  }
  // Calls Drive() directly, without boarding, so the mech has its controller and guns at once. A
  // test that depends on the player's own state of being in a vehicle has to board instead, as the
  // deep water test does.
  MechController& DriveMech(DrivableMech& mech) {
    MakePlayer({4, 0, 0});
    mech.Drive(player);
    auto* c = dynamic_cast<MechController*>(mech.controller.get());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // The hub's stick for the next steps (nothing clears it without a camera mode).
  void Stick(float x, float y) {
    // The slot must be marked valid along with its value. A test that wants the stick released has
    // to call Stick(0, 0) itself.
    auto& slot = hub->GetInput(Game::Character::Input::InputType::Move);
    slot.Valid = true;
    slot.Value = eng::Vector2(x, y);
  }
  // Reads a trigger like a bool, which tells whether it is pending without using it up.
  static bool Trigger(DrivableMech& mech, const char* name) { return mech.AnimationController->MechAnimator()->GetBool(name); }
  // Stands in for the animator taking the turn triggers, so that the next check sees only what the
  // next Move() sets. MakeShoot isn't in the list: Move() has to clear that one itself.
  static void Consume(DrivableMech& mech) {
    for (const char* t : {"Right90", "Left90", "Turn180"}) mech.AnimationController->MechAnimator()->ResetTrigger(t);
  }
  // The camera looking along a direction from a point.
  void Look(const eng::Vector3& from, const eng::Vector3& direction) {
    camera->transform()->SetPosition(from);
    camera->transform()->SetRotation(eng::Quaternion::LookRotation(direction));
  }

  eng::Camera* camera = nullptr;
  CC::TargetManager* aiming = nullptr;
  Game::UI::MechControlPanel* panel = nullptr;
  Game::Character::Input::InputManager* hub = nullptr;
  // Bound before the constructor's body runs, so the body can already register buttons through it.
  eng::input::VirtualInput& input = eng::input::VirtualInput::Current();
};

TEST_F(MechTest, BothMechsLoadAsMechsWithTheirControllersGunsAndAnimators) {
  struct Case {
    const char* name;
    bool spider, limited;
  } cases[] = {{"Bigfoot", false, true}, {"MechSpider", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the template itself and spawns nothing, so a failure here points to the prefab's data
    // rather than to driving.
    eng::GameObject* tpl = h.engine().LoadTemplate(std::string("Prefabs/Vehicles/") + c.name);
    ASSERT_NE(tpl, nullptr);
    auto* mech = tpl->GetComponent<DrivableMech>();
    ASSERT_NE(mech, nullptr);
    EXPECT_EQ(mech->GetVehicleType(), Game::Vehicle::VehicleType::Mech);
    EXPECT_FALSE(mech->HasEnterAnimation());
    ASSERT_NE(mech->VehicleControllerPrefab.get(), nullptr);
    auto* controller = mech->VehicleControllerPrefab->GetComponent<MechController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->VehicleType, Game::Vehicle::VehicleType::Mech);
    // The config name is spelled "BigFoot", unlike the prefab name "Bigfoot"; the two must not be
    // swapped.
    EXPECT_EQ(controller->ConfigName, c.spider ? "MechSpider" : "BigFoot");
    ASSERT_NE(mech->GunControllerPrefab.get(), nullptr);
    auto* guns = mech->GunControllerPrefab->GetComponent<MechGunController>();
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->LimitedShotDirections, c.limited);
    EXPECT_NE(guns->LauncherPrefab->Projectile->GetComponent<Game::Weapons::HomingProjectile>(), nullptr);
    EXPECT_EQ(tpl->GetComponent<MechAnimationController>()->isSpider, c.spider);
    // Works both ways: the spider must have a rotated part and the Bigfoot must not.
    EXPECT_EQ(c.spider, mech->rotatedPart.get() != nullptr);
    for (auto* p : {mech->LasergunPoint1.get(), mech->LasergunPoint2.get(), mech->LauncherPoint1.get()}) EXPECT_NE(p, nullptr);
  }
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

// Triggers fire on the change and not while an input is held. Both kinds of turn share one armed
// state, so each stage ends with a released Move() before the next begins.
TEST_F(MechTest, OnePressGivesOneSideTurnAndThePullBackOneHalfTurn) {
  auto& mech = Mech("Bigfoot");
  DriveMech(mech);
  MechAnimationController& anim = *mech.AnimationController;
  MechInputs in;
  in.right90 = true;
  anim.Move(in);
  EXPECT_TRUE(Trigger(mech, "Right90"));
  Consume(mech);
  // The same inputs again, with the trigger already consumed: if it were set now, that would be a
  // second turn from one press.
  anim.Move(in);
  EXPECT_FALSE(Trigger(mech, "Right90")) << "held: no second turn";
  in.right90 = false;
  anim.Move(in);
  in.left90 = true;
  anim.Move(in);
  EXPECT_TRUE(Trigger(mech, "Left90"));
  Consume(mech);
  in.left90 = false;
  anim.Move(in);  // released: armed again

  // The limit of -0.9 works in both directions. While disarmed, -0.95 changes nothing and -0.9
  // arms again without turning; once armed, the last -0.9 gives a half turn and disarms. The order
  // of the rows matters, because each starts from the state the previous one left.
  struct Step {
    float forward;
    bool turn180, armedAfter;
  } steps[] = {{-1, true, false}, {-1, false, false}, {-0.95f, false, false}, {-0.9f, false, true},
               {-0.85f, false, true}, {-0.9f, true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.forward);
    in.move = {0, s.forward};
    anim.Move(in);
    EXPECT_EQ(Trigger(mech, "Turn180"), s.turn180);
    EXPECT_EQ(anim.ButtonsAvailableForUse(), s.armedAfter);
    Consume(mech);
  }
  // The centred stick and the button arrive in the same call, and the press is still refused:
  // re-arming comes too late for it.
  in.move = {0, 0};
  in.right90 = true;
  anim.Move(in);
  EXPECT_FALSE(Trigger(mech, "Right90")) << "disarmed by the pull-back: the stick must come back first";
}

// Inputs that would make a Bigfoot turn or request a shot are all given at once. The spider maps
// the stick's y to Forward and its x to Turn, and sets none of the triggers.
TEST_F(MechTest, ASpiderGetsOnlyTheTwoFloats) {
  auto& spider = Mech("MechSpider");
  DriveMech(spider);
  MechInputs in;
  in.right90 = in.left90 = in.fire = true;
  in.move = {0.3f, -1};
  spider.AnimationController->Move(in);
  eng::Animator* a = spider.AnimationController->MechAnimator();
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), -1);
  EXPECT_FLOAT_EQ(a->GetFloat("Turn"), 0.3f);
  for (const char* t : {"Right90", "Left90", "Turn180", "MakeShoot"}) EXPECT_FALSE(a->GetBool(t)) << t;
}

TEST_F(MechTest, MakeShootNeedsAStillStickTheFireButtonAndAPermittedView) {
  auto& mech = Mech("Bigfoot");
  DriveMech(mech);
  // The mech faces along its negative forward axis, so "back" is the direction in which it may
  // shoot.
  const eng::Vector3 back = -mech.transform()->forward();
  // Still means little sideways or forward motion: 0.1 on either axis blocks the shot and -0.09
  // sideways doesn't. Pulling back to -0.5 is allowed.
  struct Case {
    const char* what;
    eng::Vector2 move;
    bool fire;
    eng::Vector3 view;
    bool shoot;
  } cases[] = {
      {"still, fire, view backward", {0, 0}, true, back, true},
      {"pulling back counts as still", {0, -0.5f}, true, back, true},
      {"forward 0.1", {0, 0.1f}, true, back, false},
      {"turning 0.1", {0.1f, 0}, true, back, false},
      {"turning -0.09", {-0.09f, 0}, true, back, true},
      {"no fire", {0, 0}, false, back, false},
      {"view forward", {0, 0}, true, -back, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Places the camera 6 units behind a point 4 above the mech, looking through that point, so
    // only the view direction changes from case to case.
    Look(mech.transform()->position() + eng::Vector3(0, 4, 0) - c.view * 6, c.view);
    MechInputs in;
    in.move = c.move;
    in.fire = c.fire;
    mech.AnimationController->Move(in);
    EXPECT_EQ(mech.AnimationController->MechAnimator()->GetBool("MakeShoot"), c.shoot);
    Consume(mech);
    mech.AnimationController->Move(MechInputs{});  // re-arm between cases
  }
}

TEST_F(MechTest, FootstepPitchFollowsTheStickAndTheBigfootPlaysItsBackTurnSound) {
  auto& mech = Mech("Bigfoot");
  auto& c = dynamic_cast<MechBigfootController&>(DriveMech(mech));
  eng::AudioSource* source = c.EngineAudioSource.get();
  ASSERT_NE(source, nullptr);
  // Pitch starts at 0.4 and rises with the stick. Full forward gives 0.4 + 0.8 / 1.2, about 1.07,
  // half forward about 0.73, and a full turn 1.2.
  struct Case {
    float x, y, pitch;
  } cases[] = {{0, 1, 0.4f + 0.8f / 1.2f}, {1, 0, 1.2f}, {0, 0.5f, 0.4f + 0.5f * 0.8f / 1.2f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    Stick(k.x, k.y);
    h.FixedSteps(1);  // the sounds follow the inputs of the step before
    // Ends a special sound that may still be running, since it would keep the footstep clip from
    // being chosen.
    c.timerForSpecialSound = 0;
    h.FixedSteps(1);
    EXPECT_NEAR(source->pitch(), k.pitch, 1e-4f);
    EXPECT_EQ(source->clip(), c.FootStepsClip);
  }
  Stick(0, 0);
  h.FixedSteps(2);
  EXPECT_EQ(source->clip(), c.IdleClip);
  EXPECT_NEAR(source->pitch(), 0.8f, 1e-4f);

  Stick(0, -0.8f);
  h.FixedSteps(2);
  EXPECT_EQ(source->clip(), c.toBackRotation) << "-0.8 starts the back-turn sound, before the -0.9 turn";
  // The timer starts at the clip's length and has run for about one step, hence the difference of
  // one fixed step.
  EXPECT_NEAR(c.timerForSpecialSound, c.toBackRotation->length() - eng::Time::fixedDeltaTime(), 0.05f);
  Stick(0, 0);
  // The button stays down through the following steps, so the side-turn sound can start as soon as
  // the timer is cleared.
  input.SetButtonDown("TurnRight");
  h.FixedSteps(2);
  EXPECT_EQ(source->clip(), c.toBackRotation) << "a running special sound plays to its end";
  c.timerForSpecialSound = 0;
  h.FixedSteps(1);
  EXPECT_EQ(source->clip(), c.toSideRotation);
  EXPECT_TRUE(panel->RotateRight->activeSelf()) << "the Bigfoot shows the side-turn buttons";
}

TEST_F(MechTest, TheDriveTakesGunsFreezesTiltAndTheExitZeroesTheFloatsBeforeSittingDown) {
  auto& mech = Mech("Bigfoot");
  DriveMech(mech);
  ASSERT_NE(mech.GunController(), nullptr);
  EXPECT_EQ(mech.GunController()->transform()->parent(), mech.transform());
  EXPECT_NE(mech.GunController()->Laser(0), nullptr);
  // Tilt about x and z is frozen and yaw stays free, so the mech can turn but not topple. Getting
  // out must lift this again.
  EXPECT_EQ(mech.MainRigidbody()->constraints(), eng::kFreezeRotationX | eng::kFreezeRotationZ);
  EXPECT_EQ(Game::UI::Controls::CurrentControlsType(), Game::UI::ControlsType::Mech);
  Stick(0, 1);
  h.FixedSteps(5);
  eng::Animator* a = mech.AnimationController->MechAnimator();
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 1);
  // Fetched before GetOut(), because the mech gives up its gun controller there and the pool check
  // below needs the object.
  MechGunController* guns = mech.GunController();
  eng::Ref<MechGunController> held(guns);
  mech.GetOut();
  // The stick is still fully forward, so the zero comes from the exit and not from the input.
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0);
  EXPECT_TRUE(a->GetBool("Down"));
  EXPECT_EQ(mech.GunController(), nullptr);
  EXPECT_FALSE(pool->IsInUse(guns->gameObject())) << "the guns went back to the pool";
  EXPECT_EQ(mech.MainRigidbody()->constraints(), 0);
  EXPECT_FALSE(panel->RotateRight->activeSelf());
  // 2.9 seconds in frames, just past the moment when the animator stops.
  h.Frames(static_cast<int>(2.9f / h.frameDt()));
  EXPECT_FALSE(a->enabled()) << "the animator stops 2.8 s after the sit-down";
}

TEST_F(MechTest, TheAnimatorWalksTheBigfootAlongItsBackAxisAndTurnsItOnTheSpot) {
  auto& mech = Mech("Bigfoot", {0, 0, 10});
  DriveMech(mech);
  Wait(1.5f);  // the stand-up
  const eng::Vector3 start = mech.transform()->position();
  // Taken before walking, so distance is measured along the starting direction. The dot product
  // below leaves out sideways drift.
  const eng::Vector3 back = -mech.transform()->forward();
  Stick(0, 1);
  Wait(2);
  const float walked = eng::Vector3::Dot(mech.transform()->position() - start, back);
  // At 3 m/s two seconds would give 6 m; the blend at the start takes some of it, so anything from
  // 4 to 6.5 passes.
  EXPECT_GT(walked, 4) << "about 3 m/s once the blend is in";
  EXPECT_LT(walked, 6.5f);
  Stick(1, 0);
  // Lets walking fade into turning before the first yaw is read, so the measured second holds
  // steady rotation.
  Wait(0.5f);
  const float yaw = mech.transform()->eulerAngles().y;
  Wait(1);
  float turned = mech.transform()->eulerAngles().y - yaw;
  // Yaw wraps at 360: from 350 to 30 the difference is -320, and adding 360 gives the real 40.
  if (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 40, 8) << "40 degrees a second on the spot";
}

TEST_F(MechTest, DeepWaterThrowsThePlayerOutAtTheNextStep) {
  auto& mech = Mech("Bigfoot");
  MakePlayer({4, 0, 0});
  BoardAndSit(mech);
  ASSERT_TRUE(interactions->inVehicle);
  mech.DeepInWater = true;
  h.FixedSteps(1);
  EXPECT_FALSE(interactions->inVehicle);
}

TEST_F(MechTest, AControllerOfAnotherKindIsNamedInTheLog) {
  auto& mech = Mech("MechSpider");
  auto* c = mech.VehicleControllerPrefab->GetComponent<MechController>();
  // Changes the shared prefab and not a copy, so the test puts the type back at the end. The class
  // stays the same, which is why DriveMech() still finds a MechController.
  c->VehicleType = Game::Vehicle::VehicleType::Car;
  // Cleared after the mech has loaded, so the message found must come from taking it over.
  h.log().Clear();
  DriveMech(mech);
  EXPECT_TRUE(h.log().Contains("MechSpiderController")) << "the error names the controller";
  c->VehicleType = Game::Vehicle::VehicleType::Mech;
}

TEST_F(MechTest, TheConeLiesRoundTheBackAxisAndEachLaserFiresOnlyInsideIt) {
  auto& mech = Mech("Bigfoot");
  DriveMech(mech);
  MechGunController& guns = *mech.GunController();
  const eng::Vector3 back = -mech.transform()->forward();
  // Turns the back axis about the vertical by that many degrees. 24 is still inside the cone and
  // 30 outside, on either side.
  auto turned = [&](float deg) { return eng::Quaternion::Euler(0, deg, 0) * back; };
  EXPECT_TRUE(guns.DirectionPermittedForShooting(back));
  EXPECT_TRUE(guns.DirectionPermittedForShooting(turned(24)));
  EXPECT_FALSE(guns.DirectionPermittedForShooting(turned(30)));
  EXPECT_FALSE(guns.DirectionPermittedForShooting(turned(-30)));
  EXPECT_FALSE(guns.DirectionPermittedForShooting(-back));
  guns.LimitedShotDirections = false;
  for (float deg : {0.0f, 30.0f, 90.0f, 180.0f}) EXPECT_TRUE(guns.DirectionPermittedForShooting(turned(deg)));
  guns.LimitedShotDirections = true;

  // A wall to the mech's back-left: seen from its left laser inside the cone, from the right one 25° off.
  auto* l1 = guns.Laser(0);
  auto* l2 = guns.Laser(1);
  const eng::Vector3 m1 = l1->Muzzle ? l1->Muzzle->position() : l1->transform()->position();
  const eng::Vector3 m2 = l2->Muzzle ? l2->Muzzle->position() : l2->transform()->position();
  const eng::Vector3 mid = (m1 + m2) * 0.5f;
  const eng::Vector3 side = (m1 - m2).normalized();
  // The wall's centre lies 3 units out and 3 * tan(24°) + 0.05, about 1.39, to the side, which is
  // some 24.8 degrees from the first muzzle. Seen from the second, the gap between the muzzles is
  // added, so the angle is wider and falls outside the cone.
  const eng::Vector3 aim = m1 + back * 3 + side * (3 * std::tan(24 * 3.14159f / 180) + 0.05f);
  eng::GameObject& wall = h.Create("Wall");
  wall.transform()->SetPosition(aim);
  wall.AddComponent<eng::BoxCollider>()->SetSize({0.2f, 6, 0.2f});
  // Hands the moved collider to physics now, so that the aiming ray can meet it without waiting
  // for a step.
  eng::Physics::SyncTransforms();
  Look(mid - back * 2, (aim - (mid - back * 2)).normalized());
  // A shot is recognised by its use of ammunition, so the counts are taken just before firing.
  const int before1 = l1->AmmoInCartridgeCount(), before2 = l2->AmmoInCartridgeCount();
  guns.ShootFromRangedWeapons();
  const bool fired1 = l1->AmmoInCartridgeCount() < before1, fired2 = l2->AmmoInCartridgeCount() < before2;
  EXPECT_NE(fired1, fired2) << "one laser fires alone";
}

TEST_F(MechTest, TheLauncherHomesOnACharacterElseOnTheGroundPointAndShowsItsReload) {
  auto& mech = Mech("Bigfoot");
  DriveMech(mech);
  MechGunController& guns = *mech.GunController();
  auto* launcher = guns.Launcher();
  ASSERT_NE(launcher, nullptr);
  eng::GameObject* missileTemplate = launcher->Projectile.get();
  // Finds a missile that is in use and came from this launcher's template. It returns the first
  // match, so the previous missile has to be spent before the next launch is checked.
  auto flying = [&]() -> Game::Weapons::HomingProjectile* {
    for (auto* p : eng::FindObjectsOfType<Game::Weapons::HomingProjectile>())
      if (pool->IsInUse(p->gameObject()) && pool->PrefabOf(p->gameObject()) == missileTemplate) return p;
    return nullptr;
  };
  eng::GameObject& target = h.Create("Target");
  target.SetLayer(Layer("Character"));
  // 20 units along the back axis. The box is 3 high, so raising its centre by 1.5 puts its foot
  // level with the mech.
  target.transform()->SetPosition(mech.transform()->position() - mech.transform()->forward() * 20 + eng::Vector3(0, 1.5f, 0));
  target.AddComponent<eng::BoxCollider>()->SetSize({1, 3, 1});
  auto* entity = target.AddComponent<CC::HitEntity>();
  entity->Faction_ = CC::Faction::NoneFaction;
  entity->Health.Setup(1000, 1000);
  eng::Physics::SyncTransforms();
  guns.HomingMissileLaunch(entity, target.transform()->position());
  auto* m = flying();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->Following()) << "after the character";
  // The launch leaves the indicator full; it drops to 0 only when UpdateRechargeIndicator() is
  // called.
  EXPECT_FLOAT_EQ(panel->ReloadIndicator->fillAmount, 1);
  guns.UpdateRechargeIndicator();
  EXPECT_NEAR(panel->ReloadIndicator->fillAmount, 0, 0.05f) << "0 when the reload starts";
  m->DeInit();  // spent

  const float reload = launcher->RechargeDelay;
  // Runs 0.3 seconds past the delay, so the launcher is surely ready and the fill, which isn't
  // capped at 1, has gone beyond it.
  for (float t = 0; t < reload + 0.3f; t += h.frameDt()) h.Frame();
  guns.UpdateRechargeIndicator();
  EXPECT_GT(panel->ReloadIndicator->fillAmount, 1) << "above 1 once reloaded";
  const eng::Vector3 ground = mech.transform()->position() - mech.transform()->forward() * 15;
  // With no target the missile takes the given point as its end position and doesn't follow
  // anything.
  guns.HomingMissileLaunch(nullptr, ground);
  m = flying();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->Following());
  EXPECT_NEAR((m->EndPosition() - ground).magnitude(), 0, 0.01f) << "to the ground point";
}

TEST_F(MechTest, WithoutThePanelTheGunsSayItIsNotInitialized) {
  // Destruction is deferred, so a frame must pass before the mech looks for the panel. The
  // fixture's panel pointer must not be used after this.
  eng::Destroy(panel->gameObject());
  h.Frame();
  auto& mech = Mech("MechSpider");
  h.log().Clear();
  DriveMech(mech);
  EXPECT_TRUE(h.log().Contains("MechControlPanel is not initialized"));
  // The guns are still created and usable without a panel; they just have no indicator to update.
  EXPECT_EQ(mech.GunController()->RechargeIndicator(), nullptr);
}

}  // namespace
