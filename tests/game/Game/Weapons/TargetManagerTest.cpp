// The aiming manager's casts (what counts as an enemy, the pierce into a hostile car to its driver, the
// shot that would leave behind the muzzle), its stored auto-aim switch and the crosshair and rope aim
// point with the switch off.
#include <gtest/gtest.h>

#include "Core/BaseProfile.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "WeaponScene.h"
#include "eng/ui/Graphics.h"

using namespace weapontest;
using CC::TargetType;

namespace {

class TargetManagerTest : public WeaponScene {
 protected:
  TargetManagerTest() {
    aiming->ShootingLayerMask =
        eng::LayerMask::GetMask({"Default", "Terrain", "Character", "SimpleStaticObject", "Vehicle", "Player"});
  }
  CC::CastResult Cast(CC::HitEntity* owner, const eng::Vector3& from, const eng::Vector3& dir, float range = 50) {
    return aiming->ShootFromAt(owner, from, dir, range);
  }
};

TEST_F(TargetManagerTest, CastsClassWhatTheyHit) {
  const eng::Vector3 north{0, 0, 1};
  // Nothing: None, the end at full range.
  CC::CastResult miss = Cast(player, {50, 1, 50}, {0, 1, 0}, 40);
  EXPECT_EQ(miss.TargetType_, TargetType::None);
  EXPECT_EQ(miss.TargetObject, nullptr);
  EXPECT_FLOAT_EQ(miss.RayLength, 40);
  EXPECT_NEAR(miss.HitPosition.y, 41, 1e-4f);

  CC::HitEntity& walker = Target({50, 1, 60}, Faction::Civilian);
  CC::CastResult neutral = Cast(player, {50, 1, 52}, north);
  EXPECT_EQ(neutral.TargetType_, TargetType::Enemy);
  EXPECT_EQ(neutral.HitEntity, &walker);
  EXPECT_NEAR(neutral.RayLength, 7.5f, 1e-3f);

  // The shooter's own collider: Default, no entity.
  CC::CastResult own = Cast(&walker, {50, 1, 52}, north);
  EXPECT_EQ(own.TargetType_, TargetType::Default);
  EXPECT_EQ(own.HitEntity, nullptr);
  EXPECT_EQ(own.TargetObject, walker.gameObject());

  CC::HitEntity& friendly = Target({50, 1, 56}, Faction::Player);
  CC::CastResult ally = Cast(player, {50, 1, 52}, north);
  EXPECT_EQ(ally.TargetType_, TargetType::Default);
  EXPECT_EQ(ally.HitEntity, &friendly);

  friendly.transform()->SetPosition({40, 1, 56});
  walker.OnHit(DamageType::Bullet, nullptr, 5000, walker.transform()->position(), north, 0);
  eng::Physics::SyncTransforms();
  ASSERT_TRUE(walker.IsDead());
  EXPECT_EQ(Cast(player, {50, 1, 52}, north).TargetType_, TargetType::Default);
}

TEST_F(TargetManagerTest, AShotIntoAHostileCarFindsItsDriverWithinFourMetres) {
  eng::GameObject& car = h.Create("Car");
  car.SetLayer(Layer("Vehicle"));
  car.transform()->SetPosition({50, 1, 60});
  car.AddComponent<eng::BoxCollider>()->SetSize({2, 1.5f, 4});
  auto* status = car.AddComponent<Game::Vehicle::VehicleStatus>();
  status->Faction_ = Faction::Gang;
  status->Health.Setup(1000, 1000);
  // The driver sits a metre and a half past the car's near side.
  CC::HitEntity& driver = Target({50, 1, 59.5f}, Faction::Gang);
  driver.GetComponent<eng::BoxCollider>()->SetSize({0.5f, 1, 0.5f});
  eng::Physics::SyncTransforms();
  CC::CastResult shot = Cast(player, {50, 1, 52}, {0, 0, 1});
  EXPECT_EQ(shot.TargetType_, TargetType::Enemy);
  EXPECT_EQ(shot.TargetObject, &car);
  EXPECT_EQ(shot.HitEntity, &driver);
  EXPECT_NEAR(shot.HitPosition.z, 59.25f, 1e-3f);
  EXPECT_NEAR(shot.RayLength, 6, 1e-3f);

  // Beyond the pierce: the car itself.
  driver.transform()->SetPosition({50, 1, 63.5f});
  car.GetComponent<eng::BoxCollider>()->SetSize({2, 1.5f, 12});
  eng::Physics::SyncTransforms();
  shot = Cast(player, {50, 1, 51}, {0, 0, 1});
  EXPECT_EQ(shot.HitEntity, status);
}

TEST_F(TargetManagerTest, AShotThatWouldLeaveBehindTheMuzzleFliesAlongTheCamera) {
  aiming->ShootingLayerMask = eng::LayerMask::GetMask({"Character"});  // the camera sees past the player
  RangedWeapon* gun = Gun();
  Hold(gun);
  // A wall the camera sees ahead, and the muzzle turned round: the aim point lies behind it.
  Target({50, 1, 70});
  gun->Muzzle->SetRotation(eng::Quaternion::Euler(0, 180, 0));
  eng::Physics::SyncTransforms();
  eng::Camera* camera = eng::Camera::main();
  eng::Vector3 dir;
  aiming->ShootFromCamera(player, eng::Vector3::zero(), dir, 100, gun, false);
  EXPECT_NEAR(eng::Vector3::Dot(dir, camera->transform()->forward()), 1, 1e-4f);
  gun->IgnoreMuzzleDirection = true;
  aiming->ShootFromCamera(player, eng::Vector3::zero(), dir, 100, gun, false);
  EXPECT_LT(eng::Vector3::Dot(dir, camera->transform()->forward()), 0.9999f);
  EXPECT_GT(eng::Vector3::Dot(dir, camera->transform()->forward()), 0.999f);
}

class CrosshairTest : public TargetManagerTest {
 protected:
  CrosshairTest() {
    eng::GameObject& hud = h.Create("Hud");
    crosshair = h.Create("Crosshair", &hud).AddComponent<eng::Image>();
    crosshair->transform()->SetPosition({640, 360, 0});
    rest = h.Create("CrosshairStart", &hud).transform();
    rest->SetPosition({640, 360, 0});
    aiming->CrosshairImage = crosshair;
    aiming->CrosshairStart = rest;
    aiming->AimingLayerMask = eng::LayerMask::GetMask({"Character"});
    aiming->autoAimPositioningSpeed = 5;
  }
  eng::Image* crosshair = nullptr;
  eng::Transform* rest = nullptr;
};

TEST_F(CrosshairTest, TheSwitchStartsOnAndIsStoredOnEveryChange) {
  ASSERT_FALSE(BaseProfile::HasKey("AutoAim"));
  h.Frame();
  EXPECT_TRUE(aiming->UseAutoAim);
  aiming->ChangeAutoAim();
  EXPECT_FALSE(aiming->UseAutoAim);
  EXPECT_FALSE(BaseProfile::ResolveValue<bool>("AutoAim", true));
  aiming->ChangeAutoAim();
  EXPECT_TRUE(BaseProfile::ResolveValue<bool>("AutoAim", false));
}

TEST_F(CrosshairTest, TheCrosshairFollowsATargetAndReddensOnlyWithTheSwitchOn) {
  // A target right under the rest point, a little to the side of the camera's axis after a step.
  CC::HitEntity& enemy = Target({50, 1.6f, 60}, Faction::Gang);
  enemy.SetNPCShootVectorOffset({0.5f, 0, 0});
  h.Frames(3, 0.02f);
  ASSERT_EQ(aiming->AutoAimTarget.get(), enemy.transform());
  h.Frames(50, 0.02f);
  const eng::Vector3 onTarget = eng::Camera::main()->WorldToScreenPoint({50.5f, 1.6f, 60});
  EXPECT_GT(crosshair->transform()->position().x, 650);
  EXPECT_NEAR(aiming->RopeAimPosition().x, onTarget.x, 5);
  EXPECT_EQ(crosshair->color, eng::Color::red());

  aiming->ChangeAutoAim();  // off: the crosshair goes back to rest and stays
  h.Frames(50, 0.02f);
  EXPECT_EQ(crosshair->transform()->position(), rest->position());
  EXPECT_EQ(crosshair->color, eng::Color::white());
  EXPECT_NEAR(aiming->RopeAimPosition().x, onTarget.x, 5);

  aiming->HideCrosshair = true;
  h.Frame();
  EXPECT_FALSE(crosshair->enabled());
}

TEST_F(CrosshairTest, WithoutACrosshairThereIsNoAutoAim) {
  aiming->CrosshairImage = nullptr;
  Target({50, 1.6f, 60}, Faction::Gang);
  h.Frames(30, 0.02f);
  EXPECT_FALSE(aiming->UseAutoAim);
  EXPECT_EQ(aiming->AutoAimTarget.get(), nullptr);
}

}  // namespace
