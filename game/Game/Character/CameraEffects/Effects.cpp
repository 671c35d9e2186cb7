// The effect kinds.
#include <cmath>

#include "Game/Character/CameraEffects/Earthquake.h"
#include "Game/Character/CameraEffects/ExplosionCFX.h"
#include "Game/Character/CameraEffects/Fall.h"
#include "Game/Character/CameraEffects/FireKick.h"
#include "Game/Character/CameraEffects/No.h"
#include "Game/Character/CameraEffects/Noise.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CameraEffects/Stomp.h"
#include "Game/Character/CameraEffects/Yes.h"
#include "Game/Character/Utils/Interpolation.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/core/Fields.h"

namespace Game::Character::CameraEffects {

using Utils::Interpolation;

namespace {

// Takes the offset still on the view off it: a stopped or restarted effect leaves no tilt behind.
void TakeOff(eng::Transform* cam, eng::Vector3& diff) {
  // With a zero diff this leaves the view as it was, so it can be called on every play and stop.
  // The diff is cleared even without a camera.
  if (cam) cam->SetRotation(eng::Quaternion::Euler(cam->eulerAngles() - diff));
  diff = eng::Vector3::zero();
}

// Replaces last frame's rotation offset by this frame's one.
void Shake(eng::Transform* cam, eng::Vector3& diff, const eng::Vector3& v) {
  // The camera must not be null here; callers check first. With a pitch of 10 that includes an old
  // offset of 2, a new offset of 3 gives 10 - 2 + 3 = 11, and the underlying 8 is kept.
  eng::Vector3 e = cam->eulerAngles();
  cam->SetRotation(eng::Quaternion::Euler(e - diff + v));
  diff = v;
}

// The spring kinds' fade: the spring's displacement shaped by the fade state.
float SpringFade(const CameraEffect& fx, float d) {
  switch (fx.fadeState) {
    case CameraEffect::FadeState::FadeIn: return Interpolation::LerpS3(0.0f, d, 1.0f - fx.fadeInNormalized);
    case CameraEffect::FadeState::FadeOut: return Interpolation::LerpS2(d, 0.0f, fx.fadeOutNormalized);
    default: return 1.0f;
  }
}

}  // namespace

// ---- shakes ----

void SprintShake::OnPlay() { TakeOff(CameraTransform(), diff); }

// Must run before diff is lost: diff is the only record of how far the view was turned.
void SprintShake::OnStop() { TakeOff(CameraTransform(), diff); }

void SprintShake::OnUpdate() {
  eng::Transform* cam = CameraTransform();
  if (!cam) return;
  // The envelope scales the random vector as a whole, so all three axes fade together.
  size = Envelope(Size);
  Shake(cam, diff, SmoothRandom::GetVector3(Speed) * size);
}

void Earthquake::OnPlay() { TakeOff(CameraTransform(), diff); }

void Earthquake::OnStop() { TakeOff(CameraTransform(), diff); }

// Works as SprintShake does, with its own diff, so both can run at once and each removes only its
// own share.
void Earthquake::OnUpdate() {
  eng::Transform* cam = CameraTransform();
  if (!cam) return;
  size = Envelope(Size);
  Shake(cam, diff, SmoothRandom::GetVector3(Speed) * size);
}

// ---- springs ----

void Fall::Init() {
  // The base Init goes first in each override: it fetches the camera and clears Playing.
  CameraEffect::Init();
  spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnPlay() {
  // Restarts the count of pushes, so a replay gets its full number of them.
  frameCounter = static_cast<float>(ForceFrames);
  // Set up again on each play, so values changed since Init take effect.
  spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnUpdate() {
  if (frameCounter > 0) {
    // One push in each of the first ForceFrames updates after a play, not scaled by the frame
    // time. It comes before Calculate, so the spring feels it in the same frame.
    spring.velocity += Force;
    frameCounter -= 1;
  }
  spring.Calculate(eng::Time::deltaTime());
  float d = spring.distance;
  float k = SpringFade(*this, d);
  // Limits the drop by the landing speed: an ImpactVelocity of 5 allows 1 unit, and 10 or more
  // allows 2.
  DistanceMax = 2.0f * eng::Mathf::Clamp01(ImpactVelocity / 10.0f);
  if (eng::Transform* cam = CameraTransform())
    cam->SetPosition(cam->position() + eng::Vector3::down() * eng::Mathf::Min(d, DistanceMax) * k);
}

void Stomp::Init() {
  CameraEffect::Init();
  // Only a default spring for now; the tuning values are handed over in OnPlay.
  spring = Spring{};
}

void Stomp::OnPlay() { spring.Setup(Mass, Distance, Strength, Damping); }

void Stomp::OnUpdate() {
  spring.Calculate(eng::Time::deltaTime());
  float d = spring.distance;
  float k = SpringFade(*this, d);
  // Unlike the rotation shakes, no earlier offset is taken off. The shift relies on the camera
  // having been placed anew before this update; otherwise the shifts would add up.
  if (eng::Transform* cam = CameraTransform()) cam->SetPosition(cam->position() + eng::Vector3::up() * d * k);
}

void ExplosionCFX::Init() {
  CameraEffect::Init();
  posSpring = Spring{};
}

void ExplosionCFX::OnStop() { TakeOff(CameraTransform(), diff); }

void ExplosionCFX::OnPlay() {
  // Removes the tilt of an interrupted run before the new one starts, since Play does not call
  // OnStop.
  TakeOff(CameraTransform(), diff);
  posSpring.Setup(Mass, Distance, Strength, Damping);
  // Points from the camera to position, so position has to be set before Play. The direction is
  // then fixed for the whole run, even if the camera moves; without a camera the previous one is
  // kept.
  if (eng::Transform* cam = CameraTransform()) direction = (position - cam->position()).normalized();
}

void ExplosionCFX::OnUpdate() {
  eng::Transform* cam = CameraTransform();
  // Without a camera the spring stands still too, whereas Stomp's goes on.
  if (!cam) return;
  size = Envelope(Size);
  Shake(cam, diff, SmoothRandom::GetVector3(Speed) * size);
  posSpring.Calculate(eng::Time::deltaTime());
  float d = posSpring.distance;
  // A positive spring distance moves the view toward the blast, a negative one away from it.
  cam->SetPosition(cam->position() + direction * d * SpringFade(*this, d));
}

// ---- kick ----

void FireKick::OnStop() {
  // Only the pitch is touched, so yaw and roll set by the camera mode survive.
  if (eng::Transform* cam = CameraTransform()) {
    eng::Vector3 e = cam->eulerAngles();
    e.x -= diff;
    cam->SetRotation(eng::Quaternion::Euler(e));
  }
  diff = 0;
}

void FireKick::OnPlay() {
  // A shot during a kick restarts it from the view without the old kick.
  OnStop();
  // Keeps the remaining time, Length - KickTime, from going negative in OnUpdate.
  KickTime = eng::Mathf::Clamp(KickTime, 0.0f, Length);
}

void FireKick::OnUpdate() {
  float k;
  // The kick follows its own two-part curve from the timer and ignores the fade state. With
  // KickTime 0 this branch is never taken, so the division is never by zero.
  if (timeout < KickTime) {
    k = Interpolation::LerpS2(0.0f, KickAngle, timeout / KickTime);
  } else {
    float rest = Length - KickTime;
    // Past the end the kick is over: no remainder of the curve stays on the view.
    float t = rest > 0 ? eng::Mathf::Clamp01((timeout - KickTime) / rest) : 1.0f;
    k = Interpolation::LerpS(KickAngle, 0.0f, t);
  }
  eng::Transform* cam = CameraTransform();
  if (!cam) return;
  eng::Vector3 e = cam->eulerAngles();
  // diff holds the negated kick, so subtracting it undoes the last frame. From a pitch of 10, a
  // kick of 2 gives 8 and diff -2; a kick of 3 next gives 8 + 2 - 3 = 7.
  e.x = e.x - diff - k;
  cam->SetRotation(eng::Quaternion::Euler(e));
  diff = -k;
}

// ---- nods ----

void Yes::OnStop() {
  if (eng::Transform* cam = CameraTransform()) {
    eng::Vector3 e = cam->eulerAngles();
    cam->SetRotation(eng::Quaternion::Euler(e.x - diff, e.y, e.z));
  }
  diff = 0;
}

void Yes::OnPlay() {
  // Clears the nod of an interrupted run, so diff starts at 0 and the old angle is not kept as
  // part of the view.
  OnStop();
  // The spot at which the view is held during the nod.
  if (eng::Transform* cam = CameraTransform()) origPos = cam->position();
}

void Yes::OnUpdate() {
  eng::Transform* cam = CameraTransform();
  if (!cam) return;
  size = Envelope(Angle);
  // Holds the view at the starting spot until the fade out, then blends toward where the camera
  // now stands, so a camera that moved meanwhile is rejoined without a jump.
  currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, cam->position(), fadeOutNormalized)
                                            : origPos;
  cam->SetPosition(currPos);
  // The timer starts at 0 and so does the sine, which lets the nod begin from the current view.
  float a = std::sin(timeout * Speed);
  eng::Vector3 e = cam->eulerAngles();
  cam->SetRotation(eng::Quaternion::Euler(e.x - diff + a * size, e.y, e.z));
  diff = a * size;
}

void No::OnStop() {
  if (eng::Transform* cam = CameraTransform()) {
    // Uses local angles because OnUpdate writes the yaw in the parent's space; mixing the two
    // spaces would remove the wrong amount under a rotated parent.
    eng::Vector3 e = cam->localEulerAngles();
    cam->SetLocalRotation(eng::Quaternion::Euler(e.x, e.y - diff, e.z));
  }
  diff = 0;
}

void No::OnPlay() {
  OnStop();
  if (eng::Transform* cam = CameraTransform()) origPos = cam->position();
}

// The same steps as Yes::OnUpdate, but swinging the local yaw instead of the world pitch.
void No::OnUpdate() {
  eng::Transform* cam = CameraTransform();
  if (!cam) return;
  size = Envelope(Angle);
  currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, cam->position(), fadeOutNormalized)
                                            : origPos;
  cam->SetPosition(currPos);
  float a = std::sin(timeout * Speed);
  eng::Vector3 e = cam->localEulerAngles();
  // Last frame's swing is taken out before the new one goes in, so the swings do not add up.
  cam->SetLocalRotation(eng::Quaternion::Euler(e.x, e.y - diff + a * size, e.z));
  diff = a * size;
}

void Earthquake::Reflect(eng::TypeBuilder<Earthquake>& t) {
  t.Field("Size", &Earthquake::Size).Field("Speed", &Earthquake::Speed);
}

// position is not listed: it belongs to a single blast and is supplied by code.
void ExplosionCFX::Reflect(eng::TypeBuilder<ExplosionCFX>& t) {
  t.Field("Mass", &ExplosionCFX::Mass)
      .Field("Distance", &ExplosionCFX::Distance)
      .Field("Strength", &ExplosionCFX::Strength)
      .Field("Damping", &ExplosionCFX::Damping)
      .Field("Size", &ExplosionCFX::Size)
      .Field("Speed", &ExplosionCFX::Speed);
}

// ImpactVelocity and DistanceMax are not listed: the first is an input of one landing, the second
// is recomputed from it on every update.
void Fall::Reflect(eng::TypeBuilder<Fall>& t) {
  t.Field("Mass", &Fall::Mass)
      .Field("Distance", &Fall::Distance)
      .Field("Strength", &Fall::Strength)
      .Field("Damping", &Fall::Damping)
      .Field("Force", &Fall::Force)
      .Field("ForceFrames", &Fall::ForceFrames);
}

void FireKick::Reflect(eng::TypeBuilder<FireKick>& t) {
  t.Field("KickTime", &FireKick::KickTime).Field("KickAngle", &FireKick::KickAngle);
}

void No::Reflect(eng::TypeBuilder<No>& t) { t.Field("Angle", &No::Angle).Field("Speed", &No::Speed); }

void SprintShake::Reflect(eng::TypeBuilder<SprintShake>& t) {
  t.Field("Size", &SprintShake::Size).Field("Speed", &SprintShake::Speed);
}

void Stomp::Reflect(eng::TypeBuilder<Stomp>& t) {
  t.Field("Mass", &Stomp::Mass)
      .Field("Distance", &Stomp::Distance)
      .Field("Strength", &Stomp::Strength)
      .Field("Damping", &Stomp::Damping);
}

void Yes::Reflect(eng::TypeBuilder<Yes>& t) { t.Field("Angle", &Yes::Angle).Field("Speed", &Yes::Speed); }

}  // namespace Game::Character::CameraEffects
