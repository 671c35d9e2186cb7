/*
 * Runs timed moves and turns of transforms. MoveTo and RotateTo queue a tween that has already
 * read its start pose, and FixedUpdate advances the queue by one step, calls back for tweens that
 * ran out and erases them after the loop. The tweens list owns the objects while finishedTweens
 * only points at them, so the second list must be emptied once the first has been pruned.
 */
#include "Game/Character/CharacterController/Tweener.h"

#include <algorithm>
#include <exception>

#include "Game/Character/Utils/CameraInstance.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::Character::CharacterController {

// Gives the elapsed share of the duration: 0.5 s into a 2 s tween is 0.25. The clamp keeps a last
// step that overshoots the duration from carrying the transform past its target.
float Tweener::Tween::Progress() const {
  if (!(Time > 0.0f)) return 1.0f;  // a zero time lands at once
  return eng::Mathf::Clamp01(Timeout / Time);
}

Tweener::TweenPos::TweenPos(eng::Transform* transform, const eng::Vector3& target, float time, OnFinish callback)
    : Tween(transform, time, std::move(callback)), TargetPos(target), StartPos(transform->position()) {}

void Tweener::TweenPos::Update() {
  Timeout += eng::Time::deltaTime();
  Transform->SetPosition(eng::Vector3::Lerp(StartPos, TargetPos, Progress()));
}

Tweener::TweenRot::TweenRot(eng::Transform* transform, const eng::Quaternion& target, float time, OnFinish callback)
    : Tween(transform, time, std::move(callback)), TargetRot(target), StartRot(transform->rotation()) {}

void Tweener::TweenRot::Update() {
  Timeout += eng::Time::deltaTime();
  Transform->SetRotation(eng::Quaternion::Slerp(StartRot, TargetRot, Progress()));
}

Tweener* Tweener::Instance() {
  return Singleton::Get();
}

Tweener* Tweener::MakeInstance() { return Utils::CameraInstance::CreateInstance<Tweener>("Tweener");
}

void Tweener::Awake() {
  Singleton::Register(this);
  tweens.clear();
  finishedTweens.clear();
}

void Tweener::MoveTo(eng::Transform* transform, const eng::Vector3& targetPos, float time, OnFinish onFinish) {
  if (!transform || transform->IsDestroyed()) {
    eng::Log::Error("Tweener: MoveTo needs a transform");
    return;
  }
  // Earlier tweens on the same transform are not cancelled: both run, and the one queued later
  // writes the position last in each step.
  tweens.push_back(std::make_unique<TweenPos>(transform, targetPos, time, std::move(onFinish)));
}

void Tweener::RotateTo(eng::Transform* transform, const eng::Quaternion& targetRot, float time, OnFinish onFinish) {
  if (!transform || transform->IsDestroyed()) {
    eng::Log::Error("Tweener: RotateTo needs a transform");
    return;
  }
  tweens.push_back(std::make_unique<TweenRot>(transform, targetRot, time, std::move(onFinish)));
}

void Tweener::FixedUpdate() {
  // Tweens started by a finish callback are appended and first move in the next step.
  const size_t count = tweens.size();
  // A callback may queue a tween and make the vector reallocate. The index stays good, and so does
  // the raw pointer, because the tween itself lives on the heap.
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = tweens[i].get();
    if (!tween->Transform) {
      // Its transform is gone: drop this one, keep the others running.
      finishedTweens.push_back(tween);
      continue;
    }
    tween->Update();
    // With Time 0.05 and steps of 0.02, the third update brings Timeout to 0.06 and ends the
    // tween.
    if (tween->Timeout >= tween->Time) {
      finishedTweens.push_back(tween);
      if (tween->callback) {
        // Marked finished first: a failing callback must not run again on every later step.
        try {
          tween->callback();
        } catch (const std::exception& e) {
          eng::Log::Exception(std::string("Tweener: finish callback failed: ") + e.what());
        } catch (...) {
          eng::Log::Exception("Tweener: finish callback failed: unknown exception");
        }
      }
    }
  }
  if (finishedTweens.empty()) return;
  // Destroys the finished tweens by address and keeps the rest in order.
  tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                              [this](const std::unique_ptr<Tween>& t) {
                                return std::find(finishedTweens.begin(), finishedTweens.end(), t.get()) !=
                                       finishedTweens.end();
                              }),
               tweens.end());
  finishedTweens.clear();
}

}  // namespace Game::Character::CharacterController
