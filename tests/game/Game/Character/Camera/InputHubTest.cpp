/*
 * Checks the way from raw input to the slots that game code reads. Registered axes and buttons, or
 * device keys behind the same names, are read on GameUpdate by the current preset, which writes
 * typed slots; movement passes through a smoothing filter first. GetInput then returns the slot's
 * value, or the caller's default when the slot is not valid. The filters are tested alone before
 * the hub.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <variant>

#include "CameraRig.h"
#include "Game/Character/Input/GameInput.h"
#include "Game/Character/Input/InputFilter.h"
#include "Game/UI/Controls.h"

using namespace camtest;
using Game::Character::Input::CursorLocking;
using Game::Character::Input::InputFilter;
using Game::Character::Input::InputGroup;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;
using Game::Character::Input::PositionFilter;

namespace {

TEST(InputFilterTest, PadFilterRisesToOneByTheNinthSample) {
  // The newest nine samples weigh 1, 0.6, 0.36 and so on, divided by the weights' sum of 2.4748.
  // Over an empty history one sample of 1 gives 1 / 2.4748 = 0.4041, and two give 1.6 / 2.4748 =
  // 0.6465.
  InputFilter pad(10, 0.6f);
  const float expected[] = {0.4041f, 0.6465f, 0.7920f, 0.8793f, 0.9316f, 0.9630f, 0.9819f, 0.9932f};
  for (float e : expected) {
    pad.AddSample({1, 1});
    EXPECT_NEAR(pad.GetValue().x, e, 5e-5f);
  }
  for (int i = 0; i < 3; ++i) {
    pad.AddSample({1, 1});
    EXPECT_EQ(pad.GetValue().x, 1.0f);
    EXPECT_EQ(pad.GetValue().y, 1.0f);
  }
}

TEST(InputFilterTest, UnitCoefficientIsTheMeanOfTheNewestNine) {
  PositionFilter f(10, 1.0f);
  f.Reset({100, 0, 0});
  // Twelve samples push all the 100s out of the ten slots. The mean of 4 to 12 is 72 / 9 = 8;
  // counting the tenth slot, which holds 3, would give 7.5.
  for (int i = 1; i <= 12; ++i) f.AddSample({static_cast<float>(i), 0, 0});
  // Samples 4..12: the oldest history slot takes no part.
  EXPECT_NEAR(f.GetValue().x, 8.0f, 1e-5f);
  EXPECT_EQ(f.GetSamples().size(), 10u);
}

TEST(InputFilterTest, ResetFillsTheHistoryAndKeepsTheValue) {
  PositionFilter f(10, 1.0f);
  f.AddSample({9, 0, 0});
  eng::Vector3 before = f.GetValue();
  // Reset changes the history only. The value is worked out again on the next AddSample, which
  // then averages nothing but threes.
  f.Reset({3, 3, 3});
  EXPECT_EQ(f.GetValue(), before);
  f.AddSample({3, 3, 3});
  EXPECT_EQ(f.GetValue(), eng::Vector3(3, 3, 3));
}

TEST(InputFilterTest, TooShortAHistoryHoldsStillInsteadOfDividingByZero) {
  // One slot takes no part, so a length of 1 or less leaves no sample to weigh and a weight sum of
  // zero.
  for (int n : {-1, 0, 1}) {
    InputFilter f(n, 0.6f);
    f.AddSample({5, -5});
    f.AddSample({7, 7});
    EXPECT_EQ(f.GetValue(), eng::Vector2(0, 0)) << n;
    EXPECT_FALSE(std::isnan(f.GetValue().x)) << n;
  }
}

class HubTest : public ::testing::Test {
 protected:
  eng::test::Harness h;
  Rig rig{h, false};
  // Members are initialised in order of declaration, so h must come before rig, and rig before
  // this reference into it.
  InputManager& hub = *rig.hub;
};

TEST_F(HubTest, EveryFilledSlotIsWrittenEachFrameAndTheRestStayInvalid) {
  auto jump = rig.registry().RegisterButton("Jump");
  jump->Pressed();
  hub.GameUpdate();
  EXPECT_TRUE(hub.GetInput<bool>(InputType::Jump, false));
  for (InputType idle : {InputType::Aim, InputType::Fire, InputType::Crouch, InputType::Walk, InputType::Sprint,
                         InputType::ShootRope, InputType::MeleeArm, InputType::MeleeFoot, InputType::Fly,
                         InputType::Action, InputType::Reset}) {
    EXPECT_TRUE(hub.GetInput(idle).Valid);
    // The default is the opposite of the expected value, so a slot that was not written would
    // show.
    EXPECT_FALSE(hub.GetInput<bool>(idle, true));
  }
  for (InputType never : {InputType::Pan, InputType::Zoom, InputType::Die, InputType::InputLast}) {
    EXPECT_FALSE(hub.GetInput(never).Valid);
    EXPECT_TRUE(hub.GetInput<bool>(never, true));
  }
  EXPECT_EQ(hub.GetInput<eng::Vector3>(InputType::WaypointPos, eng::Vector3(1, 2, 3)), eng::Vector3(1, 2, 3));
  jump->Released();
  hub.GameUpdate();
  EXPECT_FALSE(hub.GetInput<bool>(InputType::Jump, true));
}

TEST_F(HubTest, MoveGoesThroughThePadFilter) {
  HeldAxis v(rig.registry(), "Vertical", 1);
  hub.GameUpdate();
  EXPECT_NEAR(hub.GetInput<eng::Vector2>(InputType::Move, {}).y, 0.4041f, 5e-5f);
  hub.GameUpdate();
  EXPECT_NEAR(hub.GetInput<eng::Vector2>(InputType::Move, {}).y, 0.6465f, 5e-5f);
}

TEST_F(HubTest, LookAxesFeedRotateAndTheMouseOnlyWhenTheCursorIsLocked) {
  HeldAxis mx(rig.registry(), "Mouse X", 0.7f);
  hub.GameUpdate();
  // With the cursor free the mouse is ignored, but the slot is still written: zero comes back, not
  // the default of 9.
  EXPECT_EQ(hub.GetInput<eng::Vector2>(InputType::Rotate, {9, 9}), eng::Vector2(0, 0));
  CursorLocking::IsLocked = true;
  hub.GameUpdate();
  EXPECT_EQ(hub.GetInput<eng::Vector2>(InputType::Rotate, {}), eng::Vector2(0.7f, 0));
  {
    // The look axis replaces the mouse and is not added to it: the result is -0.5, not 0.2. The
    // axis is removed at the end of the scope.
    HeldAxis look(rig.registry(), "Horizontal_R", -0.5f);
    hub.GameUpdate();
    EXPECT_EQ(hub.GetInput<eng::Vector2>(InputType::Rotate, {}), eng::Vector2(-0.5f, 0));
  }
  // The flag is static and outlives the fixture, so it must be put back for the tests that follow.
  CursorLocking::IsLocked = false;
}

TEST_F(HubTest, ADisabledSlotKeepsItsOldValueAndStaysInvalid) {
  auto fire = rig.registry().RegisterButton("Fire");
  fire->Pressed();
  hub.GameUpdate();
  hub.EnableInputGroup(InputGroup::Character, false);
  fire->Released();
  hub.GameUpdate();
  EXPECT_FALSE(hub.GetInput(InputType::Fire).Valid);
  // The stored value is read directly: it is still true from the first update, although the button
  // has been released since.
  EXPECT_TRUE(std::get<bool>(hub.GetInput(InputType::Fire).Value));
  EXPECT_TRUE(hub.GetInput<bool>(InputType::Fire, true));
  EXPECT_TRUE(hub.GetInput(InputType::Aim).Valid);  // the camera group stays on
  hub.EnableInputGroup(InputGroup::None, false);
  EXPECT_TRUE(hub.GetInput(InputType::Rotate).Enabled);
}

TEST_F(HubTest, ProgrammingFaultsThrow) {
  hub.GameUpdate();
  EXPECT_THROW(hub.GetInput(static_cast<InputType>(19)), std::out_of_range);
  // After the update Jump holds a bool, so asking for a vector throws instead of giving the
  // default.
  EXPECT_THROW(hub.GetInput<eng::Vector2>(InputType::Jump, {}), std::bad_variant_access);
}

TEST_F(HubTest, AnUnservedPresetKeepsThePreviousOne) {
  auto* current = hub.GetInputPresetCurrent();
  ASSERT_NE(current, nullptr);
  // The rig has only the third-person input component, so nothing serves this preset and the hub's
  // field goes back to the old one.
  hub.SetInputPreset(Game::Character::Input::InputPreset::RTS);
  EXPECT_EQ(hub.GetInputPresetCurrent(), current);
  EXPECT_EQ(hub.InputPreset, Game::Character::Input::InputPreset::ThirdPerson);
}

TEST_F(HubTest, TheDesktopKeyboardReachesTheSlotsThroughTheSameNames) {
  auto& device = eng::input::InputSystem::Of(h.engine()).device();
  device.KeyDown(eng::KeyCode::W);
  device.KeyDown(eng::KeyCode::Space);
  // The frame lets the input system turn key states into axes and buttons before the hub reads
  // them.
  h.Frame();
  hub.GameUpdate();
  EXPECT_GT(hub.GetInput<eng::Vector2>(InputType::Move, {}).y, 0.4f);
  EXPECT_TRUE(hub.GetInput<bool>(InputType::Jump, false));
  EXPECT_EQ(Game::UI::Controls::GetAxis("Vertical"), 1.0f);
}

TEST(HubInstanceTest, IsMadeUnderTheCameraRootWhenTheSceneHasNone) {
  eng::test::Harness h;
  // Asking for the instance creates the hub. No input component sits beside it, so it has no
  // preset and its slots stay invalid.
  InputManager* hub = InputManager::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject()->name(), "CameraInput");
  EXPECT_EQ(hub->transform()->parent()->gameObject()->name(), "GameCamera");
  EXPECT_EQ(hub->GetInputPresetCurrent(), nullptr);
  hub->GameUpdate();  // no preset: nothing to fill, no crash
  EXPECT_FALSE(hub->GetInput(InputType::Jump).Valid);
}

}  // namespace
