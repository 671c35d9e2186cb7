#pragma once
// A small physics scene for the animation controller: ground, the pool and aiming managers, and the shipped
// player template (rig, player animator, capsule body, controller, sensor, fists) driven by a component that
// hands the controller the test's request each physics step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/ui/Graphics.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/test/Harness.h"

namespace animtest {

namespace CC = Game::Character::CharacterController;
using CC::AnimationController;
using CC::AnimState;
using Param = AnimationController::Param;

inline int Layer(const char* name) { return eng::LayerMask::NameToLayer(name); }

// An attack record that asks for nothing (a record of zeros asks for the first punch).
inline CC::AttackState NoAttack() {
  CC::AttackState a;
  a.MeleeAttackState_ = CC::MeleeAttackState::None;
  a.RangedAttackState_ = CC::RangedAttackState::None;
  a.RangedWeaponType = Game::Weapons::RangedWeaponType::None;
  return a;
}

// Hands the controller the request each physics step; `after` sees what the step left before the animator
// evaluates (triggers are still set then).
class Driver : public eng::Behaviour {
  ENG_TYPE(Driver, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<Driver>&) {}

  eng::Ref<AnimationController> controller;
  AnimationController::Input request;
  CC::AttackState attack = NoAttack();
  bool passAttack = true;
  bool run = true;
  std::function<void()> after;

  void FixedUpdate() override {
    AnimationController* c = controller.get();
    if (!run || !c) return;
    request.AttackState = passAttack ? &attack : nullptr;
    c->Move(request);
    if (after) after();
  }
};

class ControllerScene : public ::testing::Test {
 protected:
  ControllerScene() {
    pool = &h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");
    aim = &h.CreateWith<Game::Character::CharacterController::TargetManager>("TargetManager");
    aim->ShootingLayerMask = eng::LayerMask::GetMask({"Default", "Terrain", "Player", "Character"});
    aim->CrosshairImage = h.Create("Crosshair").AddComponent<eng::Image>();
    eng::GameObject& g = h.Create("Ground");
    g.SetLayer(Layer("Terrain"));
    g.transform()->SetPosition({0, -0.5f, 0});
    g.AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
  }

  // The shipped player at `at` facing +z, set up in the player's order, with a driver; `settle` frames let
  // the sensor find the ground and the animator reach "Grounded".
  AnimationController& MakeHero(const eng::Vector3& at = {0, 0, 0}, int settle = 10) {
    eng::GameObject* tpl = h.engine().LoadTemplate("Prefabs/Characters/Player");
    EXPECT_NE(tpl, nullptr);
    hero = eng::Instantiate(tpl, at, eng::Quaternion::identity());
    controller = hero->GetComponent<AnimationController>();
    player = hero->GetComponent<CC::Player>();
    body = hero->GetComponent<eng::Rigidbody>();
    controller->Initialization();
    hero->GetComponent<Game::Weapons::WeaponController>()->Initialization();
    player->Initialization(true);
    // The controller alone: the player's landing handler would hurt and knock the hero down.
    controller->OnFallImpactCallback = nullptr;
    driver = hero->AddComponent<Driver>();
    driver->controller = controller;
    h.Frames(settle);
    return *controller;
  }

  // Puts the hero in or out of super flight as the flight manager keeps it: the player's resting move state
  // says whether it wants to fly.
  void Fly(bool on) {
    player->defMoveState = on ? CC::Player::MoveState::Fly : CC::Player::MoveState::Default;
    controller->IsSuperFlying = on;
  }

  // A camera tagged as the main one, for the rope's aim and the flight's direction; made before the hero,
  // whose set-up takes it.
  eng::Camera* MainCamera() {
    eng::GameObject& cam = h.Create("Camera");
    cam.SetTag("MainCamera");
    return cam.AddComponent<eng::Camera>();
  }

  // One step with one flag of the request set; `read` is what the controller holds right after it.
  template <class T>
  T StepWith(bool AnimationController::Input::*flag, const std::function<T()>& read) {
    T after{};
    driver->request.*flag = true;
    driver->after = [&] { after = read(); };
    h.FixedSteps(1);
    driver->after = nullptr;
    driver->request.*flag = false;
    return after;
  }

  // A static box of the given size around its centre.
  eng::GameObject& Block(const char* name, const char* layer, const eng::Vector3& centre, const eng::Vector3& size,
                         const eng::Quaternion& rotation = eng::Quaternion::identity()) {
    eng::GameObject& b = h.Create(name);
    b.SetLayer(Layer(layer));
    b.transform()->SetPositionAndRotation(centre, rotation);
    b.AddComponent<eng::BoxCollider>()->SetSize(size);
    return b;
  }

  eng::Animator& animator() { return *controller->MainAnimator; }
  std::string State() { return animator().GetCurrentStateName(0); }
  // Horizontal speed of the body.
  float FlatSpeed() {
    eng::Vector3 v = body->velocity();
    v.y = 0;
    return v.magnitude();
  }
  // The yaw of the hero in degrees.
  float Yaw() { return hero->transform()->eulerAngles().y; }

  eng::test::Harness h;
  Game::GlobalComponent::PoolManager* pool = nullptr;
  Game::Character::CharacterController::TargetManager* aim = nullptr;
  eng::GameObject* hero = nullptr;
  AnimationController* controller = nullptr;
  CC::Player* player = nullptr;
  eng::Rigidbody* body = nullptr;
  Driver* driver = nullptr;
};

}  // namespace animtest
