// The garage: the stored choice of vehicle item, the swappable respawn point and the parking sensor that
// waits until the place is free.
#include "../Character/Vehicles/VehicleScene.h"
#include "Core/BaseProfile.h"
#include "Game/Items/GameItem.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Traffic/ObjectRespawner.h"
#include "Game/Vehicle/GarageManager.h"
#include "Game/Vehicle/GarageSensor.h"
#include "eng/core/Prefs.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"

using namespace vehicletest;
using Game::Items::GameItemVehicle;
using Game::Traffic::ControlableObjectRespawner;
using Game::Vehicle::GarageSensor;

namespace {

// The height is that of a parked vehicle's origin. Hero positions subtract the same 0.45 to bring
// him down to y = 0.
const eng::Vector3 kPlace{30, 0.45f, 30};

class GarageTest : public VehicleScene {
 protected:
  GarageTest() {
    EXPECT_TRUE(h.engine().prefs().Open(h.folder()));
    eng::GameObject& db = h.Create("Items");
    items = db.AddComponent<Game::Items::ItemsManager>();
    sedan = &Item(db, 125, "Sedan");
    bike = &Item(db, 126, "TestMotorbike");
    items->Init();
    eng::GameObject& point = h.Create("GarageRespawner");
    point.transform()->SetPosition(kPlace);
    respawner = point.AddComponent<ControlableObjectRespawner>();
    eng::GameObject& trigger = h.Create("ParkingTrigger");
    trigger.SetLayer(Layer("Ignore Raycast"));
    // The box spans x 27.5 to 32.5, z 26.5 to 33.5 and y -0.05 to 2.95. A hero 2 m to the side of
    // the place is therefore inside it, one 3 m to the side is not.
    trigger.transform()->SetPosition(kPlace + eng::Vector3(0, 1, 0));
    auto* box = trigger.AddComponent<eng::BoxCollider>();
    box->SetSize({5, 3, 7});
    box->SetIsTrigger(true);
    sensor = trigger.AddComponent<GarageSensor>();
    sensor->GarageRespawner = respawner;
    eng::GameObject& go = h.Create("GarageManager");
    // Switched off before the component is added, so the manager can't start until Open, when its
    // respawner, sensor and default vehicle are set.
    go.SetActive(false);
    manager = go.AddComponent<GarageManager>();
    manager->MainRespawner = respawner;
    manager->GarageSensor = sensor;
    manager->defaultVehicle = sedan;
  }

  // The name serves both as object name and as template path. A missing template is reported here
  // by the expectation, before it shows up as an empty parking place.
  GameItemVehicle& Item(eng::GameObject& db, int id, const char* templateName) {
    auto* item = h.Create(templateName, &db).AddComponent<GameItemVehicle>();
    item->ID = id;
    item->VehiclePrefab = h.engine().LoadTemplate(std::string("Prefabs/Vehicles/") + templateName);
    EXPECT_NE(item->VehiclePrefab.get(), nullptr);
    return *item;
  }
  // The manager's first frame, then time for the parked vehicle to settle in the sensor.
  void Open() {
    manager->gameObject()->SetActive(true);
    h.Frames(10);
  }
  eng::GameObject* Parked() const { return respawner->GetControlledObject(); }
  // Pooled vehicles are separate instances, so the tests compare the template each came from; an
  // empty point gives null.
  eng::GameObject* TemplateOfParked() const { return Parked() ? pool->PrefabOf(Parked()) : nullptr; }
  // Reads the raw preference, with a fallback text that tells "nothing stored" from a stored
  // value.
  std::string Stored() { return h.engine().prefs().GetString("v1_3_MainVehicle", "<none>"); }

  Game::Items::ItemsManager* items = nullptr;
  GameItemVehicle* sedan = nullptr;
  GameItemVehicle* bike = nullptr;
  ControlableObjectRespawner* respawner = nullptr;
  GarageSensor* sensor = nullptr;
  GarageManager* manager = nullptr;
};

TEST_F(GarageTest, TheStartSpawnsTheStoredItemOrTheDefaultAndAnUnknownStoredIdFallsBackToTheDefault) {
  Open();
  ASSERT_EQ(TemplateOfParked(), sedan->VehiclePrefab.get()) << "nothing stored: the default";
  EXPECT_NEAR((Parked()->transform()->position() - kPlace).magnitude(), 0, 0.2f);

  // Written straight to the store and followed by ResetVehicle, so the choice travels the path of
  // a saved game instead of SetVehicle's.
  BaseProfile::StoreValue(126, GarageManager::VehicleKey);
  eng::GameObject* old = Parked();
  manager->ResetVehicle(false);
  EXPECT_FALSE(pool->IsInUse(old)) << "the point's vehicle goes back at once";
  EXPECT_EQ(TemplateOfParked(), bike->VehiclePrefab.get());

  // A stored ID that names no vehicle item (gone from the database, or another kind of item).
  for (int id : {999, 0x7fffffff}) {
    SCOPED_TRACE(id);
    BaseProfile::StoreValue(id, GarageManager::VehicleKey);
    // Cleared for each ID, so a line naming it can only come from the reset that follows.
    h.log().Clear();
    manager->ResetVehicle(false);
    EXPECT_EQ(TemplateOfParked(), sedan->VehiclePrefab.get());
    EXPECT_TRUE(h.log().Contains(std::to_string(id))) << "the log names the stored ID";
    EXPECT_EQ(BaseProfile::ResolveValue<int>(GarageManager::VehicleKey, 0), id) << "the stored value is kept";
  }

  // The bike is stored first so that the clearing matters: if the key survived, the reset would
  // bring the bike and not the sedan.
  BaseProfile::StoreValue(126, GarageManager::VehicleKey);
  GarageManager::ClearVehicleKey();
  manager->ResetVehicle(false);
  EXPECT_EQ(TemplateOfParked(), sedan->VehiclePrefab.get()) << "after a progress reset, the default";
}

TEST_F(GarageTest, ChoosingTheCurrentVehicleStoresNothingAndANewOneReplacesTheEmptyParkedCarAtOnce) {
  Open();
  eng::GameObject* old = Parked();
  ASSERT_NE(old, nullptr);
  // The baseline is whatever the start left in the store. Choosing the same item must change
  // neither that nor the parked instance.
  const std::string before = Stored();
  manager->SetVehicle(sedan);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Parked(), old);

  // The parked car itself is registered in the sensor, yet it must not block its own replacement;
  // otherwise the swap below could not happen at once.
  ASSERT_EQ(sensor->EnteredVehicles().size(), 1u) << "the parked car's source is in the volume";
  manager->SetVehicle(bike);
  EXPECT_FALSE(pool->IsInUse(old));
  EXPECT_EQ(TemplateOfParked(), bike->VehiclePrefab.get());
  EXPECT_NE(Stored().find("126"), std::string::npos) << Stored();
  // The swap went through immediately, so no request may be left over to spawn a second vehicle at
  // a later tick.
  EXPECT_FALSE(sensor->SpawnRequested());
}

TEST_F(GarageTest, WithThePlayerInTheVolumeTheNewVehicleComesAtTheFirstTickAfterHeLeaves) {
  Open();
  MakePlayer(kPlace + eng::Vector3(2, -0.45f, 0));
  // Gives the trigger time to notice the hero before the choice is made; an unnoticed hero would
  // not hold the swap back.
  h.FixedSteps(5);
  eng::GameObject* old = Parked();
  manager->SetVehicle(bike);
  EXPECT_TRUE(sensor->SpawnRequested());
  EXPECT_EQ(Parked(), old);
  EXPECT_EQ(respawner->ObjectPrefab.get(), bike->VehiclePrefab.get()) << "the point makes the new kind meanwhile";
  Wait(3);
  EXPECT_EQ(Parked(), old) << "he still stands there";
  hero->transform()->SetPosition(kPlace + eng::Vector3(12, -0.45f, 0));
  float waited = 0;
  // Steps one at a time to measure the delay, and gives up after 3 s so that a swap that never
  // comes fails the test instead of hanging it.
  while (TemplateOfParked() != bike->VehiclePrefab.get() && waited < 3) {
    h.FixedSteps(1);
    waited += eng::Time::fixedDeltaTime();
  }
  EXPECT_EQ(TemplateOfParked(), bike->VehiclePrefab.get());
  EXPECT_LE(waited, 2.05f) << "at most the tick that still saw him, then the next";
  EXPECT_FALSE(pool->IsInUse(old));
}

TEST_F(GarageTest, WithTheOldCarAwayTheNewOneWaitsUntilThatCarIsPooled) {
  Open();
  eng::GameObject* old = Parked();
  old->transform()->SetPosition(kPlace + eng::Vector3(40, 0, 0));
  // Lets the sensor register that the car has left. From here on the volume is empty, so only the
  // old car still being in use can hold the swap back.
  h.FixedSteps(5);
  EXPECT_TRUE(sensor->EnteredVehicles().empty());
  manager->SetVehicle(bike);
  Wait(2.5f);
  EXPECT_EQ(Parked(), old) << "the garage car is out in the city";
  EXPECT_TRUE(pool->IsInUse(old));
  pool->ReturnToPool(old);
  EXPECT_EQ(Parked(), nullptr);
  // Slightly longer than the sensor's one-second tick, so one tick is sure to fall inside the
  // wait.
  Wait(1.1f);
  EXPECT_EQ(TemplateOfParked(), bike->VehiclePrefab.get());
}

TEST_F(GarageTest, ThePlayerSeatedInTheGarageCarHoldsTheSwapBack) {
  Open();
  MakePlayer(kPlace + eng::Vector3(3, -0.45f, 0));
  auto* car = Parked()->GetComponent<Game::Vehicle::DrivableCar>();
  BoardAndSit(*car);
  // Once seated, the hero hangs under the car in the hierarchy. The sensor must still count him as
  // present and not take the car for an empty one that may be swapped.
  ASSERT_TRUE(hero->transform()->IsChildOf(car->transform()));
  EXPECT_FALSE(sensor->CheckSpawnAvaible());
  manager->SetVehicle(bike);
  // Long enough for at least two ticks, so the refusal is seen to hold and not just to delay the
  // swap.
  Wait(2.5f);
  EXPECT_EQ(Parked(), car->gameObject());
  EXPECT_TRUE(pool->IsInUse(car->gameObject()));
}

}  // namespace
