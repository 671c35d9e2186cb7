// The player's landings, swimming and drowning, death and resurrection, on the player scene (no input hub:
// the player's step keeps its water checks and drives nothing).
#include <gtest/gtest.h>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraEffects/Fall.h"
#include "Game/Effects/Explosion.h"
#include "PlayerScene.h"

using namespace playertest;

namespace {

using Game::Character::CameraEffects::Fall;

// Calls the player's landing, water and death code directly and reads the outcome from health,
// ragdoll and flags. Hero readies the player, ScenePlayer first and Manager second, and can let
// level time pass before the test acts. The test of the broken set-up calls the two itself,
// because it has to spoil scene values in between. Water reports a volume to the surface sensor by
// hand, so no collision has to happen.
class PlayerLanding : public PlayerScene {
 protected:
  PlayerLanding() { effects = &h.CreateWith<Game::Character::CameraEffects::EffectManager>("Effects"); }

  // The scene's player, set up by the manager, after `seconds` of the level.
  CC::Player& Hero(float seconds = 0) {
    CC::Player& hero = ScenePlayer();
    Manager();
    // Turns seconds into frames of 0.02 s, so 0.5 s is about 25 frames; the cast drops a partial
    // frame.
    if (seconds > 0) h.Frames(static_cast<int>(seconds / 0.02f));
    return hero;
  }

  // Can be null, and a caller has to allow for that: no effect component counts as no effect
  // playing.
  Fall* FallEffect() { return effects->GetComponent<Fall>(); }

  // A trigger volume on "Water" whose surface is `surface` above the ground, told to the hero's sensor.
  void Water(CC::Player& hero, float surface) {
    eng::GameObject& pond = h.Create("Pond");
    pond.SetLayer(Layer("Water"));
    pond.transform()->SetPosition({0, surface, 0});  // the surface is the volume's height
    auto* volume = pond.AddComponent<eng::BoxCollider>();
    volume->SetIsTrigger(true);
    // The box hangs below its transform: for a surface of 2 the centre is at -1 and the height 2,
    // so it reaches from the ground at 0 up to 2.
    volume->SetCenter({0, -surface / 2, 0});
    volume->SetSize({10, surface, 10});
    hero.GetAnimationController()->SurfaceSensor->OnTriggerEnter(volume);
  }

  Game::Character::CameraEffects::EffectManager* effects = nullptr;
};

TEST_F(PlayerLanding, AHardLandingHurtsByTheSquareOfTheSpeedOverTenAndKnocksDown) {
  // What counts is the excess over ten, squared: 20 gives (20 - 10) squared = 100, while 10 gives
  // 0. A collision defence of 0.5 halves the 100 to 50, and water takes all of it away.
  struct Case {
    float speed;
    float collisionDefence;
    bool inWater;
    float damage;
  };
  CC::Player& hero = Hero();
  hero.Health.Setup(1000, 1000);  // a hard landing must not kill here
  for (Case c : {Case{10, 0, false, 0}, Case{20, 0, false, 100}, Case{20, 0.5f, false, 50}, Case{20, 0, true, 0}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.inWater ? " into water" : "") + ", defence " +
                 std::to_string(c.collisionDefence));
    hero.Defence_->SetValue(CC::DamageType::Collision, c.collisionDefence);
    hero.IsInWater = c.inWater;
    float before = hero.Health.Current;
    hero.GetAnimationController()->OnFallImpactCallback({0.3f, -c.speed, 1});
    EXPECT_NEAR(before - hero.Health.Current, c.damage, 1e-3f);  // the body's mass is 75
    // The knock-down goes with the damage: a landing that costs nothing must leave the hero on its
    // feet.
    EXPECT_EQ(hero.CurrentRagdoll() != nullptr, c.damage > 0);
    if (c.damage > 0) {
      EXPECT_EQ(hero.LastDamageType, CC::DamageType::Collision);
    }
    hero.ResetRagdoll();  // up again at once
    // Full health and no ragdoll are the starting point of the next row.
    hero.Health.Current = hero.Health.Max;
    h.Frame();
  }
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(PlayerLanding, AFallThatKillsLeavesADeadBodyThatNeverWakes) {
  CC::Player& hero = Hero();
  hero.Health.Current = 10;
  // (30 - 10) squared is 400, far beyond the 10 health left.
  hero.GetAnimationController()->OnFallImpactCallback({0, -30, 0});
  EXPECT_TRUE(hero.IsDead());
  ASSERT_NE(hero.CurrentRagdoll(), nullptr);
  EXPECT_EQ(hero.CurrentRagdoll()->GetComponentInChildren<Game::Enemy::RagdollWakeUper>(), nullptr);
}

TEST_F(PlayerLanding, TheFallEffectPlaysOnlyOnceTheLevelHasRunFiveSeconds) {
  // 4.5 s is short of the five the effect needs; the 30 frames further down add 0.6 s and pass it.
  // The first impact, at speed 6, is too slow to hurt, so only the effect is in question.
  CC::Player& hero = Hero(4.5f);
  hero.OnFallImpact({0, -6, 0});
  EXPECT_TRUE(!FallEffect() || !FallEffect()->Playing);
  h.Frames(30);
  hero.IsInWater = true;  // no damage in water, but the camera still dips
  hero.OnFallImpact({0, -25, 0});
  ASSERT_NE(FallEffect(), nullptr);
  EXPECT_TRUE(FallEffect()->Playing);
  // The downward speed is handed to the effect as a positive number.
  EXPECT_EQ(FallEffect()->ImpactVelocity, 25);
  EXPECT_EQ(hero.CurrentRagdoll(), nullptr);
}

TEST_F(PlayerLanding, SuperheroLandingsNeverHurtAndExplodeFromFiveOnlyWithTheSwitch) {
  CC::Player& hero = Hero(2.5f);
  CC::Human& bystander = MakeHuman("Bystander", {3, 0, 0});
  eng::GameObject* boom = Template("Boom");
  auto* explosion = boom->AddComponent<Game::Effects::Explosion>();
  // Player is in the mask as well, so the hero's unchanged health below is not owed to the mask.
  explosion->AffectedLayerMask = eng::LayerMask::GetMask({"Character", "Player"});
  explosion->ExplosionRange = 6;
  explosion->MaxDamage = 50;
  hero.LandingExplosionPrefab = boom;
  CC::AnimationController* controller = hero.GetAnimationController();
  controller->useSuperheroLandings = true;
  // The choice of landing is installed by this call, so it follows each change of
  // useSuperheroLandings.
  hero.UpdateOnFallImpact();
  struct Case {
    float speed;
    bool explosionOn;
    bool explodes;
  };
  // The switch decides first: even 40 does not explode without it. With it the threshold is
  // inclusive, so 5 explodes and 4.9 does not.
  for (Case c : {Case{40, false, false}, Case{4.9f, true, false}, Case{5, true, true}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.explosionOn ? ", explosion on" : ""));
    hero.UseSuperLandingExplosion = c.explosionOn;
    float heroBefore = hero.Health.Current, bystanderBefore = bystander.Health.Current;
    controller->OnFallImpactCallback({4, -c.speed, 0});  // only the vertical part counts
    EXPECT_EQ(hero.Health.Current, heroBefore);
    EXPECT_EQ(hero.CurrentRagdoll(), nullptr);
    EXPECT_EQ(bystander.Health.Current < bystanderBefore, c.explodes);
    // Healed so that the next row's comparison shows only its own explosion.
    bystander.Health.Current = bystander.Health.Max;
  }
  // Switched back, the hard landing is installed again.
  controller->useSuperheroLandings = false;
  hero.UpdateOnFallImpact();
  controller->OnFallImpactCallback({0, -20, 0});
  EXPECT_LT(hero.Health.Current, hero.Health.Max);
}

TEST_F(PlayerLanding, ASwimmerWithoutStaminaDrownsAndATransformerDrownsAtOnce) {
  struct Case {
    float stamina;
    bool transformer;
    float lostPerSecond;
  };
  CC::Player& hero = Hero();
  hero.SwimLerpMult = 0;  // stays on the bottom, 2 m under the surface
  hero.DamagePerDrow = 10;
  Water(hero, 2);
  // With stamina the swimmer loses nothing; with none it loses DamagePerDrow each second. A
  // transformer drowns in spite of 50 stamina and never counts as swimming.
  for (Case c : {Case{50, false, 0}, Case{0, false, 10}, Case{50, true, 10}}) {
    SCOPED_TRACE("stamina " + std::to_string(c.stamina) + (c.transformer ? ", transformer" : ""));
    hero.IsTransformer = c.transformer;
    hero.stats.stamina.Current = c.stamina;
    // Two steps let the new stamina and transformer values take effect before the health is
    // measured.
    h.FixedSteps(2);
    EXPECT_EQ(hero.IsSwiming, !c.transformer);
    float before = hero.Health.Current;
    // Fifty steps stand for one second, so the loss can be compared with lostPerSecond directly;
    // the tolerance of 0.3 is far less than the 10 of a drowning row.
    h.FixedSteps(50);
    EXPECT_NEAR(before - hero.Health.Current, c.lostPerSecond, 0.3f);
    EXPECT_EQ(hero.IsDrowning, c.lostPerSecond > 0);
  }
}

TEST_F(PlayerLanding, ThePlayersDeathRaisesNothingAndResurrectionBringsItBackWhole) {
  CC::Player& hero = Hero();
  int died = 0;
  hero.DiedEvent.Add([&] { ++died; });
  // Nearly used up, so that the refill by Resurrect can be seen.
  hero.stats.stamina.Current = 1;
  hero.Die();
  EXPECT_TRUE(hero.IsDead());
  EXPECT_EQ(died, 0);
  ASSERT_NE(hero.CurrentRagdoll(), nullptr);
  // While dead, the hero's own object is inactive and the ragdoll takes its place; Resurrect has
  // to reverse both.
  EXPECT_FALSE(hero.gameObject()->activeSelf());
  h.Frame();
  hero.Resurrect();
  EXPECT_FALSE(hero.IsDead());
  EXPECT_TRUE(hero.gameObject()->activeSelf());
  EXPECT_EQ(hero.CurrentRagdoll(), nullptr);
  EXPECT_EQ(hero.Health.Current, hero.Health.Max);
  EXPECT_EQ(hero.stats.stamina.Current, hero.stats.stamina.Max);
  EXPECT_TRUE(hero.GetAnimationController()->AnimOnGround);
  EXPECT_EQ(hero.defMoveState, CC::Player::MoveState::Default);
  // The handler refers to the local died, and the fixture's hero outlives this function, so the
  // handler must go first.
  hero.DiedEvent.Clear();
}

TEST_F(PlayerLanding, AddedHealthReachesTheRagdollsEntityAndStopsAtTheMaximum) {
  CC::Player& hero = Hero();
  hero.Health.Current = 40;
  hero.ReplaceOnRagdoll(true, false);
  auto* status = hero.CurrentRagdoll()->GetComponentInChildren<Game::Enemy::RagdollStatus>();
  ASSERT_NE(status, nullptr);
  float ragdollBefore = status->Health.Current;
  // The ragdoll has a health of its own: the 30 must be added there too, as well as taking the
  // hero from 40 to 70.
  hero.AddHealth(30);
  EXPECT_EQ(hero.Health.Current, 70);
  EXPECT_EQ(status->Health.Current, ragdollBefore + 30);
  hero.AddHealth(1000);
  EXPECT_EQ(hero.Health.Current, hero.Health.Max);
}

TEST_F(PlayerLanding, ABrokenSetUpIsLoggedAndTheDefaultsAreTaken) {
  CC::Player& hero = ScenePlayer();
  // The values are spoiled after the scene player exists and before Manager sets it up, so the
  // set-up is what meets them.
  hero.GetAnimationController()->MaxHigh = -5;
  eng::Destroy(hero.GetComponent<eng::NavMeshAgent>());
  hero.stats.upgradeValues.erase(hero.stats.upgradeValues.begin());  // the health row
  // With the health row gone there is no upgrade value to apply, so this 150 must survive as both
  // maximum and current health.
  hero.Health.Max = hero.Health.Current = 150;
  h.Frame();
  Manager();
  EXPECT_EQ(hero.GetAnimationController()->MaxHigh, 100);
  EXPECT_TRUE(h.log().Contains("MaxHigh"));
  EXPECT_TRUE(h.log().Contains("Can't find agent"));
  EXPECT_TRUE(h.log().Contains("no row for Health;"));
  // One error for each of the three faults, and none caused by going on with the defaults.
  EXPECT_EQ(h.log().ErrorCount(), 3);
  EXPECT_EQ(hero.Health.Max, 150);
  EXPECT_EQ(hero.Health.Current, 150);
  h.FixedSteps(5);  // and the player goes on
  EXPECT_FALSE(hero.IsDead());
}

}  // namespace
