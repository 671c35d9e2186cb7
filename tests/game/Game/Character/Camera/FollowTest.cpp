// The hero walked by the desktop keyboard through its own step, followed by the camera through every
// mode, and the on-foot camera against scenery.
#include <gtest/gtest.h>

#include "CameraRig.h"
#include "Game/Character/Cheats/PlayerDebug.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/CollisionConfig.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"

using namespace camtest;
using eng::KeyCode;

namespace {

// W is held down throughout, so the hero keeps walking while the number keys change the mode. In
// each mode the target must cover more than 3 m in 100 frames, which shows that a switch does not
// stop the walk.
TEST(FollowTest, TheKeyboardWalksTheTargetAndEveryModeKeepsItInView) {
  eng::test::Harness h;
  Rig rig(h);
  eng::GameObject& ground = h.Create("Ground");
  ground.SetLayer(eng::LayerMask::NameToLayer("Terrain"));
  // The box is 1 m high, so with its centre at -0.5 its top lies at y = 0, where the hero is
  // placed.
  ground.transform()->SetPosition({0, -0.5f, 0});
  ground.AddComponent<eng::BoxCollider>()->SetSize({1000, 1, 1000});
  eng::GameObject* hero =
      eng::Instantiate(h.engine().LoadTemplate("Prefabs/Characters/Player"), eng::Vector3::zero(), eng::Quaternion::identity());
  hero->AddComponent<C::Cheats::PlayerDebug>();  // the mode keys
  // Must come before Start, which hands the rig's target to the manager.
  rig.target = hero->transform();
  rig.Start(rig.onFoot);
  hero->GetComponent<C::CharacterController::PlayerInitializer>()->Initialaize();
  auto& device = eng::input::InputSystem::Of(h.engine()).device();
  // The key is held for one whole frame so that the frame's update sees it, and let go before the
  // next.
  auto press = [&](KeyCode k) {
    device.KeyDown(k);
    h.Frame();
    device.KeyUp(k);
  };
  device.KeyDown(KeyCode::W);
  struct Step {
    KeyCode key;
    M::Type type;
    bool looksAtTarget;
  };
  // The list ends on the first mode again, so returning to it from a mode that does not follow the
  // target is covered too.
  for (Step s : {Step{KeyCode::Alpha1, M::Type::ThirdPersonBig, true}, Step{KeyCode::Alpha2, M::Type::Fly, true},
                 Step{KeyCode::Alpha3, M::Type::ThirdPersonVehicle, true}, Step{KeyCode::Alpha4, M::Type::Dead, true},
                 Step{KeyCode::Alpha5, M::Type::Shop, false}, Step{KeyCode::Alpha6, M::Type::None, false},
                 Step{KeyCode::Alpha1, M::Type::ThirdPersonBig, true}}) {
    press(s.key);
    EXPECT_EQ(rig.manager->GetCurrentCameraMode()->Type(), s.type);
    eng::Vector3 start = rig.target->position();
    h.Frames(100);
    EXPECT_GT(eng::Vector3::Distance(rig.target->position(), start), 3.0f) << M::TypeName(s.type);
    if (!s.looksAtTarget) continue;
    eng::Vector3 toTarget = rig.target->position() - rig.cam()->position();
    EXPECT_LT(toTarget.magnitude(), 12.0f) << M::TypeName(s.type);
    // A dot product of 0.9 puts the target within about 26 degrees of the view axis.
    EXPECT_GT(eng::Vector3::Dot(rig.cam()->forward(), toTarget.normalized()), 0.9f) << M::TypeName(s.type);
  }
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace

namespace {

TEST(FollowTest, AWallBehindTheTargetPullsTheOnFootCameraIn) {
  eng::test::Harness h;
  Rig rig(h);
  eng::GameObject* camObject = rig.camera->gameObject();
  // The camera object sleeps while both components are added, so the config is in place before the
  // collision wakes.
  camObject->SetActive(false);
  camObject->AddComponent<C::Config::CollisionConfig>();
  camObject->AddComponent<C::CollisionSystem::CameraCollision>();
  camObject->SetActive(true);
  eng::GameObject& wall = h.Create("Wall");
  // With a thickness of 0.2 the near face is at z = -1.4, so a camera at a greater z is on the
  // target's side of the wall.
  wall.transform()->SetPosition({0, 0, -1.5f});
  wall.AddComponent<eng::BoxCollider>()->SetSize({10, 10, 0.2f});
  rig.Start(rig.onFoot);  // the target faces +z: the camera sits behind it, toward the wall
  h.Frames(80);
  float d = eng::Vector3::Distance(rig.cam()->position(), rig.onFoot->CameraTargetPoint());
  EXPECT_LT(d, 1.5f);
  EXPECT_GE(d, 0.5f - 1e-3f);  // never closer than the collision's minimum
  EXPECT_GT(rig.cam()->position().z, -1.4f);
}

}  // namespace
