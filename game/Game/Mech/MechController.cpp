/*
 * Runs one drive of a mech, from the stand-up sound to the sit-down. Init links the controller to
 * the mech and its animation side; from then on each physics step plays sounds from the previous
 * inputs, reads fresh ones and hands them to Move. Subclasses hook in by overriding Footsteps or
 * the update methods and calling the base. Special clips and loops share the engine audio source,
 * with timerForSpecialSound deciding which may use it. IsInitialized guards the steps, since the
 * drive can end in the middle of one.
 */
#include "Game/Mech/MechController.h"

#include <cmath>

#include "Game/Character/CameraManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/Mech/DrivableMech.h"
#include "Game/Mech/MechAnimationController.h"
#include "Game/UI/Controls.h"
#include "Game/UI/MechControlPanel.h"
#include "eng/audio/AudioFields.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioSystem.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"

namespace Dolverkamp::Mech {

using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

namespace {

void PlayOnce(const eng::AudioClipPtr& clip, const eng::Vector3& at) {
  // An unassigned clip is a valid setup and simply stays silent, as does a scene without a sound
  // manager.
  if (!clip) return;
  if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance()) sounds->PlayCustomClipAtPoint(at, clip);
}

double AudioClock() {
  eng::audio::AudioSystem* audio = eng::audio::AudioSystem::Current();
  // Without an audio system the clock reads 0, so callers can still compute a start time.
  return audio ? audio->dspTime() : 0.0;
}

}  // namespace

void MechController::Reflect(eng::TypeBuilder<MechController>& t) {
  t.Field("GroundMask", &MechController::GroundMask)
      .Field("FootStepsClip", &MechController::FootStepsClip)
      .Field("IdleClip", &MechController::IdleClip)
      .Field("StadUp", &MechController::StadUp)
      .Field("SitDown", &MechController::SitDown)
      .Field("IdlePitch", &MechController::IdlePitch)
      .Field("minMovePitch", &MechController::minMovePitch)
      .Field("maxMovePitch", &MechController::maxMovePitch);
}

void MechController::Init(Game::Vehicle::DrivableVehicle* vehicle) {
  // The controls switch panels by this kind: any other shows the wrong panel.
  if (VehicleType != Game::Vehicle::VehicleType::Mech)
    eng::Log::Error(gameObject()->name() + ": a mech controller whose VehicleType is not Mech");
  VehicleController::Init(vehicle);
  // Yields null if the vehicle is not a DrivableMech; users of drivableMech have to check it.
  drivableMech = dynamic_cast<Game::Mech::DrivableMech*>(vehicle);
  inputManager = InputManager::Instance();
  // Searches upwards from this object, so the controller must already be attached beneath the
  // mech.
  animationController = GetComponentInParent<Game::Mech::MechAnimationController>();
  if (auto* a = animationController.get()) {
    a->SetEnabled(true);
    a->StandUp();
  }
  PlayOnce(StadUp, transform()->position());
}

void MechController::FixedUpdate() {
  if (!IsInitialized) return;
  Game::Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  if (v && v->DeepInWater)
    if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance()) {
      interactions->GetOutFromVehicle(false);
      // Getting out can deinitialise this controller during the call; carrying on would feed
      // inputs to a mech that has just been sat down.
      if (!IsInitialized) return;
    }
  // Runs before the inputs are refreshed, so the sounds follow the stick and buttons of the
  // previous step.
  Footsteps();
  InputManager* hub = inputManager.get();
  // Without an input manager the stick counts as centred, and the mech stands still.
  inputs.move = hub ? hub->GetInput<eng::Vector2>(InputType::Move, eng::Vector2::zero()) : eng::Vector2::zero();
  inputs.fire = Game::UI::Controls::GetButton("Fire");
  inputs.right90 = Game::UI::Controls::GetButton("TurnRight");
  inputs.left90 = Game::UI::Controls::GetButton("TurnLeft");
  if (auto* a = animationController.get()) a->Move(inputs);
}

void MechController::PlaySpecial(const eng::AudioClipPtr& clip) {
  eng::AudioSource* source = EngineAudioSource.get();
  if (!source || !clip) return;
  source->SetClip(clip);
  source->SetPitch(1);
  source->Play();
  // The timer is what keeps Footsteps from replacing the clip. A null clip returns earlier and
  // leaves it untouched, so the loops carry on.
  timerForSpecialSound = clip->length();
}

void MechController::Footsteps() {
  if (timerForSpecialSound > 0) {
    timerForSpecialSound -= eng::Time::deltaTime();
    return;
  }
  eng::AudioSource* source = EngineAudioSource.get();
  if (!source) return;
  const float y = inputs.move.y, x = inputs.move.x;
  const float m = inputs.move.magnitude();
  if (std::fabs(y) > 0.2f || std::fabs(x) > 0.2f) {
    // Turning on the spot sounds faster than walking; a push past the stick's circle slower.
    const float k = std::fabs(y) <= 0.45f && std::fabs(x) >= 0.75f ? 1.2f : (m >= 1.25f ? 0.7f : 1.0f);
    // With the default pitches 0.4 and 1.2, full forward (m = 1, k = 1) gives 0.4 + 0.8 / 1.2,
    // about 1.07, and a full turn on the spot (k = 1.2) gives exactly 1.2. The result is not
    // clamped, so a diagonal push can go slightly beyond the maximum.
    const float pitch = minMovePitch + m * k * (maxMovePitch - minMovePitch) / 1.2f;
    source->SetClip(FootStepsClip);
    source->SetPitch(pitch);
    // A start is scheduled only when the source is silent, so a running loop just takes the new
    // pitch. The pitch also serves as the delay in seconds: 1.07 starts the clip 1.07 s from now.
    if (!source->isPlaying()) source->PlayScheduled(AudioClock() + pitch);
  } else if (animationController && animationController->isActiveAndEnabled()) {
    source->SetClip(IdleClip);
    source->SetPitch(IdlePitch);
    if (!source->isPlaying()) source->PlayScheduled(AudioClock() + IdlePitch);
  }
}

void MechController::DeInit(std::function<void()> callbackAfterDeInit) {
  if (eng::Rigidbody* body = MainRigidbody.get()) body->ResetInertiaTensor();
  // Move needs the zeroed stick to bring the walking parameters to rest before Down triggers the
  // sit-down; otherwise the animator would keep the last walking values.
  inputs.move = eng::Vector2::zero();
  if (auto* a = animationController.get()) {
    a->Move(inputs);
    a->Down();
  }
  PlayOnce(SitDown, transform()->position());
  if (auto* panel = Game::UI::MechControlPanel::InstanceOrNull()) panel->Close();
  timerForSpecialSound = 0;
  // The base teardown comes last and takes over the callback, after the animator, sounds and panel
  // have been dealt with.
  VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void MechBigfootController::Reflect(eng::TypeBuilder<MechBigfootController>& t) {
  t.Field("toSideRotation", &MechBigfootController::toSideRotation).Field("toBackRotation", &MechBigfootController::toBackRotation);
}

void MechBigfootController::Init(Game::Vehicle::DrivableVehicle* vehicle) {
  MechController::Init(vehicle);
  if (auto* panel = Game::UI::MechControlPanel::Instance()) panel->EnableToSideRotationButtons();
}

void MechBigfootController::Footsteps() {
  // A held button restarts the clip each time the timer runs out. Starting it here raises the
  // timer, so the back-turn sound below does not cut it off in the same call.
  if ((inputs.right90 || inputs.left90) && timerForSpecialSound <= 0) PlaySpecial(toSideRotation);
  // The name resolves to this class's own -0.8, not to the animation controller's -0.9.
  if (inputs.move.y <= turnBackInputValue && timerForSpecialSound <= 0) PlaySpecial(toBackRotation);
  MechController::Footsteps();
}

void MechSpiderController::Init(Game::Vehicle::DrivableVehicle* vehicle) {
  MechController::Init(vehicle);
  eng::Camera* view = Game::Mech::GameCamera();
  cameraTransform = view ? view->transform() : nullptr;
}

void MechSpiderController::FixedUpdate() {
  MechController::FixedUpdate();
  eng::Rigidbody* body = MainRigidbody.get();
  // Checked after the base step, which may have ended the drive through the deep-water exit.
  if (!IsInitialized || !body) return;
  eng::Transform* t = body->transform();
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(t->position(), -t->up(), hit, RayDistance, GroundMask))
    targetRotation = eng::Quaternion::FromToRotation(t->up(), hit.normal) * t->rotation();
  else
    targetRotation = eng::Quaternion::identity();
}

void MechSpiderController::Update() {
  eng::Rigidbody* body = MainRigidbody.get();
  if (!IsInitialized || !body) return;
  eng::Transform* t = body->transform();
  // Covers a share of the remaining angle per frame: at 0.02 s that is 0.1, so a 30 degree tilt
  // shrinks to about 27 after one frame. Lerp limits the share to 1 on long frames.
  t->SetRotation(eng::Quaternion::Lerp(t->rotation(), targetRotation, eng::Time::deltaTime() * 5));
  Game::Mech::DrivableMech* mech = drivableMech.get();
  eng::Transform* cam = cameraTransform.get();
  if (!mech || !mech->rotatedPart || !cam) return;
  eng::Transform* part = mech->rotatedPart->transform();
  // The part faces a point far behind the camera: its guns sit on its back side, towards the view.
  const eng::Vector3 aim = cam->position() + cam->forward() * CameraOffset;
  part->LookAt(aim);
}

}  // namespace Dolverkamp::Mech
