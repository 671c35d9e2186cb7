// The minigun's spin-up, the stamina-fed energy gun, the laser beams of the tracers, the shared shot
// effects of the weapon manager and the blood and sparks emitters.
#include <gtest/gtest.h>

#include "Game/Character/CharacterController/GunSFX.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/Weapons/EnergyAmmoRangedWeapon.h"
#include "Game/Weapons/FireEyes.h"
#include "Game/Weapons/MinigunRangedWeapon.h"
#include "Game/Weapons/TraceSFX.h"
#include "Game/Weapons/WeaponManager.h"
#include "WeaponScene.h"
#include "eng/render/Light.h"
#include "eng/render/Renderers.h"

using namespace weapontest;

namespace {

// Special hangs a weapon of the wanted type on the player, and tests put it in hand with Hold
// where the controller matters. The tracer tests skip the shooting: they write the last hit into
// the gun and raise AfterAttackEvent themselves, so a beam's points can be worked out exactly.
// Effects are checked through the pool and through simple counters, with frames of 0.02 s moving
// the clock.
class SpecialWeaponsTest : public WeaponScene {
 protected:
  // A gun of that kind held by the player, with a muzzle at shoulder height ahead.
  template <class T>
  T* Special(const char* name = "Special") {
    eng::GameObject& go = h.Create(name, player->gameObject());
    go.transform()->SetLocalPosition({0.25f, 1.3f, 0.3f});
    h.Create("Muzzle", &go).transform()->SetLocalPosition({0, 0, 0.3f});
    T* gun = go.AddComponent<T>();
    gun->AttackDelay = 0.1f;
    gun->AttackDistance = 100;
    // Ammunition without end keeps reloads and reserves out of these tests, leaving spin, stamina
    // or effects to decide.
    gun->IsFiniteAmmo = false;
    gun->AmmoCartridgeCapacity = 100;
    controller->Weapons.emplace_back(gun);
    return gun;
  }
  eng::GameObject* BeamTemplate() {
    eng::GameObject* beam = Template("Beam");
    beam->AddComponent<eng::LineRenderer>();
    return beam;
  }
};

TEST_F(SpecialWeaponsTest, TheMinigunSpinsUpForTenSecondsOfStepTimeBeforeItsFirstShot) {
  auto* minigun = Special<W::MinigunRangedWeapon>();
  Hold(minigun);
  float spun = 0;
  RAS answer = RAS::Idle;
  // The limit of 20 keeps a minigun that fails to get up to speed from looping forever; the check
  // after the loop then fails.
  while (spun < 20) {
    h.Frame(0.02f);
    // Asking for the state is what spins the barrels, so it has to be done every frame, as a held
    // trigger would.
    answer = minigun->GetRangedAttackState();
    if (answer != RAS::Idle) break;
    // Only frames answered with Idle are counted, so the sum is the time before the first possible
    // shot.
    spun += 0.02f;
  }
  EXPECT_EQ(answer, RAS::Shoot);
  // Ten seconds of spin, then the cooldown the spin kept running.
  EXPECT_NEAR(spun, 10.1f, 0.05f);
  // Left alone, it runs down a second after the cooldown.
  h.Frames(40, 0.02f);
  EXPECT_GT(minigun->CurrentRotateSpeed(), 10);
  h.Frames(100, 0.02f);
  EXPECT_LT(minigun->CurrentRotateSpeed(), 10);
  minigun->DeInit();
  // Putting the gun away stops the barrels at once instead of letting them run down.
  EXPECT_EQ(minigun->CurrentRotateSpeed(), 0);
}

TEST_F(SpecialWeaponsTest, TheEnergyGunShootsOnThePlayersStaminaAndAnNpcsForFree) {
  auto* energy = Special<W::EnergyAmmoRangedWeapon>();
  energy->EnergyPerShot = 10;
  player->stats.stamina.Setup(35, 100);
  Hold(energy);
  // 35 stamina at 10 a shot pays for three whole shots; the text has no reserve part.
  EXPECT_EQ(energy->AmmoCountText(), "3");
  int shots = 0;
  for (int i = 0; i < 10; ++i) {
    // Six frames are 0.12 s, longer than the 0.1 s delay, so the cooldown never refuses a shot
    // here and a refusal can only come from the stamina.
    h.Frames(6, 0.02f);
    if (energy->GetRangedAttackState() != RAS::Shoot) continue;
    energy->Attack(player);
    ++shots;
  }
  EXPECT_EQ(shots, 3);
  // Three shots cost 30 of the 35. The 5 left over stay untouched by the seven refused tries.
  EXPECT_FLOAT_EQ(player->stats.stamina.Current, 5);
  player->stats.stamina.Setup(9, 100);
  h.Frames(6, 0.02f);
  EXPECT_EQ(energy->GetRangedAttackState(), RAS::Idle);
  // Unlike a ranged gun with an EnergyCost, this one raises no help offer when the stamina is
  // short.
  EXPECT_EQ(help->OffersShown(), 0);

  Human& thug = MakeHuman("Thug", {40, 0, 50});
  eng::GameObject& go = h.Create("Energy", thug.gameObject());
  h.Create("Muzzle", &go).transform()->SetLocalPosition({0, 1.3f, 0.5f});
  auto* theirs = go.AddComponent<W::EnergyAmmoRangedWeapon>();
  theirs->AttackDelay = 0;
  theirs->SetAmmoInCartridgeCount(4);
  theirs->Init();
  theirs->Attack(&thug, eng::Vector3{0, 0, 1});
  // The NPC's shot leaves the count at 4: neither stamina nor ammunition pays for it.
  EXPECT_EQ(theirs->AmmoInCartridgeCount(), 4);
}

TEST_F(SpecialWeaponsTest, ABeamRunsFromTheMuzzleToTheShotsEndAndEmptiesAfterItsLifeTime) {
  auto* gun = Special<RangedWeapon>("Laser");
  auto* tracer = gun->gameObject()->AddComponent<W::LaserTracer>();
  tracer->LaserPrefab = BeamTemplate();
  h.Frame();  // the gun's first frame finds its muzzle
  const eng::Vector3 muzzle = gun->Muzzle->position();
  // Not of length 1 on purpose: the beam's points must still lie 5 m apart, so the direction's
  // length may not stretch them.
  gun->LastHitDirectionVector = {0, 0, 2};
  gun->LastHitPosition = muzzle + eng::Vector3{0, 0, 12};
  gun->AfterAttackEvent(gun);
  eng::LineRenderer* beam = tracer->CurrentLaser();
  ASSERT_NE(beam, nullptr);
  // A beam of 12 m in segments of 5 m has points at 0, 5, 10 and 12: the last segment is the short
  // remainder.
  ASSERT_EQ(beam->positionCount(), 4);
  EXPECT_EQ(beam->GetPosition(0), muzzle);
  EXPECT_NEAR(beam->GetPosition(1).z, muzzle.z + 5, 1e-4f);
  EXPECT_NEAR(beam->GetPosition(2).z, muzzle.z + 10, 1e-4f);
  // The inner points may stray sideways by up to 0.2, which makes the beam jagged, while both ends
  // stay exact.
  EXPECT_LE(std::abs(beam->GetPosition(2).x - muzzle.x), 0.2f + 1e-4f);
  EXPECT_NEAR(beam->GetPosition(3).z, muzzle.z + 12, 1e-4f);
  // The beam is still drawn after 0.4 s and empty after 0.6 s, so its life ends between the two.
  h.Frames(20, 0.02f);
  EXPECT_EQ(beam->positionCount(), 4);
  h.Frames(10, 0.02f);
  EXPECT_EQ(beam->positionCount(), 0);

  // A shot ending exactly at the origin draws the full 100 m; a segment length of 0 draws one segment.
  gun->LastHitPosition = eng::Vector3::zero();
  // Dividing the length by this would not give a usable number of segments, so the beam falls back
  // to its two end points.
  tracer->SegmentLength = 0;
  gun->AfterAttackEvent(gun);
  // The same line renderer is filled again: an emptied beam stays with its tracer and is not given
  // back between shots.
  ASSERT_EQ(beam->positionCount(), 2);
  EXPECT_NEAR((beam->GetPosition(1) - muzzle).magnitude(), 100, 1e-3f);
  tracer->SetEnabled(false);
  EXPECT_EQ(tracer->CurrentLaser(), nullptr);
  // Disabling the tracer is what returns the beam to the pool; otherwise it would stay taken.
  EXPECT_FALSE(pool->IsInUse(beam->gameObject()));
}

TEST_F(SpecialWeaponsTest, TheFireEyesDrawASecondBeamFromTheSecondMuzzle) {
  auto* eyes = Special<FireEyes>("FireEyes");
  eyes->SecondMuzzle = h.Create("SecondMuzzle", eyes->gameObject()).transform();
  eyes->SecondMuzzle->SetLocalPosition({-0.1f, 0, 0.3f});
  auto* tracer = eyes->gameObject()->AddComponent<FireEyesTracer>();
  tracer->LaserPrefab = BeamTemplate();
  h.Frame();
  eyes->LastHitDirectionVector = {0, 0, 1};
  // 3 m is less than one segment, so this also covers a beam too short to be divided.
  eyes->LastHitPosition = eyes->Muzzle->position() + eng::Vector3{0, 0, 3};
  eyes->AfterAttackEvent(eyes);
  ASSERT_NE(tracer->SecondLaser(), nullptr);
  // Two separate copies are needed, since one line renderer draws one connected line and the beams
  // start at different muzzles.
  EXPECT_NE(tracer->SecondLaser(), tracer->CurrentLaser());
  EXPECT_EQ(tracer->SecondLaser()->GetPosition(0), eyes->SecondMuzzle->position());
  h.Frames(30, 0.02f);
  EXPECT_EQ(tracer->SecondLaser()->positionCount(), 0);
}

TEST_F(SpecialWeaponsTest, TheManagerFlashesAndPlaysTheEffectOfTheShotsKind) {
  auto& manager = h.CreateWith<W::WeaponManager>("WeaponManager");
  auto* light = h.Create("Flash", manager.gameObject()).AddComponent<eng::Light>();
  auto* gunFx = h.Create("GunFx").AddComponent<CC::GunSFX>();
  auto* laserFx = h.Create("LaserFx").AddComponent<CC::GunSFX>();
  auto* trace = h.Create("Trace").AddComponent<W::TraceSFX>();
  manager.FlashLight = light;
  manager.GunShotSfx = gunFx;
  manager.LaserShotSfx = laserFx;
  manager.GunTraceSfx = trace;
  manager.FlashDuration = 0.1f;
  eng::Transform* muzzle = h.Create("Muzzle", player->gameObject()).transform();

  manager.StartShootSFX(muzzle, W::ShotSFXType::None);
  // A shot without a kind of its own falls back to the gun's effect.
  EXPECT_EQ(gunFx->emitted, 1);
  EXPECT_EQ(laserFx->emitted, 0);
  // The one light is moved to whichever muzzle fired, so it flashes where the shot was.
  EXPECT_EQ(light->transform()->parent(), muzzle);
  EXPECT_FLOAT_EQ(light->intensity, 1);
  manager.StartShootSFX(muzzle, W::ShotSFXType::Laser);
  EXPECT_EQ(laserFx->emitted, 1);
  manager.StartTraceSfx(muzzle, W::ShotSFXType::AlternativeLaser, {1, 0, 0}, 10);
  // Traces have no such fallback: the gun's trace is not used in place of a missing one.
  EXPECT_EQ(trace->emitted, 0);  // no alternative trace set: nothing
  manager.StartTraceSfx(muzzle, W::ShotSFXType::Gun, {1, 0, 0}, 10);
  EXPECT_EQ(trace->emitted, 1);
  EXPECT_NEAR(trace->transform()->forward().x, 1, 1e-4f);
  // 0.16 s is past the flash's 0.1 s, so the light must have gone out by itself.
  h.Frames(8, 0.02f);
  EXPECT_FALSE(manager.IsFlashing());
  EXPECT_FLOAT_EQ(light->intensity, 0);

  // Puts the effect under the muzzle as a shot might leave it. The reset has to take both it and
  // the light back, or they would share the fate of the weapon they hang on.
  gunFx->transform()->SetParent(muzzle, false);
  manager.ResetShootSFX();
  EXPECT_EQ(light->transform()->parent(), manager.transform());
  EXPECT_EQ(gunFx->transform()->parent(), manager.transform());
}

TEST_F(SpecialWeaponsTest, BloodShowsOneOfItsTemplatesPerHitAndBurstsWithoutAny) {
  auto& blood = h.CreateWith<Game::Character::Extras::BloodHitEffect>("Blood");
  std::vector<eng::GameObject*> templates{Template("Blood1"), Template("Blood2"), Template("Blood3")};
  for (eng::GameObject* t : templates) blood.BloodSFXPrefabs.emplace_back(t);
  auto inUse = [&] {
    int n = 0;
    // Which template a hit picks is not fixed, so the copies of all three are added up; one that
    // was not picked yet has no config.
    for (eng::GameObject* t : templates)
      if (auto* config = pool->GetConfig(t)) n += config->ItemsInUse();
    return n;
  };
  blood.Emit({1, 2, 3});
  EXPECT_EQ(inUse(), 1);
  EXPECT_EQ(blood.transform()->position(), eng::Vector3(1, 2, 3));
  blood.Emit({1, 2, 4});
  EXPECT_EQ(inUse(), 2);  // each hit its own
  // 240 frames are 4.8 s and 20 more make 5.2 s, so both copies go back to the pool at about five
  // seconds.
  h.Frames(240, 0.02f);
  EXPECT_EQ(inUse(), 2);
  h.Frames(20, 0.02f);
  EXPECT_EQ(inUse(), 0);

  eng::GameObject& plain = h.Create("PlainBlood");
  auto* particles = h.Create("Drops", &plain).AddComponent<eng::ParticleSystem>();
  // Without this the particles could start by themselves, and the count below would not prove that
  // Emit caused the burst.
  particles->playOnAwake = false;
  auto* burst = plain.AddComponent<Game::Character::Extras::BloodHitEffect>();
  burst->Emit({4, 0, 0});
  EXPECT_GT(particles->particleCount(), 0);
  EXPECT_EQ(plain.transform()->position(), eng::Vector3(4, 0, 0));
}

}  // namespace
