#pragma once
// The humanoid test scene with the vehicle interactions: the manager with its two buttons, the shipped
// player (rig, player animator, capsule body, controllers) with its seat template, and the shipped test car
// and motorbike put down at chosen places.
#include <gtest/gtest.h>

#include <string>

#include "../Humanoid/HumanScene.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/UI/InGameLogManager.h"
#include "Game/Vehicle/DrivableCar.h"
#include "Game/Vehicle/DrivableMotorcycle.h"
#include "Game/Vehicle/VehicleController.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"
#include "eng/ui/Graphics.h"

namespace vehicletest {

using namespace humantest;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::DrivableVehicle;

class VehicleScene : public HumanScene {
 protected:
  VehicleScene() {
    interactions = &h.CreateWith<PlayerInteractionsManager>("Interactions");
    getIn = &h.Create("GetIn");
    getIn->AddComponent<eng::Image>();
    getOut = &h.Create("GetOut");
    getIn->SetActive(false);
    getOut->SetActive(false);
    interactions->GetInVehicleButton = getIn;
    interactions->GetOutVehicleButton = getOut;
    log = &h.CreateWith<Game::UI::InGameLogManager>("Log");
  }

  // The shipped player at `at` facing +z, set up by the player manager.
  CC::Player& MakePlayer(const eng::Vector3& at = {0, 0, 0}, int settle = 10) {
    eng::GameObject* tpl = h.engine().LoadTemplate("Prefabs/Characters/Player");
    EXPECT_NE(tpl, nullptr);
    hero = eng::Instantiate(tpl, at, eng::Quaternion::identity());
    if (!hero->GetComponent<CC::PlayerInitializer>()) hero->AddComponent<CC::PlayerInitializer>();
    player = hero->GetComponent<CC::Player>();
    controller = hero->GetComponent<CC::AnimationController>();
    player->DriverStatusPrefab = h.engine().LoadTemplate("Prefabs/Characters/PlayerDriverStatus");
    players = &h.CreateWith<CC::PlayerManager>("PlayerManager");
    players->Player = player;
    if (!players->AnimationController) players->AnimationController = controller;
    h.Frames(settle);
    controller->AnimOnGround = true;
    return *player;
  }

  template <class V>
  V& MakeVehicle(const char* templateName, const eng::Vector3& at, float yaw = 0, int settle = 25) {
    eng::GameObject* tpl = h.engine().LoadTemplate(std::string("Prefabs/Vehicles/") + templateName);
    EXPECT_NE(tpl, nullptr);
    eng::GameObject* go = eng::Instantiate(tpl, at, eng::Quaternion::Euler(0, yaw, 0));
    h.FixedSteps(settle);
    return *go->GetComponent<V>();
  }
  Game::Vehicle::DrivableCar& Car(const eng::Vector3& at = {0, 0.45f, 6}, float yaw = 0) {
    return MakeVehicle<Game::Vehicle::DrivableCar>("Sedan", at, yaw);
  }
  Game::Vehicle::DrivableMotorcycle& Motorbike(const eng::Vector3& at = {4, 0.4f, 6}, float yaw = 0) {
    return MakeVehicle<Game::Vehicle::DrivableMotorcycle>("TestMotorbike", at, yaw);
  }

  // Walks the player's state straight into the seat: the choice, the get-in, the end of the walk.
  void Board(DrivableVehicle& v) {
    interactions->LastDrivableVehicle = &v;
    interactions->GetIntoVehicle();
    interactions->InteractionWithVehicle();
  }
  // Board, then frames until the player sits (the move onto the enter point and the seat blend).
  void BoardAndSit(DrivableVehicle& v, float seconds = 4) {
    Board(v);
    for (float t = 0; t < seconds && !interactions->sitInVehicle; t += h.frameDt()) h.Frame();
  }
  void Wait(float seconds) { h.Frames(static_cast<int>(seconds / h.frameDt() + 0.5f)); }
  // The vehicle's body moving forward at that speed (m/s).
  static void Speed(DrivableVehicle& v, float mps) {
    eng::Rigidbody* body = v.MainRigidbody();
    body->SetVelocity(body->rotation() * eng::Vector3::forward() * mps);
  }
  eng::Animator& animator() { return *controller->MainAnimator; }

  PlayerInteractionsManager* interactions = nullptr;
  eng::GameObject* getIn = nullptr;
  eng::GameObject* getOut = nullptr;
  Game::UI::InGameLogManager* log = nullptr;
  eng::GameObject* hero = nullptr;
  CC::Player* player = nullptr;
  CC::AnimationController* controller = nullptr;
};

}  // namespace vehicletest
