// The swap of a humanoid's body for a ragdoll: protections, launch, the choice of ragdoll, the camera,
// sinking, clearing, and broken data.
#include <gtest/gtest.h>

#include "../Camera/CameraRig.h"
#include "Game/Character/Transformer.h"
#include "Game/Enemy/RagdollDrowning.h"
#include "HumanScene.h"

using namespace humantest;
using CC::DamageType;

namespace {

class RagdollSwapTest : public HumanScene {
 protected:
  // Returns null when no ragdoll is lying, so a caller that uses the result directly must have
  // swapped the humanoid first.
  eng::Rigidbody* HipsBody(Human& human) {
    eng::Transform* hips = human.GetRagdollHips();
    return hips ? hips->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
  }
};

TEST_F(RagdollSwapTest, ProtectionsAreCountedAndNeverGoBelowNone) {
  Human& human = MakeHuman("Hero", {0, 0, 0});
  // Two "on" and one "off" leave a count of one, so the protection still holds until the second
  // "off".
  human.SetRDCollInvul(true);
  human.SetRDCollInvul(true);
  human.SetRDCollInvul(false);
  EXPECT_TRUE(human.RDCollInvul());
  human.SetRDCollInvul(false);
  EXPECT_FALSE(human.RDCollInvul());
  human.SetRDCollInvul(false);  // a surplus "off"
  human.SetRDCollInvul(true);
  EXPECT_TRUE(human.RDCollInvul());  // so one "on" counts again
  // Brings the count back to zero, so the full protection below starts from none.
  human.SetRDCollInvul(false);

  human.SetRDFullInvul(true);
  EXPECT_TRUE(human.RDFullInvul());
  // Full protection switches on every kind, and it is reported only while all of them hold. Taking
  // the explosion part away ends it but leaves the collision part.
  human.SetRDExpInvul(false);
  EXPECT_FALSE(human.RDExpInvul());
  EXPECT_TRUE(human.RDCollInvul());
  EXPECT_FALSE(human.RDFullInvul());
}

TEST_F(RagdollSwapTest, TheLastHitLaunchesEveryBoneWithItsDamageCappedAt35) {
  StandByPlayer();
  struct Case {
    float damage;
    float speed;
    float lastDamage;
  };
  // Launch speed is the capped damage divided by 5: 70 is cut to 35 and gives 7, while 10 stays as
  // it is and gives 2.
  for (const Case& c : {Case{70, 7, 35}, Case{10, 2, 10}}) {
    Human& human = MakeHuman("Hit", {0, 0, 0});
    // With this much health neither hit kills, so the ragdoll comes from the explicit swap below
    // and not from a death.
    human.Health.Max = human.Health.Current = 1000;
    human.OnHit(DamageType::Bullet, nullptr, c.damage, {0, 1, 0}, {0, 0, 1}, 0);
    human.ReplaceOnRagdoll(true, false);
    ASSERT_NE(human.CurrentRagdoll(), nullptr);
    EXPECT_FALSE(human.gameObject()->activeSelf());
    EXPECT_TRUE(human.CurrentRagdoll()->activeSelf());
    EXPECT_EQ(human.LastDamage, c.lastDamage);
    for (const char* bone : {"metarig/hips", "metarig/hips/spine"}) {
      eng::Transform* t = human.CurrentRagdoll()->transform()->Find(bone);
      ASSERT_NE(t, nullptr) << bone;
      // No physics step has run since the launch, so gravity and the joint have not touched the
      // velocity and it can be compared exactly.
      EXPECT_EQ(t->gameObject()->GetComponent<eng::Rigidbody>()->velocity(), eng::Vector3(0, 0, c.speed)) << bone;
      EXPECT_EQ(t->gameObject()->layer(), 12);
    }
    EXPECT_EQ(human.GetRagdollHips()->position(), eng::Vector3(0, 1, 0));  // the model's pose
    // The ragdoll is shared, so it has to be released before its humanoid is destroyed and the
    // next case takes it.
    human.ClearCurrentRagdoll();
    eng::Destroy(human.gameObject());
  }
}

TEST_F(RagdollSwapTest, ASecondSwapReusesTheCurrentRagdollAndTheSecondFormPushesItsHips) {
  StandByPlayer();
  Human& human = MakeHuman("Twice", {0, 0, 0});
  human.ReplaceOnRagdoll(true, false);
  eng::GameObject* first = human.CurrentRagdoll();
  // Moving the switched-off humanoid shows that the second swap copies the pose anew: the hips end
  // at x = 3, at their height of 1 m above the root.
  human.transform()->SetPosition({3, 0, 0});
  human.ReplaceOnRagdoll(true, eng::Vector3(0, 24, 0), false);
  EXPECT_EQ(human.CurrentRagdoll(), first);
  EXPECT_EQ(human.GetRagdollHips()->position(), eng::Vector3(3, 1, 0));
  // The push shows in the velocity after a physics step. It is worth 24 / 12 = 2 m/s on the hips
  // alone; gravity and the jointed spine take their share, hence the loose bound.
  h.FixedSteps(1);
  EXPECT_GT(HipsBody(human)->velocity().y, 1.0f);  // 24 N s on 12 kg, less one step of gravity
}

TEST_F(RagdollSwapTest, ARobotIsRagdolledOnlyToDieAndNeverInCarForm) {
  StandByPlayer();
  struct Case {
    Game::Character::TransformerForm form;
    bool canWakeUp;
    bool ragdolled;
  };
  // Car form blocks the swap even for a death. In robot form the first argument decides: a robot
  // that could wake up stays standing, a dying one is swapped.
  const Case cases[] = {{Game::Character::TransformerForm::Car, false, false},
                        {Game::Character::TransformerForm::Robot, true, false},
                        {Game::Character::TransformerForm::Robot, false, true}};
  for (const Case& c : cases) {
    Human& robot = MakeHuman("Robot", {0, 0, 0});
    robot.IsTransformer = true;
    robot.Transformer_ = robot.gameObject()->AddComponent<Game::Character::Transformer>();
    robot.Transformer_->currentForm = c.form;
    robot.ReplaceOnRagdoll(c.canWakeUp, false);
    EXPECT_EQ(robot.CurrentRagdoll() != nullptr, c.ragdolled);
    // This also runs in the two cases without a ragdoll, where clearing must do no harm.
    robot.ClearCurrentRagdoll();
    eng::Destroy(robot.gameObject());
  }
}

TEST_F(RagdollSwapTest, ADeathTypeWithItsOwnTemplateGetsAPooledCopyThatGoesBack) {
  StandByPlayer();
  eng::GameObject* burnt = RagdollTemplate("BurntRagdoll");
  deaths->RagdolChangers.push_back({DamageType::Explosion, burnt});

  Human& blown = MakeHuman("Blown", {0, 0, 0});
  // 200 damage exceeds the 100 health, so the hit kills and OnHit makes the swap itself. Its
  // damage type then selects the registered template.
  blown.OnHit(DamageType::Explosion, nullptr, 200, {}, {0, 1, 0}, 0);
  eng::GameObject* copy = blown.CurrentRagdoll();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pool->PrefabOf(copy), burnt);
  EXPECT_EQ(blown.specificRagdoll(), burnt);
  EXPECT_EQ(copy->GetComponentInChildren<Game::Enemy::RagdollWakeUper>(true), nullptr);  // dead: no wake-up
  blown.ClearCurrentRagdoll();
  EXPECT_FALSE(pool->IsInUse(copy));
  // The template is forgotten with the copy, so a later swap chooses afresh.
  EXPECT_EQ(blown.specificRagdoll(), nullptr);

  Human& shot = MakeHuman("Shot", {5, 0, 0});
  // No template is registered for bullets, so this death falls back on the player manager's shared
  // ragdoll. That one is switched off when cleared and is never in use in the pool.
  shot.OnHit(DamageType::Bullet, nullptr, 200, {}, {0, 0, 1}, 0);
  eng::GameObject* shared = shot.CurrentRagdoll();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared, players->PlayerRagdoll());
  shot.ClearCurrentRagdoll();
  EXPECT_FALSE(shared->activeSelf());
  EXPECT_FALSE(pool->IsInUse(shared));
}

TEST_F(RagdollSwapTest, DyingWhileLyingKeepsTheSharedRagdollAndClearingStillPutsItAway) {
  StandByPlayer();
  deaths->RagdolChangers.push_back({DamageType::Explosion, RagdollTemplate("BurntRagdoll")});
  Human& human = MakeHuman("Lying", {0, 0, 0});
  human.ReplaceOnRagdoll(true, false);
  eng::GameObject* shared = human.CurrentRagdoll();
  // Sets up a death by explosion while already lying. A fresh swap would pick the burnt template,
  // but the body on the ground must not change.
  human.LastDamageType = DamageType::Explosion;
  human.ReplaceOnRagdoll(false, false);
  EXPECT_EQ(human.CurrentRagdoll(), shared);
  // The burnt template must not be recorded, because the body lying there is still the shared one,
  // which clearing has to switch off.
  EXPECT_EQ(human.specificRagdoll(), nullptr);
  human.ClearCurrentRagdoll();
  EXPECT_FALSE(shared->activeSelf());
}

TEST_F(RagdollSwapTest, ThePlayersCameraFollowsTheHipsWithTheRagdollSetOrTheDeadMode) {
  camtest::Rig rig(h);
  rig.Start(rig.onFoot);
  h.Frame();
  CC::Player& player = StandByPlayer();
  player.ReplaceOnRagdoll(true, false);
  EXPECT_EQ(rig.manager->CameraTarget.get(), player.GetRagdollHips());
  EXPECT_EQ(rig.onFoot->Configuration()->GetCurrentMode(), "Ragdoll");
  // The player is put back on its feet by hand so that the second swap, a death this time, starts
  // from a standing body. It selects the dead camera mode in place of the Ragdoll set.
  player.ClearCurrentRagdoll();
  player.gameObject()->SetActive(true);
  player.ReplaceOnRagdoll(false, false);
  EXPECT_EQ(rig.manager->GetCurrentCameraMode(), rig.dead);
}

TEST_F(RagdollSwapTest, ADrowningDeathSinksFromTheSurfaceAndClearingRemovesTheSinking) {
  StandByPlayer();
  eng::GameObject& pond = h.Create("Pond");
  pond.SetLayer(Layer("Water"));
  pond.transform()->SetPosition({0, 2, 0});
  auto* volume = pond.AddComponent<eng::BoxCollider>();
  volume->SetIsTrigger(true);
  // The box is centred at world height 2 - 2 = 0 and is 4 high, so its top, the water surface,
  // lies at y = 2. That is the height the sinking must report.
  volume->SetCenter({0, -2, 0});
  volume->SetSize({6, 4, 6});
  Human& human = MakeHuman("Drowned", {0, 0, 0});
  // The sensor is told of the water directly, so no physics step is needed before the swap.
  human.GetAnimationController()->SurfaceSensor->OnTriggerEnter(volume);
  human.ReplaceOnRagdoll(false, true);
  auto* sinking = human.CurrentRagdoll()->GetComponent<Game::Enemy::RagdollDrowning>();
  ASSERT_NE(sinking, nullptr);
  EXPECT_TRUE(sinking->IsInit());
  EXPECT_FLOAT_EQ(sinking->WaterHight(), 2.0f);
  human.ClearCurrentRagdoll();
  // Destruction takes effect with the frame, so the sinking component is gone only after it. Left
  // in place, it would sink the next humanoid to use the shared ragdoll.
  h.Frame();
  EXPECT_EQ(human.CurrentRagdoll(), nullptr);
  EXPECT_EQ(players->PlayerRagdoll()->GetComponent<Game::Enemy::RagdollDrowning>(), nullptr);
}

TEST_F(RagdollSwapTest, WithoutARagdollOrASkeletonTheSwapIsSkippedWithOneLine) {
  Human& alone = MakeHuman("Alone", {0, 0, 0});  // no player manager: no ragdoll to take
  alone.ReplaceOnRagdoll(true, false);
  // The second try fails in the same way but must not log again; the count below stays at 1.
  alone.ReplaceOnRagdoll(true, false);
  EXPECT_TRUE(alone.gameObject()->activeSelf());
  EXPECT_EQ(alone.CurrentRagdoll(), nullptr);
  EXPECT_EQ(h.log().Count("Human 'Alone': no ragdoll template", eng::LogLevel::Error), 1);

  // From here on there is a ragdoll to take, so the missing skeleton is the only thing that can
  // stop the second humanoid's swap.
  StandByPlayer();
  Human& flat = MakeHuman("Flat", {5, 0, 0});
  eng::Destroy(flat.rootModel->transform()->Find("metarig")->gameObject());
  // Lets the destruction of the rig take effect before the hit looks for the hips.
  h.Frame();
  flat.OnHit(DamageType::Bullet, nullptr, 500, {}, {}, 0);  // dies, but has nothing to lie down as
  EXPECT_TRUE(flat.IsDead());
  EXPECT_EQ(flat.CurrentRagdoll(), nullptr);
  EXPECT_EQ(h.log().Count("Human 'Flat': its model has no metarig/hips", eng::LogLevel::Error), 1);
}

}  // namespace
