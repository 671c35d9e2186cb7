/*
 * Translates one set of mech inputs into animator parameters and probes the ground at a slower
 * pace than the physics step. Awake has to run first: it finds the animator, computes the
 * parameter hashes and builds the timer that FixedUpdate dereferences. Move is then fed by the
 * mech controller, while StandUp and Down bracket a drive by enabling the animator and switching
 * it off again after a delay. The guns are reached through the mech at each shot request, since
 * they exist only while it is driven.
 */
#include "Game/Mech/MechAnimationController.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/CameraManager.h"
#include "Game/Mech/DrivableMech.h"
#include "Game/Mech/MechGunController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"

namespace Game::Mech {

int RayHitComparer::Compare(const eng::RaycastHit& x, const eng::RaycastHit& y) const {
  // Equal distances give 0, so operator() is false both ways, which is the strict ordering
  // std::sort requires.
  return x.distance < y.distance ? -1 : (y.distance < x.distance ? 1 : 0);
}

void MechAnimationController::Reflect(eng::TypeBuilder<MechAnimationController>& t) {
  // Down invokes DisableAnimator by this registered name, so the string here and the one there
  // must stay identical.
  t.Field("isSpider", &MechAnimationController::isSpider)
      .Field("groundLayerMask", &MechAnimationController::groundLayerMask)
      .Method("DisableAnimator", &MechAnimationController::DisableAnimator);
}

void MechAnimationController::Awake() {
  animator = GetComponent<eng::Animator>();
  // The animator may sit on a child model instead; true includes inactive children in the search.
  if (!animator) animator = GetComponentInChildren<eng::Animator>(true);
  drivableMech = GetComponent<DrivableMech>();
  GenerateAnimatorHashes();
  slowUpdateProc.emplace([this] { CheckIsOnGround(); }, GroundProbePeriod);
}

void MechAnimationController::FixedUpdate() { slowUpdateProc->ProceedOnFixedUpdate(); }

void MechAnimationController::GenerateAnimatorHashes() {
  // These names must match the parameters of the animator asset. The hashes stay 0 until this has
  // run.
  forwardHash = eng::Animator::StringToHash("Forward");
  turnHash = eng::Animator::StringToHash("Turn");
  upHash = eng::Animator::StringToHash("Up");
  downHash = eng::Animator::StringToHash("Down");
  right90Hash = eng::Animator::StringToHash("Right90");
  left90Hash = eng::Animator::StringToHash("Left90");
  turn180Hash = eng::Animator::StringToHash("Turn180");
  makeShootHash = eng::Animator::StringToHash("MakeShoot");
}

void MechAnimationController::CheckIsOnGround() {
  // The start is raised so that the ray does not begin at the mech's own base level: at height 10
  // it runs from 10.1 down to 9.6, reaching 0.4 below the origin.
  const eng::Vector3 from = transform()->position() + eng::Vector3(0, 0.1f, 0);
  auto hits = eng::Physics::RaycastAll(from, eng::Vector3::down(), 0.5f, groundLayerMask);
  // RaycastAll gives no order, so the hits are sorted to make the loop stop at the nearest solid
  // one; triggers are passed over.
  std::sort(hits.begin(), hits.end(), rayHitComparer);
  for (const auto& hit : hits)
    if (hit.collider && !hit.collider->isTrigger()) {
      OnGround = true;
      break;
    }
}

// The camera manager's view, else the main camera.
eng::Camera* GameCamera() {
  auto* cameras = Character::CameraManager::Instance();
  eng::Camera* view = cameras ? cameras->ViewCamera.get() : nullptr;
  return view ? view : eng::Camera::main();
}

void MechAnimationController::Move(const MechInputs& inputs) {
  eng::Animator* a = animator.get();
  if (!a) return;
  a->SetFloat(forwardHash, inputs.move.y);
  a->SetFloat(turnHash, inputs.move.x);
  // The spider takes only the two walking values; one-shot turns and the shooting flag are for the
  // other mech.
  if (isSpider) return;
  makeShoot = false;
  // One press or one pull-back gives one turn; the next needs the buttons released and the stick back.
  if (inputs.right90 && buttonsAvailableForUse) {
    a->SetTrigger(right90Hash);
    buttonsAvailableForUse = false;
    eng::Log::Info(gameObject()->name() + ": Right90");
  } else if (inputs.left90 && buttonsAvailableForUse) {
    a->SetTrigger(left90Hash);
    buttonsAvailableForUse = false;
    eng::Log::Info(gameObject()->name() + ": Left90");
  } else if (inputs.move.y <= turnBackInputValue && buttonsAvailableForUse) {
    a->SetTrigger(turn180Hash);
    buttonsAvailableForUse = false;
    eng::Log::Info(gameObject()->name() + ": Turn180");
  } else if (!inputs.right90 && !inputs.left90 && inputs.move.y >= turnBackInputValue && !buttonsAvailableForUse) {
    buttonsAvailableForUse = true;
  }
  // Shooting requires standing without turning: a forward input of 0.1 or more, or a sideways one
  // of at least 0.1 either way, leaves makeShoot false. Missing guns or a missing camera do the
  // same.
  if (inputs.move.y < 0.1f && std::fabs(inputs.move.x) < 0.1f && inputs.fire) {
    DrivableMech* mech = drivableMech.get();
    MechGunController* guns = mech ? mech->GunController() : nullptr;
    eng::Camera* view = GameCamera();
    if (guns && view && guns->DirectionPermittedForShooting(view->transform()->forward())) makeShoot = true;
  }
  a->SetBool(makeShootHash, makeShoot);
}

void MechAnimationController::ResetMechPosition() { transform()->SetRotation(eng::Quaternion::identity()); }

void MechAnimationController::StandUp() {
  ResetMechPosition();
  if (eng::Animator* a = animator.get()) {
    // Down leaves the animator disabled once its delay has passed, so it must be enabled again for
    // the stand-up motion to play.
    a->SetEnabled(true);
    a->SetTrigger(upHash);
  }
}

void MechAnimationController::Down() {
  if (eng::Animator* a = animator.get()) a->SetTrigger(downHash);
  // The delay leaves the sit-down motion time to play; disabling at once would freeze the pose.
  Invoke("DisableAnimator", DisableAnimatorDelay);
}

void MechAnimationController::DisableAnimator() {
  if (eng::Animator* a = animator.get()) a->SetEnabled(false);
}

}  // namespace Game::Mech
