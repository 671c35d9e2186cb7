// The vehicle layer on the shipped test vehicles: their templates, the enter queries, Drive and GetOut with
// the controller from the pool and the hub's events, the door test, the drive on the two axes and the seat
// entity's armour.
#include "../Character/Vehicles/VehicleScene.h"
#include "Game/GameAchievements/Achievement.h"
#include "Game/UI/Controls.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/VehicleSound.h"
#include "eng/input/VirtualInput.h"

using namespace vehicletest;

namespace {

// Hears the hub's vehicle events.
class VehicleEvents : public Game::GameAchievements::Achievement {
  // The hub reaches it through the list of active achievements, where Events puts it. The two
  // counts show a repeated event as well as a missing one.
  ENG_TYPE(VehicleEvents, Game::GameAchievements::Achievement)

 public:
  static void Reflect(eng::TypeBuilder<VehicleEvents>&) {}
  int in = 0, out = 0;
  void GetIntoVehicleEvent(DrivableVehicle*) override { ++in; }
  void GetOutVehicleEvent(DrivableVehicle*) override { ++out; }
};

// A controller that ends later, as a car's closing door would: it keeps the callback until told.
class DeferringController : public Game::Vehicle::VehicleController {
  ENG_TYPE(DeferringController, Game::Vehicle::VehicleController)

 public:
  static void Reflect(eng::TypeBuilder<DeferringController>&) {}
  std::function<void()> pending;
  // Does not call the base, so nothing of the controller's end happens yet: the model data stays,
  // the pool is not told and the vehicle gets no answer until Finish.
  void DeInit(std::function<void()> callback) override { pending = std::move(callback); }
  void Finish() {
    // The callback is taken out of the field before the base runs it, because it sends this very
    // controller back to the pool.
    auto callback = std::move(pending);
    VehicleController::DeInit(callback);
  }
};

// Fixture for the vehicle layer. Tests that look at the controller after GetOut keep their own
// pointer to it: the vehicle's reference is cleared at once, while the pooled object lives on and
// can still be asked.
class VehicleTest : public VehicleScene {
 protected:
  VehicleEvents& Events() {
    auto* e = h.Create("Events").AddComponent<VehicleEvents>();
    // Entered by hand among the active achievements, so it must be called before the drive whose
    // events are counted.
    Game::GlobalComponent::Qwest::GameEventManager::Instance().activeAchievements.push_back(e);
    return *e;
  }
};

TEST_F(VehicleTest, TheVehiclesLoadWithEveryPartTheInteractionsIndex) {
  for (const char* name : {"Sedan", "TestMotorbike"}) {
    SCOPED_TRACE(name);
    eng::GameObject* tpl = h.engine().LoadTemplate(std::string("Prefabs/Vehicles/") + name);
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->layer(), Layer("BigDynamic"));
    auto* v = tpl->GetComponent<DrivableVehicle>();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v->VehicleControllerPrefab.get(), nullptr);
    ASSERT_NE(v->VehicleSpecificPrefab.get(), nullptr);
    eng::Transform* seat = v->VehicleSpecificPrefab->PlayerSkeleton();
    ASSERT_NE(seat, nullptr);
    EXPECT_NE(seat->Find("metarig/hips/thigh.L/shin.L"), nullptr) << "the rig's bone names";
    // A motorbike has two points to enter from and a car five; further down the same number picks
    // two or four wheels.
    size_t points = v->GetVehicleType() == Game::Vehicle::VehicleType::Motorbike ? 2 : 5;
    ASSERT_EQ(v->VehiclePoints.EnterFromPositions.size(), points);
    for (auto& p : v->VehiclePoints.EnterFromPositions) EXPECT_NE(p.get(), nullptr);
    EXPECT_NE(v->VehiclePoints.JumpOutPosition.get(), nullptr);
    EXPECT_EQ(v->WheelColliders().size(), points == 2 ? 2u : 4u);
  }
  EXPECT_NE(h.engine().LoadTemplate("Prefabs/Characters/PlayerDriverStatus"), nullptr);
  // Catches parts that failed to load with no more than a line in the log.
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(VehicleTest, AParkedCarRestsOnItsSubstrateAndCanBeEnteredBelowTwentyMetresASecond) {
  auto& car = Car();
  // One second to settle on the substrate. The wheels are switched off while the car is parked, so
  // the resting height comes from that collider.
  h.FixedSteps(50);
  EXPECT_NEAR(car.transform()->position().y, 0.45f, 0.05f);
  EXPECT_NEAR(car.transform()->up().y, 1, 1e-3f);
  EXPECT_FALSE(car.Wheels->activeSelf());
  // The limit itself is already too fast: 19.9 passes and 20 does not. Speed() tells it in
  // kilometres an hour, 19.9 * 3.6 = 71.64.
  Speed(car, 19.9f);
  EXPECT_TRUE(car.IsAbleToEnter());
  EXPECT_NEAR(car.Speed(), 19.9f * 3.6f, 0.01f);
  Speed(car, 20);
  EXPECT_FALSE(car.IsAbleToEnter());
  // Each cause is taken back before the next is set, so every refusal below has a single reason.
  Speed(car, 0);
  car.DeepInWater = true;
  EXPECT_FALSE(car.IsAbleToEnter());
  car.DeepInWater = false;
  car.isTransformer = true;
  EXPECT_FALSE(car.IsAbleToEnter());

  auto& bike = Motorbike();
  Speed(bike, 30);
  EXPECT_TRUE(bike.IsAbleToEnter()) << "no speed limit on a motorbike";
  // Deep water keeps the player off a car but not off a motorbike, which asks for InWater instead.
  bike.DeepInWater = true;
  EXPECT_TRUE(bike.IsAbleToEnter());
  bike.InWater = true;
  EXPECT_FALSE(bike.IsAbleToEnter());
}

TEST_F(VehicleTest, DriveTwiceTakesOneControllerAndRaisesOneEventAndGetOutWaitsForTheControllersEnd) {
  MakePlayer();
  VehicleEvents& events = Events();
  auto& car = Car();
  car.Drive(player);
  Game::Vehicle::VehicleController* c = car.controller.get();
  ASSERT_NE(c, nullptr);
  // The second call must find the controller in place and do nothing more: no new one from the
  // pool and no second event.
  car.Drive(player);
  EXPECT_EQ(car.controller.get(), c);
  EXPECT_EQ(events.in, 1);
  EXPECT_EQ(c->transform()->parent(), car.transform());
  EXPECT_TRUE(c->IsInitialized);
  ASSERT_NE(c->VehicleSpecific.get(), nullptr) << "the model data from the pool";
  EXPECT_TRUE(car.Wheels->activeSelf());
  // The wheels take over the weight from the substrate collider. GetOut turns the two round again,
  // once the controller has ended.
  EXPECT_FALSE(car.VehicleSubstrateColider->activeSelf());
  EXPECT_FALSE(car.SimpleModel->activeSelf());
  EXPECT_EQ(car.GetVehicleStatus()->Faction_, player->Faction_);
  EXPECT_GT(car.GetVehicleStatus()->CameraIgnoreCount(), 0u);
  EXPECT_EQ(Game::UI::Controls::CurrentControlsType(), Game::UI::ControlsType::Car);

  car.GetOut();
  EXPECT_EQ(car.controller.get(), nullptr);
  EXPECT_EQ(events.out, 0) << "the car's door closes first";
  // The end of the drive waits for the door, so the wait comes from the model's own time with a
  // little to spare.
  Wait(dynamic_cast<Game::Vehicle::CarSpecific*>(car.VehicleSpecificPrefab.get())->GetOutAnimationTime + 0.1f);
  EXPECT_EQ(events.out, 1);
  EXPECT_FALSE(pool->IsInUse(c->gameObject()));
  EXPECT_FALSE(car.Wheels->activeSelf());
  EXPECT_TRUE(car.VehicleSubstrateColider->activeSelf());
  EXPECT_EQ(car.GetVehicleStatus()->CameraIgnoreCount(), 0u);
  // The plain model comes back a frame after the controller, not in the same call.
  h.Frame();
  EXPECT_TRUE(car.SimpleModel->activeSelf()) << "shown again when the controller went back";
  EXPECT_EQ(car.GetVehicleStatus()->Faction_, CC::Faction::NoneFaction);
}

TEST_F(VehicleTest, TheDoorTestGivesTheLeftTheRightOrUpwards) {
  MakePlayer();
  auto& car = Car({0, 0.45f, 0});
  // On the car's left, beside the door.
  player->transform()->SetPosition({-1.3f, 0, 0});
  eng::Vector3 offset;
  const eng::LayerMask walls = eng::LayerMask::GetMask({"Default"});
  EXPECT_FALSE(car.IsDoorBlockedOffset(walls, player->transform(), offset, false));
  EXPECT_LT(eng::Vector3::Distance(offset, eng::Vector3(-car.ExitLeftMinDistance, 0, 0)), 1e-4f);
  // Builds a wall 0.2 thick and 6 long beside the car: at -1.2 it fills x from -1.3 to -1.1,
  // within reach of the left door.
  auto wall = [&](float x) {
    eng::GameObject& w = h.Create("Wall");
    w.transform()->SetPosition({x, 1, 0});
    w.AddComponent<eng::BoxCollider>()->SetSize({0.2f, 3, 6});
  };
  wall(-1.2f);
  // The new collider needs a physics step before the door test can hit it.
  h.FixedSteps(1);
  // True says that the left side is blocked, not that there is no way out: the offset still gives
  // the place to use, here on the right.
  EXPECT_TRUE(car.IsDoorBlockedOffset(walls, player->transform(), offset, true));
  EXPECT_LT(eng::Vector3::Distance(offset, eng::Vector3(car.ExitRightMinDistance, 0, 0)), 1e-4f);
  wall(1.2f);
  h.FixedSteps(1);
  EXPECT_TRUE(car.IsDoorBlockedOffset(walls, player->transform(), offset, true));
  // The first wall still stands, so now neither side is free and the offset goes 3 straight up.
  EXPECT_LT(eng::Vector3::Distance(offset, eng::Vector3(0, 3, 0)), 1e-4f) << "both sides blocked: up";
}

TEST_F(VehicleTest, TheCarDrivesOnTheVerticalAxisSteersOnTheHorizontalAndMayBeLeftOnItsWheels) {
  MakePlayer();
  auto& car = Car({0, 0.45f, 0});
  car.Drive(player);
  // Lets the car settle on its wheels, which EnabledToExit depends on below.
  h.FixedSteps(50);
  Game::Vehicle::VehicleController* c = car.controller.get();
  EXPECT_TRUE(c->EnabledToExit());
  auto& input = eng::input::VirtualInput::Current();
  // The input is shared by whoever asks for Current, so the axes registered here are taken out
  // again at the end and do not reach the next test.
  input.RegisterAxis("Vertical", false);
  input.RegisterAxis("Horizontal", false);
  input.SetAxis("Vertical", 1);
  h.FixedSteps(150);
  EXPECT_GT(car.Speed(), 30) << "3 s of full throttle";
  EXPECT_GT(car.transform()->position().z, 10);
  EXPECT_NEAR(car.transform()->up().y, 1, 0.05f);
  // Light throttle keeps the car moving while half steer turns it, so the turn can be judged
  // without the car tipping over.
  input.SetAxis("Vertical", 0.3f);
  input.SetAxis("Horizontal", 0.5f);
  float yaw = car.transform()->eulerAngles().y;
  h.FixedSteps(50);
  // DeltaAngle gives the signed turn, positive to the right, even when the yaw passes 360.
  EXPECT_GT(eng::Mathf::DeltaAngle(yaw, car.transform()->eulerAngles().y), 10) << "turns right";
  EXPECT_NEAR(car.transform()->up().y, 1, 0.1f);
  input.SetAxis("Horizontal", 0);
  input.SetAxis("Vertical", -1);
  float before = car.Speed();
  h.FixedSteps(150);
  // Both speeds are in kilometres an hour, so three seconds of pulling back must take off more
  // than 30 of them.
  EXPECT_LT(car.Speed(), before - 30) << "the reverse axis brakes";
  input.SetAxis("Vertical", 0);
  input.UnRegisterAxis("Vertical");
  input.UnRegisterAxis("Horizontal");
}

TEST_F(VehicleTest, TheRiddenMotorbikeStaysUprightAndKeepsItsPlayersMultipliers) {
  MakePlayer();
  auto& bike = Motorbike({0, 0.4f, 0});
  bike.Drive(player);
  // With z as the forward axis this stops the bike from rolling over sideways, while it can still
  // pitch and steer.
  EXPECT_EQ(bike.MainRigidbody()->constraints(), eng::kFreezeRotationZ);
  auto& input = eng::input::VirtualInput::Current();
  input.RegisterAxis("Vertical", false);
  input.SetAxis("Vertical", 1);
  h.FixedSteps(150);
  EXPECT_GT(bike.Speed(), 20);
  EXPECT_NEAR(bike.transform()->up().y, 1, 0.05f);
  input.SetAxis("Vertical", 0);
  input.UnRegisterAxis("Vertical");
  bike.SetPlayerStats(true);
  // The stat is a share on top of 1, so a player without any upgrade leaves the acceleration as it
  // is.
  EXPECT_FLOAT_EQ(bike.playerAccelerationStatMultiplyer,
                  1 + player->stats.GetPlayerStat(Game::Character::Stats::StatsList::CarAcceleration));
}

TEST_F(VehicleTest, AnArmouredSeatKeepsAllButInstantHitsOut) {
  MakePlayer();
  auto& car = Car();
  // Set before the seat entity is made, so that the seat starts out in an armoured vehicle.
  car.GetVehicleStatus()->IsArmored = true;
  Game::Enemy::DriverStatus* seat = player->ProceedDriverStatus(&car, true, 0);
  ASSERT_NE(seat, nullptr);
  EXPECT_TRUE(seat->InArmoredVehicle());
  float health = player->Health.Current;
  seat->OnHit(CC::DamageType::Bullet, nullptr, 10, {}, {}, 0);
  EXPECT_EQ(player->Health.Current, health);
  // The same 10 points as the bullet, so just the damage type decides whether the player is hurt
  // through the seat.
  seat->OnHit(CC::DamageType::Instant, nullptr, 10, {}, {}, 0);
  EXPECT_LT(player->Health.Current, health);
  // The same call with false ends the seating and gives the seat entity back to the pool.
  player->ProceedDriverStatus(&car, false, 0);
  EXPECT_FALSE(pool->IsInUse(seat->gameObject()));
}

TEST_F(VehicleTest, ADeferredEndRaisesTheGetOutEventAndPoolsTheControllerInItsCallback) {
  // The type exists in this test alone, so it is registered before a template is built with it.
  eng::TypeRegistry::Register<DeferringController>();
  MakePlayer();
  VehicleEvents& events = Events();
  auto& car = Car();
  eng::GameObject& tpl = h.Create("DeferringTemplate");
  tpl.AddComponent<DeferringController>();
  // Inactive, so the template itself does not act as a controller: the vehicle drives with a copy
  // from the pool.
  tpl.SetActive(false);
  car.VehicleControllerPrefab = &tpl;
  car.Drive(player);
  auto* c = dynamic_cast<DeferringController*>(car.controller.get());
  ASSERT_NE(c, nullptr);
  car.GetOut();
  EXPECT_EQ(car.controller.get(), nullptr);
  EXPECT_EQ(events.out, 0) << "not before the controller ends";
  EXPECT_TRUE(pool->IsInUse(c->gameObject()));
  // The car is not yet set back to its parked state: that waits for the controller's end, as do
  // the event and the pool.
  EXPECT_FALSE(car.VehicleSubstrateColider->activeSelf());
  ASSERT_TRUE(c->pending);
  // Runs the base's end with the kept callback, so everything checked below happens inside this
  // call.
  c->Finish();
  EXPECT_EQ(events.out, 1);
  EXPECT_FALSE(pool->IsInUse(c->gameObject()));
  EXPECT_TRUE(car.VehicleSubstrateColider->activeSelf());
  EXPECT_EQ(c->VehicleSpecific.get(), nullptr) << "the model data went back too";
}

TEST_F(VehicleTest, TheLeftHandTestPlayerStatsAndAKindWithoutAPanel) {
  MakePlayer();
  auto& car = Car({0, 0.45f, 0}, 90);  // facing +x: its right is -z
  EXPECT_TRUE(car.PointOnTheLeft({0, 0, -2}));
  EXPECT_FALSE(car.PointOnTheLeft({0, 0, 2}));

  Game::Character::Stats::StatsMas row;
  row.stat = Game::Character::Stats::StatsList::CarAcceleration;
  // The same share at each of the six levels, so the player's level does not matter: 1 + 0.25 =
  // 1.25.
  row.values.assign(6, 0.25f);
  // Takes out a row the player may already have for this stat, which could otherwise be found
  // before the new one.
  std::erase_if(player->stats.upgradeValues, [&](const auto& r) { return r.stat == row.stat; });
  player->stats.upgradeValues.push_back(row);
  // The multiplier is the same with either argument, and calling twice does not add the share a
  // second time.
  for (bool reset : {false, true}) {
    car.SetPlayerStats(reset);
    EXPECT_FLOAT_EQ(car.playerAccelerationStatMultiplyer, 1.25f);
  }

  Game::UI::Controls::SetControlsByVehicle(Game::Vehicle::VehicleType::Car);
  eng::GameObject* tpl = car.VehicleControllerPrefab.get();
  // Changes the shared template, so the car made next gets a boat's controller. The last line of
  // the test puts the kind back for whoever uses the template later.
  tpl->GetComponent<Game::Vehicle::VehicleController>()->VehicleType = Game::Vehicle::VehicleType::Boat;
  auto& other = Car({6, 0.45f, 0});
  // The panel is set to the motorbike's first, since a car's panel could not be told from one set
  // by the drive.
  Game::UI::Controls::SetControlsByVehicle(Game::Vehicle::VehicleType::Motorbike);
  other.Drive(player);
  EXPECT_EQ(Game::UI::Controls::CurrentControlsType(), Game::UI::ControlsType::Moto) << "a boat keeps the panel";
  other.GetOut();
  tpl->GetComponent<Game::Vehicle::VehicleController>()->VehicleType = Game::Vehicle::VehicleType::Car;
}

TEST_F(VehicleTest, TheCarsModelDataGoesBackWithItsDoorsAtRestAndTheEngineGetsTheModelsClip) {
  MakePlayer();
  auto& car = Car();
  car.Drive(player);
  Game::Vehicle::VehicleController* c = car.controller.get();
  auto* model = dynamic_cast<Game::Vehicle::CarSpecific*>(c->VehicleSpecific.get());
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->CarAnimator.get(), nullptr);
  auto* shipped = dynamic_cast<Game::Vehicle::CarSpecific*>(car.VehicleSpecificPrefab.get());
  ASSERT_NE(shipped, nullptr);
  ASSERT_FALSE(shipped->EngineSounds.empty());
  EXPECT_EQ(c->EngineAudioSource->clip(), shipped->EngineSounds.front()) << "the car model's engine clip";
  eng::Transform* door = model->CarAnimator->transform()->Find("DoorL");
  ASSERT_NE(door, nullptr);
  const eng::Quaternion rest = door->localRotation();
  // Stands for a door caught half open when the drive ends: it must not be pooled like that, or
  // the next car would begin with it.
  door->SetLocalRotation(eng::Quaternion::Euler(0, -70, 0));
  // Called on the controller directly and not through GetOut, so no vehicle callback is there to
  // clean up.
  c->DeInit();
  Wait(model->GetOutAnimationTime + 0.1f);  // the door closes first
  EXPECT_FALSE(pool->IsInUse(model->gameObject())) << "DeInit without a callback returns the model data";
  EXPECT_LT(eng::Quaternion::Angle(door->localRotation(), rest), 0.01f) << "the door back at rest";
  // The clip belongs to this car's model, so the pooled controller gives it up before another
  // vehicle takes it.
  EXPECT_EQ(c->EngineAudioSource->clip(), nullptr);
}

TEST_F(VehicleTest, EngineClipsOnPlainModelDataPlayTheSoundSetsFirstAndSaySoOnce) {
  MakePlayer();
  auto& bike = Motorbike();
  auto* sounds = bike.GetComponent<Game::Vehicle::VehicleSound>();
  ASSERT_NE(sounds, nullptr);
  // The bike's model data is not a car's, so the clip has to come from a sound set; its own
  // component serves as one.
  bike.SoundsPrefab = sounds;
  // Two drives, because the message must appear once and not again with the second.
  for (int i = 0; i < 2; ++i) {
    bike.Drive(player);
    Game::Vehicle::VehicleController* c = bike.controller.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->EngineAudioSource->clip(), sounds->EngineSounds.front());
    bike.GetOut();
  }
  EXPECT_EQ(h.log().Count("engine clips without car model data"), 1);
}

TEST(InGameLogManager, EachTypeHasItsFormatAndColour) {
  using Log = Game::UI::InGameLogManager;
  // The text for getting into a car passes through unchanged, while the two kinds below wrap it in
  // words or quotes of their own.
  EXPECT_EQ(Log::Format(Log::MessageType::SitInCar, "出租车"), "出租车");
  EXPECT_EQ(Log::Format(Log::MessageType::Money, "25"), "25 金币");
  EXPECT_EQ(Log::Format(Log::MessageType::QuestFailed, "A"), "'A' 失败!");
  EXPECT_EQ(Log::ColorOf(Log::MessageType::NegativeMoney), eng::Color(1, 0, 0, 1));
}

}  // namespace
