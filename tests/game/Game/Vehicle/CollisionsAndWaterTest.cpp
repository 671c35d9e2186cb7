// The shipped sedan's collision step (hit sounds by layer and speed, damage to itself and to a rammed car),
// its water check with the controller's drowning step, the box inertia, the sector check and the bad
// templates' log lines.
#include <string>

#include "../Character/Vehicles/VehicleScene.h"
#include "Game/GameAchievements/Achievement.h"
#include "Game/Traffic/SectorManager.h"
#include "Game/UI/DangerIndicator.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/VehicleSound.h"
#include "Game/Vehicle/VehicleSource.h"
#include "eng/nav/NavMeshObstacle.h"
#include "eng/render/Camera.h"
#include "eng/physics/PhysicsTypes.h"

using namespace vehicletest;

namespace {

using Game::Vehicle::VehicleStatus;

// Hears the hub's drowning event.
class DrowningEvents : public Game::GameAchievements::Achievement {
  ENG_TYPE(DrowningEvents, Game::GameAchievements::Achievement)

 public:
  static void Reflect(eng::TypeBuilder<DrowningEvents>&) {}
  int drowning = 0;
  // Counts calls instead of setting a flag, so the water test can compare two readings taken five
  // physics steps apart.
  void VehicleDrawingEvent(DrivableVehicle*) override { ++drowning; }
};

// The tests call OnCollisionEnter directly with hand-made contacts, so layer, speed and mass are
// exact and no real impact has to be simulated. Hit sounds are read back from the log, which is
// why Car switches DebugLog on before any contact is reported.
class CollisionsTest : public VehicleScene {
 protected:
  // A box on the layer, with a body of that mass when mass > 0.
  eng::GameObject& Thing(const char* layer, float mass = 0, const eng::Vector3& at = {10, 0.5f, 6}) {
    eng::GameObject& g = h.Create(layer);
    g.SetLayer(Layer(layer));
    g.transform()->SetPosition(at);
    g.AddComponent<eng::BoxCollider>();
    // With mass left at 0 no Rigidbody is added, so Hit hands the car a contact with a null
    // rigidbody. The bollard case depends on that.
    if (mass > 0) g.AddComponent<eng::Rigidbody>()->SetMass(mass);
    return g;
  }
  // A contact with the other object at that speed along the normal, as the physics would report it.
  static eng::Collision Hit(DrivableVehicle& v, eng::GameObject& other, float speed, bool withPoints = true) {
    eng::Collision c;
    c.collider = other.GetComponent<eng::Collider>();
    c.rigidbody = other.GetComponent<eng::Rigidbody>();
    c.gameObject = &other;
    c.transform = other.transform();
    // The normal points along -z, back at a car with yaw 0. The relative velocity lies along it,
    // so its projection on the normal is the full speed: at 7 it is (0, 0, -7), and the dot
    // product gives 7.
    const eng::Vector3 n(0, 0, -1);
    c.relativeVelocity = n * speed;
    // The point lies 2.1 m ahead in world axes, not the car's own, so it is at the nose only while
    // the yaw is 0.
    if (withPoints) c.contacts.push_back({v.transform()->position() + eng::Vector3(0, 0.5f, 2.1f), n, 0, nullptr, c.collider});
    return c;
  }
  // Lines naming exactly this hit sound.
  int Sounds(const std::string& type) {
    int n = 0;
    for (const std::string& line : h.log().Texts()) {
      // The leading space and the match at the line's end keep the types apart: "CarHit" is
      // counted neither in a line ending in "CarHitCar" nor in one ending in "StrongCarHit".
      const std::string tail = " hit sound " + type;
      // The length test has to come first. On a line shorter than the tail the unsigned
      // subtraction would wrap to a huge offset and compare would throw.
      n += line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    }
    return n;
  }
  // Counts lines of whatever type. Next to Sounds it shows that the expected sound came alone: one
  // line in all, and that one of the right type.
  int AllSounds() { return h.log().Count(" hit sound "); }
  // The shipped sedan writing its hit sounds.
  Game::Vehicle::DrivableCar& Car(const eng::Vector3& at = {0, 0.45f, 6}, float yaw = 0) {
    // The qualified name is needed: a plain Car(at, yaw) would find this method again and recurse
    // without end.
    auto& car = VehicleScene::Car(at, yaw);
    car.DebugLog = true;
    return car;
  }
  static float Health(DrivableVehicle& v) { return v.GetVehicleStatus()->Health.Current; }
};

TEST_F(CollisionsTest, EachLayerAndSpeedHasItsSoundAndOnlyStaticsAndTerrainHurtTheCarItself) {
  auto& car = Car();
  // The rows sit on both sides of each limit. A static object sounds at 6.9 m/s but costs nothing,
  // and from 7 on it costs ten points per m/s: 7 gives 70, 29.9 gives 299. The strong sound starts
  // at 30 inclusive, while the Character and BigDynamic limit of 7 is exclusive, so 7 is silent
  // and 7.1 or 7.5 is heard.
  struct Case {
    const char* layer;
    float speed;
    const char* sound;  // nullptr: none
    float damage;       // to the car itself
  } cases[] = {
      {"SimpleStaticObject", 6.9f, "CarHit", 0},     {"SimpleStaticObject", 7, "CarHit", 70},
      {"ComplexStaticObject", 30, "StrongCarHit", 300}, {"ComplexStaticObject", 29.9f, "CarHit", 299},
      {"Terrain", 10, nullptr, 100},                 {"Character", 7, nullptr, 0},
      {"Character", 7.1f, "CarHitHuman", 0},         {"Default", 1, "CarHitCar", 0},
      {"Default", 31, "StrongCarHit", 0},            {"BigDynamic", 7, nullptr, 0},
      {"BigDynamic", 7.5f, "CarHitCar", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.layer) + " at " + std::to_string(k.speed));
    // One car takes all the rows, so health and log are reset each time. Otherwise the 70 of the
    // second row would still be missing when the third expects 300.
    car.GetVehicleStatus()->Initialization(true);
    h.log().Clear();
    eng::GameObject& other = Thing(k.layer);
    car.OnCollisionEnter(Hit(car, other, k.speed));
    EXPECT_EQ(AllSounds(), k.sound ? 1 : 0);
    if (k.sound) {
      EXPECT_EQ(Sounds(k.sound), 1);
    }
    EXPECT_NEAR(1000 - Health(car), k.damage, 0.01f);
    // The next row puts its box on the same spot, so this one must not stay behind.
    eng::Destroy(&other);
  }
  h.log().Clear();
  car.GetVehicleStatus()->Initialization(true);
  eng::GameObject& wall = Thing("SimpleStaticObject");
  // With points, 30 m/s into a static object would mean StrongCarHit and 300 damage, so the
  // silence here comes from the empty contact list alone.
  car.OnCollisionEnter(Hit(car, wall, 30, false));
  EXPECT_EQ(AllSounds(), 0) << "a contact without points";
  EXPECT_EQ(Health(car), 1000);
}

TEST_F(CollisionsTest, ARobotPlayerSoundsLikeACarAndLightPropsSoundOncePerHalfSecond) {
  MakePlayer();
  auto& car = Car();
  hero->SetTag("Player");
  hero->SetLayer(Layer("Character"));
  player->IsTransformer = true;
  // 8 m/s is above the Character limit of 7, so both hits are due a sound and only IsTransformer
  // decides which one.
  car.OnCollisionEnter(Hit(car, *hero, 8));
  EXPECT_EQ(Sounds("CarHitCar"), 1);
  player->IsTransformer = false;
  car.OnCollisionEnter(Hit(car, *hero, 8));
  EXPECT_EQ(Sounds("CarHitHuman"), 1);

  // The human sound above is the same type a light prop plays, so the log is emptied before the
  // props are counted.
  h.log().Clear();
  eng::GameObject& can = Thing("SmallDynamic", 1);
  eng::GameObject& crate = Thing("SmallDynamic", 25, {-10, 0.5f, 6});
  car.hitTimer = 1;  // as after a wake
  car.OnCollisionEnter(Hit(car, can, 3));
  EXPECT_EQ(AllSounds(), 0) << "the timer starts at 1";
  // From 1, falling by 2 a second, the timer needs 0.5 s to run out; 30 steps of 0.02 s leave a
  // margin of 0.1 s.
  h.FixedSteps(30);  // 0.6 s: the timer falls by 2 a second
  car.OnCollisionEnter(Hit(car, can, 3));
  car.OnCollisionEnter(Hit(car, can, 3));
  EXPECT_EQ(Sounds("CarHitHuman"), 1) << "two light props within half a second: one sound";
  // Lets the timer run out again. Without this pause the crate's silence could be blamed on the
  // timer instead of its weight.
  h.FixedSteps(30);
  car.OnCollisionEnter(Hit(car, crate, 3));
  EXPECT_EQ(AllSounds(), 1) << "a heavy prop plays nothing";
  car.OnCollisionEnter(Hit(car, can, 2));
  EXPECT_EQ(AllSounds(), 1) << "2 m/s is not enough";
  eng::GameObject& bollard = Thing("SmallDynamic");
  car.OnCollisionEnter(Hit(car, bollard, 3));
  EXPECT_EQ(Sounds("CarHit"), 1) << "a prop without a body";
}

TEST_F(CollisionsTest, ARammedCarIsHurtEvenWhenTheRammerTakesNoCollisionDamage) {
  auto& car = Car();
  // Parked 8 m ahead of the first car, so the two don't touch and the reported contact is the only
  // one.
  auto& other = Car({0, 0.45f, 14});
  car.DamagingFromCollision = false;
  eng::GameObject* body = other.GetVehicleStatus()->gameObject();
  // Guards the premise: the contact names the object holding the VehicleStatus, and it must be on
  // the layer that cars are rammed on.
  ASSERT_EQ(body->layer(), Layer("BigDynamic"));
  car.OnCollisionEnter(Hit(car, *body, 10));
  // The rammed car pays the same rate as a car that hits a wall: 10 m/s takes 100 of 1000. Only
  // the rammer has the switch off, so its own health stays full.
  EXPECT_NEAR(Health(other), 900, 0.01f);
  EXPECT_EQ(Health(car), 1000);
  car.OnCollisionEnter(Hit(car, Thing("SimpleStaticObject"), 10));
  EXPECT_EQ(Health(car), 1000) << "DamagingFromCollision off";
}

TEST_F(CollisionsTest, DeepWaterStopsTheEngineWarnsTheDriverAndRaisesTheDrowningEventEveryStep) {
  MakePlayer();
  auto* events = h.Create("Events").AddComponent<DrowningEvents>();
  Game::GlobalComponent::Qwest::GameEventManager::Instance().activeAchievements.push_back(events);
  eng::GameObject& dangerGo = h.Create("Danger");
  eng::GameObject& panel = h.Create("Panel", &dangerGo);
  auto* danger = dangerGo.AddComponent<Game::UI::DangerIndicator>();
  danger->DangerPanel = &panel;
  danger->DangerText = panel.AddComponent<eng::Text>();
  h.Frame();

  auto& car = Car({0, 0.45f, 0});
  car.Drive(player);
  // The drowning event needs a driver, so CurrentDriver is filled in directly rather than by
  // playing the boarding sequence.
  car.CurrentDriver = player->ProceedDriverStatus(&car, true, 0);
  Game::Vehicle::VehicleController* c = car.controller.get();
  ASSERT_NE(c, nullptr);
  // A harbour whose surface stands 0.81 m above the parked car's origin.
  eng::GameObject& water = h.Create("Harbour");
  water.SetLayer(Layer("Water"));
  water.transform()->SetPosition({0, car.transform()->position().y + 0.81f, 0});
  auto* volume = water.AddComponent<eng::BoxCollider>();
  // Centre -5 with height 10 puts the top of the box at the object's own y, so the position set
  // above is the height of the surface.
  volume->SetCenter({0, -5, 0});
  volume->SetSize({30, 10, 30});
  // A solid box would push the car out or carry it; as a trigger it only reports the overlap.
  volume->SetIsTrigger(true);
  h.FixedSteps(2);
  EXPECT_TRUE(car.WaterSensor->InWater());
  EXPECT_FALSE(car.DeepInWater) << "the check runs every half second";
  // Together with the two steps before, this makes 0.54 s, just past the first half-second check.
  h.FixedSteps(25);
  ASSERT_TRUE(car.DeepInWater);
  // The event may already have been raised during the steps above, so the count is taken as a
  // difference.
  int before = events->drowning;
  h.FixedSteps(5);
  EXPECT_EQ(events->drowning, before + 5) << "every physics step with a driver";
  EXPECT_FALSE(c->engineEnabled);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(danger->DangerText->text, "You are drowning.");

  water.transform()->SetPosition({0, -50, 0});  // out of the water
  // Leaving takes effect within two steps; the engine and the panel don't wait another half
  // second.
  h.FixedSteps(2);
  EXPECT_TRUE(c->engineEnabled);
  EXPECT_FALSE(panel.activeSelf());
  c->DisableEngine();  // as a fire would
  // A single DisableEngine call lasts only until the controller's next step on dry land, so
  // whatever wants the engine kept off has to go on calling it.
  h.FixedSteps(1);
  EXPECT_TRUE(c->engineEnabled) << "the next step outside deep water switches it on again";
}

TEST_F(CollisionsTest, TheInertiaIsABoxsOfTheStatusColliderWhateverTheHeading) {
  // At 30 degrees the world-aligned bounds of a 2 by 4 box would be about 3.7 by 4.5. Equal
  // results for both headings show that the box's own size is used.
  for (float yaw : {0.0f, 30.0f}) {
    SCOPED_TRACE(yaw);
    auto& car = Car({0, 0.45f, 0}, yaw);
    auto* box = car.GetVehicleStatus()->GetComponent<eng::BoxCollider>();
    box->SetSize({2, 1, 4});
    box->SetCenter({0, 0, 0});
    h.FixedSteps(1);  // the new box in the world
    // Read after the physics step, which may turn the car slightly. The strict 0.01 comparison
    // below is against this value, the loose 0.5 one against the requested yaw.
    const float heading = car.transform()->eulerAngles().y;
    car.ApplyCenterOfMass(car.VehiclePoints.CenterOfMass.get());
    eng::Vector3 inertia = car.MainRigidbody()->inertiaTensor();
    // For a solid box each axis is m/12 times the sum of the squares of the other two sides. With
    // sides 2, 1 and 4 the sums are 17, 20 and 5, and all three expected values fit one mass,
    // 1494.
    EXPECT_NEAR(inertia.x, 2116.5f, 0.5f);
    EXPECT_NEAR(inertia.y, 2490, 0.5f);
    EXPECT_NEAR(inertia.z, 622.5f, 0.5f);
    EXPECT_NEAR(car.transform()->eulerAngles().y, heading, 0.01f) << "the heading is given back";
    EXPECT_NEAR(heading, yaw, 0.5f);
    EXPECT_NEAR(car.MainRigidbody()->centerOfMass().y, car.VehiclePoints.CenterOfMass->localPosition().y, 1e-4f);
  }
}

TEST_F(CollisionsTest, OutsideTheActiveSectorsAPooledCarGoesBackUnlessItRaces) {
  eng::GameObject& viewer = h.Create("Camera");  // the sectors follow the main camera
  viewer.SetTag("MainCamera");
  viewer.AddComponent<eng::Camera>();
  auto& sectors = h.CreateWith<Game::Traffic::SectorManager>("Sectors");
  ASSERT_TRUE(sectors.IsInActiveSector({0, 0, 0}));
  eng::GameObject* tpl = h.engine().LoadTemplate("Prefabs/Vehicles/Sedan");
  // The cars must come from the pool, as going back to it is what is measured. The tag is set
  // before the first physics step, since the sector check already runs in that step.
  auto take = [&](const eng::Vector3& at, const char* tag) {
    eng::GameObject* g = pool->GetFromPool(tpl, at, eng::Quaternion::identity());
    if (tag) g->SetTag(tag);
    return g;
  };
  eng::GameObject* near = take({0, 0.45f, 0}, nullptr);
  // The distant cars stand 20 m apart, and so does the spot the near car is moved to later, so
  // none of them collide.
  eng::GameObject* far = take({420, 0.45f, 420}, nullptr);
  eng::GameObject* racer = take({420, 0.45f, 400}, "Racer");
  eng::GameObject* playerRacer = take({400, 0.45f, 420}, "PlayerRacer");
  h.FixedSteps(1);
  EXPECT_TRUE(pool->IsInUse(near));
  EXPECT_FALSE(pool->IsInUse(far));
  EXPECT_TRUE(pool->IsInUse(racer));
  EXPECT_TRUE(pool->IsInUse(playerRacer));
  near->transform()->SetPosition({420, 0.45f, 380});
  // 490 steps are 9.8 s, short of the next check; the 15 below bring it to 10.1 s and past it.
  h.FixedSteps(490);
  EXPECT_TRUE(pool->IsInUse(near)) << "not before the next 10-second check";
  h.FixedSteps(15);
  EXPECT_FALSE(pool->IsInUse(near));
}

TEST_F(CollisionsTest, ThePooledStartPaintsTheBodyAndBadPaintIndexesLeaveIt) {
  eng::GameObject* tpl = h.engine().LoadTemplate("Prefabs/Vehicles/Sedan");
  // Set on the template because the start writes its line while the car is being taken from the
  // pool, before the test has the car in hand.
  tpl->GetComponent<DrivableVehicle>()->DebugLog = true;
  auto& car = *pool->GetFromPool(tpl, {0, 0.45f, 0}, eng::Quaternion::identity())->GetComponent<DrivableVehicle>();
  ASSERT_TRUE(car.Tuning);
  ASSERT_EQ(car.BodyMaterials.size(), 4u);
  ASSERT_GE(car.bodyMaterialIndex, 0);
  auto body = car.BodyRenderers.at(0)->sharedMaterials;
  EXPECT_EQ(body.back(), car.GetBodyMaterial());
  EXPECT_TRUE(h.log().Contains("bodyMaterialIndex = " + std::to_string(car.bodyMaterialIndex)));
  auto before = car.BodyRenderers.at(0)->sharedMaterials;
  // With four materials the valid indexes are 0 to 3. The repaint is asked for twice to show that
  // the materials stay as they were and the log line comes only once.
  car.bodyMaterialIndex = 7;
  car.ChangeBodyColor(car.BodyRenderers);
  car.ChangeBodyColor(car.BodyRenderers);
  EXPECT_EQ(car.BodyRenderers.at(0)->sharedMaterials, before);
  EXPECT_EQ(h.log().Count("body material 7 of 4, no repaint"), 1);
}

TEST_F(CollisionsTest, ATemplateWithoutControllerSourceSensorOrStatusSaysSoAndStaysParked) {
  MakePlayer();
  eng::GameObject& bare = h.Create("Bare");
  bare.AddComponent<eng::Rigidbody>();
  auto* v = bare.AddComponent<DrivableVehicle>();
  // The three lines are expected straight after AddComponent, with no frame or physics step in
  // between.
  EXPECT_EQ(h.log().Count("Bare: no water sensor"), 1);
  EXPECT_EQ(h.log().Count("Bare: no VehicleStatus"), 1);
  EXPECT_EQ(h.log().Count("Bare: no VehicleSource"), 1);
  v->Init();
  EXPECT_TRUE(h.log().Contains("Bare DrivableVehicle is missing VehicleControllerPrefab", eng::LogLevel::Error));
  v->Drive(player);
  EXPECT_EQ(v->controller.get(), nullptr);
  // There is no controller to leave, so the check is that GetOut and the following steps get
  // through without one.
  v->GetOut();
  h.FixedSteps(5);
}

TEST_F(CollisionsTest, TheSourceBoxLeadsBackToItsCarAndSizesTheObstacle) {
  auto& car = Car();
  Game::Vehicle::VehicleSource* source = car.GetVehicleSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->RootVehicle(), &car);
  EXPECT_EQ(car.boxSource.get(), source->SourceCollider());
  ASSERT_TRUE(car.AddObstacle());
  // The second call is refused while an obstacle stands, so however often it was asked for, one
  // RemoveObstacle clears it.
  EXPECT_FALSE(car.AddObstacle());
  EXPECT_EQ(car.obstacle->Size, source->SourceCollider()->size());
  car.RemoveObstacle();
  EXPECT_EQ(car.obstacle.get(), nullptr);
}

}  // namespace
