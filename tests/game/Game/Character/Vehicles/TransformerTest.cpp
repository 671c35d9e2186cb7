// The robot-to-car transformation of a computer robot with the robot car as its car form: the request
// cooldown, both space checks (terrain does not block), the growing collider, the health the car form shares
// with the robot, the traffic car's hand-over to a robot that goes for the player, and each transforming
// car's own health.
#include "Game/Character/Transformer.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Vehicle/DrivableCarForTransformer.h"
#include "VehicleScene.h"
#include "eng/core/Time.h"
#include "eng/physics/Physics.h"

using namespace vehicletest;

namespace {

using Game::Character::Transformer;
using Game::Character::TransformerForm;

// Takes a robot through its change into a car and back, and checks models, collider, parenting and
// health at set times. Robot() builds the robot, Transform() either refuses at once or sets
// transformating, and when the change is over the robot rides as a child of its car. ToCar runs
// that whole way, and CarStatus reads the health of the resulting car. Requests need more than a
// second between them, hence the 1.1 s waits before repeated calls. The later tests bring in a
// traffic car, the robot player's template and cars with a CarTransformer.
class TransformerTest : public VehicleScene {
 protected:
  // A robot standing at the origin facing +z; its car form is the robot car, 0.45 m up.
  Transformer& Robot() {
    eng::GameObject& go = h.Create("Robot");
    // Stays inactive until the Transformer's fields are set, so that whatever runs on activation
    // finds them filled.
    go.SetActive(false);
    go.SetLayer(Layer("Character"));
    auto* body = go.AddComponent<eng::Rigidbody>();
    body->SetMass(300);
    body->SetConstraints(eng::kFreezeRotation);
    auto* capsule = go.AddComponent<eng::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetHeight(2);
    robotHealth = go.AddComponent<CC::HitEntity>();
    robotHealth->Faction_ = CC::Faction::Transformer;
    robotHealth->Health.Max = 300;
    eng::GameObject& box = h.Create("CarSpace", &go);
    // Neither this layer nor the robot's Character layer is in SpaceCheckMask, which keeps the
    // robot's own colliders out of the space check.
    box.SetLayer(Layer("Ignore Raycast"));
    auto* space = box.AddComponent<eng::BoxCollider>();
    space->SetIsTrigger(true);
    space->SetSize({2, 1.5f, 4.5f});
    // With a height of 1.5 the box spans 0.05 to 1.55 m, so it stays just clear of the ground;
    // along z it reaches 2.25 m each way.
    space->SetCenter({0, 0.8f, 0});
    robotModel = &h.Create("RobotModel", &go);
    transformationModel = &h.Create("TransformationModel", &go);
    auto* t = go.AddComponent<Transformer>();
    t->robotModel = robotModel;
    t->transformationModel = transformationModel;
    t->transformationCollider = space;
    t->CarPrefab = h.engine().LoadTemplate("Prefabs/Vehicles/RobotCar");
    t->carOffset = {0, 0.45f, 0};
    // Terrain is in the mask, so the mask alone does not explain why the ground fails to block.
    t->SpaceCheckMask = eng::LayerMask::GetMask({"Default", "Terrain"});
    go.SetActive(true);
    // Has to follow the setting of Health.Max: the tests count on a full 300 at the start.
    robotHealth->Initialization(true);
    h.Frame();
    return *t;
  }
  eng::GameObject& Wall(const eng::Vector3& at, const eng::Vector3& size) {
    eng::GameObject& wall = h.Create("Wall");
    wall.transform()->SetPosition(at);
    wall.AddComponent<eng::BoxCollider>()->SetSize(size);
    h.FixedSteps(1);
    return wall;
  }
  void ToCar(Transformer& t) {
    t.Transform();
    ASSERT_TRUE(t.transformating);
    // A 0.3 s lead-in, 3.54 s of change and 0.1 s of slack, 3.94 s in all.
    Wait(0.3f + 3.54f + 0.1f);
    ASSERT_TRUE(t.IsCarForm());
    ASSERT_NE(t.car.get(), nullptr);
  }
  Game::Vehicle::VehicleStatus& CarStatus(Transformer& t) {
    // Valid only in car form; t.car is null once the robot form is restored by a reset.
    return *t.car->GetComponent<DrivableVehicle>()->GetVehicleStatus();
  }

  CC::HitEntity* robotHealth = nullptr;
  eng::GameObject* robotModel = nullptr;
  eng::GameObject* transformationModel = nullptr;
};

TEST_F(TransformerTest, ARequestWithinASecondOfARefusedOneIsIgnoredAndTerrainDoesNotBlock) {
  Transformer& t = Robot();
  // The wall fills z from 1.25 to 1.75, within the 2.25 m that the car space reaches forward.
  eng::GameObject& wall = Wall({0, 1, 1.5f}, {4, 2, 0.5f});
  t.Transform();
  EXPECT_FALSE(t.transformating) << "the wall stands where the car would be";
  eng::DestroyImmediate(&wall);
  h.FixedSteps(1);
  Wait(0.5f);
  t.Transform();
  EXPECT_FALSE(t.transformating) << "0.5 s after the refused request";
  // Now 1.1 s after the refused request but only 0.6 s after the ignored one: an ignored request
  // does not restart the cooldown.
  Wait(0.6f);
  t.Transform();
  EXPECT_TRUE(t.transformating) << "the ground under the robot is terrain and does not count";
}

TEST_F(TransformerTest, TheColliderGrowsOverTheChangeAndTheCarFormSharesTheRobotsHealth) {
  Transformer& t = Robot();
  t.Transform();
  Wait(0.3f + 3.54f / 2);
  EXPECT_FALSE(robotModel->activeSelf());
  EXPECT_TRUE(transformationModel->activeSelf());
  // The collider grows by about 1.27 m a second (4.5 / 3.54), so the tolerance of 0.2 allows for
  // roughly 0.16 s of timing error.
  EXPECT_NEAR(t.transformationCollider->size().z, 4.5f / 2, 0.2f) << "half way";
  Wait(3.54f / 2 + 0.1f);
  ASSERT_TRUE(t.IsCarForm());
  EXPECT_FALSE(transformationModel->activeSelf());
  EXPECT_FALSE(t.transformationCollider->gameObject()->activeSelf());
  EXPECT_EQ(t.transform()->parent(), t.car->transform());
  Wait(1);
  EXPECT_LT((t.car->transform()->position() - eng::Vector3(0, 0.45f, 0)).magnitude(), 0.3f)
      << "the robot riding inside does not shove its car";
  auto& status = CarStatus(t);
  // The maximum is the robot's 300; the same car shows its own 100 again after it has gone back to
  // the pool.
  EXPECT_FLOAT_EQ(status.Health.Max, 300);
  EXPECT_EQ(status.Faction_, CC::Faction::Transformer);

  status.OnHit(CC::DamageType::Bullet, nullptr, 40, {}, {}, 0);
  h.FixedSteps(1);
  EXPECT_FLOAT_EQ(robotHealth->Health.Current, 260) << "the car's damage is the robot's";

  // Under a low roof the robot has no room: the car stays a car.
  eng::GameObject& roof = Wall({0, 3, 0}, {40, 0.5f, 40});
  Wait(1.1f);
  t.Transform();
  EXPECT_FALSE(t.transformating);
  EXPECT_TRUE(t.IsCarForm());
  eng::DestroyImmediate(&roof);
  // The request refused under the roof started the cooldown again; without this wait the next one
  // would be ignored although the roof is gone.
  Wait(1.1f);
  // Kept in a local so that the pooled car can still be examined after the robot has let go of it.
  eng::GameObject* car = t.car.get();
  t.Transform();
  EXPECT_TRUE(t.transformating);
  EXPECT_EQ(t.transform()->parent(), nullptr);
  EXPECT_FALSE(car->activeSelf()) << "back in its pool";
  auto* left = car->GetComponent<DrivableVehicle>()->GetVehicleStatus();
  // If the pooled car kept the shared stat, damage to its next user would also reach this robot.
  EXPECT_FLOAT_EQ(left->Health.Max, 100) << "a fresh stat";
  EXPECT_FLOAT_EQ(robotHealth->Health.Current, 260);
  // The way back has no 0.3 s lead-in: 3.6 s covers the 3.54 s of change but would fall short of
  // 3.84 s.
  Wait(3.6f);
  EXPECT_FALSE(t.transformating);
  EXPECT_EQ(t.currentForm, TransformerForm::Robot);
  EXPECT_TRUE(robotModel->activeSelf());
}

TEST_F(TransformerTest, NoTransformationTimeGivesTheWholeColliderAtOnceAndDeInitStopsAChange) {
  Transformer& t = Robot();
  // A growth share taken as elapsed time over total time would divide by zero here; the full size
  // is expected instead.
  t.timeToTransformation = 0;
  t.Transform();
  Wait(0.32f);
  h.FixedSteps(1);
  // The change may already be over by now, so the size is checked only while the robot is still
  // changing.
  if (!t.IsCarForm()) {
    EXPECT_NEAR(t.transformationCollider->size().z, 4.5f, 1e-3f);
  }
  Wait(0.2f);
  EXPECT_TRUE(t.IsCarForm());
  // Unlike Transform(), this needs no waiting: the form is back and the car is gone when the call
  // returns.
  t.ResetToRobotForm();
  EXPECT_EQ(t.currentForm, TransformerForm::Robot);
  EXPECT_EQ(t.car.get(), nullptr);

  t.timeToTransformation = 3.54f;
  Wait(1.1f);
  t.Transform();
  // One second in, the lead-in is over and about 0.7 s of the change has run, so DeInit interrupts
  // it midway.
  Wait(1);
  t.DeInit();
  EXPECT_FALSE(t.transformating);
  EXPECT_FALSE(transformationModel->activeSelf());
  // Five seconds since the request, well past the 3.84 s a full change takes; one still running
  // would have ended in car form.
  Wait(4);
  EXPECT_FALSE(t.IsCarForm()) << "stopped where it was";
  t.Init(TransformerForm::Robot);
  EXPECT_TRUE(robotModel->activeSelf());
}

// What the traffic's transformer autopilot does once it has stopped its car: the robot from the pool, at
// the car, in car form, asked to change back with the player as its target.
TEST_F(TransformerTest, AStoppedTrafficCarBecomesARobotThatGoesForThePlayer) {
  MakePlayer({10, 0, -10});
  Transformer& t = Robot();
  using Game::Enemy::BaseNPC;
  eng::GameObject& fighter = h.Create("Fighter");
  auto* smart = fighter.AddComponent<Game::Enemy::SmartHumanoidController>();
  // The fighting controller starts on an inactive object and is tied to the robot only through the
  // Controllers list of its BaseNPC.
  fighter.SetActive(false);
  auto* root = t.gameObject()->AddComponent<BaseNPC>();
  root->Controllers.push_back({BaseNPC::NPCControllerType::Smart, smart});
  root->RootModel = robotModel;
  t.baseNpc = root;
  auto& car = Car({0, 0.45f, 20});
  // DeInit followed by Init puts the robot in car form directly, with no change played and no car
  // of its own made.
  t.DeInit();
  t.Init(TransformerForm::Car);
  t.transform()->SetParent(car.transform());
  t.Transform(car.gameObject(), player);
  EXPECT_TRUE(t.transformating);
  const eng::Vector3 at = t.transform()->position();
  // The robot was built at the origin, so z = 20 shows that it took the traffic car's place.
  EXPECT_NEAR(at.z, 20, 0.1f) << "at the car's place";
  Wait(3.6f);
  EXPECT_EQ(t.currentForm, TransformerForm::Robot);
  auto* fighting = dynamic_cast<Game::Enemy::SmartHumanoidController*>(root->CurrentController());
  // The cast gives null for a different kind of controller, so this shows that the Smart one has
  // taken over.
  ASSERT_NE(fighting, nullptr);
  EXPECT_TRUE(fighting->BackToDummyArmed());
}

// The shipped robot player: switched in, it drives off as its car form and steps out as the robot again.
TEST_F(TransformerTest, TheRobotPlayerTemplateTurnsIntoItsCarAndBack) {
  MakePlayer();
  players->SwitchPlayer(h.engine().LoadTemplate("Prefabs/Characters/RobotPlayer"));
  h.Frames(5);
  // Fetched anew because the fixture's player still points at the character from MakePlayer.
  CC::Player* robot = players->Player.get();
  ASSERT_NE(robot, player);
  ASSERT_TRUE(robot->IsTransformer);
  Transformer* t = robot->Transformer_.get();
  ASSERT_NE(t, nullptr);
  // The fixture's controller belongs to the first player too and has to follow the switch.
  controller = robot->GetComponent<CC::AnimationController>();
  controller->AnimOnGround = true;
  ToCar(*t);
  EXPECT_NE(t->car->GetComponent<Game::Vehicle::DrivableCarForTransformer>(), nullptr);
  EXPECT_TRUE(interactions->inVehicle) << "the player drives its car form";
  EXPECT_FLOAT_EQ(CarStatus(*t).Health.Max, robot->Health.Max);
  Wait(1.1f);
  t->Transform();
  EXPECT_TRUE(t->transformating);
  Wait(3.6f);
  EXPECT_EQ(t->currentForm, TransformerForm::Robot);
  EXPECT_FALSE(interactions->inVehicle);
  EXPECT_EQ(robot->transform()->parent(), nullptr);
}

TEST_F(TransformerTest, TwoCarsOfOneTemplateTakeDamageApart) {
  eng::GameObject* robotTemplate = Template("NpcRobot");
  auto* templateHealth = robotTemplate->AddComponent<CC::HitEntity>();
  templateHealth->Health.Setup(500, 500);
  templateHealth->ExperienceForAKill = 250;
  auto& first = Car({0, 0.45f, 10});
  auto& second = Car({6, 0.45f, 10});
  for (DrivableVehicle* car : {static_cast<DrivableVehicle*>(&first), static_cast<DrivableVehicle*>(&second)})
    car->gameObject()->AddComponent<Game::Character::CarTransformer>()->NPCRobotPrefab = robotTemplate;
  // A frame for the added components to start; after it both cars show the template's 500 health.
  h.Frame();
  auto* a = first.GetVehicleStatus();
  auto* b = second.GetVehicleStatus();
  EXPECT_FLOAT_EQ(a->Health.Current, 500);
  EXPECT_FLOAT_EQ(a->ExperienceForAKill, 250);
  a->OnHit(CC::DamageType::Bullet, nullptr, 100, {}, {}, 0);
  // 500 - 100 = 400 for the car that was hit. A stat shared between the cars or with the template
  // would show 400 in the two checks below as well.
  EXPECT_FLOAT_EQ(a->Health.Current, 400);
  EXPECT_FLOAT_EQ(b->Health.Current, 500);
  EXPECT_FLOAT_EQ(templateHealth->Health.Current, 500);
}

}  // namespace
