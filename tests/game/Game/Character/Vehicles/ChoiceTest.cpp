// Which vehicle the get-in button refers to, and when the buttons change: the periodic choice by distance,
// the deferred changes after leaving, robot form, and the kinds' enter steps that need no walk.
#include "VehicleScene.h"

using namespace vehicletest;

namespace {

class ChoiceTest : public VehicleScene {
 protected:
  // A vehicle of the car kind at that distance along +x from the player (who stands at the origin).
  DrivableVehicle& At(float distance, const char* name) {
    eng::GameObject& go = h.Create(name);
    go.transform()->SetPosition({distance, 0, 0});
    go.AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    return *go.AddComponent<Game::Vehicle::DrivableCar>();
  }
  void Choose() { interactions->ChooseNearestVehicle(); }
};

TEST_F(ChoiceTest, OneVehicleIsChosenUpToSixMetresAndDroppedAtSix) {
  MakePlayer();
  DrivableVehicle& near = At(5.9f, "Near");
  interactions->NewNearestVehicle(&near);
  interactions->NewNearestVehicle(&near);
  EXPECT_EQ(interactions->nearestVehicles.size(), 1u) << "listed once";
  Choose();
  EXPECT_EQ(interactions->LastDrivableVehicle.get(), &near);
  EXPECT_TRUE(getIn->activeSelf()) << "shown at once when not just out of a vehicle";

  near.transform()->SetPosition({6, 0, 0});
  Choose();
  EXPECT_TRUE(interactions->nearestVehicles.empty());
  EXPECT_FALSE(getIn->activeSelf());
}

TEST_F(ChoiceTest, TheLastQualifyingVehicleWithinTheFirstOnesDistanceWins) {
  MakePlayer();
  struct Case {
    float a, b, c;
    const char* chosen;
  };
  for (const Case& k : {Case{3, 2, 2.5f, "C"}, Case{3, 5, 4, "A"}}) {
    SCOPED_TRACE(k.chosen);
    interactions->ClearNearestVehicle();
    interactions->LastDrivableVehicle.Reset();
    DrivableVehicle& a = At(k.a, "A");
    DrivableVehicle& b = At(k.b, "B");
    DrivableVehicle& c = At(k.c, "C");
    for (DrivableVehicle* v : {&a, &b, &c}) interactions->NewNearestVehicle(v);
    Choose();
    ASSERT_NE(interactions->LastDrivableVehicle.get(), nullptr);
    EXPECT_EQ(interactions->LastDrivableVehicle->gameObject()->name(), k.chosen);
    EXPECT_EQ(interactions->nearestVehicles.size(), 3u);
    for (DrivableVehicle* v : {&a, &b, &c}) eng::Destroy(v->gameObject());
    h.Frame();
  }
}

TEST_F(ChoiceTest, TwoVehiclesThatCannotBeEnteredKeepTheButtons) {
  MakePlayer();
  DrivableVehicle& a = At(2, "A");
  DrivableVehicle& b = At(3, "B");
  a.isTransformer = b.isTransformer = true;  // the base test refuses a robot's car
  getIn->SetActive(true);
  interactions->NewNearestVehicle(&a);
  interactions->NewNearestVehicle(&b);
  Choose();
  EXPECT_TRUE(getIn->activeSelf());
  EXPECT_EQ(interactions->LastDrivableVehicle.get(), nullptr);
}

// The periodic choice asks for the get-in button ten times a second; just out of a vehicle each request
// waits 5 s and then applies the state requested last.
TEST_F(ChoiceTest, WithinFiveSecondsOfLeavingTheLatestRequestWins) {
  MakePlayer();
  DrivableVehicle& car = At(3, "Car");
  interactions->outFromCar = true;
  interactions->NewNearestVehicle(&car);
  Wait(4.8f);
  EXPECT_FALSE(getIn->activeSelf()) << "deferred";
  Wait(0.4f);
  EXPECT_TRUE(getIn->activeSelf());
  EXPECT_FALSE(interactions->outFromCar);

  // Out again: beside the car for 2 s, then away from it.
  getIn->SetActive(false);
  interactions->outFromCar = true;
  interactions->NewNearestVehicle(&car);
  Wait(2);
  car.transform()->SetPosition({8, 0, 0});
  Wait(3.2f);
  EXPECT_FALSE(getIn->activeSelf()) << "the requests made beside the car show the later state";
  Wait(3);
  EXPECT_FALSE(getIn->activeSelf());
}

TEST_F(ChoiceTest, InRobotFormNoButtonChangesAndUnsetButtonsWarnOnce) {
  MakePlayer();
  player->IsTransformer = true;
  interactions->SwitchInOutVehicleButtons(true, true, false);
  EXPECT_FALSE(getIn->activeSelf());
  EXPECT_FALSE(getOut->activeSelf());
  player->IsTransformer = false;

  interactions->GetInVehicleButton.Reset();
  for (int i = 0; i < 5; ++i) interactions->ChooseNearestVehicle();
  EXPECT_EQ(h.log().Count("GetOutButton or GetInButton is not set"), 1);
}

TEST_F(ChoiceTest, TheGetInButtonWearsTheSpriteOfTheVehicleKind) {
  MakePlayer();
  interactions->GetInSprites.Car = std::make_shared<eng::Sprite>();
  interactions->GetInSprites.Motorbike = std::make_shared<eng::Sprite>();
  auto* image = getIn->GetComponent<eng::Image>();
  interactions->SwitchSpriteOnGetInButton(Game::Vehicle::VehicleType::Motorbike);
  EXPECT_EQ(image->sprite, interactions->GetInSprites.Motorbike);
  interactions->SwitchSpriteOnGetInButton(Game::Vehicle::VehicleType::Plane);
  EXPECT_EQ(image->sprite, interactions->GetInSprites.Motorbike) << "no sprite for planes";
  interactions->SwitchSpriteOnGetInButton(Game::Vehicle::VehicleType::Car);
  EXPECT_EQ(image->sprite, interactions->GetInSprites.Car);
}

// A heavy vehicle is boarded without a walk; the permission is checked before the model is hidden.
class HeavyVehicle : public DrivableVehicle {
  ENG_TYPE(HeavyVehicle, DrivableVehicle)

 public:
  static void Reflect(eng::TypeBuilder<HeavyVehicle>&) {}
  Game::Vehicle::VehicleType GetVehicleType() const override { return Game::Vehicle::VehicleType::Tank; }
};

TEST_F(ChoiceTest, ARefusedTankBoardingLeavesThePlayerShown) {
  MakePlayer();
  eng::GameObject& go = h.Create("Tank");
  go.transform()->SetPosition({3, 0, 0});
  go.AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
  HeavyVehicle* tank = go.AddComponent<HeavyVehicle>();
  interactions->LastDrivableVehicle = tank;
  Game::GlobalComponent::Qwest::GameEventManager::Instance().MassacreTaskActive = true;
  interactions->GetIntoVehicle();
  ASSERT_NE(player->rootModel.get(), nullptr);
  EXPECT_TRUE(player->rootModel->activeSelf());
  EXPECT_FALSE(interactions->inVehicle);
  EXPECT_FALSE(player->MoveToCar) << "no walk for a tank";
}

}  // namespace
