#pragma once
// The robot-to-car transformation of a robot character, for the player (its action input starts the
// change, the car form is driven like any car) and for a computer robot hidden in traffic (its car asks it
// to turn back into a robot and go for the player). A change plays the transformation model's animation
// while a growing box takes the space of the car to be; the character's own control waits meanwhile.
#include <cstdint>

#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/core/Routine.h"
#include "eng/math/Vector3.h"

namespace eng {
class Animator;
class BoxCollider;
class Rigidbody;
struct Collision;
}  // namespace eng
namespace Game::Character::CharacterController {
class AnimationController;
class HitEntity;
}  // namespace Game::Character::CharacterController
namespace Game::Enemy {
class BaseNPC;
}
namespace Game::Character {

class DontGoThroughThings;

enum class TransformerForm : int32_t { Robot = 0, Car = 1 };

class Transformer : public eng::Behaviour {
  ENG_TYPE(Transformer, eng::Behaviour)

 public:
  using HitEntity = CharacterController::HitEntity;
  static constexpr float relativeSpeedForHitSmallDynamic = 7;
  static constexpr float relativeSpeedForStrongHit = 30;
  static constexpr float lightBodyMass = 5;  // lighter bodies make the person-hit sound

  bool DebugLog = false;
  TransformerForm currentForm = TransformerForm::Robot;
  eng::Ref<eng::GameObject> robotModel;
  eng::Ref<eng::GameObject> transformationModel;
  bool transformating = false;
  float timeToTPose = 0.3f;
  float timeToTransformation = 3.54f;
  eng::Ref<eng::GameObject> CarPrefab;  // the car form's template, taken from the pool
  eng::Vector3 carOffset;               // along the robot's right, up and forward axes
  eng::Ref<eng::BoxCollider> transformationCollider;
  bool isPlayer = false;
  float animationDirection = 1;
  eng::LayerMask SpaceCheckMask;
  eng::Ref<eng::Animator> mainAnimator;
  eng::Ref<eng::Animator> transformAnimator;
  eng::Ref<CharacterController::AnimationController> mainController;
  eng::Ref<Enemy::BaseNPC> baseNpc;
  eng::Vector3 trColSize;
  eng::Vector3 trColCenter;
  eng::Ref<HitEntity> owner;
  eng::Ref<DontGoThroughThings> dontGoThroughThings;
  eng::Ref<eng::GameObject> car;
  float transformationStartTime = 0;
  eng::Ref<eng::Rigidbody> rb;
  bool inited = false;
  float hitTimer = 1;
  int bigDynamicLayer = 0;
  // The first request of a level passes: the cooldown counts from a request, not from the start.
  float transformationTryTime = -1e9f;
  float transformationTryCD = 1;

  static void Reflect(eng::TypeBuilder<Transformer>& t);

  bool IsCarForm() const { return currentForm == TransformerForm::Car; }
  void Init(TransformerForm form);
  void DeInit();
  void Transform() { Transform(nullptr, nullptr); }
  // A change request: ignored within the cooldown or during a change; refused (Fail) without space.
  void Transform(eng::GameObject* existingCar, HitEntity* target);
  bool EnoughSpaceForRobot() const;
  bool EnoughSpaceForCar() const;
  // Back to the robot at once, without animation or sound.
  void ResetToRobotForm();
  void Effects(const eng::Collision& collision);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine TransformToCarCorutine();
  eng::Routine TransformToRobotCorutine(eng::Ref<eng::GameObject> existingCar, eng::Ref<HitEntity> target);
  eng::Vector3 CarOffsetWorld() const;
  // Out of the car: the robot beside it, looking along it; the car back to its pool with a fresh stat.
  void LeaveCar();
  // The car form's health is the robot's: what the car takes, the robot has lost.
  void SyncHealthFromCar();
  void SetControllerEnabled(bool on);
  void ShowCollider(bool on);
  // The robot rides hidden inside its car form: its own colliders would shove the car (and the car's
  // wheels would stand on them), so they are off for the ride.
  void SetOwnCollidersEnabled(bool on);
};

}  // namespace Game::Character

namespace Game::Character {

// On a transforming traffic car: the car's health entity starts with the NPC robot template's health,
// defence and kill experience. Each car gets its own copy of the health, so cars of one template take
// damage apart.
class CarTransformer : public eng::Behaviour {
  ENG_TYPE(CarTransformer, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> NPCRobotPrefab;

  static void Reflect(eng::TypeBuilder<CarTransformer>& t);
  void Start() override;
};

}  // namespace Game::Character
