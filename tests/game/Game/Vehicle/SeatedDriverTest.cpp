// The seated driver and the police siren on the shipped templates: the carjack's forced exit and its crime,
// the chase's ordinary exit, death in the seat, the pedestrian slot of a thrown-out driver, the seat's health
// handed on, the bad templates; the siren's dark start, its light and mark rhythm, the ragdoll drop, and the
// pending driver search cancelled when the car goes back.
#include <cmath>

#include "AutopilotScene.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/DriverStatus.h"
#include "eng/audio/AudioSource.h"

using namespace autopilottest;
using Game::Enemy::HumanoidStatusNPC;

namespace {

class SeatedDriverTest : public AutopilotScene {
 protected:
  float Police() { return CC::FactionsManager::Instance().GetPlayerRelationsValue(CC::Faction::Police); }
  // Frames until the driver has gone back to its pool (the exit's end).
  float UntilPooled(DummyDriver& d, float seconds = 6) {
    // Returns the seconds that passed, which the tests compare with the exit lengths. Inactive
    // stands for pooled here, and the limit of 6 s ends the wait if the exit hangs.
    return RunUntil([&] { return !d.gameObject()->activeSelf(); }, seconds);
  }
  static eng::Transform* Hips(DummyDriver& d) { return d.InitedDriverModel()->transform()->Find("metarig/hips"); }
};

TEST_F(SeatedDriverTest, SeatingPosesTheModelFromTheSeatSkeletonAndPutsTheSeatEntityOnItsHips) {
  MakePlayer({0, 0, -20});
  DrivableVehicle& car = TrafficCar({0, 0.45f, 0});
  DummyDriver* d = Driver(car);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->HaveDriver());
  eng::Transform* hips = Hips(*d);
  ASSERT_NE(hips, nullptr);
  eng::Transform* ideal = car.VehicleSpecificPrefab->Skeleton->Find("metarig/hips");
  EXPECT_LT(eng::Vector3::Distance(hips->localPosition(), ideal->localPosition()), 1e-4f);
  EXPECT_LT(eng::Quaternion::Angle(hips->Find("thigh.L")->localRotation(), ideal->Find("thigh.L")->localRotation()), 0.1f);
  // The seat entity hangs on the hips bone, so it follows the posed body and not the car's origin.
  EXPECT_EQ(d->DriverStatus_->transform()->parent(), hips);
  EXPECT_EQ(car.CurrentDriver.get(), d->DriverStatus_.get());
  EXPECT_EQ(car.GetVehicleStatus()->Faction_, CC::Faction::Civilian) << "the seat's faction, copied by the traffic manager";
}

// Carjacking: point 2, the vehicle model's forced length, and a crime once the driver turns on the player.
TEST_F(SeatedDriverTest, ACarjackedDriverLeavesByPointTwoAfterTheForcedLengthAndTheCrimeIsCommitted) {
  MakePlayer({-3, 0, 0});
  DrivableVehicle& car = TrafficCar({0, 0.45f, 0});
  DummyDriver& d = *Driver(car);
  const float before = Police();
  // The first argument asks for the forced exit, and that picks both the door point and the
  // animation length. The relation is read before the call, since the crime changes it.
  d.InitOutOfVehicle(true, player, false);
  HumanoidStatusNPC* npc = d.InitedStatusNPC();
  ASSERT_NE(npc, nullptr);
  // One frame places the NPC at the door and sends the seated model back. The time measured below
  // starts after this frame, which the 0.1 s tolerance absorbs.
  h.Frame();
  EXPECT_LT(eng::Vector3::Distance(npc->transform()->position(), car.EnterPoint(2)->position()), 0.01f);
  EXPECT_FALSE(d.HaveDriver()) << "the seated model went back after the frame";
  float t = UntilPooled(d);
  EXPECT_NEAR(t, car.VehicleSpecificPrefab->forceGetOutAnimationLength, 0.1f);
  // The NPC must be off the car's hierarchy by the end, or it would be carried along when the car
  // moves.
  EXPECT_EQ(npc->transform()->parent(), nullptr);
  EXPECT_FLOAT_EQ(Police(), before - 1);
}

// The chase's end: point 0 after 2.8 s, the player its target, no crime.
TEST_F(SeatedDriverTest, AnOrdinaryExitUsesPointZeroAfterTwoPointEightSecondsWithoutACrime) {
  MakePlayer({-3, 0, 0});
  DrivableVehicle& car = TrafficCar({0, 0.45f, 0});
  DummyDriver& d = *Driver(car);
  const float before = Police();
  int exits = 0;
  d.DummyExitEvent.Add([&] { ++exits; });
  d.InitOutOfVehicle(false, player, false);
  HumanoidStatusNPC* npc = d.InitedStatusNPC();
  ASSERT_NE(npc, nullptr);
  h.Frame();
  EXPECT_LT(eng::Vector3::Distance(npc->transform()->position(), car.EnterPoint(0)->position()), 0.01f);
  EXPECT_NEAR(UntilPooled(d), d.getOutAnimationLength, 0.1f);
  EXPECT_EQ(exits, 1);
  // The driver object is pooled, so a listener left behind would still be there in its next use.
  EXPECT_FALSE(d.DummyExitEvent.HasListeners()) << "raised once and cleared";
  EXPECT_FLOAT_EQ(Police(), before);
}

// Shot in the seat: dead pose, the car stops; the exit afterwards uses point 4 and 1.7 s, ending dead.
TEST_F(SeatedDriverTest, ADriverKilledInTheSeatSlumpsStopsTheCarAndFallsOutDeadByPointFour) {
  MakePlayer({-3, 0, -10});
  DrivableVehicle& car = TrafficCar({0, 0.45f, 0});
  DummyDriver& d = *Driver(car);
  Speed(car, 5);
  // The damage is far above what a driver can have, so one hit kills whatever the template's
  // health is.
  d.DriverStatus_->OnHit(CC::DamageType::Instant, player, 100000, {}, {}, 0);
  EXPECT_TRUE(d.DriverDead);
  eng::Transform* dead = car.VehicleSpecificPrefab->SkeletonDead->Find("metarig/hips/spine");
  ASSERT_NE(dead, nullptr);
  EXPECT_LT(eng::Quaternion::Angle(Hips(d)->Find("spine")->localRotation(), dead->localRotation()), 0.1f);
  for (eng::WheelCollider* w : car.WheelColliders()) EXPECT_GT(w->brakeTorque(), 0) << "the car is stopped";
  const int pedestrians = traffic->currentPedestrianCount;
  // The arguments are those of an ordinary exit, yet point 4 and the 1.7 s fall are used:
  // DriverDead outranks the forced flag in choosing the way out.
  d.InitOutOfVehicle(false, nullptr, false);
  HumanoidStatusNPC* npc = d.InitedStatusNPC();
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(traffic->currentPedestrianCount, pedestrians) << "a dead driver takes no slot";
  h.Frame();
  EXPECT_LT(eng::Vector3::Distance(npc->transform()->position(), car.EnterPoint(4)->position()), 0.01f);
  EXPECT_NEAR(UntilPooled(d), DummyDriver::CorpseFallAnimationLength, 0.1f);
}

// Kicked out alive: a pedestrian slot until the NPC goes back to its pool; the seat's health goes with it.
TEST_F(SeatedDriverTest, AThrownOutLivingDriverHoldsAPedestrianSlotAndKeepsTheSeatsHealth) {
  MakePlayer({-3, 0, -10});
  DrivableVehicle& car = TrafficCar({0, 0.45f, 0});
  DummyDriver& d = *Driver(car);
  // At 40 percent the figure differs from a fresh NPC's full health, so the comparison below shows
  // that the value was handed over.
  d.DriverStatus_->Health.Current = d.DriverStatus_->Health.Max * 0.4f;
  const float health = d.DriverStatus_->Health.Current;
  const int pedestrians = traffic->currentPedestrianCount;
  std::vector<Game::Enemy::BaseNPC*> before = traffic->SpawnedNpcs();
  d.DropRagdoll(player, {1, 0, 0}, true, false, 0);
  EXPECT_FALSE(d.gameObject()->activeSelf());
  EXPECT_EQ(traffic->currentPedestrianCount, pedestrians + 1);
  std::vector<Game::Enemy::BaseNPC*> after = traffic->SpawnedNpcs();
  ASSERT_EQ(after.size(), before.size() + 1);
  // The list grew by one and the newcomer is taken from its end.
  Game::Enemy::BaseNPC* npc = after.back();
  EXPECT_FLOAT_EQ(npc->StatusNpc->Health.Current, health);
  // The slot is tied to the NPC's life and not to the driver's, which has been inactive since the
  // drop. Without this release each thrown-out driver would use up one pedestrian for good.
  pool->ReturnToPool(npc->gameObject());
  EXPECT_EQ(traffic->currentPedestrianCount, pedestrians);
}

TEST_F(SeatedDriverTest, ADriverNpcWithoutASmartFighterIsAnErrorNamingItAndTheModelStaysSeated) {
  MakePlayer({-3, 0, -10});
  eng::GameObject* driverTpl = Template("OddDriver");
  auto* odd = driverTpl->AddComponent<DummyDriver>();
  odd->DriverModel = Load("Characters/DriverModel");
  odd->DriverVehStatusPrefab = Load("Characters/DriverSeat");
  odd->DriverNPC = Load("Characters/HumanDummy");
  // Capturing begins before AddDummyDriver because the error is logged while the driver is being
  // set up, not when he is asked to leave.
  eng::LogCapture log;
  DrivableVehicle& car = Car({0, 0.45f, 0});
  DummyDriver* d = traffic->AddDummyDriver(&car, driverTpl);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(log.Contains("HumanDummy", eng::LogLevel::Error));
  // Both ways out are tried, the door and the ragdoll. With no usable NPC to put in his place
  // neither may empty the seat.
  d->InitOutOfVehicle(true, player, false);
  d->DropRagdoll(player, {}, true, false, 0);
  h.Frame();
  EXPECT_TRUE(d->HaveDriver());
  EXPECT_TRUE(d->DriverOnVehicle());
}

TEST_F(SeatedDriverTest, AModelWithoutHipsCarriesTheSeatItselfWithOneLogLine) {
  MakePlayer({-3, 0, -10});
  eng::GameObject* driverTpl = Template("PlainDriver");
  auto* plain = driverTpl->AddComponent<DummyDriver>();
  plain->DriverModel = Template("Blob");
  plain->DriverVehStatusPrefab = Load("Characters/DriverSeat");
  plain->DriverNPC = Load("Characters/Civilian");
  eng::LogCapture log;
  DrivableVehicle& car = Car({0, 0.45f, 0});
  DummyDriver* d = traffic->AddDummyDriver(&car, driverTpl);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(log.Count("metarig/hips"), 1);
  // Without the hips bone the seat entity is attached to the model's root, so the driver still has
  // one that moves with him.
  EXPECT_EQ(d->DriverStatus_->transform()->parent(), d->InitedDriverModel()->transform());
}

// ---- the police siren ----

class PoliceSirenTest : public SeatedDriverTest {
 protected:
  static PoliceSiren& Siren(DrivableVehicle& car) { return *car.GetComponent<PoliceSiren>(); }
  // A reference that is not set counts as dark, so a car lacking one of the lights does not break
  // the check.
  static bool Lit(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(PoliceSirenTest, APoliceCarWithoutADriverStaysDarkAndSilent) {
  MakePlayer({0, 0, -100});
  eng::GameObject* go = pool->GetFromPool(Load("Vehicles/PoliceCar"), {0, 0.45f, 0}, eng::Quaternion::identity());
  PoliceSiren& s = *go->GetComponent<PoliceSiren>();
  // The condition is never true, which makes this a plain wait of 0.5 s, longer than the 0.2 s
  // driver search.
  RunUntil([] { return false; }, 0.5f);
  EXPECT_FALSE(s.Working());
  EXPECT_FALSE(Lit(s.RedLight) || Lit(s.BlueLight) || Lit(s.RedMark) || Lit(s.BlueMark));
  EXPECT_FALSE(s.SirenAudioSource->isPlaying());
}

TEST_F(PoliceSirenTest, LightsChangeTwiceASecondFromTheFirstStepAndMarksEveryFifteenFrames) {
  MakePlayer({0, 0, -200});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  PoliceSiren& s = Siren(car);
  // The siren does not work from the moment the car appears; it has to find its driver first, so
  // the rhythm is measured from here.
  RunUntil([&] { return s.Working(); }, 1);
  ASSERT_TRUE(s.Working());
  EXPECT_EQ(s.CurrentDummyDriver(), Driver(car));
  EXPECT_TRUE(s.SirenAudioSource->isPlaying());
  EXPECT_TRUE(s.SirenAudioSource->loop());
  h.FixedSteps(1);
  EXPECT_TRUE(s.ActiveRedLight()) << "the first change on the first step";
  EXPECT_TRUE(Lit(s.RedLight));
  EXPECT_FALSE(Lit(s.BlueLight));
  int lightChanges = 0, markChanges = 0;
  bool red = s.ActiveRedLight(), mark = s.ActiveRedMark();
  const int frames = static_cast<int>(3 / h.frameDt());
  for (int i = 0; i < frames; ++i) {
    h.Frame();
    // Each comparison adds 0 or 1, so the sums count the flips between frames. The first light
    // change was already taken above and is not among them.
    lightChanges += s.ActiveRedLight() != red;
    markChanges += s.ActiveRedMark() != mark;
    red = s.ActiveRedLight();
    mark = s.ActiveRedMark();
  }
  // Three seconds at two changes a second.
  EXPECT_EQ(lightChanges, 6);
  // The marks count frames and not time, so the expected number is a whole division: 180 frames at
  // 15 a change would give 12.
  EXPECT_EQ(markChanges, frames / PoliceSiren::ChangeMarkerWaitingFrame);
  EXPECT_NE(Lit(s.RedMark), Lit(s.BlueMark));
}

TEST_F(PoliceSirenTest, TheOfficersExitSwitchesItOffButARagdollDropLeavesItOn) {
  MakePlayer({0, 0, -200});
  DrivableVehicle& a = PoliceCar({0, 0.45f, 0});
  DrivableVehicle& b = PoliceCar({10, 0.45f, 0});
  RunUntil([&] { return Siren(a).Working() && Siren(b).Working(); }, 1);
  Driver(a)->DropRagdoll(player, {}, true, false, 0);
  Driver(b)->InitOutOfVehicle(false, player, false);
  // Only the second car is waited for. The first driver was dropped before the other began to
  // leave, so its siren has had at least as long to go off and must still be working.
  RunUntil([&] { return !Siren(b).Working(); }, 5);
  EXPECT_TRUE(Siren(a).Working());
  EXPECT_FALSE(Siren(b).Working());
  EXPECT_FALSE(Siren(b).SirenAudioSource->isPlaying());
  EXPECT_FALSE(Lit(Siren(b).RedLight) || Lit(Siren(b).BlueLight));
}

// A car returned and taken again within 0.2 s: one search, one subscription, one mark routine.
TEST_F(PoliceSirenTest, MendDeInitCancelsThePendingDriverSearch) {
  MakePlayer({0, 0, -200});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  PoliceSiren& s = Siren(car);
  // Two frames are well short of the 0.2 s search, so the car goes back while the call is still
  // pending.
  h.Frames(2);
  pool->ReturnToPool(car.gameObject());
  EXPECT_FALSE(s.IsInvoking("InitDummyDriver"));
  DrivableVehicle& again = PoliceCar({0, 0.45f, 0});
  // The rest depends on getting the same object again; a different car could not show a search or
  // listener left over from the first use.
  ASSERT_EQ(&again, &car) << "the same pooled car";
  RunUntil([] { return false; }, 0.5f);
  ASSERT_TRUE(s.Working());
  // A search surviving from the first use would subscribe a second time and make this 2.
  EXPECT_EQ(Driver(again)->DummyExitEvent.Count(), 1u);
  int markChanges = 0;
  bool mark = s.ActiveRedMark();
  // Thirty frames at fifteen a change give 2. A second routine running beside the first would add
  // flips of its own.
  for (int i = 0; i < 30; ++i) {
    h.Frame();
    markChanges += s.ActiveRedMark() != mark;
    mark = s.ActiveRedMark();
  }
  EXPECT_EQ(markChanges, 2) << "one mark routine";
}

}  // namespace
