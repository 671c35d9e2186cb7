// The plain explosion: every damageable entity in range is hit once with the damage falling off with the
// distance, the ignored objects and what is below them are spared, a wall shields, and the explosion goes
// back to its pool.
#include <gtest/gtest.h>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Effects/Explosion.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::CharacterController::HitEntity;
using Game::Effects::Explosion;
using Game::GlobalComponent::PoolManager;

class ExplosionTest : public ::testing::Test {
 protected:
  ExplosionTest() {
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

}  // namespace
