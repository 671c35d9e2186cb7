// The animation controller's side of getting into and out of vehicles: the animator's vehicle parameters,
// and the bracket around an exit animation that keeps the player's own control off while it plays.
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/anim/Animator.h"
#include "eng/anim/Clip.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"

namespace Game::Character::CharacterController {

namespace {

// The first clip playing on layer 0 x the exit share; one frame time when none plays.
float ExitDelay(const eng::Animator* animator) {
  float delay = eng::Time::deltaTime();
  if (!animator) return delay;
  std::vector<eng::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
  if (!clips.empty() && clips[0].clip) delay = clips[0].clip->length * AnimationController::ExitTimeMultipler;
  return delay;
}

}  // namespace

// Writes the vehicle parameters when the animator is ready, then, for getting out only, raises the
// exit flag and books its end. Switching the player off is left to ExitAnimStart, which must run
// before this, since it returns at once when the flag is already set.
void AnimationController::GetInOutVehicle(int vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump,
                                          bool jumpInAir) {
  if (AnimatorReady()) {
    SetInt(Param::VehicleType, vehicleType);
    SetBool(Param::CharacterLeftFromVehicle, isLeft);
    SetBool(Param::JumpOut, jump);
    if (isGettingIn) {
      SetTrigger(Param::GetIn);
      SetBool(Param::ForceGet, force);
    } else {
      SetTrigger(Param::GetOut);
      // A jump leaves ForceGet at its earlier value and clears OnGround only when it happens in
      // the air.
      if (!jump) SetBool(Param::ForceGet, force);
      else if (jumpInAir) SetBool(Param::OnGround, false);
    }
  }
  eng::Animator* animator = MainAnimator.get();
  float delay = ExitDelay(animator);
  // An inactive animator object books no end and leaves the flag as it was.
  if (!isGettingIn && animator && animator->gameObject()->activeInHierarchy()) {
    isGetinOutState = true;
    ExitAnimEndDelay(delay);
  }
}

void AnimationController::StartInCar(int vehicleType, bool force, bool driverDead) {
  if (AnimatorReady()) {
    SetInt(Param::VehicleType, vehicleType);
    SetBool(Param::ForceGet, force);
    SetBool(Param::DeadInCar, driverDead);
    SetTrigger(Param::StartInCar);
  }
  // Raised whether or not the animator was ready; with no animator the end follows after one frame
  // time.
  isGetinOutState = true;
  ExitAnimEndDelay(ExitDelay(MainAnimator.get()));
}

void AnimationController::SetGetInTrigger(Vehicle::DrivableVehicle* vehicle) {
  if (!AnimatorReady()) return;
  SetTrigger(Param::GetIn);
  // Without a vehicle the trigger still fires and VehicleType keeps its last value.
  if (vehicle) SetInt(Param::VehicleType, static_cast<int>(vehicle->GetVehicleType()));
}

void AnimationController::NotAnimatedGetInOutVehicle(bool on, eng::GameObject* hidedObject) {
  if (hidedObject) hidedObject->SetActive(!on);
}

void AnimationController::ExitAnimStart() {
  if (isGetinOutState) return;
  if (Player* p = GetComponent<Player>()) p->SetEnabled(false);
  isGetinOutState = true;
}

// Takes effect once per exit: the last step clears the flag, so a further direct or delayed call
// returns at once.
void AnimationController::ExitAnimEnd() {
  Player* p = player.get();
  if (!isGetinOutState || !p) return;
  p->SetEnabled(true);
  // The controller's own collider reference wins; the player's component is looked up only when
  // that is empty.
  if (eng::Collider* c = coll.get()) c->SetEnabled(true);
  else if (auto* own = p->GetComponent<eng::Collider>()) own->SetEnabled(true);
  p->ShowWeapon();
  if (!p->IsTransformer) p->transform()->SetParent(nullptr);
  p->ResetRotation();
  isGetinOutState = false;
}

// The method is booked by its name as text, so renaming ExitAnimEnd means changing this string
// too.
void AnimationController::ExitAnimEndDelay(float delay) { Invoke("ExitAnimEnd", delay); }

void AnimationController::StartTweak() { tweakStart = true; }

}  // namespace Game::Character::CharacterController
