/*
 * Switches a character between robot and car by running one of two coroutines, with transformating
 * set while one is under way. Transform checks the cooldown and the free space, then starts the
 * routine for the other form. On the way to a car, FixedUpdate grows a collider, a pooled car
 * receives the robot's stats and the robot becomes its child. On the way back, LeaveCar takes
 * health and position from the car and returns it to the pool before the animation plays. Init has
 * to run first, since it stores the collider's full size. CarTransformer gives a car the stats of
 * a robot template.
 */
#include "Game/Character/Transformer.h"

#include <algorithm>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/DontGoThroughThings.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/FightTarget.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character {

namespace {
constexpr const char* kTransformating = "Transformating";
constexpr const char* kSpeedMultipler = "SpeedMultipler";
constexpr float kRoofRayRaise = 0.2f;
constexpr float kRoofRayLength = 4;

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* o = go.get()) o->SetActive(on);
}

// The transformation model may come without its animator controller: it then only shows and hides.
void SetAnimation(eng::Animator* animator, float speed, bool playing) {
  if (!animator || !animator->runtimeAnimatorController()) return;
  animator->SetFloat(kSpeedMultipler, speed);
  animator->SetBool(kTransformating, playing);
}

// Null when there is no car or it has no DrivableVehicle, so callers need a single check.
Vehicle::VehicleStatus* StatusOf(eng::GameObject* car) {
  auto* vehicle = car ? car->GetComponent<Vehicle::DrivableVehicle>() : nullptr;
  return vehicle ? vehicle->GetVehicleStatus() : nullptr;
}
}  // namespace

void Transformer::Start() {
  // Holds a bit mask, not a layer index: a layer with index 3 gives 8. EnoughSpaceForCar removes
  // this bit from its mask so that terrain does not count as an obstacle.
  bigDynamicLayer = 1 << eng::LayerMask::NameToLayer("Terrain");
  Init(TransformerForm::Robot);
}

// Does its work once until DeInit clears inited, so Start and TransformToRobotCorutine may both
// call it in either order. References that are already set are kept; the empty ones are looked up.
void Transformer::Init(TransformerForm form) {
  if (inited) return;
  if (DebugLog) eng::Log::Info("Заинициэйтился");
  SetActive(robotModel, true);
  currentForm = form;
  if (!mainAnimator) mainAnimator = GetComponentInChildren<eng::Animator>();
  if (eng::GameObject* model = transformationModel.get()) {
    if (!transformAnimator) transformAnimator = model->GetComponentInChildren<eng::Animator>(true);
    model->SetActive(false);
  }
  if (!mainController) mainController = GetComponent<CharacterController::AnimationController>();
  if (!baseNpc) baseNpc = GetComponentInParent<Enemy::BaseNPC>();
  if (!owner) owner = GetComponent<HitEntity>();
  if (!dontGoThroughThings) dontGoThroughThings = GetComponent<DontGoThroughThings>();
  if (!rb) rb = GetComponent<eng::Rigidbody>();
  if (eng::BoxCollider* box = transformationCollider.get()) {
    // The full size and centre are stored before the box is shrunk to zero; FixedUpdate and
    // EnoughSpaceForCar work from these copies.
    trColSize = box->size();
    trColCenter = box->center();
    box->SetSize(eng::Vector3::zero());
    box->gameObject()->SetActive(false);
  }
  inited = true;
}

void Transformer::DeInit() {
  StopAllRoutines();
  // A routine stopped midway cannot reach the line that clears this flag, and while it stays set
  // Transform refuses to start.
  transformating = false;
  ShowCollider(false);
  SetActive(transformationModel, false);
  inited = false;
}

void Transformer::ShowCollider(bool on) {
  if (eng::BoxCollider* box = transformationCollider.get()) box->gameObject()->SetActive(on);
}

void Transformer::SetOwnCollidersEnabled(bool on) {
  for (eng::Collider* c : gameObject()->GetComponents<eng::Collider>()) c->SetEnabled(on);
}

void Transformer::Update() {
  if (isPlayer && !transformating) {
    Input::InputManager* hub = Input::InputManager::InstanceOrNull();
    if (hub && hub->GetInput<bool>(Input::InputType::Action, false)) Transform();
  }
  // Root motion is off during a transformation, so the robot's animation does not move the
  // character meanwhile.
  if (eng::Animator* animator = mainAnimator.get()) animator->SetApplyRootMotion(!transformating);
}

void Transformer::FixedUpdate() {
  const float dt = eng::Time::fixedDeltaTime();
  // Falls by 2 a second and stops at about -1. Effects sets it to 1 and waits for it to drop below
  // 0, which takes roughly half a second.
  if (hitTimer > -1) hitTimer -= 2 * dt;
  if (IsCarForm()) SyncHealthFromCar();
  // currentForm stays Robot until the change to a car is finished, so this condition selects the
  // robot-to-car direction.
  if (!transformating || currentForm != TransformerForm::Robot) return;
  eng::BoxCollider* box = transformationCollider.get();
  if (!box) return;
  // With a duration of 2 seconds, t is 0.5 one second after the start and the box has half its
  // full size. A duration of zero gives 1 and avoids the division.
  const float t = timeToTransformation > 0
                      ? std::clamp((eng::Time::time() - transformationStartTime) / timeToTransformation, 0.0f, 1.0f)
                      : 1.0f;
  box->SetSize(trColSize * t);
  box->SetCenter(trColCenter * t);
}

// The car's health is the leading one while the robot is a car: this overwrites the robot's values
// on each physics step, so damage to the car carries over to the robot.
void Transformer::SyncHealthFromCar() {
  HitEntity* robot = owner.get();
  Vehicle::VehicleStatus* status = StatusOf(car.get());
  if (!robot || !status) return;
  robot->Health.Max = status->Health.Max;
  robot->Health.Current = status->Health.Current;
}

void Transformer::Transform(eng::GameObject* existingCar, HitEntity* target) {
  const float now = eng::Time::time();
  if (now - transformationTryTime < transformationTryCD || transformating) return;
  // Set before the space checks, so an attempt that fails for lack of room also starts the
  // cooldown. A call refused by the cooldown does not extend it.
  transformationTryTime = now;
  if (IsCarForm()) {
    if (EnoughSpaceForRobot()) StartRoutine(TransformToRobotCorutine(existingCar, target));
  } else if (EnoughSpaceForCar()) {
    StartRoutine(TransformToCarCorutine());
  }
  // Both routines set transformating before their first wait. The choice of sound relies on
  // StartRoutine having already run that part; with no routine started the flag is false and the
  // failure sound plays.
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance())
    sounds->PlaySoundAtPoint(transform()->position(),
                             transformating ? GlobalComponent::TypeOfSound::TransformationMain : GlobalComponent::TypeOfSound::Fail);
}

// Turns carOffset from the robot's own axes into a world direction: (0, 1, 2) becomes one unit
// along its up axis plus two along its forward axis. The result depends on the robot's current
// rotation.
eng::Vector3 Transformer::CarOffsetWorld() const {
  const eng::Transform* t = transform();
  return t->right() * carOffset.x + t->up() * carOffset.y + t->forward() * carOffset.z;
}

bool Transformer::EnoughSpaceForRobot() const {
  const eng::Transform* parent = transform()->parent();
  if (!IsCarForm() || !parent) return true;
  // Starts where the robot would stand, which is the car's position without the offset. Raised by
  // 0.2 and 4 long, the ray covers heights from 0.2 to 4.2 above that point.
  const eng::Vector3 from = parent->position() - CarOffsetWorld() + eng::Vector3::up() * kRoofRayRaise;
  return !eng::Physics::Raycast(from, eng::Vector3::up(), kRoofRayLength, SpaceCheckMask);
}

bool Transformer::EnoughSpaceForCar() const {
  if (IsCarForm()) return true;
  const eng::BoxCollider* box = transformationCollider.get();
  if (!box) return true;
  const eng::Transform* t = box->transform();
  const eng::Vector3 scale = t->localScale();
  // OverlapBox takes half extents, so a size of 3 at scale 2 gives 3. The stored size is used
  // because the box's own size changes during a transformation.
  const eng::Vector3 half(scale.x * trColSize.x / 2, scale.y * trColSize.y / 2, scale.z * trColSize.z / 2);
  const uint32_t mask = SpaceCheckMask.value & ~static_cast<uint32_t>(bigDynamicLayer);
  for (eng::Collider* c : eng::Physics::OverlapBox(t->position() + trColCenter, half, t->rotation(), mask,
                                                   eng::QueryTriggerInteraction::Ignore))
    if (c && c->attachedRigidbody() != rb.get()) return false;
  return true;
}

// Does nothing when there is no NPC or it has no current controller.
void Transformer::SetControllerEnabled(bool on) {
  Enemy::BaseNPC* npc = baseNpc.get();
  if (Enemy::BaseControllerNPC* c = npc ? npc->CurrentController() : nullptr) c->SetEnabled(on);
}

eng::Routine Transformer::TransformToCarCorutine() {
  transformating = true;
  CharacterController::AnimationController* controller = mainController.get();
  if (isPlayer) {
    if (controller) controller->useIKLook = false;
    if (CameraManager* cameras = CameraManager::Instance())
      if (Modes::CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
    if (auto* effects = CameraEffects::EffectManager::Instance())
      if (auto* shake = effects->GetComponent<CameraEffects::SprintShake>()) shake->Stop();
  }
  // The robot model stays visible and animated during this wait; the swap to the transformation
  // model comes after it.
  co_await eng::WaitForSeconds{timeToTPose};

  if (eng::Animator* animator = mainAnimator.get()) animator->SetEnabled(false);
  transformationStartTime = eng::Time::time();
  // FixedUpdate has been sizing the box during the wait above, using the start time of an earlier
  // transformation, so it is set back to zero before the collider is shown.
  if (eng::BoxCollider* box = transformationCollider.get()) {
    box->SetSize(eng::Vector3::zero());
    box->SetCenter(eng::Vector3::zero());
  }
  ShowCollider(true);
  if (eng::Rigidbody* body = rb.get()) {
    body->SetVelocity(eng::Vector3::zero());
    body->SetIsKinematic(true);
  }
  SetActive(robotModel, false);
  SetActive(transformationModel, true);
  // The speed has the opposite sign to the one used in TransformToRobotCorutine, so one animation
  // can serve both directions.
  SetAnimation(transformAnimator.get(), -animationDirection, true);
  if (timeToTransformation > 0) co_await eng::WaitForSeconds{timeToTransformation};

  SetAnimation(transformAnimator.get(), -animationDirection, false);
  SetActive(transformationModel, false);
  currentForm = TransformerForm::Car;
  ShowCollider(false);
  if (isPlayer && controller) controller->ExitAnimEnd();

  // The robot's colliders go off before the car appears in the same place, so that the two do not
  // collide.
  SetOwnCollidersEnabled(false);
  GlobalComponent::PoolManager* pool = GlobalComponent::PoolManager::InstanceOrNull();
  eng::GameObject* carObject = pool && CarPrefab ? pool->GetFromPool(CarPrefab.get(), transform()->position() + CarOffsetWorld(),
                                                                     transform()->rotation())
                                                 : nullptr;
  // Reached when the pool, the prefab or the pooled object is missing. The robot's form,
  // colliders, model, animator and physics are restored, and transformating is cleared here
  // because co_return skips the normal end.
  if (!carObject) {
    eng::Log::Error("Transformer '" + gameObject()->name() + "': no car form to take; the robot stays");
    currentForm = TransformerForm::Robot;
    SetOwnCollidersEnabled(true);
    SetActive(robotModel, true);
    if (eng::Animator* animator = mainAnimator.get()) animator->SetEnabled(true);
    if (eng::Rigidbody* body = rb.get()) body->SetIsKinematic(false);
    transformating = false;
    co_return;
  }
  car = carObject;
  if (Vehicle::VehicleStatus* status = StatusOf(carObject); status && owner) {
    HitEntity* robot = owner.get();
    status->Health = robot->Health;
    // Copies the values into the car's own defence object instead of sharing the robot's, so both
    // have to exist.
    if (status->Defence_ && robot->Defence_) status->Defence_->Set(*robot->Defence_);
    status->Faction_ = robot->Faction_;
  }
  carObject->SetActive(true);
  if (eng::Rigidbody* carBody = carObject->GetComponent<eng::Rigidbody>(); carBody && rb)
    carBody->SetVelocity(rb->velocity());
  // As a child the robot travels with the car, and EnoughSpaceForRobot reads the car's position
  // through this parent.
  transform()->SetParent(carObject->transform());

  if (isPlayer) {
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
      interactions->InstantEnterVehicle(carObject->GetComponent<Vehicle::DrivableVehicle>(), true);
  }
  transformating = false;
  if (isPlayer) {
    if (controller) controller->ExitAnimStart();
  } else {
    SetControllerEnabled(false);
  }
}

void Transformer::LeaveCar() {
  if (isPlayer) {
    if (CharacterController::AnimationController* controller = mainController.get()) controller->ExitAnimStart();
    if (DontGoThroughThings* guard = dontGoThroughThings.get()) guard->SetPrevPostion();
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) interactions->InstantExitVehicle();
  } else {
    // Has to happen before the car goes back to the pool, or the robot would go with it as its
    // child.
    transform()->SetParent(nullptr);
  }
  SetOwnCollidersEnabled(true);
  eng::GameObject* carObject = car.get();
  // Without a car the robot keeps its present position and health; its colliders are already back
  // on.
  if (!carObject) return;
  // Takes the final health over while car is still set, and before the car's stat is replaced
  // below; later it would copy the default values.
  SyncHealthFromCar();
  eng::Transform* carTransform = carObject->transform();
  eng::Vector3 forward = carTransform->forward();
  // Flattened so that the robot stands upright: a car facing (0, 0.6, 0.8) gives (0, 0, 1) after
  // normalizing. A car pointing straight up or down leaves almost no length, and the robot then
  // keeps its rotation.
  forward.y = 0;
  // Position comes before rotation, because CarOffsetWorld reads the robot's axes and these have
  // to be the ones it had in the car.
  transform()->SetPosition(carTransform->position() - CarOffsetWorld());
  if (forward.sqrMagnitude() > 1e-6f) transform()->SetRotation(eng::Quaternion::LookRotation(forward.normalized(), eng::Vector3::up()));
  // The pooled object may be handed out again, so it goes back with a default stat instead of this
  // robot's health.
  if (Vehicle::VehicleStatus* status = StatusOf(carObject)) status->Health = Stats::CharacterStat();
  if (GlobalComponent::PoolManager* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(carObject);
  // currentForm can still be Car during the animation that follows; with no car set,
  // SyncHealthFromCar returns early in that time.
  car = nullptr;
}

// The parameters are held by value as references because the routine outlives the call: a target
// destroyed during the wait reads as null at the end.
eng::Routine Transformer::TransformToRobotCorutine(eng::Ref<eng::GameObject> existingCar, eng::Ref<HitEntity> target) {
  transformating = true;
  if (existingCar) {
    // A car handed in from outside may arrive before Start has run, so the setup is ensured here.
    // LeaveCar then takes position and health from that car.
    Init(TransformerForm::Robot);
    car = existingCar;
  }
  // Kinematic until the animation has ended, so that physics does not push the robot while its
  // model is hidden.
  if (eng::Rigidbody* body = rb.get()) body->SetIsKinematic(true);
  CharacterController::AnimationController* controller = mainController.get();
  if (isPlayer) {
    if (controller) controller->useIKLook = false;
  } else {
    SetControllerEnabled(false);
  }
  SetActive(robotModel, false);
  SetActive(transformationModel, true);
  SetAnimation(transformAnimator.get(), animationDirection, true);
  LeaveCar();

  if (DebugLog) eng::Log::Info("Начал проигрывать трансформацию");
  if (timeToTransformation > 0) co_await eng::WaitForSeconds{timeToTransformation};
  if (DebugLog) eng::Log::Info("Закончил проигрывать трансформацию");

  SetAnimation(transformAnimator.get(), animationDirection, false);
  SetActive(robotModel, true);
  SetActive(transformationModel, false);
  if (eng::Animator* animator = mainAnimator.get()) animator->SetEnabled(true);
  currentForm = TransformerForm::Robot;
  if (eng::Rigidbody* body = rb.get()) body->SetIsKinematic(false);
  if (isPlayer) {
    if (controller) {
      controller->useIKLook = true;
      controller->ExitAnimEnd();
    }
  } else {
    // The controller is switched back on before the NPC is given its target.
    SetControllerEnabled(true);
    if (HitEntity* aim = target.get()) Enemy::FightTargetThenCalmDown(baseNpc.get(), aim);
  }
  transformating = false;
}

// Returns to the robot form at once, without the space check or the wait that Transform involves.
void Transformer::ResetToRobotForm() {
  LeaveCar();
  if (eng::Animator* animator = mainAnimator.get()) animator->SetEnabled(true);
  currentForm = TransformerForm::Robot;
  if (isPlayer) {
    if (CharacterController::AnimationController* controller = mainController.get()) controller->ExitAnimEnd();
  } else {
    SetControllerEnabled(true);
  }
}

void Transformer::OnCollisionEnter(const eng::Collision& collision) { Effects(collision); }

void Transformer::Effects(const eng::Collision& collision) {
  if (collision.contacts.empty() || !collision.gameObject) return;
  const int layer = collision.gameObject->layer();
  if (layer == eng::LayerMask::NameToLayer("Terrain")) return;
  const eng::ContactPoint& contact = collision.contacts.front();
  // Measures the speed along the contact normal, so a scrape counts for little: a velocity of (3,
  // 4, 0) against the normal (0, 1, 0) gives 4. The absolute value makes the normal's direction
  // irrelevant.
  const float speed = std::abs(eng::Vector3::Dot(collision.relativeVelocity, contact.normal));
  auto* sounds = GlobalComponent::PointSoundManager::Instance();
  if (!sounds || speed <= relativeSpeedForHitSmallDynamic) return;
  using GlobalComponent::TypeOfSound;
  if (layer == eng::LayerMask::NameToLayer("Character")) {
    sounds->PlaySoundAtPoint(contact.point, TypeOfSound::CarHitHuman);
    return;
  }
  if (layer != eng::LayerMask::NameToLayer("SmallDynamic")) return;
  // Without a rigidbody the speed picks between two sounds. With one, a sound plays for a light
  // body once hitTimer has run out; heavier bodies stay silent.
  if (!collision.rigidbody) {
    sounds->PlaySoundAtPoint(contact.point, speed >= relativeSpeedForStrongHit ? TypeOfSound::StrongCarHit : TypeOfSound::CarHit);
  } else if (collision.rigidbody->mass() < lightBodyMass && hitTimer < 0) {
    sounds->PlaySoundAtPoint(contact.point, TypeOfSound::CarHitHuman);
    hitTimer = 1;
  }
}

// Init looks up several references that are not listed here, such as rb, owner and baseNpc.
void Transformer::Reflect(eng::TypeBuilder<Transformer>& t) {
  t.Field("DebugLog", &Transformer::DebugLog)
      .Field("currentForm", &Transformer::currentForm)
      .Field("robotModel", &Transformer::robotModel)
      .Field("transformationModel", &Transformer::transformationModel)
      .Field("timeToTPose", &Transformer::timeToTPose)
      .Field("timeToTransformation", &Transformer::timeToTransformation)
      .Field("CarPrefab", &Transformer::CarPrefab)
      .Field("carOffset", &Transformer::carOffset)
      .Field("transformationCollider", &Transformer::transformationCollider)
      .Field("isPlayer", &Transformer::isPlayer)
      .Field("animationDirection", &Transformer::animationDirection)
      .Field("SpaceCheckMask", &Transformer::SpaceCheckMask)
      .Field("mainAnimator", &Transformer::mainAnimator)
      .Field("transformAnimator", &Transformer::transformAnimator)
      .Field("transformationTryCD", &Transformer::transformationTryCD);
}

}  // namespace Game::Character

namespace Game::Character {

void CarTransformer::Reflect(eng::TypeBuilder<CarTransformer>& t) { t.Field("NPCRobotPrefab", &CarTransformer::NPCRobotPrefab); }

// Gives the car the health, defence and kill experience of the robot in the template, so it starts
// with the same stats as that robot. If either side is missing, an error is logged and the car's
// own values stay.
void CarTransformer::Start() {
  auto* status = GetComponentInChildren<Vehicle::VehicleStatus>(true);
  const eng::GameObject* robotTemplate = NPCRobotPrefab.get();
  const auto* robot = robotTemplate ? robotTemplate->GetComponentInChildren<CharacterController::HitEntity>(true) : nullptr;
  if (!status || !robot) {
    eng::Log::Error("CarTransformer '" + gameObject()->name() + "': " + (status ? "no robot template health" : "no vehicle status"));
    return;
  }
  status->Health = robot->Health;
  if (status->Defence_ && robot->Defence_) status->Defence_->Set(*robot->Defence_);
  status->ExperienceForAKill = robot->ExperienceForAKill;
}

}  // namespace Game::Character
