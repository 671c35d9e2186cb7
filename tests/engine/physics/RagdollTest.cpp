// Ragdolls built from the primitive humanoid rig: bodies, masses, joints, collision rules, and how they fall.
#include <cmath>

#include "PhysicsFixture.h"
#include "eng/anim/Rig.h"
#include "eng/bridge/Ragdoll.h"
#include "eng/core/Layers.h"

namespace physics_test {

namespace {

struct RagdollTest : PhysicsTest {
  GameObject& Dummy(const Vector3& at, const char* name = "Dummy") {
    auto rig = anim::RigAsset::Load("Animation/Rigs/Humanoid");
    EXPECT_TRUE(rig);
    GameObject& go = h.Create(name);
    go.transform()->SetPosition(at);
    anim::BuildRig(go, *rig);
    return go;
  }
  // Where each jointed bone sits in its parent body's frame: a joint that holds keeps it there.
  static std::vector<Vector3> JointOffsets(const Ragdoll& r) {
    std::vector<Vector3> out;
    for (auto& b : Ragdoll::HumanoidBones()) {
      // A bone without a parent has no joint to measure. The rest are listed in HumanoidBones
      // order, so two lists taken from one ragdoll can be compared index by index.
      if (b.parent.empty()) continue;
      Transform* parent = r.Body(b.parent)->transform();
      // Measuring in the parent's frame cancels the fall and tumble of the whole ragdoll; what
      // remains is movement of the child's origin relative to its parent.
      out.push_back(parent->InverseTransformPoint(r.Body(b.bone)->transform()->position()));
    }
    return out;
  }
  static bool AllFinite(const Ragdoll& r) {
    for (auto& [name, body] : r.bodies()) {
      Vector3 p = body->position(), v = body->velocity();
      // One test covers six numbers: a NaN or infinity in any term makes the sum NaN or infinite,
      // and opposite infinities add up to NaN.
      if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) return false;
    }
    return true;
  }
};

}  // namespace

TEST_F(RagdollTest, BodiesCarryTheRigsMassesAndAreFoundByBoneName) {
  GameObject& dummy = Dummy({0, 0, 0});
  Ragdoll r = Ragdoll::Build(dummy, {.layer = LayerMask::NameToLayer("SmallDynamic")});
  ASSERT_TRUE(r.valid());
  EXPECT_EQ(r.bodies().size(), 12u);
  for (const char* bone : {"hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"})
    EXPECT_NE(r.Body(bone), nullptr) << bone;
  EXPECT_EQ(r.Body("hand.L"), nullptr) << "hands ride on the forearms";
  // A body weighs its bone and the body-less bones below it: chest + neck + shoulders, shin + foot + toe.
  EXPECT_FLOAT_EQ(r.Body("chest")->mass(), 15.0f);
  EXPECT_FLOAT_EQ(r.Body("shin.L")->mass(), 5.2f);
  EXPECT_FLOAT_EQ(r.Body("forearm.R")->mass(), 2.0f);
  // Twelve masses are summed, so rounding can build up; the tolerance is wider than the few units
  // in the last place that EXPECT_FLOAT_EQ allows.
  EXPECT_NEAR(r.totalMass(), 72.4f, 1e-3f);
  // Limbs of one ragdoll do not collide with each other; the whole skeleton is on the chosen layer.
  auto* head = r.Body("head")->GetComponent<Collider>();
  auto* shin = r.Body("shin.L")->GetComponent<Collider>();
  EXPECT_TRUE(Physics::GetIgnoreCollision(head, shin));
  // foot.L has no body of its own, its mass being counted in the shin, so this shows that the
  // layer reaches body-less bones too.
  EXPECT_EQ(dummy.transform()->Find("metarig/hips/thigh.L/shin.L/foot.L")->gameObject()->layer(),
            LayerMask::NameToLayer("SmallDynamic"));
  // Building again finds what is there.
  Ragdoll again = Ragdoll::Build(dummy);
  EXPECT_EQ(again.Body("hips"), r.Body("hips"));
  // Pointer equality alone would miss a second Rigidbody added beside the first, so the components
  // are counted as well.
  EXPECT_EQ(dummy.transform()->Find("metarig/hips")->gameObject()->GetComponents<Rigidbody>().size(), 1u);
}

TEST_F(RagdollTest, DroppedOnAFloorItComesToRestWholeAndAboveIt) {
  Ground();
  GameObject& dummy = Dummy({0, 1.0f, 0});
  dummy.transform()->SetRotation(Quaternion::Euler(25, 40, 10));
  Ragdoll r = Ragdoll::Build(dummy);
  // Taken before the first step, while the bones still have the pose they were built in.
  std::vector<Vector3> rest = JointOffsets(r);
  float lowest = 10, settled = 0;
  for (int i = 0; i < 400; ++i) {  // 8 s
    h.FixedSteps(1);
    for (auto& [name, body] : r.bodies()) lowest = std::min(lowest, body->position().y);
    // Steps 300 to 399 are the last 2 s at 0.02 s each. Keeping the maximum catches a brief twitch
    // that the single reading after the loop could miss.
    if (i >= 300) settled = std::max(settled, r.maxSpeed());
  }
  // This has to come first: std::min and std::max as called above keep the old value when the new
  // one is NaN, so lowest and settled could look fine in a broken simulation.
  ASSERT_TRUE(AllFinite(r));
  EXPECT_LT(settled, 0.25f) << "lying still over the last 2 s, no limb thrown about";
  EXPECT_LT(r.maxSpeed(), 0.1f);
  EXPECT_GT(lowest, -0.02f) << "no bone went through the floor";
  EXPECT_LT(r.Body("hips")->position().y, 0.4f) << "lying, not standing";
  std::vector<Vector3> now = JointOffsets(r);
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_LT(Vector3::Distance(now[i], rest[i]), 0.05f) << "joint " << i;
}

TEST_F(RagdollTest, LaunchVelocityCarriesTheWholeBody) {
  Ground();
  GameObject& dummy = Dummy({0, 0.05f, 0});
  Ragdoll r = Ragdoll::Build(dummy, {.velocity = {0, 0, 7}});
  h.FixedSteps(1);
  // Checked on every body after a single step: had only the hips received the 7 m/s, the limbs
  // would still lag behind here.
  for (auto& [name, body] : r.bodies()) EXPECT_GT(body->velocity().z, 6.0f) << name;
  h.FixedSteps(100);
  EXPECT_GT(r.Body("hips")->position().z, 2.0f);
  ASSERT_TRUE(AllFinite(r));
  // A velocity that is not finite never reaches the bodies.
  r.SetVelocity({NAN, 0, 0});
  EXPECT_TRUE(h.log().Contains("not finite was refused", LogLevel::Error));
  ASSERT_TRUE(AllFinite(r));
}

TEST_F(RagdollTest, ARigMissingABoneIsNamedAndLeftAsItWas) {
  GameObject& dummy = Dummy({0, 0, 0});
  // Removed at once, because Build on the next line must already find the head missing.
  DestroyImmediate(dummy.transform()->Find("metarig/hips/spine/chest/neck/head")->gameObject());
  Ragdoll r = Ragdoll::Build(dummy);
  EXPECT_FALSE(r.valid());
  EXPECT_TRUE(h.log().Contains("the rig lacks the bones head; nothing built", LogLevel::Error));
  // One missing bone stops the whole build: the other eleven are present, yet none of them is
  // given a body or collider.
  EXPECT_TRUE(dummy.GetComponentsInChildren<Rigidbody>(true).empty());
  EXPECT_TRUE(dummy.GetComponentsInChildren<Collider>(true).empty());

  GameObject& bare = h.Create("Crate");
  EXPECT_FALSE(Ragdoll::Build(bare).valid());
  EXPECT_TRUE(h.log().Contains("no skeleton \"metarig\"", LogLevel::Error));
}

}  // namespace physics_test

namespace physics_test {

TEST_F(RagdollTest, ACopyOfARagdollTemplateKeepsItsJointsAndFallsTheSame) {
  GameObject& tpl = Dummy({0, 0, 0}, "RagdollTemplate");
  Ragdoll made = Ragdoll::Build(tpl);
  tpl.SetActive(false);  // a template does not simulate
  Ground();
  GameObject* copy = Instantiate(&tpl);
  copy->transform()->SetPosition({3, 0.6f, 0});
  copy->SetActive(true);
  Ragdoll r = Ragdoll::Build(*copy, {.layer = LayerMask::NameToLayer("SmallDynamic"), .velocity = {0, 0, 2}});
  ASSERT_EQ(r.bodies().size(), 12u);
  EXPECT_NE(r.Body("hips"), made.Body("hips"));
  auto* knee = r.Body("shin.L")->GetComponent<HingeJoint>();
  ASSERT_NE(knee, nullptr);
  EXPECT_TRUE(knee->useLimits());
  EXPECT_EQ(knee->limits().max, 130.0f);
  // The joint must refer to the copy's own thigh; a reference still aimed at the template would
  // tie the knee to a switched-off object.
  EXPECT_EQ(knee->connectedBody(), r.Body("thigh.L"));
  auto* neck = r.Body("head")->GetComponent<CharacterJoint>();
  ASSERT_NE(neck, nullptr);
  EXPECT_EQ(neck->swing1Limit.limit, 30.0f);
  EXPECT_TRUE(Physics::GetIgnoreCollision(r.Body("head")->GetComponent<Collider>(), r.Body("chest")->GetComponent<Collider>()));
  std::vector<Vector3> rest = JointOffsets(r);
  h.FixedSteps(400);
  ASSERT_TRUE(AllFinite(r));
  EXPECT_LT(r.maxSpeed(), 0.1f);
  std::vector<Vector3> now = JointOffsets(r);
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_LT(Vector3::Distance(now[i], rest[i]), 0.05f) << "joint " << i;
}

}  // namespace physics_test

namespace physics_test {

// The hand-written ragdoll template of the game's data and the builder agree bone for bone.
TEST_F(RagdollTest, TheBuilderMakesWhatTheRagdollTemplateHolds) {
  GameObject* tpl = h.engine().LoadTemplate("Prefabs/Characters/Ragdoll");
  ASSERT_NE(tpl, nullptr);
  Ragdoll data = Ragdoll::Find(*tpl);
  Ragdoll built = Ragdoll::Build(Dummy({0, 0, 0}));
  // With equal counts, finding each built bone in the data below also proves that the data holds
  // no extra one.
  ASSERT_EQ(data.bodies().size(), built.bodies().size());
  for (auto& [bone, body] : built.bodies()) {
    Rigidbody* other = data.Body(bone);
    ASSERT_NE(other, nullptr) << bone;
    EXPECT_NEAR(other->mass(), body->mass(), 1e-3f) << bone;
    auto* hinge = body->GetComponent<HingeJoint>();
    auto* otherHinge = other->GetComponent<HingeJoint>();
    // Either both have a hinge or neither does. A mismatch ends the test here, so inside the
    // branch otherHinge is never null.
    ASSERT_EQ(hinge == nullptr, otherHinge == nullptr) << bone;
    if (hinge) {
      EXPECT_EQ(hinge->limits().min, otherHinge->limits().min) << bone;
      EXPECT_EQ(hinge->limits().max, otherHinge->limits().max) << bone;
      // The two ragdolls are separate objects, so their connected bodies are matched by name, not
      // by pointer.
      EXPECT_EQ(hinge->connectedBody()->gameObject()->name(), otherHinge->connectedBody()->gameObject()->name());
    }
    auto* joint = body->GetComponent<CharacterJoint>();
    auto* otherJoint = other->GetComponent<CharacterJoint>();
    ASSERT_EQ(joint == nullptr, otherJoint == nullptr) << bone;
    if (joint) {
      EXPECT_EQ(joint->swing1Limit.limit, otherJoint->swing1Limit.limit) << bone;
      EXPECT_EQ(joint->swing2Limit.limit, otherJoint->swing2Limit.limit) << bone;
      EXPECT_EQ(joint->highTwistLimit.limit, otherJoint->highTwistLimit.limit) << bone;
      EXPECT_EQ(joint->connectedBody()->gameObject()->name(), otherJoint->connectedBody()->gameObject()->name());
    }
  }
}

}  // namespace physics_test
