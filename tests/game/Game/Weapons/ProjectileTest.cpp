// Launchers and their projectiles: the point-blank blast, the launch toward the crosshair (and along the
// camera when the aim point lies behind the muzzle), a carrier's velocity, the player's explosion stats,
// the homing missile's two legs and its simple mode, the lifetime cap and a target gone back to its pool.
#include "WeaponScene.h"

#include <cmath>

#include "Game/Effects/Explosion.h"
#include "Game/Weapons/HomingProjectile.h"
#include "Game/Weapons/Projectile.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "eng/physics/Rigidbody.h"

using namespace weapontest;

namespace {

using Game::Effects::Explosion;
using W::BallisticProjectile;
using W::HomingProjectile;
using W::RangeWeaponProjectile;

// The constructor builds a blast template and two projectile templates, and tests change fields on
// a template just before firing, so the next copy taken from the pool flies with them. Launcher
// hangs a gun on the player, Flying finds the copy in the air, Until steps physics up to an event
// and InUse tells whether the copy has gone back. A rocket's return to the pool is the signal that
// its flight is over, whether by a hit or by its lifetime.
class ProjectileTest : public WeaponScene {
 protected:
  ProjectileTest() {
    boom = Template("Boom");
    auto* e = boom->AddComponent<Explosion>();
    e->AffectedLayerMask = eng::LayerMask::GetMask({"Character"});
    rocket = ProjectileTemplate<BallisticProjectile>("Rocket");
    missile = ProjectileTemplate<HomingProjectile>("Missile");
    auto* m = missile->GetComponent<HomingProjectile>();
    m->FirstPoint = {0, 3, 4};
    m->Speed = 20;
    // With its collider off, a missile touches nothing through physics contacts, so the hits seen
    // in these tests do not come from this sphere.
    missile->GetComponent<eng::SphereCollider>()->SetEnabled(false);
  }

  template <class P>
  eng::GameObject* ProjectileTemplate(const std::string& name) {
    eng::GameObject* go = Template(name);
    auto* body = go->AddComponent<eng::Rigidbody>();
    // No gravity keeps a flight straight, so the velocity tests can compare components exactly.
    body->SetUseGravity(false);
    body->SetMass(2);
    go->AddComponent<eng::SphereCollider>()->SetRadius(0.1f);
    auto* p = go->AddComponent<P>();
    p->ExplosionPrefab = boom;
    p->ExplosionRange = 3;
    // The blast does no damage unless a test raises this, so a direct hit can be measured alone.
    p->ExplosionDamage = 0;
    p->ExplosionForce = 100;
    // Deliberately unlike the launcher's damage of 30: the health lost tells which of the two
    // values was applied.
    p->ProjectileDamage = 7;
    return go;
  }

  RangeWeaponProjectile* Launcher(eng::GameObject* projectile, int capacity = 5) {
    eng::GameObject& go = h.Create("Launcher", player->gameObject());
    // With the player at (50, 0, 50) facing +z, this and the muzzle's further 0.3 put the muzzle
    // at (50.25, 1.3, 50.6). Targets placed at x = 50.25 stand right in its line.
    go.transform()->SetLocalPosition({0.25f, 1.3f, 0.3f});
    h.Create("Muzzle", &go).transform()->SetLocalPosition({0, 0, 0.3f});
    auto* gun = go.AddComponent<RangeWeaponProjectile>();
    gun->AmmoCartridgeCapacity = capacity;
    // Shorter than one physics step, so a single step between two shots is enough.
    gun->AttackDelay = 0.001f;
    gun->AttackDistance = 100;
    gun->Damage = 30;
    gun->Projectile = projectile;
    controller->Weapons.emplace_back(gun);
    Hold(gun);
    gun->SetAmmoInCartridgeCount(capacity);
    return gun;
  }

  int InUse(eng::GameObject* templ) const {
    // The pool has no config for a template it has not handed out yet, which counts as zero in
    // use.
    auto* config = pool->GetConfig(templ);
    return config ? config->ItemsInUse() : 0;
  }
  // The one copy of that template in flight.
  template <class P>
  P* Flying(eng::GameObject* templ) {
    // The search by type can also meet idle copies, so both checks are needed: in use now, and
    // made from this template. The first match wins, so a test must end one flight before it looks
    // for the next.
    for (auto* p : eng::FindObjectsOfType<P>())
      if (pool->IsInUse(p->gameObject()) && pool->PrefabOf(p->gameObject()) == templ) return p;
    return nullptr;
  }
  void Until(const std::function<bool()>& done, int steps = 300) {
    // The condition is tested before each step, so one that already holds runs no step. Running
    // out of steps is not reported here; the caller has to check the outcome itself.
    for (int i = 0; i < steps && !done(); ++i) h.FixedSteps(1);
  }

  eng::GameObject* boom = nullptr;
  eng::GameObject* rocket = nullptr;
  eng::GameObject* missile = nullptr;
};

TEST_F(ProjectileTest, APointBlankTargetTakesTheTemplatesDamageAndALaunchedHitTheWeapons) {
  rocket->GetComponent<BallisticProjectile>()->ExplosionDamage = 50;
  // A target reaches 0.5 m towards the shooter, so its face lies at 51.1 - 0.5 = 50.6, right at
  // the muzzle: there is no room for a launch.
  CC::HitEntity& close = Target({50.25f, 1, 51.1f});
  RangeWeaponProjectile* gun = Launcher(rocket);
  h.Frame();
  gun->Attack(player);
  EXPECT_EQ(InUse(rocket), 0) << "nothing flies";
  EXPECT_NEAR(close.Health.Current, 1000 - 7 - 50, 0.5f) << "the template's direct damage and its blast";
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 4);

  // Launched: the direct hit is the weapon's damage (the blast set to nothing here).
  close.gameObject()->SetActive(false);
  // With no blast damage left, whatever the far target loses is the direct hit.
  rocket->GetComponent<BallisticProjectile>()->ExplosionDamage = 0;
  CC::HitEntity& far = Target({50, 1, 62});
  h.FixedSteps(1);
  gun->Attack(player);
  auto* flying = Flying<BallisticProjectile>(rocket);
  ASSERT_TRUE(flying);
  Until([&] { return InUse(rocket) == 0; });
  // The loss is the weapon's 30, not the template's 7. It also proves that the rocket came back
  // because it hit, not because its time ran out.
  EXPECT_NEAR(far.Health.Current, 1000 - 30, 0.01f);
}

TEST_F(ProjectileTest, LaunchDirectionBehindTheMuzzleCarrierVelocityAndThePlayersStats) {
  // The crosshair sees a box between the camera and the hero: its point lies behind the muzzle.
  Target({50, 1, 48.9f}, Faction::NoneFaction, "Default").transform()->SetLocalScale({1, 1, 0.2f});
  RangeWeaponProjectile* gun = Launcher(rocket);
  h.Frame();
  gun->Attack(player);
  auto* p = Flying<BallisticProjectile>(rocket);
  ASSERT_TRUE(p);
  h.FixedSteps(1);
  const eng::Vector3 v = p->GetComponent<eng::Rigidbody>()->velocity();
  EXPECT_NEAR(v.magnitude(), 50, 0.5f);
  EXPECT_GT(v.normalized().z, 0.95f) << "along the camera's shot, not back at the box";
  // Gives the first rocket back to the pool; otherwise Flying could return it in place of the next
  // one.
  p->DeInit();

  // On a carrier: its velocity joins the launch.
  eng::GameObject& carrier = h.Create("Carrier");
  // The carrier is far from the player and is no parent of the gun. BaseRigidbody is their one
  // link, so any sideways speed must come through it.
  carrier.transform()->SetPosition({0, 50, 0});
  auto* body = carrier.AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  h.FixedSteps(1);
  body->SetVelocity({5, 0, 0});
  gun->BaseRigidbody = body;
  gun->Attack(player, eng::Vector3(0, 0, 1));
  p = Flying<BallisticProjectile>(rocket);
  ASSERT_TRUE(p);
  h.FixedSteps(1);
  // The two velocities are added unscaled: 5 along x from the carrier and 50 along z from the
  // launch.
  EXPECT_NEAR(p->GetComponent<eng::Rigidbody>()->velocity().x, 5, 0.05f);
  EXPECT_NEAR(p->GetComponent<eng::Rigidbody>()->velocity().z, 50, 0.05f);

  // The player's stats scale a ballistic rocket's blast; anyone else's is as set.
  using Game::Character::Stats::StatsList;
  Game::Character::Stats::StatsMas row;
  row.stat = StatsList::ExplosionDamageMult;
  row.values = {2};
  player->stats.upgradeValues.push_back(row);
  // Init is run again on the rocket in flight to work out its final values afresh: 40 from the
  // call times the player's 2 gives 80.
  p->Init(player, 40, -1, CC::DamageType::Explosion, 0);
  EXPECT_FLOAT_EQ(p->FinalExplosionDamage(), 80);
  EXPECT_FLOAT_EQ(p->FinalExplosionForce(), 100) << "no force row: as set";
  CC::HitEntity& other = Target({0, 0, 200});
  // The same rocket with another owner goes back to 40, so the doubled value does not carry over
  // from one Init to the next.
  p->Init(&other, 40, -1, CC::DamageType::Explosion, 0);
  EXPECT_FLOAT_EQ(p->FinalExplosionDamage(), 40);
  EXPECT_FLOAT_EQ(p->ProjectileDamage, 30) << "−1 kept the launch's value";
}

TEST_F(ProjectileTest, AHomingMissileHitsOnlyAfterItsFirstLegAndFollowsTheOwnerOfABodyPart) {
  missile->GetComponent<HomingProjectile>()->ExplosionDamage = 10;
  RangeWeaponProjectile* gun = Launcher(missile);
  // A post in the first leg's way (it passes through) and the target ahead.
  CC::HitEntity& inTheWay = Target({50.25f, 2.5f, 52.5f});
  // From the muzzle the first leg climbs 3 m over 4 m, so around z = 52.4 it is some 2.65 m high,
  // which is where this thin post hangs.
  inTheWay.transform()->SetLocalScale({1, 0.3f, 0.3f});
  HumanoidStatusNPC& npc = Spawn({50, 0, 70});
  auto* trunk = npc.gameObject()->AddComponent<eng::CapsuleCollider>();
  // Centre 0.9 and height 1.8 make the capsule stand on the ground, reaching from 0 to 1.8.
  trunk->SetCenter({0, 0.9f, 0});
  trunk->SetHeight(1.8f);
  trunk->SetRadius(0.3f);
  CC::HitEntity* head = npc.GetComponentInChildren<Game::Enemy::BodyPartDamageReciever>();
  ASSERT_TRUE(head);
  h.Frame();
  const float npcHealth = npc.Health.Current;
  // The missile is aimed at a body part, yet the health checked at the end is that of the part's
  // owner.
  gun->HomingAttack(player, head);
  auto* m = Flying<HomingProjectile>(missile);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->Following());
  // Taken before any step, while the missile is still at its start. The player faces +z, so the
  // template's first point can be added as it is.
  const eng::Vector3 waypoint = m->transform()->position() + eng::Vector3(0, 3, 4);
  Until([&] { return !m->OnFirstLeg(); });
  EXPECT_LE(eng::Vector3::Distance(m->transform()->position(), waypoint), 0.1f);
  EXPECT_FLOAT_EQ(inTheWay.Health.Current, 1000) << "no hit on the first leg";
  // At most 300 + 100 steps of 0.02 s pass in the two waits, 8 s in all, so the 10 s lifetime
  // cannot be what brings the missile back.
  Until([&] { return InUse(missile) == 0; }, 100);
  EXPECT_LT(npc.Health.Current, npcHealth) << "the owner of the part was hunted and hit";
}

TEST_F(ProjectileTest, SimpleModeHomingAtTheOwnerAndTheLifetimeCap) {
  RangeWeaponProjectile* gun = Launcher(missile);
  // Fired as a plain shot: a simple missile that cannot hit within 1.2 m of its start.
  CC::HitEntity& close = Target({50.25f, 1.3f, 51.3f});
  // Only 0.1 m deep, the target spans z 51.25 to 51.35, about 0.7 m from the muzzle and well
  // inside the 1.2 m.
  close.transform()->SetLocalScale({1, 1, 0.1f});
  h.Frame();
  gun->Attack(player, eng::Vector3(0, 0, 1));
  auto* m = Flying<HomingProjectile>(missile);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->IsSimple());
  // Ten steps are 0.2 s, about 4 m at speed 20, so the missile has gone past the target by then.
  h.FixedSteps(10);
  EXPECT_FLOAT_EQ(close.Health.Current, 1000);
  m->DeInit();

  // At its own shooter: the shot is spent, nothing flies.
  const int loaded = gun->AmmoInCartridgeCount();
  gun->HomingAttack(player, player);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), loaded - 1);
  EXPECT_EQ(InUse(missile), 0);

  // Into the empty sky: back in the pool after its 10 s, unexploded.
  h.FixedSteps(1);
  gun->Attack(player, eng::Vector3(0, 1, 0));
  ASSERT_EQ(InUse(rocket) + InUse(missile), 1);
  // 490 steps are 9.8 s and the next 15 make it 10.1 s, so the two checks enclose the 10 s cap.
  h.FixedSteps(490);
  EXPECT_EQ(InUse(missile), 1);
  h.FixedSteps(15);
  EXPECT_EQ(InUse(missile), 0);
  // A null config means the pool was not asked for a blast even once, which is stronger than none
  // being in use now.
  EXPECT_EQ(pool->GetConfig(boom), nullptr) << "no explosion was taken";
}

TEST_F(ProjectileTest, AMissileWhoseTargetWentBackToItsPoolFliesOnToTheLastAimPoint) {
  RangeWeaponProjectile* gun = Launcher(missile);
  HumanoidStatusNPC& npc = Spawn({50, 0, 90});
  h.Frame();
  gun->HomingAttack(player, &npc);
  auto* m = Flying<HomingProjectile>(missile);
  ASSERT_TRUE(m);
  h.FixedSteps(20);
  // The aim point has to be noted before the NPC is returned, because the pool moves it away.
  const eng::Vector3 seen = npc.transform()->position() + npc.NPCShootVectorOffset();
  pool->ReturnToPool(npc.gameObject());
  h.FixedSteps(1);
  EXPECT_FALSE(m->Following());
  EXPECT_LT(eng::Vector3::Distance(m->EndPosition(), seen), 0.01f);
  // The start is about 71 m from the world's origin and the target lies farther out, so a missile
  // on its way there stays well beyond 50 m. One that turned to chase the returned NPC would come
  // closer.
  float closestToOrigin = 1e9f;
  for (int i = 0; i < 200; ++i) {
    h.FixedSteps(1);
    // Leaves before the position is read: a missile that is back in the pool no longer stands
    // where it flew.
    if (!InUse(missile)) break;
    closestToOrigin = std::min(closestToOrigin, m->transform()->position().magnitude());
  }
  EXPECT_GT(closestToOrigin, 50) << "never chased the pool's parking place";

  // A first waypoint of no length counts as reached, never a NaN.
  missile->GetComponent<HomingProjectile>()->FirstPoint = {};
  auto* fresh = pool->GetFromPool<HomingProjectile>(missile->GetComponent<HomingProjectile>(), {50, 1, 51},
                                                    eng::Quaternion::identity());
  // Set on the copy as well as on the template, since a copy that has flown before may still hold
  // the old waypoint.
  fresh->FirstPoint = {};
  // The target is the very point where the missile starts, so the second leg has no length either,
  // and a plain division by the distance would give NaN.
  fresh->Init(eng::Vector3(50, 1, 51), player, -1, -1, CC::DamageType::Explosion, 0);
  h.FixedSteps(2);
  const eng::Vector3 at = fresh->transform()->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_FALSE(fresh->OnFirstLeg());
}

}  // namespace

namespace {

TEST_F(ProjectileTest, ABlastKnocksTheLivingDownButNotTheKilledNorThoseBehindCover) {
  auto* e = boom->GetComponent<Explosion>();
  e->ChangeHumanOnRagdoll = true;
  // Only colliders on this layer give cover, so the wall below has to be on it.
  e->ExplosionBlockerLayerMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
  HumanoidStatusNPC& standing = Spawn({0, 0, 3});
  HumanoidStatusNPC& frail = Spawn({0, 0, -3});
  HumanoidStatusNPC& covered = Spawn({-6, 0, 0});
  for (HumanoidStatusNPC* npc : {&standing, &frail, &covered}) {
    auto* trunk = npc->gameObject()->AddComponent<eng::CapsuleCollider>();
    trunk->SetCenter({0, 0.9f, 0});
    trunk->SetHeight(1.8f);
  }
  eng::GameObject& wall = h.Create("Wall");
  wall.SetLayer(Layer("SimpleStaticObject"));
  wall.transform()->SetPosition({-3, 1, 0});
  wall.AddComponent<eng::BoxCollider>()->SetSize({0.2f, 4, 4});
  h.Frame();
  // Set after the frame, so that nothing done in the NPC's first frame can overwrite it.
  frail.Health.Current = 1;
  const float coveredHealth = covered.Health.Current;
  pool->GetFromPool<Explosion>(e, {0, 1, 0}, eng::Quaternion::identity())->Init(player, 50.0f, 10.0f, {});
  EXPECT_TRUE(frail.IsDead());
  EXPECT_FALSE(standing.IsDead());
  // The frail one is both killed and in reach of the knock-down. A third ragdoll would mean that
  // it had been replaced twice, or that the covered one fell too.
  EXPECT_EQ(RagdollsInUse(), 2) << "the knocked-down one and the dead one, once";
  EXPECT_FLOAT_EQ(covered.Health.Current, coveredHealth);
  EXPECT_FALSE(Pooled(covered));
}

}  // namespace
