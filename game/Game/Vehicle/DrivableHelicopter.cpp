/*
 * Runs a helicopter's rotor and lends it a pooled gun controller while it is flown. Drive fetches
 * the guns after the base has attached a controller, and both GetOut and DeInit hand them back.
 * Each physics step turns the blades first, then sets the rotor sound and the body's drag from the
 * same blade speed. Without a controller that speed runs down to zero, so sound and drag fade
 * after the pilot leaves.
 */
#include "Game/Vehicle/DrivableHelicopter.h"

#include <algorithm>

#include "Game/Character/CharacterController/Player.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/HelicopterController.h"
#include "Game/Vehicle/HelicopterGunController.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Vehicle {

void DrivableHelicopter::Reflect(eng::TypeBuilder<DrivableHelicopter>& t) {
  t.Field("GunController", &DrivableHelicopter::GunController)
      .Field("MinigunPoint", &DrivableHelicopter::MinigunPoint)
      .Field("RocketsPoints", &DrivableHelicopter::RocketsPoints)
      .Field("BigBlade", &DrivableHelicopter::BigBlade)
      .Field("SmallBlade", &DrivableHelicopter::SmallBlade)
      .Field("AdditionalObstacles", &DrivableHelicopter::AdditionalObstacles)
      .Field("RigidbodyMaxDrag", &DrivableHelicopter::RigidbodyMaxDrag);
}

// Without a helicopter controller it counts as grounded.
bool DrivableHelicopter::IsGrounded() const {
  auto* c = dynamic_cast<HelicopterController*>(controller.get());
  return !c || c->IsGrounded();
}

void DrivableHelicopter::Awake() {
  DrivableVehicle::Awake();
  if (waterLayerNumber < 0) waterLayerNumber = eng::LayerMask::NameToLayer(WaterLayerName);
  bladesAudioSource = GetComponentInChildren<eng::AudioSource>(true);
  if (eng::AudioSource* rotor = bladesAudioSource.get()) rotor->Stop();
  eng::GameObject* tpl = VehicleControllerPrefab.get();
  // The top blade speed is read from the controller template, because pitch and drag still need it
  // while the blades wind down with no controller attached.
  if (auto* heli = tpl ? tpl->GetComponent<HelicopterController>() : nullptr) maxBladeRotateSpeed = heli->MaxBladesRotateSpeed;
}

void DrivableHelicopter::Init() {
  DrivableVehicle::Init();
  bladesRotateSpeed = 0;
}

void DrivableHelicopter::DeInit() {
  ++pooledEnds;
  DrivableVehicle::DeInit();
  // A helicopter pooled while flown gives its guns back too.
  ReturnGunController();
}

void DrivableHelicopter::Drive(Player* driver) {
  // Guns are fetched only when this call attached the controller. A repeated Drive, or one the
  // base turned down, leaves here and cannot take a second set.
  const bool had = controller;
  DrivableVehicle::Drive(driver);
  if (had || !controller) return;
  StopAllRoutines();
  if (!GunController) return;
  auto& pools = GlobalComponent::PoolManager::Instance();
  HelicopterGunController* guns = pools.GetFromPool<HelicopterGunController>(GunController.get());
  if (!guns) {
    eng::Log::Error(gameObject()->name() + ": the gun controller template has no HelicopterGunController");
    return;
  }
  eng::Ref<HelicopterGunController> ref(guns);
  // Registered before the guns are started, so their DeInit is tied to the return to the pool and
  // callers of ReturnGunController need not call it.
  pools.AddBeforeReturnEvent(guns, [ref](eng::GameObject*) {
    if (HelicopterGunController* g = ref.get()) g->DeInit();
  });
  guns->transform()->SetParent(transform(), false);
  guns->transform()->SetLocalPosition(eng::Vector3::zero());
  guns->transform()->SetLocalRotation(eng::Quaternion::identity());
  gunControllerLocal = guns;
  guns->Init(this, driver);
}

void DrivableHelicopter::GetOut() {
  DrivableVehicle::GetOut();
  ReturnGunController();
}

// The reference is cleared before the return, so a second call, such as DeInit after GetOut, finds
// nothing to give back.
void DrivableHelicopter::ReturnGunController() {
  HelicopterGunController* guns = gunControllerLocal.get();
  gunControllerLocal.Reset();
  if (!guns) return;
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(guns);
}

bool DrivableHelicopter::AddObstacle() {
  const bool added = DrivableVehicle::AddObstacle();
  // The extra obstacle follows the base's answer when it is switched on, but RemoveObstacle
  // switches it off whenever it is active.
  if (added)
    if (eng::GameObject* extra = AdditionalObstacles.get()) extra->SetActive(true);
  return added;
}

void DrivableHelicopter::RemoveObstacle() {
  DrivableVehicle::RemoveObstacle();
  if (eng::GameObject* extra = AdditionalObstacles.get())
    if (extra->activeSelf()) extra->SetActive(false);
}

// The order matters: sound and drag use the speed already lowered in this step, so the rotor falls
// silent in the step its speed reaches zero.
void DrivableHelicopter::FixedUpdate() {
  DrivableVehicle::FixedUpdate();
  BladesRotateControll();
  BladesSoundControl();
  RigidbodyDragControll();
}

void DrivableHelicopter::BladesRotateControll() {
  // Blades at rest stay at rest here; this method only lowers the speed, so raising it is up to
  // other code.
  if (bladesRotateSpeed <= 0) return;
  // Winding down stops at rest: a negative speed would turn the drag negative.
  if (!controller) bladesRotateSpeed = std::max(0.0f, bladesRotateSpeed - eng::Time::deltaTime());
  if (eng::Transform* big = BigBlade.get()) big->Rotate(eng::Vector3::up(), bladesRotateSpeed, eng::Transform::Space::Self);
  if (eng::Transform* small = SmallBlade.get()) small->Rotate(eng::Vector3::right(), bladesRotateSpeed, eng::Transform::Space::Self);
}

void DrivableHelicopter::BladesSoundControl() {
  eng::AudioSource* rotor = bladesAudioSource.get();
  if (!rotor) return;
  if (bladesRotateSpeed > 0) {
    if (!rotor->isPlaying()) rotor->Play();
    // Pitch is the share of the top speed: half speed plays at 0.5. With no known top speed the
    // clip keeps its normal pitch of 1.
    rotor->SetPitch(maxBladeRotateSpeed > 0 ? bladesRotateSpeed / maxBladeRotateSpeed : 1);
  } else if (rotor->isPlaying()) {
    rotor->Stop();
  }
}

void DrivableHelicopter::RigidbodyDragControll() {
  eng::Rigidbody* body = MainRigidbody();
  if (!body) return;
  // A top speed of zero would make the division below meaningless, so the drag is left alone and
  // the error is logged once instead of at each step.
  if (maxBladeRotateSpeed <= 0) {
    if (!noMaxLogged) eng::Log::Error(gameObject()->name() + ": the controller template has no HelicopterController, no rotor drag");
    noMaxLogged = true;
    return;
  }
  // Drag grows linearly with blade speed: 5 of 10 with a maximum drag of 2 gives 1, and stopped
  // blades give 0.
  body->SetDrag(bladesRotateSpeed / maxBladeRotateSpeed * RigidbodyMaxDrag);
}

}  // namespace Game::Vehicle
