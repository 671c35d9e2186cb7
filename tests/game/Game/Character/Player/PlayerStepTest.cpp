// The player's own physics step with the shipped player template, the desktop keys and a camera set-up whose
// one mode records the config modes it is asked for: move states, config modes, the controls' sub-panel, the
// sprint shake, the move vector, the look point, the altitude limit and the stamina.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Camera/CameraRig.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/Stats/CharacterStatDisplay.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/UI/Controls.h"
#include "Game/UI/DangerIndicator.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/ui/Graphics.h"

namespace playertest {

namespace CC = Game::Character::CharacterController;
using eng::KeyCode;
using MoveState = CC::Player::MoveState;

// A camera mode that takes every config mode it is given.
class RecordingMode : public camtest::M::CameraMode {
  ENG_TYPE(RecordingMode, camtest::M::CameraMode)

 public:
  static void Reflect(eng::TypeBuilder<RecordingMode>&) {}
  enum camtest::M::Type Type() const override { return camtest::M::Type::ThirdPerson; }
  // Keeps repeats and order, so a test can tell a config asked for once from one asked for in
  // every step. Returning true reports each name as accepted.
  bool SetCameraConfigMode(const std::string& name) override {
    names.push_back(name);
    return true;
  }
  // For tests that care only whether a name came up. Where the exact sequence matters, `names` is
  // compared as a whole.
  bool Asked(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
  std::vector<std::string> names;
};

// A stat display that counts the changes it is told of.
class CountingDisplay : public Game::Character::Stats::CharacterStatDisplay {
  ENG_TYPE(CountingDisplay, Game::Character::Stats::CharacterStatDisplay)

 public:
  static void Reflect(eng::TypeBuilder<CountingDisplay>&) {}
  void OnChanged(float amount) override { changes.push_back(amount); }
  std::vector<float> changes;
};

// The constructor builds the managers, the ground and the recording mode. A test then calls Hero()
// to place the player and start the camera, sends keys through Down() and Up(), and advances time
// with frames or fixed steps. `hero`, `player` and `controller` are null until Hero() has run, and
// Pistol() needs `hero` as the parent of the gun.
class PlayerStep : public ::testing::Test {
 protected:
  PlayerStep() : rig(h, false) {
    h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");
    h.CreateWith<Game::Character::CharacterController::TargetManager>("TargetManager");
    // One metre thick and centred at -0.5, so its top is at y = 0, where Hero() places the player
    // by default.
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    mode = rig.AddMode<RecordingMode, camtest::C::Config::ThirdPersonConfigBIG>("Recording");
  }

  void Box(const char* name, const eng::Vector3& at, const eng::Vector3& size) {
    eng::GameObject& g = h.Create(name);
    g.SetLayer(eng::LayerMask::NameToLayer("Terrain"));
    g.transform()->SetPosition(at);
    g.AddComponent<eng::BoxCollider>()->SetSize(size);
  }

  // The shipped player at `at`, set up by its initializer after the camera, then left to settle.
  CC::Player& Hero(const eng::Vector3& at = {0, 0, 0}, int settle = 20) {
    hero = eng::Instantiate(h.engine().LoadTemplate("Prefabs/Characters/Player"), at, eng::Quaternion::identity());
    // The camera needs its target before it starts, and the initializer runs only once the camera
    // is up.
    rig.target = hero->transform();
    rig.Start(mode);
    hero->GetComponent<CC::PlayerInitializer>()->Initialaize();
    player = hero->GetComponent<CC::Player>();
    controller = player->GetAnimationController();
    h.Frames(settle);
    // Drops the config modes asked for during start-up and settling, so a test sees only what its
    // own input causes.
    mode->names.clear();
    return *player;
  }

  void Down(KeyCode k) { device().KeyDown(k); }
  void Up(KeyCode k) { device().KeyUp(k); }
  eng::input::DeviceInput& device() { return eng::input::InputSystem::Of(h.engine()).device(); }

  // Can return null. The test in the air accepts either no shake at all or one that is not
  // playing.
  Game::Character::CameraEffects::SprintShake* Shake() {
    return rig.effects->GetComponent<Game::Character::CameraEffects::SprintShake>();
  }

  // Gives the hero a loaded pistol in hand.
  void Pistol() {
    eng::GameObject& gun = h.Create("Pistol", hero);
    auto* pistol = gun.AddComponent<Game::Weapons::RangedWeapon>();
    pistol->AmmoCartridgeCapacity = 10;
    pistol->AmmoOutOfCartridgeCount = 10;
    auto* weapons = hero->GetComponent<Game::Weapons::WeaponController>();
    // The weapon has to be in the list first, because the activation below looks it up by its
    // archetype.
    weapons->Weapons.push_back(pistol);
    ASSERT_TRUE(weapons->ActivateWeaponByType(Game::Weapons::WeaponArchetype::Ranged));
  }

  // Declared before `rig`, which is built from it: members are initialised in the order of their
  // declaration.
  eng::test::Harness h;
  camtest::Rig rig;
  RecordingMode* mode = nullptr;
  eng::GameObject* hero = nullptr;
  CC::Player* player = nullptr;
  CC::AnimationController* controller = nullptr;
};

TEST_F(PlayerStep, SprintInTheAirIsTheDefaultStateWithoutShakeAndOnTheGroundASprintWithALoopingShake) {
  // Starts 3 m up with only 2 frames to settle. With the 8 frames below that makes 0.2 s, in which
  // a body falls about 0.2 m, so the hero is still well off the ground.
  Hero({0, 3, 0}, 2);
  Down(KeyCode::LeftShift);
  Down(KeyCode::W);
  h.Frames(8);
  ASSERT_FALSE(controller->AnimOnGround);
  EXPECT_EQ(player->CurrentMoveState(), MoveState::Default);
  EXPECT_FALSE(mode->Asked("Sprint"));
  EXPECT_TRUE(!Shake() || !Shake()->Playing);
  // 60 frames are 1.2 s. The fall from 3 m takes about 0.8 s, which leaves time to land and begin
  // the sprint with the keys still held.
  h.Frames(60);
  ASSERT_TRUE(controller->AnimOnGround);
  EXPECT_EQ(player->CurrentMoveState(), MoveState::Sprint);
  EXPECT_TRUE(mode->Asked("Sprint"));
  ASSERT_NE(Shake(), nullptr);
  EXPECT_TRUE(Shake()->Playing);
  EXPECT_TRUE(Shake()->Loop);
  // W stays down, so it is the loss of Sprint alone that ends the state and stops the shake.
  Up(KeyCode::LeftShift);
  h.Frames(3);
  EXPECT_NE(player->CurrentMoveState(), MoveState::Sprint);
  EXPECT_FALSE(Shake()->Playing);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(PlayerStep, AShortFlyPressTogglesOnceAndTheStateFollowsOnRelease) {
  Hero();
  // Starts from a known sub-panel, so the 1 seen after the release must come from the change to
  // flying.
  Game::UI::Controls::SetControlsSubPanel(Game::UI::ControlsType::Character, 0);
  Down(KeyCode::E);
  h.Frames(6);  // 0.12 s
  // The base state has already toggled while the key is down, but the current state, the camera
  // config and the sub-panel wait for the release.
  EXPECT_TRUE(player->IsFlying());
  EXPECT_TRUE(player->NeedToSwitchDefMoveState());
  EXPECT_EQ(player->CurrentMoveState(), MoveState::Default);
  EXPECT_FALSE(mode->Asked("SuperFly"));
  EXPECT_EQ(Game::UI::Controls::CurrentSubPanel(), 0);
  Up(KeyCode::E);
  h.Frames(3);
  EXPECT_TRUE(player->IsFlying());
  EXPECT_EQ(player->CurrentMoveState(), MoveState::Fly);
  EXPECT_EQ(Game::UI::Controls::CurrentSubPanel(), 1);
  // Compares the whole list: the config is asked for once, when the state changes, and not again
  // in the steps that follow.
  EXPECT_EQ(mode->names, std::vector<std::string>{"SuperFly"});

  // Held, the base state toggles every 0.3 s: at once, then twice more within 0.8 s.
  h.Frames(20);
  Down(KeyCode::E);
  h.Frames(2);
  int toggles = 0;
  bool flying = player->IsFlying();
  EXPECT_FALSE(flying);
  // These 38 frames and the 2 before them make 0.8 s. The toggles at 0.3 s and 0.6 s fall inside
  // the loop, while the next, at 0.9 s, would not.
  for (int i = 0; i < 38; ++i) {
    h.Frame();
    if (player->IsFlying() != flying) ++toggles;
    flying = player->IsFlying();
  }
  EXPECT_EQ(toggles, 2);
  Up(KeyCode::E);
  h.Frames(3);
  // Three toggles in all, an odd number, take the hero from flying to not flying.
  EXPECT_EQ(player->CurrentMoveState(), MoveState::Default);
  EXPECT_EQ(Game::UI::Controls::CurrentSubPanel(), 0);
}

TEST_F(PlayerStep, AimingWhileFlyingIsFlyAimAndTheConfigIsChosenByFireInTheChangingStep) {
  Hero();
  Pistol();
  // Sets the base state directly, without the fly key, so no key press is left over to disturb the
  // aiming.
  player->defMoveState = MoveState::Fly;
  h.Frames(3);
  mode->names.clear();
  Down(KeyCode::X);  // aim, not firing: "MeleeAim", and firing later keeps it
  h.Frames(4);
  EXPECT_EQ(player->CurrentMoveState(), MoveState::FlyAim);
  EXPECT_EQ(mode->names, std::vector<std::string>{"MeleeAim"});
  Down(KeyCode::LeftControl);
  h.Frames(4);
  // Fire pressed during the aim changes nothing, because the config is picked only in the step
  // where the state changes.
  EXPECT_EQ(mode->names, std::vector<std::string>{"MeleeAim"});
  Up(KeyCode::X);
  Up(KeyCode::LeftControl);
  h.Frames(4);
  EXPECT_EQ(player->CurrentMoveState(), MoveState::Fly);
  mode->names.clear();
  Down(KeyCode::LeftControl);  // Fire held as the aim starts: "Aim"
  // Lets Fire register a frame before the aim begins, so that it is already held in the step that
  // changes the state.
  h.Frame();
  Down(KeyCode::X);
  h.Frames(4);
  EXPECT_EQ(player->CurrentMoveState(), MoveState::FlyAim);
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was asked
  // for.
  ASSERT_FALSE(mode->names.empty());
  EXPECT_EQ(mode->names.back(), "Aim");
}

TEST_F(PlayerStep, WalkHalvesTheMoveUnlessWalkingIsTheDefault) {
  Hero();
  struct Case {
    bool walkByDefault;
    bool walkHeld;
    float length;
  };
  // The Walk key inverts the default, so the move is halved exactly when one of the two flags is
  // set. Walking by default with Walk held gives the full length of 1 again.
  for (Case c : {Case{false, false, 1}, Case{false, true, 0.5f}, Case{true, false, 0.5f}, Case{true, true, 1}}) {
    SCOPED_TRACE(std::string(c.walkByDefault ? "walking by default" : "running by default") +
                 (c.walkHeld ? ", Walk held" : ""));
    player->WalkByDefault = c.walkByDefault;
    if (c.walkHeld) Down(KeyCode::Z);
    Down(KeyCode::D);
    h.Frames(15);  // the stick's filter settles
    EXPECT_NEAR(player->MoveVector().magnitude(), c.length, 0.02f);
    Up(KeyCode::D);
    Up(KeyCode::Z);
    // The filter has to run back to rest too, or the next case would start with part of this one's
    // move.
    h.Frames(15);
  }
}

TEST_F(PlayerStep, ACameraLookingBackAtTheHeroHasItsLookPointMirroredToTheFront) {
  Hero();
  eng::Transform* cam = rig.cam();
  // A unit vector, as 0.36 + 0.64 = 1. The hero has the identity rotation and faces +z, so this
  // camera looks the same way as he does.
  cam->SetForward({0.6f, 0, 0.8f});
  h.Frames(2);
  // Dividing the offset by the look distance turns it back into a direction that can be compared
  // with the camera's.
  eng::Vector3 look = (player->LookPosition() - hero->transform()->position()) / CC::Player::LookDistance;
  EXPECT_NEAR(look.x, 0.6f, 1e-3f);
  EXPECT_NEAR(look.z, 0.8f, 1e-3f);
  // Only z changes sign. The expected result keeps x at 0.6 and turns z from -0.8 back to 0.8, a
  // reflection across the hero's side plane and not a half turn, which would flip x as well.
  cam->SetForward({0.6f, 0, -0.8f});
  h.Frames(2);
  look = (player->LookPosition() - hero->transform()->position()) / CC::Player::LookDistance;
  EXPECT_NEAR(look.x, 0.6f, 1e-3f);
  EXPECT_NEAR(look.z, 0.8f, 1e-3f);
}

TEST_F(PlayerStep, AboveTheAltitudeLimitAFlyerLosesTheDamagePerTicEachSecondWithTheOverlayUp) {
  eng::GameObject& panel = h.Create("DangerPanel");
  panel.SetActive(false);
  auto& text = h.CreateWith<eng::Text>("DangerText", &panel);
  auto& danger = h.CreateWith<Game::UI::DangerIndicator>("Danger");
  danger.DangerPanel = &panel;
  danger.DangerText = &text;
  // Its top is at 9.5 + 0.5 = 10, so the hero stands on it at twice the altitude limit set below.
  Box("Roof", {0, 9.5f, 0}, {20, 1, 20});
  Hero({0, 10, 0});
  controller->MaxHigh = 5;
  controller->OverHighDamagePerTic = 25;
  float before = player->Health.Current;
  // One second on the roof, above the limit but not flying: height alone neither hurts nor raises
  // the overlay.
  h.FixedSteps(50);
  EXPECT_FALSE(danger.IsActive());
  EXPECT_EQ(player->Health.Current, before);
  player->defMoveState = MoveState::Fly;
  h.FixedSteps(50);
  // One second costs one portion of 25. The tolerance is a little more than a single step's share
  // of it, 25 / 50 = 0.5.
  EXPECT_NEAR(before - player->Health.Current, 25, 0.6f);
  EXPECT_TRUE(danger.IsActive());
  EXPECT_TRUE(panel.activeSelf());
  // The comparison is byte for byte, the escaped bytes included, so a plain C typed in their place
  // would not match.
  EXPECT_EQ(text.text, "You are too hight. \xD0\xA1ome down!");
  // The hero is still above the limit here. Ending the flight is enough to take the overlay down
  // in the next step.
  player->ResetMoveState();
  h.FixedSteps(1);
  EXPECT_FALSE(danger.IsActive());
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(PlayerStep, SprintBelowItsCostIsRefusedAndTheDisplayToldEachStep) {
  Hero();
  CountingDisplay& display = h.CreateWith<CountingDisplay>("StaminaBar");
  auto& stamina = player->stats.stamina;
  stamina.StatDisplay = &display;
  stamina.Current = player->StaminaPerSprint / 2;
  Down(KeyCode::LeftShift);
  Down(KeyCode::W);
  h.Frames(3);
  // Discards what the display was told while the keys were taking effect, so exactly 20 steps are
  // counted.
  display.changes.clear();
  h.FixedSteps(20);
  EXPECT_EQ(display.changes.size(), 20u);
  // The display is told the full cost of the sprint, not a change in the stamina, which stays at
  // half that cost.
  for (float c : display.changes) EXPECT_EQ(c, player->StaminaPerSprint);
  EXPECT_NE(player->CurrentMoveState(), MoveState::Sprint);
  EXPECT_FALSE(player->CurrentInputs().sprint);
  EXPECT_FLOAT_EQ(stamina.Current, player->StaminaPerSprint / 2) << "no regeneration while Sprint is held";
  stamina.StatDisplay.Reset();
}

TEST_F(PlayerStep, AJumpCostsItsStaminaAndRegenerationStartsOneAndAHalfSecondsLater) {
  Hero();
  auto& stamina = player->stats.stamina;
  const float full = stamina.Max;
  Down(KeyCode::Space);
  // Bounds the wait for the jump to about 20 steps. If none comes, the loop ends and the check
  // after it fails, so the test cannot hang.
  int steps = 0;
  while (stamina.Current == full && steps++ < 20) h.FixedSteps(1);
  Up(KeyCode::Space);
  ASSERT_FLOAT_EQ(stamina.Current, full - player->StaminaPerJump);
  int waited = 0;
  float low = stamina.Current;
  // An exact comparison works because the value stays untouched until regeneration adds to it. The
  // limit of 200 steps is 4 s, far beyond the delay.
  while (stamina.Current == low && waited < 200) {
    h.FixedSteps(1);
    ++waited;
  }
  // A step is 0.02 s, so a delay of 1.5 s is 75 steps. The tolerance of 0.03 s leaves room for one
  // step either way.
  EXPECT_NEAR(waited * 0.02f, CC::Player::StaminaRefillDelayTimeout, 0.03f);
}

}  // namespace playertest
