// Vehicle health on the shipped sedan: the smoke bands, the repair offer and its answers (a stale one from
// an earlier pooled use ignored), fire, death with wreck and explosion, the player thrown out, the robot
// form's heal offer, and the relations a hit on a driven car costs.
#include <cmath>

#include "../Character/Vehicles/VehicleScene.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "Game/Vehicle/DestroyedCar.h"
#include "Game/Vehicle/VehicleStatus.h"

using namespace vehicletest;
using Game::Vehicle::VehicleStatus;
using Smoke = VehicleStatus::SmokeState;
namespace Ads = Game::GlobalComponent::HelpfulAds;

namespace {

// Fixture for vehicle health. Hits go straight to the status through Hit, and offers of help are
// answered from the flag yes, so each test chooses between accepting and declining. The answer
// comes inside the hit itself unless AnswerDelay is set, so the flag must be right before the hit
// lands.
class VehicleHealth : public VehicleScene {
 protected:
  VehicleHealth() {
    ads = &h.CreateWith<Ads::HelpfullAdsManager>("Ads");
    ads->Helps = {{Ads::HelpfullAdsType::VehicleRepair, "Repair?", 1}, {Ads::HelpfullAdsType::Heal, "Heal?", 1}};
    // Reads the flag when the question is asked, not when the fixture is built, so a test may
    // change it later. Left alone it declines.
    ads->AnswerSource = [this](const Ads::HelpfullAds&) { return yes; };
  }
  // The player seated in a new sedan.
  Game::Vehicle::DrivableCar& PlayersCar() {
    // The repair offer is for the car the player sits in, so the car must be boarded and not just
    // driven.
    MakePlayer();
    auto& car = Car({0, 0.45f, 0});
    BoardAndSit(car);
    EXPECT_TRUE(interactions->inVehicle);
    return car;
  }
  // Without an owner the hit belongs to nobody, which matters for the relations: those worsen for
  // the player's hits.
  static void Hit(VehicleStatus& s, float damage, CC::HitEntity* owner = nullptr) {
    s.OnHit(CC::DamageType::Bullet, owner, damage, s.transform()->position(), eng::Vector3::forward(), 0);
  }
  static int Count(const std::vector<eng::GameObject*>& v) { return static_cast<int>(v.size()); }

  Ads::HelpfullAdsManager* ads = nullptr;
  bool yes = false;
};

TEST_F(VehicleHealth, TheBandComesFromTheRoundedFraction) {
  struct Case {
    // The state before matters in the last two rows: at 0.04 and at 0 the result is whatever it
    // was. The band edges count as the worse side, so 0.75 is already Low and 0.25 already
    // Critical.
    float fraction;
    Smoke from, expected;
  } cases[] = {{0.76f, Smoke::None, Smoke::None},      {0.74f, Smoke::None, Smoke::Low},
               {0.75f, Smoke::None, Smoke::Low},       {0.54f, Smoke::None, Smoke::Medium},
               {0.24f, Smoke::None, Smoke::Critical},  {0.25f, Smoke::None, Smoke::Critical},
               {0.04f, Smoke::Medium, Smoke::Medium},  {0.0f, Smoke::Low, Smoke::Low}};
  MakePlayer();
  VehicleStatus& s = *Car().GetVehicleStatus();
  for (const Case& c : cases) {
    // Health is set directly, so that no hit brings its own smoke, fire or offer into the case.
    s.Health.Current = s.Health.Max * c.fraction;
    EXPECT_EQ(VehicleStatus::CalculateSmokeState(s.HealthProcent(), c.from), c.expected) << c.fraction;
  }
  s.Health.Max = 0;
  EXPECT_FLOAT_EQ(s.HealthProcent(), 0) << "no division by a maximum of 0";
}

TEST_F(VehicleHealth, SmokeFollowsTheBandsAndARepairTakesItAway) {
  MakePlayer();
  VehicleStatus& s = *Car().GetVehicleStatus();
  // Leaves 74 percent, just inside the Low band; the second hit leaves 44 percent, which is
  // Medium.
  Hit(s, s.Health.Max * 0.26f);
  EXPECT_EQ(s.CurrentSmokeState(), Smoke::Low);
  ASSERT_NE(s.CurrentSmoke(), nullptr);
  // Finding the name at position 0 is a test for its beginning, so whatever follows the template's
  // name in the instance does not matter.
  EXPECT_EQ(s.CurrentSmoke()->name().rfind("VehicleSmokeLight", 0), 0u);
  Hit(s, s.Health.Max * 0.3f);
  EXPECT_EQ(s.CurrentSmokeState(), Smoke::Medium);
  EXPECT_EQ(s.CurrentSmoke()->name().rfind("VehicleSmokeGrey", 0), 0u);
  // Adds a full maximum to the 44 percent left, which must end the smoke and its object, not just
  // change the band.
  s.Repair(s.Health.Max);
  EXPECT_EQ(s.CurrentSmokeState(), Smoke::None);
  EXPECT_EQ(s.CurrentSmoke(), nullptr);
}

TEST_F(VehicleHealth, AtHalfHealthAHitOfThreeTenthsOffersARepairForFreeDeclinedItExplodes) {
  auto& car = PlayersCar();
  VehicleStatus& s = *car.GetVehicleStatus();
  s.Health.Current = s.Health.Max / 2;
  // From 50 percent this hit would leave 20, and the offer steps in before it is taken off. The
  // answer is still no, so the car is destroyed within this call.
  Hit(s, s.Health.Max * 0.3f);
  EXPECT_EQ(ads->OffersShown(), 1);
  EXPECT_TRUE(s.IsDead()) << "declined: destroyed";
  // The hit itself was never subtracted: the decline destroys the car whatever its health.
  EXPECT_FLOAT_EQ(s.Health.Current, s.Health.Max / 2) << "with half its health left";
  EXPECT_NE(s.DestroyedObject(), nullptr) << "a wreck";
  EXPECT_TRUE(player->IsDead());
  EXPECT_TRUE(h.log().Contains("explodes"));
}

TEST_F(VehicleHealth, AcceptedAndWatchedTheRepairFillsTheCarAndNoSmokeIsLeft) {
  auto& car = PlayersCar();
  VehicleStatus& s = *car.GetVehicleStatus();
  s.Health.Current = s.Health.Max / 2;
  yes = true;
  Hit(s, s.Health.Max * 0.3f);
  EXPECT_EQ(ads->OffersShown(), 1);
  EXPECT_FALSE(s.IsDead());
  // The car is immortal while an offer is open, so an accepted one must take that off again or the
  // car could not be hurt any more.
  EXPECT_FALSE(s.Immortal);
  EXPECT_FLOAT_EQ(s.Health.Current, s.Health.Max) << "half plus half, the hit free";
  EXPECT_EQ(s.CurrentSmokeState(), Smoke::None);
  EXPECT_FALSE(s.Burned());
}

TEST_F(VehicleHealth, AKillingHitInTheCooldownExplodesAtOnceAndThrowsThePlayerOutDeadToTheLeft) {
  auto& car = PlayersCar();
  VehicleStatus& s = *car.GetVehicleStatus();
  // Any offer starts the cooldown. With a length of 100 it lasts beyond the test, so the killing
  // hit finds no repair offer to hold it up.
  ads->HelpTimerLength = 100;
  ads->OfferAssistance(Ads::HelpfullAdsType::Heal, nullptr);
  ASSERT_TRUE(ads->InCooldown());
  // Place and direction are taken before the hit, because the car explodes in it and may not be
  // where it was afterwards.
  const eng::Vector3 carAt = car.transform()->position();
  const eng::Vector3 right = car.transform()->right();
  Hit(s, s.Health.Max * 2);
  EXPECT_TRUE(s.IsDead());
  EXPECT_TRUE(player->IsDead());
  // The player must no longer hang under the car, which is on its way out.
  EXPECT_EQ(player->transform()->parent(), nullptr);
  EXPECT_LT(eng::Vector3::Dot(player->transform()->position() - carAt, right), 0) << "to its left";
  EXPECT_FALSE(interactions->inVehicle);
}

TEST_F(VehicleHealth, ATrafficCarAtTwoTenthsBurnsWithItsEngineOffToItsExplosion) {
  MakePlayer();
  auto& car = Car();
  car.Drive(player);  // a controller, but not the player's vehicle: nobody sits in it
  VehicleStatus& s = *car.GetVehicleStatus();
  // Round figures for the burn: 100 less 80 leaves 20, the fire starts and takes 10 at once, and
  // 10 are left for the next burn hit.
  s.Health.Setup(100, 100);
  Hit(s, 80);
  EXPECT_TRUE(s.Burned());
  EXPECT_FLOAT_EQ(s.Health.Current, 10) << "the first burn hit at once";
  EXPECT_FALSE(car.controller->engineEnabled);
  Wait(0.5f);
  EXPECT_FLOAT_EQ(s.Health.Current, 10);
  // 1.1 seconds in all, past the second burn hit, which takes the last 10. At half a second
  // nothing more had been taken.
  Wait(0.6f);
  EXPECT_TRUE(s.IsDead()) << "10 a second";
  EXPECT_NE(s.DestroyedObject(), nullptr);
}

TEST_F(VehicleHealth, AWreckWithoutDestroyedCarStaysItsTimeAndTheSedansWheelsComeBack) {
  MakePlayer();
  auto& plain = Car({-6, 0.45f, 0});
  VehicleStatus& s = *plain.GetVehicleStatus();
  // A wreck with a body but no DestroyedCar, so its return to the pool has to be seen to from
  // outside the wreck.
  eng::GameObject* wreckTemplate = Template("PlainWreck");
  wreckTemplate->AddComponent<eng::Rigidbody>();
  s.DestroyReplace = wreckTemplate;
  Hit(s, s.Health.Max * 2);
  eng::GameObject* wreck = s.DestroyedObject();
  ASSERT_NE(wreck, nullptr);
  // 4.8 and then 5.2 seconds stand on either side of the wreck's five.
  Wait(4.8f);
  EXPECT_TRUE(pool->IsInUse(wreck));
  Wait(0.4f);
  EXPECT_FALSE(pool->IsInUse(wreck));

  VehicleStatus& t = *Car({6, 0.45f, 0}).GetVehicleStatus();
  Hit(t, t.Health.Max * 2);
  auto* shipped = t.DestroyedObject()->GetComponent<Game::Vehicle::DestroyedCar>();
  ASSERT_NE(shipped, nullptr);
  ASSERT_EQ(shipped->StartedTransforms().size(), 4u);
  for (auto& w : shipped->StartedTransforms()) EXPECT_EQ(w.Object->transform()->parent(), nullptr) << "thrown off";
  Wait(5.2f);
  // The wheels were loose in the scene and must be under the wreck again when it is pooled, or its
  // next use would come without them.
  for (auto& w : shipped->StartedTransforms()) EXPECT_EQ(w.Object->transform()->parent(), shipped->transform());
  EXPECT_FALSE(pool->IsInUse(shipped->gameObject()));
}

TEST_F(VehicleHealth, RelationsWorsenOnlyWhenTheHitCarHasADriver) {
  MakePlayer();
  auto& factions = CC::FactionsManager::Instance();
  auto& car = Car();
  VehicleStatus& s = *car.GetVehicleStatus();
  auto* driver = h.Create("Driver").AddComponent<Game::Enemy::DriverStatus>();
  driver->Faction_ = CC::Faction::Civilian;
  factions.NpcRelationsList.push_back({CC::Faction::Civilian, CC::Faction::Police, CC::Relations::Friendly});
  // Moves the clock on, so that a crime noted below carries a later time than the one read here.
  Wait(0.5f);
  const float before = factions.LastCrimeTime();
  Hit(s, 1, player);
  EXPECT_FLOAT_EQ(factions.LastCrimeTime(), before) << "an empty car";
  // From here the car has a driver. The next two hits differ just in their owner, so each
  // condition is tried by itself.
  car.CurrentDriver = driver;
  Hit(s, 1);
  EXPECT_FLOAT_EQ(factions.LastCrimeTime(), before) << "not the player's hit";
  Hit(s, 1, player);
  EXPECT_GT(factions.LastCrimeTime(), before) << "the player attacked the police driver: a crime";
}

TEST_F(VehicleHealth, TheRobotFormGetsTheHealOfferAndDrivesOn) {
  auto& car = PlayersCar();
  // Set after boarding, so the player sits as usual and it is the hit that finds the robot form.
  player->IsTransformer = true;
  VehicleStatus& s = *car.GetVehicleStatus();
  yes = true;
  Hit(s, s.Health.Max * 2);
  EXPECT_EQ(ads->OffersShown(), 1) << "the heal, no repair";
  EXPECT_FALSE(s.IsDead());
  EXPECT_NE(car.controller.get(), nullptr);
  EXPECT_EQ(s.CurrentSmokeState(), Smoke::None) << "no smoke in robot form";
}

// The answer comes a second later. Meanwhile the car went back to its pool and was taken again: the old
// use's decline must neither destroy nor clear the immortality of the new one.
TEST_F(VehicleHealth, AStaleOfferAnswerAfterThePoolReusedTheCarIsIgnored) {
  MakePlayer();
  eng::GameObject* tpl = h.engine().LoadTemplate("Prefabs/Vehicles/Sedan");
  ads->AnswerDelay = 1;
  auto take = [&] {
    auto* car = pool->GetFromPool<Game::Vehicle::DrivableCar>(tpl, {0, 0.45f, 0}, eng::Quaternion::identity());
    // Boarding is replaced by the two fields that make this the player's car, which is enough for
    // the repair offer and leaves the pool free to take the car back.
    interactions->inVehicle = true;
    interactions->LastDrivableVehicle = car;
    return car;
  };
  auto* car = take();
  VehicleStatus& s = *car->GetVehicleStatus();
  h.FixedSteps(5);
  Hit(s, s.Health.Max * 0.9f);
  EXPECT_EQ(ads->OffersShown(), 1);
  EXPECT_TRUE(s.Immortal) << "while the offer is open";
  // The offer is still waiting for its answer when the car goes back.
  pool->ReturnToPool(car->gameObject());
  auto* again = take();
  // The same object serves both uses, so the references taken above stay good, and the pointer
  // alone cannot tell an old answer from a new one.
  ASSERT_EQ(again, car) << "the pool's one sedan, taken again";
  EXPECT_FALSE(s.Immortal) << "the pool's reset";
  s.Immortal = true;  // the new use's own offer
  // Past the one-second delay, so the first use's decline has arrived.
  Wait(1.2f);
  EXPECT_TRUE(h.log().Contains("a repair answer for an earlier use, ignored"));
  EXPECT_FALSE(s.IsDead());
  EXPECT_TRUE(s.Immortal);
  EXPECT_TRUE(pool->IsInUse(car->gameObject()));

  // The use that asked still gets its answer: declined, destroyed.
  s.Immortal = false;
  // With no cooldown left, the next hit can bring a new offer.
  ads->HelpTimerLength = 0;
  Wait(0.1f);
  Hit(s, s.Health.Max * 0.9f);
  Wait(1.2f);
  EXPECT_FALSE(pool->IsInUse(car->gameObject())) << "destroyed and pooled";
  EXPECT_TRUE(h.log().Contains("repair declined"));
}

}  // namespace
