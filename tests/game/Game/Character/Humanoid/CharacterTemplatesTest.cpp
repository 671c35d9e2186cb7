// The built-in humanoid templates: the rig's ragdoll with bodies and limited joints, the wake-up object
// and the dummy, and one knock-down and get-up made of them alone.
#include <gtest/gtest.h>

#include <map>

#include "HumanScene.h"
#include "eng/anim/Rig.h"

using namespace humantest;

namespace {

// Loads the built-in humanoid templates and checks them against the rig, then plays a whole
// knock-down with them. The first test walks the rig's bones, finds each by its path in the
// ragdoll, and adds up masses and joints on the way. The second stands a dummy in a scene with a
// player manager, drives a car into it, and waits for the ragdoll to appear and to go again.
TEST(CharacterTemplatesTest, TheRagdollHasEveryBoneOfTheRigAndItsMassOnLimitedJoints) {
  eng::test::Harness h;
  auto rig = eng::anim::RigAsset::Load("Animation/Rigs/Humanoid");
  ASSERT_TRUE(rig);
  eng::GameObject* ragdoll = h.engine().LoadTemplate("Prefabs/Characters/Ragdoll");
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ(h.log().ErrorCount(), 0);
  float rigMass = 0, bodyMass = 0;
  int hinges = 0, characterJoints = 0;
  for (int i = 0; i < static_cast<int>(rig->bones.size()); ++i) {
    rigMass += rig->bones[static_cast<size_t>(i)].mass;
    eng::Transform* bone = ragdoll->transform()->Find(rig->PathOf(i));
    ASSERT_NE(bone, nullptr) << rig->PathOf(i);
    eng::GameObject* go = bone->gameObject();
    if (auto* body = go->GetComponent<eng::Rigidbody>()) bodyMass += body->mass();
    if (auto* hinge = go->GetComponent<eng::HingeJoint>()) {
      ++hinges;
      EXPECT_TRUE(hinge->useLimits());
      EXPECT_LT(hinge->limits().min, hinge->limits().max);
      EXPECT_NE(hinge->connectedBody(), nullptr);
    }
    if (auto* joint = go->GetComponent<eng::CharacterJoint>()) {
      ++characterJoints;
      EXPECT_LT(joint->lowTwistLimit.limit, 0);
      EXPECT_GT(joint->highTwistLimit.limit, 0);
      EXPECT_GT(joint->swing1Limit.limit, 0);
      ASSERT_NE(joint->connectedBody(), nullptr);
      EXPECT_TRUE(bone->IsChildOf(joint->connectedBody()->transform()));
    }
  }
  EXPECT_NEAR(bodyMass, rigMass, 1e-3f);  // the small bones' masses ride on the bodies above them
  EXPECT_EQ(hinges, 4);                   // knees and elbows
  EXPECT_EQ(characterJoints, 7);
  EXPECT_NE(ragdoll->transform()->Find("metarig/hips")->gameObject()->GetComponent<eng::Rigidbody>(), nullptr);
}

class TemplateScene : public HumanScene {};

TEST_F(TemplateScene, TheDummyIsKnockedDownIntoTheRagdollTemplateAndGetsUp) {
  eng::GameObject* dummyTemplate = h.engine().LoadTemplate("Prefabs/Characters/HumanDummy");
  ASSERT_NE(dummyTemplate, nullptr);
  players = &h.CreateWith<CC::PlayerManager>("PlayerManager");
  // The player stands far off, out of the car's path, so the dummy is the one that gets hit.
  CC::Player& player = MakeHuman<CC::Player>("Player", {50, 0, 50});
  player.Ragdoll = h.engine().LoadTemplate("Prefabs/Characters/Ragdoll");
  players->Player = &player;
  eng::GameObject* dummy = eng::Instantiate(dummyTemplate, eng::Vector3(0, 0, 0), eng::Quaternion::identity());
  Human* human = dummy->GetComponent<Human>();
  ASSERT_NE(human, nullptr);
  ASSERT_NE(human->RagdollWakeUper, nullptr);
  human->Initialization(true);
  ASSERT_NE(human->GetHips(), nullptr);
  EXPECT_EQ(human->GetAnimationController()->SurfaceSensor->gameObject()->name(), "Sensor");
  // Gives the dummy time to settle on the ground before the car comes.
  h.FixedSteps(10);

  eng::GameObject& car = h.Create("Car");
  car.SetLayer(Layer("BigDynamic"));
  // With a length of 3.5 the car's front starts at z -2.25. At 10 units a second it needs about a
  // quarter of a second to reach the dummy.
  car.transform()->SetPosition({0, 0.8f, -4});
  car.AddComponent<eng::BoxCollider>()->SetSize({1.8f, 1.4f, 3.5f});
  auto* body = car.AddComponent<eng::Rigidbody>();
  body->SetMass(1200);
  body->SetVelocity({0, 0, 10});
  // Stops at the first step with a ragdoll. The 100 steps, 2 s, are just an upper bound.
  for (int i = 0; i < 100 && !human->CurrentRagdoll(); ++i) h.FixedSteps(1);
  eng::GameObject* ragdoll = human->CurrentRagdoll();
  ASSERT_NE(ragdoll, nullptr);
  // The ragdoll in use is the one the player manager reports, so a dummy's fall is visible there
  // too.
  EXPECT_EQ(ragdoll, players->PlayerRagdoll());
  EXPECT_EQ(h.log().ErrorCount(), 0);
  body->SetVelocity(eng::Vector3::zero());
  // Taken out of the scene so that it can neither push the ragdoll again nor stand in the way of
  // getting up.
  car.SetActive(false);
  for (int i = 0; i < 1500 && human->CurrentRagdoll(); ++i) h.FixedSteps(1);
  EXPECT_EQ(human->CurrentRagdoll(), nullptr) << "still lying after 30 s";
  EXPECT_TRUE(dummy->activeSelf());
  // The ragdoll object still exists after the get-up but is switched off, while the dummy is
  // active again.
  EXPECT_FALSE(ragdoll->activeSelf());
}

}  // namespace
