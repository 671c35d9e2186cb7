// Effect areas: the damage area's ticks (at once, then every period), one hit per entity whatever the number
// of its colliders inside (an entity leaves with its last one), ignored entities, permanent areas that
// follow their object, timed ones, and growth.
#include <gtest/gtest.h>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/Effects/EffectArea.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::CharacterController::HitEntity;

// Places kinematic boxes in and around a trigger volume at the origin and steps the physics to see
// whom an area hurts, whom it still counts as inside, and when it ends or stops growing. Area,
// Part and Entity build the objects, and Move carries one across the border. Contacts and ticks
// advance only with the fixed steps of 0.02 s, so a test has to step after it places, moves or
// activates something and before it checks the result.
class EffectAreaTest : public ::testing::Test {
 protected:
  EffectAreaTest() {
    h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");
    eng::GameObject& hub = h.Create("Hub");
    hub.AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
  }

  // A damage area of radius 2 at the origin, inactive until asked (or permanent).
  DamageOverTimeArea& Area(float duration = 30) {
    eng::GameObject& go = h.Create("Acid");
    // The object stays inactive until the collider and the settings are ready, because enabling is
    // what starts a permanent area: with a duration of 0 it must already see that value.
    go.SetActive(false);
    go.AddComponent<eng::SphereCollider>()->SetRadius(2);
    auto* area = go.AddComponent<DamageOverTimeArea>();
    area->AffectedLayers = eng::LayerMask::GetMask({"Character"});
    area->EffectDuration = duration;
    // Equal limits leave no room for growth, so the volume keeps the radius of 2 given to the
    // collider.
    area->MinRadius = area->MaxRadius = 2;
    go.SetActive(true);
    return *area;
  }
  // A kinematic 0.5 m box at `at`, on the characters' layer.
  eng::GameObject& Part(const std::string& name, const eng::Vector3& at, eng::GameObject* parent = nullptr) {
    eng::GameObject& go = h.Create(name, parent);
    // The same layer as in the area's AffectedLayers; on another one the part would not be
    // affected.
    go.SetLayer(eng::LayerMask::NameToLayer("Character"));
    go.transform()->SetPosition(at);
    go.AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    // Kinematic, so gravity does not pull the part out of the volume and it moves only when a test
    // moves it.
    go.AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    return go;
  }
  HitEntity& Entity(const std::string& name, const eng::Vector3& at) {
    auto* e = Part(name, at).AddComponent<HitEntity>();
    // A tick takes 100, so 1000 leaves room for several and the number of ticks can be read from
    // the loss.
    e->Health.Max = e->Health.Current = 1000;
    e->Initialization(true);
    return *e;
  }
  void Move(eng::GameObject& go, const eng::Vector3& to) {
    go.transform()->SetPosition(to);
    // Setting the position alone reports nothing; the steps let the physics notice that a collider
    // has left.
    h.FixedSteps(2);
  }

  eng::test::Harness h;
};

TEST_F(EffectAreaTest, TicksAtOnceThenEveryPeriodOncePerEntityAndNeverOnTheIgnored) {
  HitEntity& body = Entity("Body", {0.5f, 0, 0});
  eng::GameObject& part = Part("Arm", {-0.5f, 0, 0}, body.gameObject());
  // The arm has its own collider but passes its hits on to the body, so the area must see both as
  // one entity. Counted apart, the first tick would take 200 and leave 800.
  part.AddComponent<Game::Enemy::BodyPartDamageReciever>()->RerouteEntity = &body;
  HitEntity& ignored = Entity("Ignored", {0, 0, 0.5f});
  // Stands 40 m away, outside the volume, and serves only as the owner recorded with the hits.
  HitEntity& initiator = Entity("Initiator", {0, 0, 40});
  DamageOverTimeArea& area = Area();
  area.SetIgnorable({&ignored});
  h.FixedSteps(1);
  area.Activate(&initiator);
  h.FixedSteps(1);
  EXPECT_FLOAT_EQ(body.Health.Current, 900) << "body and arm are one entity, hurt at the first step";
  EXPECT_EQ(body.LastHitOwner.get(), &initiator);
  // 45 steps are 0.9 s, short of the next tick; the 6 after them make 1.02 s, just past a period
  // of one second.
  h.FixedSteps(45);
  EXPECT_FLOAT_EQ(body.Health.Current, 900);
  h.FixedSteps(6);
  EXPECT_FLOAT_EQ(body.Health.Current, 800) << "one period later";
  EXPECT_FLOAT_EQ(ignored.Health.Current, 1000);
}

TEST_F(EffectAreaTest, AnEntityLeavesWithItsLastColliderAndTheDeadLeaveAfterTheTick) {
  HitEntity& body = Entity("Body", {0.5f, 0, 0});
  eng::GameObject& second = Part("Second", {-0.5f, 0, 0}, body.gameObject());
  second.AddComponent<Game::Enemy::BodyPartDamageReciever>()->RerouteEntity = &body;
  HitEntity& frail = Entity("Frail", {0, 0.5f, 0});
  // Less than the 100 of one tick, so the first pass kills this entity while the area is still
  // working through its list.
  frail.Health.Current = 50;
  DamageOverTimeArea& area = Area();
  h.FixedSteps(1);
  area.Activate();
  h.FixedSteps(1);
  EXPECT_TRUE(frail.IsDead());
  ASSERT_EQ(area.AffectedHitEntities().size(), 1u) << "the dead one left after the pass";
  // Its first collider goes out of the volume: the other keeps it inside.
  second.transform()->SetParent(nullptr, true);
  // The second part was detached with its world position kept, so this takes only the body's own
  // box out of the radius of 2.
  Move(*body.gameObject(), {0, 0, 10});
  // Attached again with its world position kept, the part remains at x = -0.5 inside the volume,
  // though its parent is now 10 m away. The body therefore still counts as inside.
  second.transform()->SetParent(body.transform(), true);
  EXPECT_EQ(area.AffectedHitEntities().size(), 1u);
  Move(second, {0, 0, 12});
  EXPECT_EQ(area.AffectedHitEntities().size(), 0u);
}

TEST_F(EffectAreaTest, PermanentAreasFollowTheirObjectAndTimedOnesRunOut) {
  // A duration of 0 makes the area permanent: it is active as soon as its object is, without a
  // call to Activate.
  DamageOverTimeArea& permanent = Area(0);
  EXPECT_TRUE(permanent.IsActive());
  permanent.gameObject()->SetActive(false);
  EXPECT_FALSE(permanent.IsActive());
  permanent.gameObject()->SetActive(true);
  EXPECT_TRUE(permanent.IsActive());

  DamageOverTimeArea& timed = Area(1);
  // An area with a duration waits for Activate, even though its object is already on.
  EXPECT_FALSE(timed.IsActive());
  timed.Activate();
  // 45 steps are 0.9 s of the 1 s duration; ten more make 1.1 s and pass its end.
  h.FixedSteps(45);
  EXPECT_TRUE(timed.IsActive());
  h.FixedSteps(10);
  EXPECT_FALSE(timed.IsActive());
}

TEST_F(EffectAreaTest, AGrowingAreaReachesItsEndSizeInAboutTwoSecondsAndStops) {
  eng::GameObject& go = h.Create("Cloud");
  go.SetActive(false);
  auto* sphere = go.AddComponent<eng::SphereCollider>();
  auto* area = go.AddComponent<EffectGrowingArea>();
  // Longer than the 155 steps, or 3.1 s, of this test, so the area does not run out while its size
  // is checked.
  area->EffectDuration = 10;
  area->MinRadius = 1;
  area->MaxRadius = 5;
  area->GrowPerSecond = 2;
  go.SetActive(true);
  area->Activate();
  EXPECT_FLOAT_EQ(sphere->radius(), 1);
  // Growth is 2 × 0.02 = 0.04 a step, so going from 1 to 5 takes 100 steps. After 95 the radius is
  // about 4.8, and ten more carry it past the end.
  h.FixedSteps(95);
  EXPECT_LT(sphere->radius(), 5);
  h.FixedSteps(10);
  const float end = sphere->radius();
  EXPECT_GE(end, 5);
  // The last step may overshoot the maximum by at most its own 0.04; the small extra term allows
  // for float rounding.
  EXPECT_LE(end, 5 + 2 * 0.02f + 1e-4f);
  h.FixedSteps(50);
  EXPECT_FLOAT_EQ(sphere->radius(), end);
}

}  // namespace
