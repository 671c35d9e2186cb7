/*
 * Drives the camera manager through switches, blends, pauses and target changes, with modes that
 * write a fixed pose and count the calls they get. The fixture creates three of them before the
 * manager wakes, because it registers its sibling modes at that moment. A test then switches mode,
 * steps frames and compares the camera with a mode's pose, or the counters with their expected
 * values. The last test wakes a manager by hand with some of its scene data left unset.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CameraRig.h"
#include "eng/core/Time.h"

using namespace camtest;

namespace {

// Places the camera at a fixed pose every late frame and counts what the manager calls.
class PoseMode : public M::CameraMode {
  ENG_TYPE(PoseMode, M::CameraMode)

 public:
  M::Type kind = M::Type::LookAt;
  eng::Vector3 pos;
  eng::Quaternion rot = eng::Quaternion::identity();
  float fov = 60;
  int inits = 0, activations = 0, deactivations = 0, resets = 0, steps = 0, frames = 0, lates = 0;

  enum M::Type Type() const override { return kind; }
  void Init() override {
    M::CameraMode::Init();
    ++inits;
  }
  void OnActivate() override { ++activations; }
  void OnDeactivate() override { ++deactivations; }
  void Reset() override { ++resets; }
  void GameUpdate() override { ++frames; }
  void FixedStepUpdate() override { ++steps; }
  // The pose is constant, so a camera seen elsewhere after a switch shows the manager's blend and
  // not a movement of the mode.
  void PostUpdate() override {
    ++lates;
    ViewCamera->transform()->SetPositionAndRotation(pos, rot);
    ViewCamera->fieldOfView = fov;
  }
};

class ManagerTest : public ::testing::Test {
 protected:
  PoseMode* Pose(const std::string& name, M::Type kind, eng::Vector3 pos, float yaw, float fov = 60) {
    // The mode must sit under the rig's modes object, beside the manager that Start creates there,
    // to be registered as a sibling.
    auto* m = h.Create(name, rig.modes).AddComponent<PoseMode>();
    m->kind = kind;
    m->pos = pos;
    m->rot = eng::Quaternion::Euler(0, yaw, 0);
    m->fov = fov;
    return m;
  }
  void SetUp() override {
    a = Pose("A", M::Type::LookAt, {0, 0, 0}, 0);
    b = Pose("B", M::Type::Orbit, {10, 0, 0}, 90, 40);
    c = Pose("C", M::Type::RPG, {0, 0, 10}, 180);
    rig.Start(a);
    h.Frames(2);
  }
  eng::test::Harness h;
  // Without the rig's own modes, the three poses are the only ones registered, each under its own
  // type.
  Rig rig{h, false};
  PoseMode *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(ManagerTest, StartModeActivatesWithoutABlendAndOthersStayInactive) {
  EXPECT_EQ(rig.manager->GetCurrentCameraMode(), a);
  EXPECT_FALSE(rig.manager->InTransition());
  EXPECT_EQ(rig.cam()->position(), eng::Vector3(0, 0, 0));
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(a->Target.get(), rig.target);
}

TEST_F(ManagerTest, BlendsLandByTheirTimeLimit) {
  struct Case {
    bool fast;
    float limit;
  };
  for (Case k : {Case{false, 1.0f}, Case{true, 0.5f}}) {
    rig.manager->SetMode(a, false);
    // Over a second, so the blend back to A is finished and both cases begin at rest on A. In the
    // first round A is already active and the call does nothing.
    h.Frames(60);
    rig.manager->SetMode(b, k.fast);
    EXPECT_TRUE(rig.manager->InTransition());
    // At 0.02 s a frame this is about 15 frames for the slow blend and 7 for the fast one, too
    // early for either to have landed.
    int early = static_cast<int>(k.limit * 0.3f / h.frameDt());
    h.Frames(early);
    EXPECT_GT(eng::Vector3::Distance(rig.cam()->position(), b->pos), 0.5f) << k.fast;
    // The rest of the limit and one frame more: about 51 frames in all for the slow blend, 26 for
    // the fast.
    h.Frames(static_cast<int>(k.limit / h.frameDt()) - early + 1);
    EXPECT_LT(eng::Vector3::Distance(rig.cam()->position(), b->pos), 0.02f) << k.fast;
    EXPECT_LT(eng::Quaternion::Angle(rig.cam()->rotation(), b->rot), 0.5f) << k.fast;
    // The pose may be reached shortly before the manager ends the transition, so the flag gets
    // three more frames.
    h.Frames(3);
    EXPECT_FALSE(rig.manager->InTransition()) << k.fast;
    EXPECT_NEAR(rig.camera->fieldOfView, 40.0f, 0.01f);
  }
}

TEST_F(ManagerTest, ASwitchMidBlendStartsFromThePoseOnScreen) {
  rig.manager->SetMode(b);
  h.Frames(10);
  // Somewhere between A and B. The blend to C must go on from this point; one that started from
  // B's own pose would show as a jump.
  eng::Vector3 shown = rig.cam()->position();
  rig.manager->SetMode(c);
  h.Frame();
  EXPECT_LT(eng::Vector3::Distance(rig.cam()->position(), shown), 1.0f);
  EXPECT_EQ(b->deactivations, 1);
  h.Frames(60);
  EXPECT_LT(eng::Vector3::Distance(rig.cam()->position(), c->pos), 0.02f);
}

TEST_F(ManagerTest, NothingMovesWhilePausedAndTheBlendGoesOnAfterwards) {
  rig.manager->SetMode(b);
  h.Frames(5);
  eng::Time::SetTimeScale(0);
  // The pose is recorded after one paused frame, so that the comparison below is between paused
  // frames only.
  h.Frame();
  eng::Vector3 shown = rig.cam()->position();
  int lates = b->lates;
  h.Frames(20);
  EXPECT_EQ(rig.cam()->position(), shown);
  EXPECT_EQ(b->lates, lates);
  EXPECT_TRUE(rig.manager->InTransition());
  eng::Time::SetTimeScale(1);
  // Time spent paused must not count toward the blend, or the camera would leap ahead in these
  // first two frames.
  h.Frame();
  h.Frame();
  EXPECT_LT(eng::Vector3::Distance(rig.cam()->position(), shown), 1.0f);
  h.Frames(60);
  EXPECT_FALSE(rig.manager->InTransition());
}

TEST_F(ManagerTest, SettingTheActiveModeAgainDoesNothing) {
  rig.manager->SetMode(a, true);
  // The reset goes to the start mode, which is the active one here, so it is ignored too. The fast
  // flag of the ignored switch must not stick either.
  rig.manager->ResetCameraMode();
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(a->deactivations, 0);
  EXPECT_FALSE(rig.manager->InTransition());
  EXPECT_FALSE(rig.manager->FastTranslation);
}

TEST_F(ManagerTest, ModesByTypeAndTheUnregisteredTypeError) {
  EXPECT_EQ(rig.manager->SetMode(M::Type::Orbit), b);
  EXPECT_EQ(b->activations, 1);
  EXPECT_EQ(b->resets, 1);
  // A type with no registered mode throws and leaves the current mode as it was, so B is still
  // active afterwards.
  try {
    rig.manager->SetMode(M::Type::Dead);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Camera Manager not contains moode for 'Dead' mode type.");
  }
  EXPECT_EQ(rig.manager->GetCurrentCameraMode(), b);
  // This reaches the registered mode of that type even though it is not the active one.
  rig.manager->SetDefaultConfiguration(M::Type::RPG, "Aim");
  EXPECT_EQ(c->DefaultConfiguration, "Aim");
  rig.manager->ResetCameraMode();
  EXPECT_EQ(rig.manager->GetCurrentCameraMode(), a);
}

TEST_F(ManagerTest, TargetIsHandedToTheActiveModeOrKeptForTheNext) {
  eng::Transform* other = h.Create("Other").transform();
  rig.manager->SetCameraTarget(other);
  EXPECT_EQ(a->Target.get(), other);
  // With no active mode the manager alone keeps the new target: A still has the old one, and C
  // gets it on activation.
  rig.manager->SetMode(nullptr);
  eng::Transform* third = h.Create("Third").transform();
  rig.manager->SetCameraTarget(third);
  EXPECT_EQ(a->Target.get(), other);
  int frames = a->frames;
  h.Frames(3);  // no mode: no work
  EXPECT_EQ(a->frames, frames);
  rig.manager->SetMode(c);
  EXPECT_EQ(c->Target.get(), third);
}

TEST_F(ManagerTest, PhysicsStepWorkMovesIntoTheFrameUnderTheOptimisation) {
  int steps = a->steps;
  h.Frame(0.1f);  // five physics steps
  EXPECT_EQ(a->steps - steps, 5);
  rig.manager->SetCameraOptimization(true);
  // The same 0.1 s frame now gives one FixedStepUpdate instead of five, so a mode can't count on
  // one call for each physics step.
  steps = a->steps;
  h.Frame(0.1f);
  EXPECT_EQ(a->steps - steps, 1);
}

TEST_F(ManagerTest, TransitionCallbacksAndCameraStatus) {
  int finished = 0;
  int token = rig.manager->RegisterTransitionCallback([&] { ++finished; });
  rig.manager->SetMode(b);
  // 1.4 s outlasts the blend, and the callback must fire once at its end, not once a frame.
  h.Frames(70);
  EXPECT_EQ(finished, 1);
  rig.manager->UnregisterTransitionCallback(token);
  rig.manager->SetMode(a);
  h.Frames(70);
  EXPECT_EQ(finished, 1);
  rig.manager->SetCameraStatus(false);
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());
  rig.manager->SetCameraStatus(true);
  EXPECT_TRUE(rig.camera->gameObject()->activeSelf());
}

TEST_F(ManagerTest, FrustumTestUsesASmallBox) {
  rig.manager->SetMode(a);
  h.Frame();
  float n = rig.camera->nearClipPlane;
  EXPECT_TRUE(rig.manager->IsInCameraFrustrum({0, 0, 5}));
  EXPECT_FALSE(rig.manager->IsInCameraFrustrum({0, 0, -5}));
  // A stands at the origin facing +z, so z is the depth. The box around the point reaches more
  // than 0.04 but less than 0.1 ahead: the first point still touches the near plane, the second
  // does not.
  EXPECT_TRUE(rig.manager->IsInCameraFrustrum({0, 0, n - 0.04f}));
  EXPECT_FALSE(rig.manager->IsInCameraFrustrum({0, 0, n - 0.1f}));
}

TEST(ManagerWakeTest, DummyTargetDuplicatesAndInstanceLookup) {
  eng::test::Harness h;
  Rig rig(h, false);
  auto* first = h.Create("First", rig.modes).AddComponent<PoseMode>();
  auto* second = h.Create("Second", rig.modes).AddComponent<PoseMode>();
  eng::GameObject& go = h.Create("CameraManager", rig.modes);
  // Kept inactive until the start mode is set, since the manager reads its fields as it wakes. The
  // view camera and the target stay unset, which leads to the main camera and the dummy target
  // below.
  go.SetActive(false);
  auto* manager = go.AddComponent<C::CameraManager>();
  manager->ActivateModeOnStart = first;
  go.SetActive(true);
  EXPECT_TRUE(h.log().Contains("Empty CameraTarget! Creating dummy one...", eng::LogLevel::Warning));
  EXPECT_EQ(manager->CameraTarget->gameObject()->name(), "DummyTarget");
  EXPECT_TRUE(h.log().Contains("second camera mode of type 'LookAt'", eng::LogLevel::Error));
  // Of two modes with one type the first keeps the registration. The second is reported as an
  // error, yet still switched off like the other idle modes.
  EXPECT_EQ(manager->GetCameraModeByType(M::Type::LookAt), first);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_EQ(manager->ViewCamera.get(), rig.camera);  // the main camera
  EXPECT_EQ(C::CameraManager::Instance(), manager);
}

}  // namespace
