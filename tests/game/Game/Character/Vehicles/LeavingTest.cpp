// Leaving the test vehicles: by speed, as a crash, with the door blocked, in deep water; dying at the
// wheel; the instant exit; and teleporting while seated.
#include "Game/Enemy/RagdollWakeUper.h"
#include "VehicleScene.h"

using namespace vehicletest;

namespace {

// Seats the player in a vehicle, sets one condition such as speed, wheel contact or a wall, asks
// for the exit and checks the state left behind. SitIn gives each test a settled start, and
// ExpectOnFoot, Ragdolled and CanWakeUp read the result. They share the scene's player,
// interactions and controller, so MakePlayer has to run before SitIn. Checks placed right after
// the exit call cover what the call itself does; those after a Wait cover what the exit animation
// or the jump-out clip brings later.
class LeavingTest : public VehicleScene {
 protected:
  // Seated, the blend over, the vehicle on its wheels.
  void SitIn(DrivableVehicle& v) {
    BoardAndSit(v);
    // A failed ASSERT returns only from this helper; the calling test still goes on.
    ASSERT_TRUE(interactions->sitInVehicle);
    Wait(2.5f);
  }
  bool Ragdolled() const { return player->CurrentRagdoll() != nullptr; }
  bool CanWakeUp() const {
    eng::GameObject* r = player->CurrentRagdoll();
    // Also false when there is no ragdoll at all, so a test that expects false has to check
    // Ragdolled() as well.
    return r && r->GetComponentInChildren<Game::Enemy::RagdollWakeUper>() != nullptr;
  }
  // Out and standing: no vehicle, no ragdoll, the player on its own step again.
  void ExpectOnFoot() {
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_TRUE(player->enabled());
    // A body left kinematic would ignore gravity and forces once the player is out.
    EXPECT_FALSE(hero->GetComponent<eng::Rigidbody>()->isKinematic());
  }
};

TEST_F(LeavingTest, ACarAtFourteenPointNineIsLeftNormallyAtFifteenThePlayerJumpsOutAndGetsUp) {
  MakePlayer();
  auto& car = Car();
  SitIn(car);
  ASSERT_TRUE(car.controller->EnabledToExit()) << "the car stands on its wheels";
  // 14.9 still gives the animated exit, while 15 in the second half ends in a ragdoll: the limit
  // itself counts as fast.
  Speed(car, 14.9f);
  interactions->GetOutFromVehicle(false);
  // No frame runs after the request, so the stop, the cleared controller and the cleared driver
  // must all happen inside the call.
  EXPECT_EQ(car.MainRigidbody()->velocity().magnitude(), 0) << "stopped at once";
  EXPECT_TRUE(controller->IsGettingInOrOut()) << "the exit animation";
  EXPECT_EQ(car.controller.get(), nullptr);
  EXPECT_EQ(car.CurrentDriver.get(), nullptr);
  Wait(2);
  ExpectOnFoot();
  EXPECT_FALSE(Ragdolled());
  EXPECT_LT(eng::Vector3::Distance(player->transform()->position(), car.EnterPoint(0)->position()), 1.5f)
      << "out on the driver's side";

  Wait(3);
  SitIn(car);
  Speed(car, 15);
  interactions->GetOutFromVehicle(false);
  EXPECT_FALSE(interactions->inVehicle);
  // The two waits bracket the start of the ragdoll: none 0.9 s after the request, present by 1.3
  // s.
  Wait(0.9f);
  EXPECT_FALSE(Ragdolled()) << "the jump-out clip plays first";
  Wait(0.4f);
  EXPECT_TRUE(Ragdolled());
  EXPECT_TRUE(CanWakeUp());
  EXPECT_EQ(player->transform()->parent(), nullptr);
}

TEST_F(LeavingTest, ACarWithAllWheelsOffTheGroundIsACrashExitBesideIt) {
  MakePlayer();
  auto& car = Car();
  SitIn(car);
  eng::Rigidbody* body = car.MainRigidbody();
  // Kinematic, so that gravity cannot drop the raised car back onto its wheels during the steps.
  body->SetIsKinematic(true);
  body->SetPosition(car.transform()->position() + eng::Vector3(0, 3, 0));
  h.FixedSteps(2);
  ASSERT_FALSE(car.controller->EnabledToExit());
  interactions->GetOutFromVehicle(false);
  EXPECT_FALSE(controller->IsGettingInOrOut()) << "no exit animation";
  EXPECT_FALSE(car.AnimateGetInOut);
  ExpectOnFoot();
  // Minus right() is the car's left, the driver's side; the blocked-door test expects the opposite
  // sign.
  eng::Vector3 expected = car.transform()->position() - car.transform()->right() * car.ExitLeftMinDistance;
  EXPECT_LT(eng::Vector3::Distance(player->transform()->position(), expected), 0.01f);
}

TEST_F(LeavingTest, ABlockedDoorPutsThePlayerOutOnTheOtherSideWithoutAnimation) {
  MakePlayer();
  auto& car = Car();
  SitIn(car);
  eng::GameObject& wall = h.Create("Wall");
  // 0.2 m thick at 1.2 m to the left, the wall fills -1.3 to -1.1 m from the car's origin, and its
  // 6 m length runs past the door both ways.
  wall.transform()->SetPosition(car.transform()->position() + eng::Vector3(-1.2f, 1, 0));
  wall.AddComponent<eng::BoxCollider>()->SetSize({0.2f, 3, 6});
  player->BlockedLayerMask = eng::LayerMask::kDefaultRaycastLayers;
  h.FixedSteps(1);
  eng::Vector3 offset;
  // Asked directly first, so that a wall the door test does not see fails here and not as a
  // puzzling exit position.
  EXPECT_TRUE(car.IsDoorBlockedOffset(player->BlockedLayerMask, player->transform(), offset, true));
  interactions->GetOutFromVehicle(false);
  EXPECT_FALSE(controller->IsGettingInOrOut());
  ExpectOnFoot();
  eng::Vector3 expected = car.transform()->position() + car.transform()->right() * car.ExitRightMinDistance;
  EXPECT_LT(eng::Vector3::Distance(player->transform()->position(), expected), 0.01f);
}

TEST_F(LeavingTest, DeepWaterMakesEveryKindACrashExit) {
  MakePlayer();
  for (DrivableVehicle* v : {static_cast<DrivableVehicle*>(&Car()), static_cast<DrivableVehicle*>(&Motorbike())}) {
    SCOPED_TRACE(v->gameObject()->name());
    SitIn(*v);
    v->DeepInWater = true;
    // No speed is set and no wheel is lifted, so the water flag alone turns this into a crash
    // exit.
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(controller->IsGettingInOrOut());
    ExpectOnFoot();
    EXPECT_TRUE(player->rootModel->activeSelf());
    v->DeepInWater = false;
    // Button changes requested just after leaving are held back for 5 s; 5.5 s lets them pass
    // before the next kind is boarded.
    Wait(5.5f);
  }
}

TEST_F(LeavingTest, DyingInACarJumpsOutAndLiesWithoutWakingUp) {
  MakePlayer();
  deaths->FadeSpeed = 0.001f;  // the black screen takes 20 s: the body lies meanwhile
  auto& car = Car();
  SitIn(car);
  interactions->DieInCar();
  EXPECT_TRUE(deaths->dieInCar);
  EXPECT_FALSE(interactions->inVehicle);
  // The player has left the car but the body falls only after the jump-out clip, unlike on the
  // motorbike, where it ragdolls within the call.
  EXPECT_FALSE(Ragdolled());
  Wait(1.3f);
  EXPECT_TRUE(Ragdolled());
  // The dead player's ragdoll carries no RagdollWakeUper; the one from a survived jump at speed
  // does.
  EXPECT_FALSE(CanWakeUp());
  EXPECT_FALSE(getIn->activeSelf());
  EXPECT_FALSE(getOut->activeSelf());
}

TEST_F(LeavingTest, DyingOnAMotorbikeRagdollsAtOnce) {
  MakePlayer();
  auto& bike = Motorbike();
  SitIn(bike);
  interactions->DieInCar();
  EXPECT_TRUE(Ragdolled());
  EXPECT_FALSE(CanWakeUp());
  EXPECT_EQ(player->transform()->parent(), nullptr);
}

TEST_F(LeavingTest, AGetOutRequestThatCannotBeHonouredIsIgnored) {
  MakePlayer();
  auto& car = Car();
  interactions->GetOutFromVehicle(false);  // not in a vehicle
  EXPECT_EQ(player->transform()->parent(), nullptr);
  Board(car);
  // Board without the rest of SitIn catches the player midway; once seated, the same request would
  // be honoured.
  ASSERT_TRUE(interactions->MovePlayerToVehicle);
  interactions->GetOutFromVehicle(false);  // still moving onto the enter point
  EXPECT_TRUE(interactions->inVehicle);
  // The driver's controller is still in place, so the ignored request has not undone half of the
  // boarding.
  EXPECT_NE(car.controller.get(), nullptr);
}

TEST_F(LeavingTest, ATeleportWaitsWhileDrivingAndANewRequestReplacesTheFirst) {
  MakePlayer();
  auto& car = Car();
  SitIn(car);
  // True means the request was accepted, not carried out: a second later the player is still a
  // child of the car.
  EXPECT_TRUE(interactions->TeleportPlayerToPosition(eng::Vector3(40, 0, 0)));
  Wait(1);
  EXPECT_TRUE(interactions->Teleporting());
  EXPECT_EQ(player->transform()->parent(), car.transform());
  EXPECT_TRUE(interactions->TeleportPlayerToPosition(eng::Vector3(-40, 0, 5)));
  EXPECT_EQ(interactions->InstantExitVehicle(), &car);
  EXPECT_FALSE(interactions->inVehicle);
  Wait(0.5f);
  EXPECT_TRUE(interactions->Teleporting()) << "the exit animation still runs";
  Wait(1.5f);
  EXPECT_FALSE(interactions->Teleporting());
  // The first target lies 80 m away along x, so this distance can only be met by the second
  // request.
  EXPECT_LT(eng::Vector3::Distance(player->transform()->position(), eng::Vector3(-40, 0, 5)), 0.3f);
}

// The two-wheeler's speeds: a normal exit with the bike braked below 7 m/s, a jump off from 7, and a ragdoll
// from 20.
struct MotoCase {
  float speed;
  // A ragdoll comes only with a jump; with both false the exit is braked and animated.
  bool jumps, ragdoll;
};

class MotorbikeExit : public LeavingTest, public ::testing::WithParamInterface<MotoCase> {};

TEST_P(MotorbikeExit, BySpeed) {
  const MotoCase& c = GetParam();
  MakePlayer();
  auto& bike = Motorbike();
  SitIn(bike);
  Speed(bike, c.speed);
  interactions->GetOutFromVehicle(false);
  EXPECT_FALSE(interactions->inVehicle);
  if (!c.jumps) {
    EXPECT_EQ(bike.MainRigidbody()->velocity().magnitude(), 0) << "braked";
    EXPECT_TRUE(controller->IsGettingInOrOut()) << "the exit animation";
  } else {
    EXPECT_EQ(player->transform()->parent(), nullptr) << "off at once";
    // Without constraints the riderless bike is free to fall over.
    EXPECT_EQ(bike.MainRigidbody()->constraints(), eng::kConstraintsNone);
  }
  Wait(0.5f);
  EXPECT_EQ(Ragdolled(), c.ragdoll);
  if (c.ragdoll) {
    EXPECT_TRUE(CanWakeUp());
  }
}

// The pairs 6.9 and 7, 19.9 and 20 sit on either side of the two limits and show that each limit
// belongs to the faster case.
INSTANTIATE_TEST_SUITE_P(Speeds, MotorbikeExit,
                         ::testing::Values(MotoCase{6.9f, false, false}, MotoCase{7, true, false},
                                           MotoCase{19.9f, true, false}, MotoCase{20, true, true}));

}  // namespace
