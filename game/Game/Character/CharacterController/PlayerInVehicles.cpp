// What the player itself does around vehicles: the walk to the door, switching between walking and
// seated, the animated, instant and forced ways in and out, the jump out of a moving vehicle, and the seat
// health entity that takes the hits aimed at a seated player.
#include <algorithm>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterSensor.h"
#include "Game/Character/DontGoThroughThings.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character::CharacterController {

using Vehicle::DrivableVehicle;

// The cached collider comes first, then the one assigned as MainCollider, then the first
// non-trigger collider on the object. The result can be null, so callers test it.
eng::Collider* Player::PlayerCollider() const {
  if (collider) return collider.get();
  if (MainCollider) return MainCollider.get();
  for (eng::Collider* c : gameObject()->GetComponents<eng::Collider>())
    if (!c->isTrigger()) return c;
  return nullptr;
}

// Runs one fixed step of the walk to the vehicle's door. The result goes into move at the bottom
// alone; each early return leaves the caller's value as it was.
void Player::MoveToCarStep(const eng::Vector3& stick, eng::Vector3& move) {
  PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
  DrivableVehicle* vehicle = interactions ? interactions->LastDrivableVehicle.get() : nullptr;
  eng::NavMeshAgent* nav = agent.get();
  auto stopWalking = [&] {
    MoveToCar = false;
    if (nav) nav->SetEnabled(false);
  };
  if (!vehicle) {
    stopWalking();
    return;
  }
  // Once the count reaches MoveToCarTimeout the player gets in from wherever it stands.
  // stopWalking leaves the timer untouched on purpose of that: GetInOutVehicle makes the same
  // comparison to pick the instant entry and then zeroes it.
  MoveToCarTimer += eng::Time::fixedDeltaTime();
  // A vehicle above this speed restarts the count, so the timeout measures the time since it was
  // last that fast.
  if (vehicle->Speed() > BlocketMoveToCarSpeed) {
    MoveToCarTimer = 0;
  } else if (MoveToCarTimer >= MoveToCarTimeout && interactions->IsAbleToInteractWithVehicle()) {
    stopWalking();
    interactions->InteractionWithVehicle();
    return;
  }
  if (eng::Vector3::Distance(transform()->position(), vehicle->transform()->position()) > RangeToStop) {
    stopWalking();
    return;
  }
  // Any stick input ends the automatic walk, and move stays as the caller passed it.
  if (stick != eng::Vector3::zero()) {
    MoveToCar = false;
    interactions->RemoveObstacles();
    return;
  }
  if (!nav) return;
  eng::Transform* door = CarToMove.get();
  nav->SetEnabled(true);
  // Off the navigation mesh the agent is as good as none.
  if (!nav->isOnNavMesh()) return;
  if (door) nav->SetDestination(door->position());
  // The squared distance is compared, so DistanceForDoor is a squared length too: a value of 4
  // means 2 metres. The distance is three-dimensional, unlike the flat one used for slowing down
  // below.
  if (door && (door->position() - transform()->position()).sqrMagnitude() <= DistanceForDoor &&
      interactions->IsAbleToInteractWithVehicle()) {
    eng::Vector3 offset;
    // With a blocked door the walk goes on, and the timeout above can still end it.
    if (!vehicle->IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, true)) {
      nav->SetEnabled(false);
      MoveToCar = false;
      interactions->InteractionWithVehicle();
    }
  }
  eng::Vector3 toSteer = nav->steeringTarget() - transform()->position();
  // Height is dropped and the steering direction runs through a filter, which evens out jumps of
  // the steering target between steps. Normalising then makes speed independent of how far away
  // that target is.
  velocityFilter.AddSample(eng::Vector2(toSteer.x, toSteer.z));
  eng::Vector2 flat = velocityFilter.GetValue().normalized();
  move = eng::Vector3(flat.x, 0, flat.y);
  // At a full run the character's turn circles the door wider than the distance that ends the walk: it
  // slows down over the last two metres.
  if (door) {
    eng::Vector3 toDoor = door->position() - transform()->position();
    float d = eng::Vector2(toDoor.x, toDoor.z).magnitude();
    // With ArriveDistance 2 and the door 1 metre away, the move is halved. MinArriveMove is the
    // floor; without it the move would shrink towards zero along with the distance and the player
    // would hardly reach the door.
    if (d < ArriveDistance) move = move * std::max(MinArriveMove, d / ArriveDistance);
  }
}

// Switches the parts a walking player needs and a seated one must not have. The Player behaviour
// itself and the weapon are left to the callers. A transformer's rigidbody keeps its kinematic
// state. JumpOutRoutine turns the same parts on one by one instead, at different moments of the
// jump.
void Player::SetWalkingParts(bool on) {
  if (AnimationController* c = animController.get()) c->SetEnabled(on);
  if (eng::Collider* c = PlayerCollider()) c->SetEnabled(on);
  if (Character::DontGoThroughThings* guard = dontGoThroughThings.get()) guard->SetEnabled(on);
  if (Character::CharacterSensor* sensor = CharacterSensor.get()) sensor->gameObject()->SetActive(on);
  if (!IsTransformer)
    if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) body->SetIsKinematic(!on);
}

// isInOut is true for getting in and false for getting out. Each call takes one of three ways:
// forced exit, instant entry, or the animated change when neither applies. crash matters on the
// way out alone, and force is just passed on to the animation controller.
void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash) {
  if (!vehicle) return;
  AnimationController* controller = animController.get();
  Weapons::WeaponController* weapons = weaponController.get();
  SetWalkingParts(!isInOut);
  if (isInOut) {
    // The Player behaviour is off while seated; ForcedOutOfTheVehicle and JumpOutRoutine turn it
    // on again.
    SetEnabled(false);
    if (weapons) weapons->HideWeapon();
  } else {
    if (controller && controller->MainAnimator) controller->MainAnimator->SetEnabled(true);
    if ((crash || !vehicle->HasExitAnimation()) && weapons) weapons->ShowWeapon();
  }
  eng::Vector3 offset = eng::Vector3::zero();
  bool animated = true;
  if (!isInOut) {
    // The door check also fills offset, which the forced exit adds to the vehicle's position to
    // place the player.
    bool blocked = vehicle->IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, false);
    if (blocked || crash || !vehicle->HasExitAnimation()) {
      ForcedOutOfTheVehicle(offset, vehicle);
      animated = false;
    }
  } else if (MoveToCarTimer >= MoveToCarTimeout || !vehicle->HasEnterAnimation()) {
    // An entry after a timed-out walk, or into a vehicle without an enter animation. The timer has
    // to be zeroed afterwards, or the next entry would count as timed out and skip its animation
    // too.
    EnterToVehicleInstantly(vehicle);
    MoveToCarTimer = 0;
    animated = false;
  }
  if (animated) {
    vehicle->AnimateGetInOut = true;
    if (isInOut) offset = eng::Vector3::zero();
    // On the way out the offset from the door check shifts the tested point, so it takes part in
    // choosing the side; on the way in it is zero.
    bool isLeft = vehicle->PointOnTheLeft(transform()->position() + offset);
    if (!isInOut && !IsTransformer) transform()->SetPosition(vehicle->GetExitPosition(isLeft));
    if (controller)
      controller->GetInOutVehicle(static_cast<int>(vehicle->GetVehicleType()), isInOut, force, isLeft, false, false);
  }
  if (!isInOut) vehicle->ResetDriver();
  CheckReloadOnWakeUp();
  // Raised within the same call for all three ways, without waiting for an animation to finish.
  if (PlayerGetInOutVehicleEvent.HasListeners()) PlayerGetInOutVehicleEvent(isInOut);
}

// Puts the player straight into the seat with no animation. Entry point 0 is used whichever side
// the player stands on, so the vehicle must have one.
void Player::EnterToVehicleInstantly(DrivableVehicle* vehicle) {
  if (!vehicle) return;
  AnimationController* controller = animController.get();
  vehicle->AnimateGetInOut = false;
  eng::Animator* animator = controller ? controller->MainAnimator.get() : nullptr;
  if (animator) animator->SetEnabled(false);
  if (!IsTransformer) {
    transform()->SetPosition(vehicle->EnterPoint(0)->position());
    // The rotation is local: identity lines the player up with its parent.
    transform()->SetLocalRotation(eng::Quaternion::identity());
  }
  // Such a vehicle poses the player itself, so the trigger and the hip alignment below are
  // skipped.
  if (vehicle->IsControlsPlayerAnimations()) return;
  if (controller) controller->SetGetInTrigger(vehicle);
  // Switched off once more after the trigger call, so that it is off when the skeleton is posed by
  // hand below.
  if (animator) animator->SetEnabled(false);
  if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
    eng::Transform* hips = interactions->CharacterHips();
    eng::Transform* seat = interactions->DriverHips();
    if (hips && seat) {
      interactions->MoveCharacterToSitPosition(hips, seat, 1);
      interactions->TweakingSkeleton(hips, seat, 1);
    }
  }
}

// Leaves without an animation. The player is detached first, so the position set below no longer
// depends on a parent that moves. ExitAnimStart and ExitAnimEnd follow each other directly, which
// runs both ends of the exit handling with nothing played between them.
void Player::ForcedOutOfTheVehicle(const eng::Vector3& offset, DrivableVehicle* vehicle) {
  AnimationController* controller = animController.get();
  transform()->SetParent(nullptr);
  if (controller && controller->MainAnimator) controller->MainAnimator->Rebind();
  if (vehicle) vehicle->AnimateGetInOut = false;
  SetEnabled(true);
  if (vehicle) transform()->SetPosition(vehicle->transform()->position() + offset);
  if (controller) {
    controller->ExitAnimStart();
    controller->ExitAnimEnd();
  }
}

// Transformers do not jump out. The unnamed flag has no effect.
void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool,
                                bool jumpInAir, bool revertYRotateOnFinish, DrivableVehicle* vehicle) {
  if (IsTransformer) return;
  StartRoutine(JumpOutRoutine(canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir, revertYRotateOnFinish,
                              vehicle));
  if (vehicle) vehicle->ResetDriver();
}

// Runs in three stages: the animation is started, one fixed step later the player is placed at the
// jump point, and after animationTimeLength it becomes a walking player again or a ragdoll. The
// vehicle is held as a Ref and tested again after each wait, since it may be gone by then.
eng::Routine Player::JumpOutRoutine(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                                    bool revertYRotateOnFinish, eng::Ref<DrivableVehicle> given) {
  AnimationController* controller = animController.get();
  PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
  // The last drivable vehicle takes precedence; the argument counts just when there is no
  // interactions manager.
  eng::Ref<DrivableVehicle> vehicle = interactions ? interactions->LastDrivableVehicle : given;
  if (controller) {
    controller->tweakStart = false;
    controller->SetEnabled(true);
    controller->ExitAnimStart();
    if (controller->MainAnimator) controller->MainAnimator->SetEnabled(true);
    int kind = vehicle ? static_cast<int>(vehicle->GetVehicleType()) : -1;
    controller->GetInOutVehicle(kind, false, false, true, true, jumpInAir);
  }
  co_await eng::WaitForFixedUpdate{};
  // A player that has died by now is not moved to the jump point.
  if (DrivableVehicle* v = vehicle.get())
    if (eng::Transform* point = v->VehiclePoints.JumpOutPosition.get(); point && !IsDead())
      transform()->SetPosition(point->position());
  CameraManager* camera = CameraManager::Instance();
  if (camera)
    if (eng::Transform* hips = GetHips()) camera->SetCameraTarget(hips);
  co_await eng::WaitForSeconds{animationTimeLength};
  // Detached before the collider and the physics body come back, so the body does not start to
  // simulate under the vehicle's transform.
  transform()->SetParent(nullptr);
  if (eng::Collider* c = PlayerCollider()) c->SetEnabled(true);
  eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
  if (body) body->SetIsKinematic(false);
  SetEnabled(true);
  if (Character::CharacterSensor* sensor = CharacterSensor.get()) sensor->gameObject()->SetActive(true);
  if (controller) controller->ExitAnimEnd();
  if (isReplaceOnRagdoll) {
    // A vehicle moving at 10 along x launches the hips at (30, 0.2, 0); without a vehicle body
    // just the small upward push remains.
    eng::Vector3 launch = eng::Vector3::up() * 0.2f;
    if (DrivableVehicle* v = vehicle.get())
      if (eng::Rigidbody* vb = v->MainRigidbody()) launch = vb->velocity() * 3 + launch;
    ReplaceOnRagdoll(canWakeUp);
    if (eng::Transform* hips = GetRagdollHips()) {
      if (camera) camera->SetCameraTarget(hips);
      if (auto* hipsBody = hips->GetComponent<eng::Rigidbody>()) hipsBody->AddForce(launch, eng::ForceMode::VelocityChange);
    }
  }
  if (revertYRotateOnFinish) transform()->Rotate(eng::Vector3(0, 180, 0), eng::Transform::Space::World);
  if (Character::DontGoThroughThings* guard = dontGoThroughThings.get()) guard->SetEnabled(true);
  ResetRotation();
}

// Getting in takes a seat entity from the pool, ties it to the vehicle and returns its status;
// getting out gives it back and returns null. Null also comes back when the entity cannot be made,
// so the result must be tested.
Enemy::DriverStatus* Player::ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (!isGettingIn) {
    // The pool is asked first because the entity may already have been returned by someone else.
    if (eng::GameObject* seat = initiatedDriverStatusGO.get(); seat && pools && pools->IsInUse(seat))
      pools->ReturnToPool(seat);
    return nullptr;
  }
  if (!vehicle || !pools || !DriverStatusPrefab) {
    // Logged once per player; a missing vehicle or pool gives null silently.
    if (!DriverStatusPrefab && !seatTemplateWarned) {
      seatTemplateWarned = true;
      eng::Log::Warning(gameObject()->name() + ": no DriverStatusPrefab; the seated player takes no seat entity");
    }
    return nullptr;
  }
  eng::GameObject* seat = pools->GetFromPool(DriverStatusPrefab.get());
  auto* status = seat ? seat->GetComponent<Enemy::DriverStatus>() : nullptr;
  if (!status) {
    eng::Log::Error(gameObject()->name() + ": the seat template has no DriverStatus");
    if (seat) pools->ReturnToPool(seat);
    return nullptr;
  }
  initiatedDriverStatusGO = seat;
  eng::Ref<Player> self(this);
  eng::Ref<DrivableVehicle> v(vehicle);
  eng::Ref<Enemy::DriverStatus> s(status);
  // Runs whenever the entity goes back, whoever returns it. Without it the listener would stay on
  // a pooled object, and hits on its next user would still reach this vehicle. A token of -1 means
  // no listener is attached.
  pools->AddBeforeReturnEvent(seat, [self, v, s](eng::GameObject*) {
    Player* p = self.get();
    if (!p) return;
    if (Enemy::DriverStatus* st = s.get(); st && p->driverDamageToken >= 0) st->RemoveDamageListener(p->driverDamageToken);
    p->driverDamageToken = -1;
    p->initiatedDriverStatusGO.Reset();
  });
  seat->transform()->SetParent(vehicle->transform(), false);
  if (Vehicle::VehicleSpecific* model = vehicle->VehicleSpecificPrefab.get()) {
    seat->transform()->SetLocalPosition(model->PlayerDriverStatusPosition);
    seat->transform()->SetLocalEulerAngles(model->PlayerDriverStatusRotation);
  }
  InitiatedDriverStatus = status;
  // Hits on the seat entity are passed on to the vehicle, as long as it still exists.
  driverDamageToken = status->AddDamageListener([v](float damage, HitEntity* owner) {
    if (DrivableVehicle* veh = v.get()) veh->OnDriverStatusDamageEvent(damage, owner);
  });
  status->Init(gameObject(), vehicle->DriverIsVulnerable());
  vehicle->CurrentDriver = status;
  // Until the delay is over the entity is inactive, and PlayerManager::PlayerAsTarget passes it
  // over. The method is invoked by name, so the string must match it.
  if (delayedActivateTime > 0) {
    seat->SetActive(false);
    Invoke("DelayedDriverStatusActivator", delayedActivateTime);
  }
  return status;
}

// If the entity went back to the pool during the delay, its return handler has cleared the
// reference and nothing is activated.
void Player::DelayedDriverStatusActivator() {
  if (eng::GameObject* seat = initiatedDriverStatusGO.get()) seat->SetActive(true);
}

}  // namespace Game::Character::CharacterController
