// Ragdolls that stand in for knocked-down people: damage per bone, stillness, impacts, the get-up blend, the
// hand-back and the ends, water.
#include <gtest/gtest.h>

#include "Game/Character/CharacterWaterSensor.h"
#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Enemy/RagdollDrowning.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "NpcScene.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace npctest {
namespace {

using Game::Enemy::RagdollDamageReciever;
using Game::Enemy::RagdollMark;
using Game::Enemy::RagdollState;
using Game::Enemy::RagdollStatus;
using Game::Enemy::RagdollWakeUper;

class RagdollWakeUpTest : public NpcScene {
 protected:
  // The template must hold this ragdoll before anyone is spawned, since KnockDown replaces it on
  // an NPC only when it is given another.
  RagdollWakeUpTest() {
    fullRagdoll = FullRagdollTemplate("FullRagdoll");
    npcTemplate->GetComponent<HumanoidStatusNPC>()->Ragdoll = fullRagdoll;
  }

  // The sourced bones each with a weightless body (no gravity, no drag): a body keeps the speed it is given.
  // Without `sourced` one body on a "pelvis" stands for them all, and nothing gets a receiver.
  eng::GameObject* FullRagdollTemplate(const std::string& name, bool sourced = true, bool animator = true) {
    eng::GameObject* root = Template(name);
    // Switched off from the start, because a running animator would pose the bones while physics
    // is meant to move them. The get-up turns it on and a new knock-down turns it off again.
    if (animator) root->AddComponent<eng::Animator>()->SetEnabled(false);
    eng::GameObject* rig = Template("metarig", root);
    eng::GameObject* hips = Template("hips", rig);
    // Heights above the root follow from here: hips 1, chest 1.4, head 1.8, shins 0.4, feet 1 -
    // 0.95 = 0.05 and toes 0.05 - 0.05 = 0, so the toes end level with the root.
    hips->transform()->SetLocalPosition({0, 1, 0});
    auto weightless = [&](eng::GameObject* b) {
      b->SetLayer(Layer("SmallDynamic"));
      // Small enough that the bones do not touch one another: the closest pair, the two shins, sit
      // 0.2 apart while their radii add up to 0.1. An overlap would push them apart and spoil the
      // speeds the tests measure.
      b->AddComponent<eng::SphereCollider>()->SetRadius(0.05f);
      auto* rb = b->AddComponent<eng::Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetDrag(0);
      rb->SetAngularDrag(0);
    };
    auto body = [&](eng::GameObject* parent, const char* bone, const eng::Vector3& at) {
      eng::GameObject* b = Template(bone, parent);
      b->transform()->SetLocalPosition(at);
      weightless(b);
      return b;
    };
    // Keeps the skeleton the same in both forms: a bone that gets no body is still there by name
    // and place, so looking up hips, head or feet works on an unsourced ragdoll too.
    auto bone = [&](eng::GameObject* parent, const char* name, const eng::Vector3& at) {
      if (sourced) return body(parent, name, at);
      eng::GameObject* b = Template(name, parent);
      b->transform()->SetLocalPosition(at);
      return b;
    };
    if (!sourced) body(hips, "pelvis", {0, 0, 0});
    // With the hips the sourced form has seven bodies: hips, chest, head, two upper arms and two
    // shins. The tests that expect seven receivers depend on this count.
    if (sourced) weightless(hips);
    eng::GameObject* chest = bone(hips, "chest", {0, 0.4f, 0});
    bone(chest, "head", {0, 0.4f, 0});
    bone(chest, "upper_arm.L", {-0.25f, 0.2f, 0});
    bone(chest, "upper_arm.R", {0.25f, 0.2f, 0});
    for (const char* side : {"L", "R"}) {
      const float x = side[0] == 'L' ? -0.1f : 0.1f;
      bone(hips, (std::string("shin.") + side).c_str(), {x, -0.6f, 0});
      // Feet and toes are plain transforms without a body in both forms, so they add nothing to
      // the seven. They hang from the hips, not from the shins, and so do not follow a shin that
      // is pushed.
      eng::GameObject* foot = Template(std::string("foot.") + side, hips);
      foot->transform()->SetLocalPosition({x, -0.95f, 0});
      Template(std::string("toe.") + side, foot)->transform()->SetLocalPosition({0, -0.05f, 0.15f});
    }
    return root;
  }

  // An NPC knocked down at `at` (high above the ground by default, so nothing touches it).
  HumanoidStatusNPC& KnockDown(const eng::Vector3& at = {0, 20, 0}, float health = 500, eng::GameObject* ragdoll = nullptr,
                               eng::GameObject* wakeUp = nullptr) {
    HumanoidStatusNPC& npc = Spawn(at);
    npc.Health.Setup(health, health);
    if (ragdoll) npc.Ragdoll = ragdoll;
    if (wakeUp) npc.RagdollWakeUper = wakeUp;
    npc.ReplaceOnRagdoll(true);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failure here is
    // recorded and the test goes on.
    EXPECT_NE(npc.CurrentWakeUper(), nullptr);
    return npc;
  }
  static RagdollStatus& StatusOf(RagdollWakeUper& w) { return *w.Status(); }
  // Matches the exact name of the object that carries the body, so "pelvis" is found on an
  // unsourced ragdoll and "hips" is not. Gives null when no body has that name; callers that use
  // the result directly must name a bone that has one.
  static eng::Rigidbody* BodyOf(eng::GameObject* ragdoll, const char* bone) {
    for (auto* rb : ragdoll->GetComponentsInChildren<eng::Rigidbody>())
      if (rb->gameObject()->name() == bone) return rb;
    return nullptr;
  }
  // Null can mean two things: there is no such body, or the body has no receiver, as on a ragdoll
  // built without the sourced bones.
  static RagdollDamageReciever* RecieverOf(eng::GameObject* ragdoll, const char* bone) {
    eng::Rigidbody* rb = BodyOf(ragdoll, bone);
    return rb ? rb->GetComponent<RagdollDamageReciever>() : nullptr;
  }
  // Frames of 0.05 s until `until` seconds of game time have passed since `from`.
  void RunUntil(float from, float until) {
    while (eng::Time::time() - from < until - 1e-4f) h.Frames(1, 0.05f);
  }

  eng::GameObject* fullRagdoll = nullptr;
};

// The cost is the damage times the bone's factor: 20 on the head costs 20 * 5 = 100, 20 on a shin
// costs 20. The push grows by 0.05 per point up to 15 points: 8 gives 0.4, while 20 and 40 both
// give 15 * 0.05 = 0.75.
TEST_F(RagdollWakeUpTest, ABoneHitCountsByItsFactorAndPushesEveryBodyAlongTheHitCappedAt15) {
  struct Case {
    const char* bone;
    float damage, cost, push;
  };
  float x = 0;
  for (const Case& c : {Case{"head", 20, 100, 0.75f}, Case{"shin.L", 20, 20, 0.75f}, Case{"chest", 40, 40, 0.75f},
                        Case{"hips", 8, 8, 0.4f}}) {
    SCOPED_TRACE(c.bone);
    // Moves 20 further along x for each case, to 20, 40, 60 and 80, so a ragdoll cannot touch one
    // from another case.
    HumanoidStatusNPC& npc = KnockDown({(x += 20), 20, 0});
    RagdollWakeUper* waker = npc.CurrentWakeUper();
    eng::GameObject* ragdoll = npc.CurrentRagdoll();
    RagdollDamageReciever* part = RecieverOf(ragdoll, c.bone);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(StatusOf(*waker).DamageRecievers().size(), 7u);
    // Clears whatever speed the knock-down left behind, so that the speeds read below come from
    // the hit alone.
    for (auto* rb : ragdoll->GetComponentsInChildren<eng::Rigidbody>()) rb->SetVelocity(eng::Vector3::zero());
    part->OnHit(DamageType::Bullet, nullptr, c.damage, part->transform()->position(), {0, 0, 2}, 0);
    EXPECT_FLOAT_EQ(StatusOf(*waker).Health.Current, 500 - c.cost);
    // The push shows up in the velocities after a physics step has run, so reading them straight
    // after OnHit would be too early.
    h.FixedSteps(1);
    for (auto* rb : ragdoll->GetComponentsInChildren<eng::Rigidbody>()) {
      // The struck body gets half as much again: 0.75 * 1.5 = 1.125 for the capped hits and 0.4 *
      // 1.5 = 0.6 for the hips.
      const float expected = rb == part->BodyPartRigidbody() ? c.push * 1.5f : c.push;
      EXPECT_NEAR(rb->velocity().z, expected, 1e-3f) << rb->gameObject()->name();
    }
    waker->DeInitRagdoll(true, false, true);
  }
}

// Three ragdolls meet the same stillness check. A drift of 0.2 counts as moving for an NPC but
// does not hold the player down, and an NPC whose one body has no receiver gets up after a second.
TEST_F(RagdollWakeUpTest, ARollingNpcStaysDownWhileThePlayersRagdollGetsUpAndNoRecieversGetUpAfterASecond) {
  HumanoidStatusNPC& npc = KnockDown();
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  float start = eng::Time::time();
  while (eng::Time::time() - start < 3.5f) {
    // Written again before each step, so that the drift stays at 0.2 whatever the ragdoll's own
    // code does to the speed. The 3.5 s leave room for several checks, one second apart.
    BodyOf(npc.CurrentRagdoll(), "hips")->SetVelocity({0.2f, 0, 0});
    h.FixedSteps(1);
  }
  EXPECT_EQ(waker->CurrentState, RagdollState::Ragdolled);

  StandByPlayer();
  CC::Player& p = *players->Player;
  p.Faction_ = Faction::Player;
  p.Ragdoll = fullRagdoll;
  p.ReplaceOnRagdoll(true, false);
  RagdollWakeUper* own = p.CurrentRagdoll()->GetComponentInChildren<RagdollWakeUper>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsPlayer());
  start = eng::Time::time();
  // The time limit only stops the loop from hanging. Which of the two conditions ended it is
  // settled by the state and time checks that follow.
  while (own->CurrentState == RagdollState::Ragdolled && eng::Time::time() - start < 3.5f) {
    BodyOf(p.CurrentRagdoll(), "hips")->SetVelocity({0.2f, 0, 0});
    h.FixedSteps(1);
  }
  EXPECT_NE(own->CurrentState, RagdollState::Ragdolled);
  EXPECT_LT(eng::Time::time() - start, 1.1f);

  HumanoidStatusNPC& bare = KnockDown({20, 20, 0}, 500, FullRagdollTemplate("Bare", false));
  RagdollWakeUper* bareWaker = bare.CurrentWakeUper();
  EXPECT_TRUE(StatusOf(*bareWaker).DamageRecievers().empty());
  start = eng::Time::time();
  while (bareWaker->CurrentState == RagdollState::Ragdolled && eng::Time::time() - start < 3) h.Frames(1, 0.05f);
  // Time moves in frames of 0.05 s, so the get-up may be noticed up to one frame late; 0.06 allows
  // for that and no more.
  EXPECT_NEAR(eng::Time::time() - start, 1.0f, 0.06f);
}

// A hard enough contact costs its speed in health: 8 takes 500 to 492. The contact at 5.9 costs
// nothing, so the threshold lies above 5.9 and not beyond 8. Terrain stops hurting once the get-up
// has begun, other objects do not.
TEST_F(RagdollWakeUpTest, ImpactsHurtByTheirMagnitudeOnlyWhileLyingAndBigDynamicNeverHurtsThePlayer) {
  HumanoidStatusNPC& npc = KnockDown();
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  RagdollStatus& status = StatusOf(*waker);
  RagdollDamageReciever* hips = RecieverOf(npc.CurrentRagdoll(), "hips");
  eng::Collider* terrain = Other("Terrain");
  hips->OnCollisionEnter(Contact(terrain, {0, 8, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(status.Health.Current, 492);
  hips->OnCollisionEnter(Contact(terrain, {0, 5.9f, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(status.Health.Current, 492);
  // A limb spinning into the ground while its body moves away: it hurts, it does not heal.
  hips->OnCollisionEnter(Contact(terrain, {0, -8, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(status.Health.Current, 484);
  // Its own bones never hurt it.
  hips->OnCollisionEnter(Contact(RecieverOf(npc.CurrentRagdoll(), "head")->GetComponent<eng::Collider>(), {0, 20, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(status.Health.Current, 484);
  // Starts the get-up by hand, without waiting for the stillness check, to reach the blending
  // state with the health still at 484.
  waker->SetRagdollWakeUpStatus(true);
  ASSERT_EQ(waker->CurrentState, RagdollState::BlendToAnim);
  hips->OnCollisionEnter(Contact(terrain, {0, 8, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(status.Health.Current, 484);
  hips->OnCollisionEnter(Contact(Other("BigDynamic"), {0, 8, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(status.Health.Current, 476);  // not terrain: it hurts even now

  StandByPlayer();
  CC::Player& p = *players->Player;
  p.Faction_ = Faction::Player;
  p.Ragdoll = fullRagdoll;
  p.ReplaceOnRagdoll(true, false);
  RagdollStatus& own = StatusOf(*p.CurrentRagdoll()->GetComponentInChildren<RagdollWakeUper>());
  const float before = own.Health.Current;
  // A speed of 30 is far beyond the threshold and would cost an NPC 30, so unchanged health here
  // comes from the ragdoll being the player's and not from a weak impact.
  RecieverOf(p.CurrentRagdoll(), "chest")->OnCollisionEnter(Contact(Other("BigDynamic"), {0, 30, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(own.Health.Current, before);
}

TEST_F(RagdollWakeUpTest, FaceUpGetsUpFromTheBackBlendsOverHalfASecondAndHandsBackAfterTheClip) {
  // Close to the ground, unlike the default 20 up, because the last check needs ground beneath the
  // body to set the NPC on.
  HumanoidStatusNPC& npc = KnockDown({0, 0.3f, 0});
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  eng::Transform* hips = npc.GetRagdollHips();
  // Tips the hips back so that their forward axis points up, which is what chooses the clip for
  // getting up from the back. The assertion guards the sign of the angle: +90 would give a
  // face-down body and the chest clip.
  hips->SetRotation(eng::Quaternion::Euler(-90, 0, 0));
  ASSERT_GT(hips->forward().y, 0);
  eng::Animator* anim = npc.CurrentRagdoll()->GetComponent<eng::Animator>();
  waker->SetRagdollWakeUpStatus(true);
  const float start = eng::Time::time();
  EXPECT_TRUE(anim->enabled());
  EXPECT_TRUE(anim->GetBool("GetUpFromBack"));
  EXPECT_FALSE(anim->GetBool("GetUpFromChest"));
  RunUntil(start, 0.3f);
  // The numbers fit a weight that falls from 1 to 0 over 0.5 s after a first 0.05 s: at 0.3 s it
  // is 1 - (0.3 - 0.05) / 0.5 = 0.5, and at 0.55 s it reaches 0.
  EXPECT_NEAR(waker->BlendWeight(), 0.5f, 1e-3f);
  EXPECT_EQ(waker->CurrentState, RagdollState::BlendToAnim);
  RunUntil(start, 0.55f);
  EXPECT_EQ(waker->BlendWeight(), 0);
  EXPECT_EQ(waker->CurrentState, RagdollState::Animated);
  EXPECT_FALSE(anim->GetBool("GetUpFromBack"));
  // The 2 s of the clip count from the end of the blend, so the hand-back is due at 2.55 s. The
  // checks at 2.45 and 2.65 s close in on it from both sides.
  RunUntil(start, 0.55f + 2.0f - 0.1f);
  EXPECT_FALSE(npc.gameObject()->activeSelf());
  RunUntil(start, 0.55f + 2.0f + 0.1f);
  EXPECT_TRUE(npc.gameObject()->activeSelf());
  EXPECT_NEAR(npc.transform()->position().y, 0, 1e-3f);  // set on the ground under the body
}

TEST_F(RagdollWakeUpTest, AHitWhileBlendingChangesNothingButWhileAnimatedKnocksDownAndCancelsTheHandBack) {
  HumanoidStatusNPC& npc = KnockDown();
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  RagdollDamageReciever* chest = RecieverOf(npc.CurrentRagdoll(), "chest");
  // Lying still, face down: the check gets it up after a second, with the chest clip of 1.6 s.
  for (int i = 0; i < 60 && waker->CurrentState == RagdollState::Ragdolled; ++i) h.Frames(1, 0.05f);
  ASSERT_EQ(waker->CurrentState, RagdollState::BlendToAnim);
  // Taken at the first frame of the blend, so 0.6 s further on is just past its end at 0.55 s, and
  // the same hit then meets the animated state.
  const float start = eng::Time::time();
  EXPECT_TRUE(npc.CurrentRagdoll()->GetComponent<eng::Animator>()->GetBool("GetUpFromChest"));
  chest->OnHit(DamageType::Bullet, nullptr, 5, chest->transform()->position(), {0, 0, 1}, 0);
  EXPECT_EQ(waker->CurrentState, RagdollState::BlendToAnim);
  RunUntil(start, 0.6f);
  ASSERT_EQ(waker->CurrentState, RagdollState::Animated);
  chest->OnHit(DamageType::Bullet, nullptr, 5, chest->transform()->position(), {0, 0, 1}, 0);
  EXPECT_EQ(waker->CurrentState, RagdollState::Ragdolled);
  EXPECT_FALSE(npc.CurrentRagdoll()->GetComponent<eng::Animator>()->enabled());
  // The second hit pushes the bodies, and without drag or gravity they would drift on and count as
  // moving. Zeroing them before each frame lets the stillness check run its second.
  auto still = [&](float until) {
    while (eng::Time::time() - start < until - 1e-4f) {
      for (auto* rb : npc.CurrentRagdoll()->GetComponentsInChildren<eng::Rigidbody>()) rb->SetVelocity(eng::Vector3::zero());
      h.Frames(1, 0.05f);
    }
  };
  still(0.6f + 1.0f - 0.1f);  // the stillness check starts again: a second before the next get-up
  EXPECT_EQ(waker->CurrentState, RagdollState::Ragdolled);
  still(0.6f + 1.0f + 0.1f);
  EXPECT_EQ(waker->CurrentState, RagdollState::BlendToAnim);
  EXPECT_FALSE(npc.gameObject()->activeSelf());  // the first hand-back (at 2.2 s) never came
}

// Health goes back with the body: the NPC had 100, the ragdoll is set to 37, and the NPC must
// return with 37.
TEST_F(RagdollWakeUpTest, AnNpcReturnsWithTheRagdollsHealthAMarkOnTheHipsAndBothPooledOnce) {
  HumanoidStatusNPC& npc = KnockDown({0, 20, 0}, 100);
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  // These pointers are taken before the hand-back because CurrentRagdoll is null afterwards. The
  // status is used later just as the key for a lookup in the entity manager.
  eng::GameObject* ragdoll = npc.CurrentRagdoll();
  eng::Transform* hips = npc.GetRagdollHips();
  RagdollStatus* status = waker->Status();
  StatusOf(*waker).Health.Current = 37;
  waker->DeInitRagdoll(false, true, false);
  // Ending twice, and a third time with a different first argument, must change nothing after the
  // first call. Otherwise the objects could go back to the pool twice or the returned NPC could
  // end up dead.
  waker->DeInitRagdoll(false, true, false);
  waker->DeInitRagdoll(true, true, false);
  h.Frames(1);
  EXPECT_TRUE(npc.gameObject()->activeSelf());
  EXPECT_FALSE(npc.IsDead());
  EXPECT_FLOAT_EQ(npc.Health.Current, 37);
  EXPECT_NE(hips->gameObject()->GetComponent<RagdollMark>(), nullptr);
  EXPECT_FALSE(pool->IsInUse(ragdoll));
  EXPECT_FALSE(pool->IsInUse(waker->gameObject()));
  EXPECT_EQ(npc.CurrentRagdoll(), nullptr);
  EXPECT_EQ(hips->GetComponentInChildren<RagdollDamageReciever>(true), nullptr);  // receivers last one knock-down
  EXPECT_FALSE(Game::Character::Extras::EntityManager::Instance().IsLivingRagdoll(status));
}

TEST_F(RagdollWakeUpTest, ThePlayersRagdollPassesHitsOnAtOnceAndAStuckOneIsHelpedAfterTenSecondsAnNpcNever) {
  StandByPlayer(100);
  CC::Player& p = *players->Player;
  p.Faction_ = Faction::Player;
  p.Ragdoll = fullRagdoll;
  p.ReplaceOnRagdoll(true, false);
  eng::GameObject* ragdoll = p.CurrentRagdoll();
  // The health is read with no frame in between, so the 30 must reach the player inside this call:
  // 100 - 30 = 70.
  RecieverOf(ragdoll, "chest")->OnHit(DamageType::Bullet, nullptr, 30, {}, {0, 0, 1}, 0);
  EXPECT_FLOAT_EQ(p.Health.Current, 70);
  HumanoidStatusNPC& npc = KnockDown({20, 20, 0}, 100);

  eng::GameObject& crate = h.Create("Crate");
  crate.SetLayer(Layer("BigDynamic"));
  // Two metres to the side of the hips: near enough to be pushed when help comes, yet clear of the
  // body, which moves along z while the crate lies along x.
  crate.transform()->SetPosition(ragdoll->transform()->Find("metarig/hips")->position() + eng::Vector3(2, 0, 0));
  crate.AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* crateBody = crate.AddComponent<eng::Rigidbody>();
  // Without gravity the crate stays at rest, so any speed it has later comes from the help.
  crateBody->SetUseGravity(false);
  const float start = eng::Time::time();
  float way = 1;
  auto roll = [&] {  // to and fro: moving, but staying by the crate
    // Turning round at each step keeps the hips within a step's travel of their place. The speed
    // of 1 counts as moving even for the player's ragdoll, which did get up while drifting at 0.2
    // in the earlier test.
    way = -way;
    BodyOf(ragdoll, "hips")->SetVelocity({0, 0, way});
    BodyOf(npc.CurrentRagdoll(), "hips")->SetVelocity({0, 0, way});
    h.FixedSteps(1);
  };
  while (eng::Time::time() - start < 9.5f) roll();
  EXPECT_FLOAT_EQ(p.Health.Current, 70);
  EXPECT_LT(crateBody->velocity().magnitude(), 1e-3f);
  while (eng::Time::time() - start < 12.5f) roll();
  // Three checks at 10 points each: 70 - 3 * 10 = 40. Stopping at 12.5 s keeps well away from the
  // checks at 12 and 13 s.
  EXPECT_FLOAT_EQ(p.Health.Current, 40);  // at the checks of 10, 11 and 12 s
  EXPECT_GT(crateBody->velocity().x, 0.1f);
  // This NPC was rolled in the same way for the same time, so its full health shows that the help
  // belongs to the player's ragdoll.
  EXPECT_FLOAT_EQ(StatusOf(*npc.CurrentWakeUper()).Health.Current, 100);
}

TEST_F(RagdollWakeUpTest, DeepWaterKillsAtFullHealthAndTheBodyFloatsUntilAWallHidesIt) {
  StandByPlayer();
  // A kinematic player neither falls nor gets pushed, so the line of sight to the body stays where
  // the test puts it.
  players->Player->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
  players->Player->transform()->SetPosition({50, 3, 50});
  // Sight is blocked by this layer alone, the one the wall is given below, so nothing else in the
  // scene can hide the body early.
  players->PlayerSignlineMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
  HumanoidStatusNPC& npc = KnockDown({40, 3, 40}, 100);
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  // Fetched before the drowning, which ends the link between the NPC and its ragdoll. The body is
  // then found again as the root above these hips.
  eng::Transform* hips = npc.GetRagdollHips();
  StatusOf(*waker).Drowning(4.0f, 1);
  EXPECT_TRUE(npc.IsDead());
  EXPECT_EQ(npc.CurrentWakeUper(), nullptr);
  eng::GameObject* body = hips->root()->gameObject();
  ASSERT_TRUE(pool->IsInUse(body));
  body->AddComponent<Game::Enemy::RagdollDrowning>()->Init(hips, 4.0f);
  h.FixedSteps(20);
  EXPECT_TRUE(pool->IsInUse(body));  // in the player's sight
  eng::GameObject& wall = h.Create("Wall");
  wall.SetLayer(Layer("SimpleStaticObject"));
  // Halfway along the line of sight, about 7 m from either end, and turned to face the hips, so
  // the line passes through its 2 m thickness and not past an edge.
  wall.transform()->SetPosition((players->Player->transform()->position() + hips->position()) * 0.5f);
  wall.AddComponent<eng::BoxCollider>()->SetSize({60, 60, 2});
  wall.transform()->LookAt(hips->position());
  h.FixedSteps(3);
  EXPECT_FALSE(pool->IsInUse(body));
}

TEST_F(RagdollWakeUpTest, NoGroundKeepsTheRootsHeightAndNoChestSensorStillSetsUpTheOtherBones) {
  eng::LogCapture log;
  // So far out that there is no ground below. Getting up normally sets the root on the ground, and
  // here it has to keep the height it had.
  HumanoidStatusNPC& npc = KnockDown({1000, 30, 1000});
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  EXPECT_EQ(StatusOf(*waker).DamageRecievers().size(), 7u);
  EXPECT_EQ(log.Count("no chest sensor"), 1);
  EXPECT_FLOAT_EQ(RecieverOf(npc.CurrentRagdoll(), "head")->DamageMultiplier, 5);
  const float rootY = npc.CurrentRagdoll()->transform()->position().y;
  waker->SetRagdollWakeUpStatus(true);
  h.Frames(1, 0.02f);
  EXPECT_NEAR(npc.CurrentRagdoll()->transform()->position().y, rootY, 1e-3f);

  // With a sensor template the chest carries one for the knock-down, and it goes back with the receivers.
  eng::GameObject* lender = Template("WakeUpWithSensor");
  auto* lenderWaker = lender->AddComponent<RagdollWakeUper>();
  // A waker made by hand has no animation controller of its own, so it borrows the one from the
  // usual template.
  lenderWaker->WakeUpAnimController = wakeTemplate->GetComponent<RagdollWakeUper>()->WakeUpAnimController;
  lender->AddComponent<RagdollStatus>()->BoneSource = Template("ChestSensor");
  HumanoidStatusNPC& second = KnockDown({10, 20, 0}, 500, nullptr, lender);
  RagdollDamageReciever* chest = RecieverOf(second.CurrentRagdoll(), "chest");
  ASSERT_NE(chest->RecieverSensor.get(), nullptr);
  // Kept as a plain pointer, because the receiver that holds the sensor is removed when the
  // knock-down ends and the pool is asked about the sensor afterwards.
  eng::GameObject* lent = chest->RecieverSensor.get();
  EXPECT_EQ(lent->transform()->parent(), chest->transform());
  second.CurrentWakeUper()->DeInitRagdoll(true, false, false);
  EXPECT_FALSE(pool->IsInUse(lent));
  // Still 1 after two knock-downs: the second had a sensor and added no message.
  EXPECT_EQ(log.Count("no chest sensor"), 1);
}

TEST_F(RagdollWakeUpTest, ARagdollWithoutAnimatorSaysSoOnceAndStaysDownUntilItDies) {
  eng::LogCapture log;
  eng::GameObject* plain = FullRagdollTemplate("NoAnimator", true, false);
  HumanoidStatusNPC& npc = KnockDown({0, 20, 0}, 100, plain);
  RagdollWakeUper* waker = npc.CurrentWakeUper();
  h.FixedSteps(150);
  // Left alone, a ragdoll with an animator got up after a second in the blending test, so here the
  // missing animator is what keeps it down.
  EXPECT_EQ(waker->CurrentState, RagdollState::Ragdolled);
  EXPECT_EQ(log.Count("NoAnimator"), 1);
  // 40 on the head costs 40 * 5 = 200, more than the 100 it has, so a ragdoll that cannot get up
  // can still be killed.
  RecieverOf(npc.CurrentRagdoll(), "head")->OnHit(DamageType::Bullet, nullptr, 40, {}, {0, 0, 1}, 0);
  EXPECT_TRUE(npc.IsDead());
}

}  // namespace
}  // namespace npctest
