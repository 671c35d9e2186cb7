// Getting into the test vehicles: the seated player, pulling a seated driver out, the motorbike lifted
// from its side, the walk's timeout, the instant enter, the event on every path and the delayed seat.
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Vehicle/DummyDriver.h"
#include "VehicleScene.h"
#include "eng/physics/Physics.h"

using namespace vehicletest;
using Game::Vehicle::DummyDriver;

namespace {

class BoardingTest : public VehicleScene {
 protected:
  // The city's seated civilian driver from its pool, in the vehicle.
  DummyDriver& SeatDriver(DrivableVehicle& v) {
    // A missing template is only noted here, because a fatal assertion needs a function that
    // returns void.
    eng::GameObject* tpl = h.engine().LoadTemplate("Prefabs/Characters/CivilianDriver");
    EXPECT_NE(tpl, nullptr);
    eng::GameObject* go = pool->GetFromPool(tpl, v.transform()->position(), v.transform()->rotation());
    go->transform()->SetParent(v.transform(), true);
    DummyDriver* driver = go->GetComponent<DummyDriver>();
    driver->InitDriver(&v);
    return *driver;
  }
  int events = 0;
  // Call this after MakePlayer, as it subscribes to the player's event. The event's flag is
  // ignored, so getting in and getting out both count.
  void CountEvents() {
    player->PlayerGetInOutVehicleEvent.Add([this](bool) { ++events; });
  }
};

TEST_F(BoardingTest, TheCarSeatsThePlayerOnItsSeatSkeletonBehindTheWheel) {
  MakePlayer();
  auto& car = Car();
  CountEvents();
  BoardAndSit(car);
  ASSERT_TRUE(interactions->sitInVehicle) << "the enter clip's StartTweak event starts the seat blend";
  EXPECT_TRUE(interactions->inVehicle);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(player->transform()->parent(), car.transform());
  EXPECT_FALSE(player->enabled());
  EXPECT_TRUE(hero->GetComponent<eng::Rigidbody>()->isKinematic());
  ASSERT_NE(car.controller.get(), nullptr);
  EXPECT_EQ(car.controller->player.get(), player);
  // The vehicle's driver is not the player itself but a separate status entity made for the seat,
  // which starts with the player's current health.
  EXPECT_EQ(car.CurrentDriver.get(), player->InitiatedDriverStatus.get());
  EXPECT_TRUE(player->InitiatedDriverStatus->IsPlayer());
  EXPECT_EQ(player->InitiatedDriverStatus->Health.Current, player->Health.Current);
  ASSERT_FALSE(log->Messages().empty());
  EXPECT_EQ(log->Messages().back().type, Game::UI::InGameLogManager::MessageType::SitInCar);
  // The blend ends after its time; the hips sit on the seat skeleton's.
  Wait(2.5f);
  EXPECT_FALSE(controller->tweakStart);
  ASSERT_NE(interactions->DriverHips(), nullptr);
  EXPECT_LT(eng::Vector3::Distance(player->GetHips()->position(), interactions->DriverHips()->position()), 0.05f);
  // The hips' place alone would also fit a standing pose, so a thigh's rotation is compared as
  // well.
  EXPECT_LT(eng::Quaternion::Angle(player->GetHips()->Find("thigh.L")->rotation(),
                                   interactions->DriverHips()->Find("thigh.L")->rotation()),
            2.0f);
  EXPECT_FALSE(getOut->activeSelf()) << "the get-out button waits 5 s";
  // Together with the 2.5 s above this makes 5.5 s in the seat, past the button's delay.
  Wait(3);
  EXPECT_TRUE(getOut->activeSelf());
  EXPECT_FALSE(getIn->activeSelf());
  EXPECT_EQ(events, 1);
}

TEST_F(BoardingTest, ALiveSeatedDriverIsPulledOutAndThePlayerStandsOnPointThree) {
  MakePlayer();
  auto& car = Car();
  DummyDriver& driver = SeatDriver(car);
  ASSERT_TRUE(driver.HaveDriver());
  EXPECT_EQ(car.CurrentDriver.get(), driver.DriverStatus_.get());
  Board(car);
  EXPECT_TRUE(interactions->forceEnter);
  EXPECT_TRUE(animator().GetBool("ForceGet")) << "the fast enter";
  // Checked before any frame has run: the civilian is there at once, while the seated model stays
  // until the frame is over.
  ASSERT_NE(driver.InitedStatusNPC(), nullptr) << "the civilian is made at once";
  eng::Transform* npc = driver.InitedStatusNPC()->transform();
  h.Frame();
  EXPECT_FALSE(driver.HaveDriver()) << "the seated model goes after the frame";
  EXPECT_LT(eng::Vector3::Distance(npc->position(), car.EnterPoint(2)->position()), 0.01f) << "the forced exit's point";
  // The limit of 100 frames turns a move that does not end into a failed check instead of a hang.
  for (int i = 0; i < 100 && interactions->MovePlayerToVehicle; ++i) h.Frame();
  EXPECT_FALSE(interactions->MovePlayerToVehicle);
  EXPECT_LT(eng::Vector3::Distance(player->transform()->position(), car.EnterPoint(3)->position()), 0.01f);
}

TEST_F(BoardingTest, AMotorbikeOnItsSideIsLiftedLevelledAndStoppedBeforeTheWalk) {
  MakePlayer({3, 0, 6});
  auto& bike = Motorbike({0, 0.4f, 6});
  eng::Transform* t = bike.transform();
  // A yaw of 30 with a roll of 85 lays the bike on its side. The two steps bring the body's
  // rotation to the transform before the get-in reads it.
  bike.MainRigidbody()->SetRotation(eng::Quaternion::Euler(0, 30, 85));
  h.FixedSteps(2);
  // Read after the steps, since physics may have moved the bike from its starting 0.4; the lift of
  // 1 is measured from here.
  float y = t->position().y;
  interactions->LastDrivableVehicle = &bike;
  interactions->GetIntoVehicle();
  // No step has run since GetIntoVehicle, so the lift, the levelling and the stop all happen
  // inside that call.
  EXPECT_NEAR(t->position().y, y + 1, 1e-3f);
  EXPECT_NEAR(eng::Vector3::Dot(t->up(), eng::Vector3::up()), 1, 1e-3f);
  EXPECT_NEAR(t->eulerAngles().y, 30, 0.5f) << "only the roll is taken out";
  EXPECT_EQ(bike.MainRigidbody()->constraints(), eng::kFreezeRotationZ);
  EXPECT_EQ(bike.MainRigidbody()->velocity(), eng::Vector3::zero());
  EXPECT_TRUE(player->MoveToCar);
  // The player stands on the side the left-hand test answers for: enter point 0 there, 1 on the other.
  bool left = bike.PointOnTheLeft(player->transform()->position());
  EXPECT_EQ(player->CarToMove.get(), bike.EnterPoint(left ? 0 : 1));
  // A cross-check that does not rely on the left-hand test: the chosen point must also be the
  // nearer of the two.
  EXPECT_LT(eng::Vector3::Distance(player->CarToMove->position(), player->transform()->position()),
            eng::Vector3::Distance(bike.EnterPoint(left ? 1 : 0)->position(), player->transform()->position()));
}

TEST_F(BoardingTest, TheWalkNeverTimesOutBehindAMovingCarAndAfterTenSecondsTheGetInIsInstant) {
  MakePlayer();
  auto& car = Car();
  interactions->LastDrivableVehicle = &car;
  interactions->GetIntoVehicle();
  ASSERT_TRUE(player->MoveToCar);
  eng::Vector3 move;
  // Each step sets the car's speed again and puts the player back 4 metres beside it. The player
  // thus neither arrives nor gets 15 metres away, and only the timeout can end the walk.
  auto step = [&](float carSpeed, int steps) {
    for (int i = 0; i < steps && player->MoveToCar; ++i) {
      Speed(car, carSpeed);
      player->transform()->SetPosition(car.transform()->position() + eng::Vector3(-4, 0, 0));
      player->MoveToCarStep(eng::Vector3::zero(), move);
      h.FixedSteps(1);
    }
  };
  // 12 s is longer than the 10 s limit, so the walk would have ended here if the clock ran while
  // the car moves at this speed.
  step(2.2f, 600);  // 7.9 km/h for 12 s
  EXPECT_TRUE(player->MoveToCar);
  EXPECT_FALSE(interactions->inVehicle);
  // Had any of those 12 s been counted, the walk would end during these 499 steps.
  step(0, 499);
  EXPECT_TRUE(player->MoveToCar) << "9.98 s of a slow car";
  // Two steps bring the time to 10.02 s, which leaves room for rounding in the sum; the loop stops
  // as soon as the walk ends.
  step(0, 2);
  EXPECT_FALSE(player->MoveToCar);
  ASSERT_TRUE(interactions->inVehicle);
  EXPECT_FALSE(car.AnimateGetInOut) << "instant: no enter animation";
  EXPECT_FALSE(animator().enabled());
  EXPECT_FLOAT_EQ(player->MoveToCarTimer, 0);
  EXPECT_LT(eng::Vector3::Distance(player->GetHips()->position(), interactions->DriverHips()->position()), 0.01f)
      << "seated in one go";
}

TEST_F(BoardingTest, TheWalkEndsFifteenMetresAwayOrWhenTheStickMoves) {
  MakePlayer();
  auto& car = Car();
  eng::Vector3 move;
  interactions->LastDrivableVehicle = &car;
  interactions->GetIntoVehicle();
  // 15.1 is just over the limit, and a single step without stick input is enough to end the walk.
  player->transform()->SetPosition(car.transform()->position() + eng::Vector3(15.1f, 0, 0));
  player->MoveToCarStep(eng::Vector3::zero(), move);
  EXPECT_FALSE(player->MoveToCar);

  player->transform()->SetPosition({0, 0, 0});
  interactions->GetIntoVehicle();
  ASSERT_TRUE(player->MoveToCar);
  EXPECT_FALSE(interactions->vehiclesWithObstacles.empty()) << "the car carves the way to its door";
  // The same call with a stick vector that is not zero. Giving up the walk must also take back the
  // obstacle made for it, both from the list and from the car.
  player->MoveToCarStep(eng::Vector3(0, 1, 0), move);
  EXPECT_FALSE(player->MoveToCar);
  EXPECT_TRUE(interactions->vehiclesWithObstacles.empty());
  EXPECT_EQ(car.obstacle.get(), nullptr);
}

// The count is compared before each wait, so a second event raised later by an animation or a
// blend would show up in the next comparison.
TEST_F(BoardingTest, TheGetInOutEventIsRaisedOncePerCallOnEveryPath) {
  MakePlayer();
  auto& car = Car();
  CountEvents();
  BoardAndSit(car);  // animated in
  EXPECT_EQ(events, 1);
  Wait(2.5f);
  interactions->GetOutFromVehicle(false);  // animated out
  EXPECT_EQ(events, 2);
  Wait(2);
  interactions->InstantEnterVehicle(&car, false);  // instant in
  EXPECT_EQ(events, 3);
  Wait(1);
  EXPECT_EQ(interactions->InstantExitVehicle(), &car);  // instant out
  EXPECT_EQ(events, 4);
  // The player is already out after the instant exit, yet the forced call raises the event once
  // more: it follows the call, not a change of state.
  player->GetInOutVehicle(false, false, &car, true);  // forced out
  EXPECT_EQ(events, 5);
}

TEST_F(BoardingTest, ADelayedSeatEntityTakesNoHitsBeforeItsDelay) {
  MakePlayer();
  auto& bike = Motorbike();
  Game::Enemy::DriverStatus* seat = player->ProceedDriverStatus(&bike, true, 2);
  ASSERT_NE(seat, nullptr);
  h.FixedSteps(1);
  eng::Vector3 at = seat->transform()->position();
  auto hitsSeat = [&] {
    // All hits are searched and not just the nearest, because the bike or the player may lie above
    // the seat. The ray starts 5 above the seat and runs 10 down, so it passes right through.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(at + eng::Vector3(0, 5, 0), eng::Vector3(0, -1, 0), 10))
      if (hit.collider && hit.collider->gameObject() == seat->gameObject()) return true;
    return false;
  };
  EXPECT_FALSE(seat->gameObject()->activeSelf());
  EXPECT_FALSE(hitsSeat());
  // With the one step before, this makes about 1.92 s, just short of the delay of 2; the next wait
  // takes it to about 2.12.
  Wait(1.9f);
  EXPECT_FALSE(hitsSeat());
  Wait(0.2f);
  // The seat has only just been switched on, and a fixed step lets physics take in its collider
  // before the ray is cast.
  h.FixedSteps(1);
  EXPECT_TRUE(seat->gameObject()->activeSelf());
  EXPECT_TRUE(hitsSeat());
  // Its hits reach the player.
  float before = player->Health.Current;
  // The seat entity passes the damage on: the player's health falls while the seat's own stays at
  // its maximum.
  seat->OnHit(CC::DamageType::Bullet, nullptr, 10, at, eng::Vector3::zero(), 0);
  EXPECT_LT(player->Health.Current, before);
  EXPECT_EQ(seat->Health.Current, seat->Health.Max) << "the seat's own health stays";
}

}  // namespace
