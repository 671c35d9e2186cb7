// The super kick with the shipped player: when the button shows, its cost and cooldown, each kind of target
// (a crate, a humanoid, an NPC through a body part, the parked sedan, the motorbike with a rider), a
// target gone before the hit; and the same vehicle release under the rope's pull.
#include "Game/Character/SuperKick.h"
#include "Game/Character/VehiclePush.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Vehicle/DummyDriver.h"
#include "../FighterNpc.h"
#include "VehicleScene.h"
#include "eng/input/VirtualInput.h"

using namespace vehicletest;

namespace {

using Game::Character::SuperKick;
using Game::Shop::WeaponNameList;

class SuperKickTest : public VehicleScene {
 protected:
  void SetUp() override {
    MakePlayer();
    button = &h.Create("KickButton");
    button->SetActive(false);
    kick = h.Create("Kick", hero).AddComponent<SuperKick>();
    kick->SuperKickButton = button;
    player->stats.stamina.RegenPerSecond = 0;
    eng::input::VirtualInput::Current().RegisterButton(SuperKick::SuperKickAxisName);
    h.FixedSteps(2);
  }
  void TearDown() override { SuperKick::isInKickState = false; }

  // A loose crate of 40 kg, `ahead` metres in front of the player.
  eng::GameObject& Crate(float ahead = 1.5f) {
    eng::GameObject& crate = h.Create("Crate");
    crate.SetLayer(Layer("SmallDynamic"));
    crate.transform()->SetPosition({0, 0.5f, ahead});
    crate.AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
    crate.AddComponent<eng::Rigidbody>()->SetMass(40);
    return crate;
  }
  // The target enters the trigger alone; a step and a frame update the conditions.
  void Near(eng::GameObject& target) {
    kick->isAbleToKick = false;
    kick->OnTriggerStay(target.GetComponent<eng::Collider>());
    h.FixedSteps(1);
    h.Frame();
  }
  void Press() {
    auto& input = eng::input::VirtualInput::Current();
    input.SetButtonDown(SuperKick::SuperKickAxisName);
    h.Frame();
    input.SetButtonUp(SuperKick::SuperKickAxisName);
  }
  void Hit() { Wait(0.55f); }

  eng::GameObject* button = nullptr;
  SuperKick* kick = nullptr;
};

TEST_F(SuperKickTest, TheButtonNeedsStaminaGroundAndRestAndTheKickThrowsACrate) {
  eng::GameObject& crate = Crate();
  struct Case {
    const char* name;
    float stamina;
    bool swimming, airborne, shown;
  } cases[] = {{"49 stamina", 49, false, false, false},
               {"swimming", 100, true, false, false},
               {"airborne", 100, false, true, false},
               {"50 stamina", 50, false, false, true}};
  Near(crate);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set just before the kick's own step and frame: the player's and the controller's steps would redo them.
    player->stats.stamina.Current = c.stamina;
    player->IsSwiming = c.swimming;
    controller->AnimOnGround = !c.airborne;
    kick->FixedUpdate();
    kick->Update();
    kick->Update();
    EXPECT_EQ(button->activeSelf(), c.shown);
  }
  Press();
  EXPECT_TRUE(SuperKick::isInKickState);
  EXPECT_FLOAT_EQ(player->stats.stamina.Current, 0) << "the kick takes all 50";
  h.Frame();
  EXPECT_FALSE(button->activeSelf()) << "cooling down";
  Hit();
  EXPECT_FALSE(SuperKick::isInKickState);
  auto* body = crate.GetComponent<eng::Rigidbody>();
  EXPECT_GT(body->velocity().z, 1) << "thrown forward";
  Wait(0.5f);
  EXPECT_GT(crate.transform()->position().z, 2) << "away from the player";

  player->stats.stamina.Current = 100;
  crate.transform()->SetPosition({0, 0.5f, 1.5f});
  body->SetVelocity(eng::Vector3::zero());
  Wait(1);
  Near(crate);
  EXPECT_FALSE(button->activeSelf()) << "2.1 s after the press";
  Wait(1.1f);
  EXPECT_TRUE(button->activeSelf());
}

TEST_F(SuperKickTest, ATargetGoneBeforeTheHitClearsTheKickAndOneFarAwayIsForgotten) {
  eng::GameObject& crate = Crate();
  Near(crate);
  const float stamina = player->stats.stamina.Current;
  Press();
  ASSERT_TRUE(SuperKick::isInKickState);
  eng::DestroyImmediate(&crate);
  Hit();
  EXPECT_FALSE(SuperKick::isInKickState);
  EXPECT_FLOAT_EQ(player->stats.stamina.Current, stamina - 50);
  EXPECT_FALSE(kick->isAbleToKick) << "nothing left to kick";

  eng::GameObject& far = Crate(8);
  Near(far);
  EXPECT_FALSE(kick->isAbleToKick) << "farther than 5 m";
  EXPECT_EQ(kick->lastTarget.get(), nullptr);

  // The ground the player stands on is always in the trigger: it is no target and does not hold the place.
  eng::GameObject& ground = h.Create("Pavement");
  ground.SetLayer(Layer("Terrain"));
  ground.AddComponent<eng::BoxCollider>()->SetSize({40, 0.2f, 40});
  Near(ground);
  EXPECT_FALSE(kick->isAbleToKick) << "the ground";
  eng::GameObject& near = Crate();
  kick->OnTriggerStay(near.GetComponent<eng::Collider>());
  EXPECT_EQ(kick->lastTarget.get(), &near);
}

TEST_F(SuperKickTest, AKillIsRecordedAsTheKickDirectlyAndAsAnAbilityThroughABodyPart) {
  // A humanoid with 50 health: the kick ragdolls it for good.
  eng::GameObject* dummy = eng::Instantiate(h.engine().LoadTemplate("Prefabs/Characters/HumanDummy"), {0, 0, 1.5f},
                                            eng::Quaternion::Euler(0, 180, 0));
  auto* human = dummy->GetComponent<CC::Human>();
  human->Initialization(true);
  human->Health.Current = 50;
  h.Frames(3);
  Near(*dummy);
  Press();
  Hit();
  EXPECT_EQ(human->KilledByAbillity, WeaponNameList::SuperKick);
  EXPECT_TRUE(human->IsDead());
  ASSERT_NE(human->CurrentRagdoll(), nullptr);
  EXPECT_FALSE(human->CurrentRagdoll()->GetComponentInChildren<Game::Enemy::RagdollWakeUper>()) << "never gets up";
  Wait(3);

  // An NPC kicked through a body-part collider: it turns on the player and dies by an ability.
  Game::Enemy::HumanoidStatusNPC* status = &chartest::FighterNpc(h, {0, 0, 1.5f});
  Game::Enemy::BaseNPC* root = status->BaseNPC_.get();
  eng::GameObject& npc = *status->gameObject();
  status->Initialization(true);
  status->Health.Current = 30;
  eng::GameObject& chest = h.Create("Chest", &npc);
  chest.transform()->SetLocalPosition({0, 1.2f, 0});
  chest.AddComponent<eng::BoxCollider>()->SetSize({0.4f, 0.5f, 0.3f});
  chest.AddComponent<Game::Enemy::BodyPartDamageReciever>()->RerouteEntity = status;
  player->stats.stamina.Current = 100;
  Near(chest);
  Press();
  ASSERT_TRUE(SuperKick::isInKickState);
  Hit();
  EXPECT_EQ(status->KilledByAbillity, WeaponNameList::Ability);
  EXPECT_TRUE(status->IsDead());
  EXPECT_NE(dynamic_cast<Game::Enemy::SmartHumanoidController*>(root->CurrentController()), nullptr);
}

TEST_F(SuperKickTest, AParkedCarLetsGoOfItsBrakesAndRolls) {
  auto& car = Car({0, 0.45f, 3});
  ASSERT_FALSE(car.wheels().empty());
  for (eng::WheelCollider* w : car.wheels()) w->SetBrakeTorque(1000);
  // The parked car stands on its substrate, a collider below the body on the car's root.
  eng::GameObject* substrate = car.VehicleSubstrateColider.get();
  ASSERT_NE(substrate, nullptr);
  ASSERT_EQ(substrate->GetComponent<eng::Rigidbody>(), nullptr);
  Near(*substrate);
  Press();
  Hit();
  for (eng::WheelCollider* w : car.wheels()) EXPECT_FLOAT_EQ(w->brakeTorque(), 0);
  Wait(0.5f);
  EXPECT_GT(car.transform()->position().z, 3.5f) << "pushed away";
}

// The rope's pull and the kick share this: a car's brakes go, a motorbike's rider is thrown off and the bike
// is free to fall; anything else is left as it is.
TEST_F(SuperKickTest, AThrownVehicleLetsGoItsBrakesOrItsRider) {
  using Game::Character::PushedVehicleKind;
  using Game::Character::ReleaseVehicleForPush;
  auto& car = Car();
  ASSERT_FALSE(car.wheels().empty());
  for (eng::WheelCollider* w : car.wheels()) w->SetBrakeTorque(1000);
  EXPECT_EQ(ReleaseVehicleForPush(&car, player), PushedVehicleKind::Car);
  for (eng::WheelCollider* w : car.wheels()) EXPECT_FLOAT_EQ(w->brakeTorque(), 0);

  auto& bike = Motorbike();
  eng::GameObject* riderTpl = h.engine().LoadTemplate("Prefabs/Characters/CivilianDriver");
  ASSERT_NE(riderTpl, nullptr);
  eng::GameObject& seat = *pool->GetFromPool(riderTpl, bike.transform()->position(), bike.transform()->rotation());
  seat.transform()->SetParent(bike.transform(), true);
  auto* driver = seat.GetComponent<Game::Vehicle::DummyDriver>();
  driver->InitDriver(&bike);
  ASSERT_TRUE(driver->HaveDriver());
  bike.MainRigidbody()->SetConstraints(eng::kFreezeRotationZ);
  EXPECT_EQ(ReleaseVehicleForPush(&bike, player), PushedVehicleKind::Motorcycle);
  EXPECT_FALSE(seat.activeSelf()) << "thrown out: the driver is back in its pool";
  EXPECT_EQ(bike.MainRigidbody()->constraints(), eng::kConstraintsNone);
  EXPECT_EQ(ReleaseVehicleForPush(nullptr, player), PushedVehicleKind::None);
}

}  // namespace
