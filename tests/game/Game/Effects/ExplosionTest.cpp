// The plain explosion: every damageable entity in range is hit once with the damage falling off with the
// distance, the ignored objects and what is below them are spared, a wall shields, and the explosion goes
// back to its pool.
#include <gtest/gtest.h>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/Extras/ExplosionSFX.h"
#include "Game/Effects/Explosion.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/RagdollMark.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Traffic/PseudoDynamicObject.h"
#include "Game/Vehicle/DrivableTank.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::CharacterController::HitEntity;
using Game::Effects::Explosion;
using Game::GlobalComponent::PoolManager;
using Game::Traffic::PseudoDynamicObject;

// A heavy vehicle kind of the test: the tank's own drive comes later, the explosion only asks its kind.
class TestTank : public Game::Vehicle::DrivableTank {
  ENG_TYPE(TestTank, Game::Vehicle::DrivableTank)
 public:
  static void Reflect(eng::TypeBuilder<TestTank>&) {}
};

// An entity whose hit sets off a second explosion of the same template at once, as a dying car does.
class ChainEntity : public HitEntity {
  ENG_TYPE(ChainEntity, HitEntity)
 public:
  static void Reflect(eng::TypeBuilder<ChainEntity>&) {}
  void OnHit(Game::Character::CharacterController::DamageType t, HitEntity* owner, float damage, const eng::Vector3& pos,
             const eng::Vector3& v, float d) override {
    HitEntity::OnHit(t, owner, damage, pos, v, d);
    if (!chained && boom) {
      chained = true;
      auto* inner = PoolManager::Instance().GetFromPool<Explosion>(boom, {0, 0, 20}, eng::Quaternion::identity());
      innerWasOther = inner->gameObject() != outer;
      inner->Init(this, {gameObject()});
    }
  }
  eng::GameObject* boom = nullptr;
  eng::GameObject* outer = nullptr;
  bool chained = false;
  bool innerWasOther = false;
};

class ExplosionTest : public ::testing::Test {
 protected:
  ExplosionTest() {
    eng::TypeRegistry::Register<TestTank>();
    pool = &h.CreateWith<PoolManager>("PoolManager");
    tpl = eng::GameObject::CreateIn(h.engine().templateScene(), "Boom");
    auto* e = tpl->AddComponent<Explosion>();
    e->AffectedLayerMask = eng::LayerMask::GetMask({"Character"});
    e->ExplosionBlockerLayerMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
    e->ExplosionRange = 10;
    e->MaxDamage = 100;
  }

  // A 1 m box entity whose nearest face is `distance` from the origin along x.
  HitEntity& Target(const std::string& name, float distance, eng::GameObject* parent = nullptr) {
    eng::GameObject& go = h.Create(name, parent);
    go.SetLayer(eng::LayerMask::NameToLayer("Character"));
    go.transform()->SetPosition({distance + 0.5f, 0, 0});
    go.AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
    auto* e = go.AddComponent<HitEntity>();
    e->Health.Max = e->Health.Current = 1000;
    e->Initialization(true);
    return *e;
  }

  eng::GameObject& Box(const std::string& name, const eng::Vector3& at, const char* layer = "Character") {
    eng::GameObject& go = h.Create(name);
    go.SetLayer(eng::LayerMask::NameToLayer(layer));
    go.transform()->SetPosition(at);
    go.AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
    return go;
  }
  eng::Rigidbody& Body(eng::GameObject& go, float mass) {
    auto* body = go.AddComponent<eng::Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    return *body;
  }
  // A vehicle of that kind whose body and health entity share one box collider, so its bounds are exact.
  template <class V>
  eng::Rigidbody& Vehicle(const std::string& name, const eng::Vector3& at) {
    eng::GameObject& go = Box(name, at);
    eng::Rigidbody& body = Body(go, 1000);
    go.AddComponent<V>();
    auto* status = go.AddComponent<Game::Vehicle::VehicleStatus>();
    status->Health.Max = status->Health.Current = 1e6f;
    return body;
  }
  void WithKnockDowns() { tpl->GetComponent<Explosion>()->ChangeHumanOnRagdoll = true; }

  Explosion& Take() { return *pool->GetFromPool<Explosion>(tpl, eng::Vector3::zero(), eng::Quaternion::identity()); }

  eng::test::Harness h;
  PoolManager* pool = nullptr;
  eng::GameObject* tpl = nullptr;
};

TEST_F(ExplosionTest, EachEntityInRangeIsHitOnceWithTheDamageFallingOffWithDistance) {
  HitEntity& near = Target("Near", 2);
  HitEntity& far = Target("Far", 7.5f);
  HitEntity& outside = Target("Outside", 12);
  // A second collider of the near entity does not make it a second hit.
  near.gameObject()->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
  HitEntity& initiator = Target("Initiator", 30);
  h.Frame();
  Explosion& e = Take();
  e.Init(&initiator, {});
  EXPECT_NEAR(near.Health.Current, 1000 - 80, 0.01f);
  EXPECT_NEAR(far.Health.Current, 1000 - 25, 0.01f);
  EXPECT_FLOAT_EQ(outside.Health.Current, 1000);
  EXPECT_EQ(near.LastHitOwner.get(), &initiator);
  EXPECT_EQ(near.LastDamageType, Game::Character::CharacterController::DamageType::Explosion);
  EXPECT_FALSE(pool->IsInUse(e.gameObject())) << "back in its pool";

  // The second form keeps its values for the copy's later detonations.
  Explosion& again = Take();
  again.Init(nullptr, 50.0f, 5.0f, {});
  EXPECT_NEAR(near.Health.Current, 1000 - 80 - 30, 0.01f);
  EXPECT_NEAR(far.Health.Current, 1000 - 25, 0.01f) << "out of the smaller range";
}

TEST_F(ExplosionTest, IgnoredObjectsAndWhatIsBelowThemAreSparedAndWallsShield) {
  HitEntity& self = Target("Self", 1);
  HitEntity& part = Target("Part", 1, self.gameObject());
  part.transform()->SetPosition({0, 0, 2});
  HitEntity& shielded = Target("Shielded", 5);
  eng::GameObject& wall = h.Create("Wall");
  wall.SetLayer(eng::LayerMask::NameToLayer("SimpleStaticObject"));
  wall.transform()->SetPosition({3, 0, 0});
  wall.AddComponent<eng::BoxCollider>()->SetSize({0.2f, 4, 4});
  HitEntity& other = Target("Other", 0);
  other.transform()->SetPosition({0, 0, -2});
  h.Frame();
  Take().Init(&self, {self.gameObject()});
  EXPECT_FLOAT_EQ(self.Health.Current, 1000);
  EXPECT_FLOAT_EQ(part.Health.Current, 1000);
  EXPECT_FLOAT_EQ(shielded.Health.Current, 1000);
  EXPECT_LT(other.Health.Current, 1000);
}

TEST_F(ExplosionTest, ReachAndFalloffAtTheEdges) {
  // Two body parts and the body of one entity: one hit, of the first collider's value.
  HitEntity& body = Target("Body", 4);
  for (float d : {2.0f, 3.0f}) {
    eng::GameObject& part = h.Create("Part", body.gameObject());
    part.SetLayer(eng::LayerMask::NameToLayer("Character"));
    part.transform()->SetPosition({d + 0.25f, 0, 0});
    part.AddComponent<eng::SphereCollider>()->SetRadius(0.25f);
    part.AddComponent<Game::Enemy::BodyPartDamageReciever>()->RerouteEntity = &body;
  }
  // Exactly at the range: hit, for nothing. Just beyond it (a margin report): never a heal.
  HitEntity& edge = Target("Edge", 10);
  edge.transform()->SetPosition({0, 0, 10.5f});
  HitEntity& beyond = Target("Beyond", 10.02f);
  beyond.transform()->SetPosition({-10.52f, 0, 0});
  beyond.Health.Current = 500;
  // Centre inside the bounds: the full damage.
  HitEntity& inside = Target("Inside", 0);
  inside.transform()->SetPosition({0, 0, 0});
  HitEntity& initiator = Target("Initiator", 40);
  h.Frame();
  Take().Init(&initiator, {});
  const float lost = 1000 - body.Health.Current;
  EXPECT_TRUE(std::abs(lost - 80) < 0.01f || std::abs(lost - 70) < 0.01f || std::abs(lost - 60) < 0.01f) << lost;
  EXPECT_EQ(edge.LastHitOwner.get(), &initiator) << "the hit at the range is still made";
  EXPECT_FLOAT_EQ(edge.Health.Current, 1000);
  EXPECT_LE(beyond.Health.Current, 500) << "no heal";
  EXPECT_NEAR(inside.Health.Current, 900, 0.01f);
}

TEST_F(ExplosionTest, PushesByKindWeightAndCover) {
  WithKnockDowns();
  // Ragdoll bodies, one just under the weight limit.
  eng::GameObject& light = Box("Light", {0, 0, 3.5f});
  Body(light, 4.49f);
  light.AddComponent<Game::Enemy::RagdollMark>();
  eng::GameObject& heavy = Box("Heavy", {0, 0, -3.5f});
  Body(heavy, 4.5f);
  heavy.AddComponent<Game::Enemy::RagdollMark>();
  // A prop in the open and one behind a wall.
  eng::GameObject& prop = Box("Prop", {3.5f, 0, 0}, "SmallDynamic");
  auto* pdo = prop.AddComponent<PseudoDynamicObject>();
  eng::GameObject& hidden = Box("Hidden", {-5.5f, 0, 0}, "SmallDynamic");
  auto* hiddenPdo = hidden.AddComponent<PseudoDynamicObject>();
  eng::GameObject& wall = h.Create("Wall");
  wall.SetLayer(eng::LayerMask::NameToLayer("SimpleStaticObject"));
  wall.transform()->SetPosition({-3, 0, 0});
  wall.AddComponent<eng::BoxCollider>()->SetSize({0.2f, 4, 4});
  tpl->GetComponent<Explosion>()->AffectedLayerMask = eng::LayerMask::GetMask({"Character", "SmallDynamic"});
  h.Frame();
  Take().Init(nullptr, {});
  h.FixedSteps(1);
  EXPECT_EQ(light.GetComponent<eng::Rigidbody>()->velocity(), eng::Vector3::zero()) << "4.49 kg stays";
  EXPECT_LT(heavy.GetComponent<eng::Rigidbody>()->velocity().z, -1.0f) << "4.5 kg flies";
  ASSERT_TRUE(pdo->AlreadyDynamic());
  EXPECT_GT(pdo->OwnRigidbody()->velocity().x, 0);
  EXPECT_FALSE(hiddenPdo->AlreadyDynamic()) << "the wall shields the prop";
}

TEST_F(ExplosionTest, WithoutKnockDownsOnlyPropsMove) {
  eng::GameObject& ragdoll = Box("Ragdoll", {0, 0, 3.5f});
  Body(ragdoll, 20);
  ragdoll.AddComponent<Game::Enemy::RagdollMark>();
  eng::Rigidbody& car = Vehicle<Game::Vehicle::DrivableVehicle>("Car", {0, 0, -3.5f});
  eng::GameObject& prop = Box("Prop", {3.5f, 0, 0}, "SmallDynamic");
  auto* pdo = prop.AddComponent<PseudoDynamicObject>();
  tpl->GetComponent<Explosion>()->AffectedLayerMask = eng::LayerMask::GetMask({"Character", "SmallDynamic"});
  h.Frame();
  Take().Init(nullptr, {});
  h.FixedSteps(1);
  EXPECT_EQ(ragdoll.GetComponent<eng::Rigidbody>()->velocity(), eng::Vector3::zero());
  EXPECT_EQ(car.velocity(), eng::Vector3::zero());
  EXPECT_LT(car.GetComponent<Game::Vehicle::VehicleStatus>()->Health.Current, 1e6f) << "damaged all the same";
  EXPECT_TRUE(pdo->AlreadyDynamic());
}

TEST_F(ExplosionTest, VehiclesArePushedAtTheirKindsShareAndACentreInsideGivesNoTorque) {
  WithKnockDowns();
  eng::Rigidbody& car = Vehicle<Game::Vehicle::DrivableVehicle>("Car", {4.5f, 0, 0});
  eng::Rigidbody& tank = Vehicle<TestTank>("Tank", {-4.5f, 0, 0});
  eng::Rigidbody& over = Vehicle<Game::Vehicle::DrivableVehicle>("Over", {0, 0.2f, 30});
  h.Frame();
  Take().Init(nullptr, {});
  h.FixedSteps(1);
  // Same distance, same force: the horizontal share differs by the multipliers only (0.3 against 2).
  ASSERT_GT(car.velocity().x, 0);
  EXPECT_NEAR(-tank.velocity().x / car.velocity().x, 0.3f / 2, 1e-3f);
  EXPECT_GT(car.velocity().y, 0) << "lifted";
  EXPECT_GT(car.angularVelocity().magnitude(), 0) << "tipped";
  // The centre inside the bounds: straight up, no spin.
  auto& e = *pool->GetFromPool<Explosion>(tpl, {0, 0, 30}, eng::Quaternion::identity());
  e.Init(nullptr, {});
  h.FixedSteps(1);
  EXPECT_NEAR(over.velocity().x, 0, 1e-4f);
  EXPECT_NEAR(over.velocity().z, 0, 1e-4f);
  EXPECT_GT(over.velocity().y, 0);
  EXPECT_EQ(over.angularVelocity(), eng::Vector3::zero());
}

TEST_F(ExplosionTest, ANestedDetonationRunsOnASecondCopyAndBothGoBack) {
  eng::TypeRegistry::Register<ChainEntity>();
  auto& chain = *Box("Chain", {2.5f, 0, 0}).AddComponent<ChainEntity>();
  chain.Health.Max = chain.Health.Current = 1000;
  chain.Initialization(true);
  chain.boom = tpl;
  HitEntity& far = Target("Far", 0);
  far.transform()->SetPosition({0, 0, 22.5f});
  h.Frame();
  Explosion& outer = Take();
  chain.outer = outer.gameObject();
  outer.Init(nullptr, {});
  EXPECT_TRUE(chain.innerWasOther);
  EXPECT_LT(far.Health.Current, 1000) << "the inner explosion went off";
  EXPECT_EQ(pool->GetConfig(tpl)->ItemsInUse(), 0);
}

TEST_F(ExplosionTest, TheEmitterShowsAndSoundsEachDetonationAndItsAbsenceStopsNone) {
  HitEntity& near = Target("Near", 2);
  h.Frame();
  // No emitter: one warning for any number of detonations, and the damage is done.
  const int before = h.log().Count("No ExplosionSFX");
  Take().Init(nullptr, {});
  Take().Init(nullptr, {});
  EXPECT_LE(h.log().Count("No ExplosionSFX") - before, 1);
  EXPECT_NEAR(near.Health.Current, 1000 - 160, 0.01f);
  EXPECT_EQ(pool->GetConfig(tpl)->ItemsInUse(), 0);

  // With one: the pooled visual lives 3 s.
  auto& sfx = h.CreateWith<Game::Character::Extras::ExplosionSFX>("ExplosionSFX");
  eng::GameObject* visual = eng::GameObject::CreateIn(h.engine().templateScene(), "Flash");
  h.Frame();
  ASSERT_EQ(Game::Character::Extras::ExplosionSFX::Instance(), &sfx);
  Explosion& shown = Take();
  shown.ExplosionFxPrefab = visual;
  shown.Init(nullptr, {});
  EXPECT_EQ(sfx.Emitted(), 1);
  ASSERT_TRUE(pool->GetConfig(visual));
  EXPECT_EQ(pool->GetConfig(visual)->ItemsInUse(), 1);
  h.Frames(140);
  EXPECT_EQ(pool->GetConfig(visual)->ItemsInUse(), 1);
  h.Frames(20);
  EXPECT_EQ(pool->GetConfig(visual)->ItemsInUse(), 0);

  // A range of 0 or less: the effect and sound only, said once, and no division.
  const float health = near.Health.Current;
  Take().Init(nullptr, 50.0f, 0.0f, {});
  Take().Init(nullptr, 50.0f, -1.0f, {});
  EXPECT_EQ(sfx.Emitted(), 3);
  EXPECT_FLOAT_EQ(near.Health.Current, health);
}

}  // namespace
