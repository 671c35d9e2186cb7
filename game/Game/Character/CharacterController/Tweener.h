#pragma once
// Moves or turns a transform to a target over a given time, one physics step at a time, then calls back.
#include <functional>
#include <memory>
#include <vector>

#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"

namespace Game::Character::CharacterController {

class Tweener : public eng::Behaviour {
  ENG_TYPE(Tweener, eng::Behaviour)

 public:
  using OnFinish = std::function<void()>;

  class Tween {
   public:
    Tween(eng::Transform* transform, float time, OnFinish callback)
        : Transform(transform), Time(time), callback(std::move(callback)) {}
    virtual ~Tween() = default;
    // Advances by one step time and places the transform.
    virtual void Update() = 0;

    eng::Ref<eng::Transform> Transform;
    float Time;
    float Timeout = 0.0f;
    OnFinish callback;

   protected:
    float Progress() const;
  };

  class TweenPos : public Tween {
   public:
    TweenPos(eng::Transform* transform, const eng::Vector3& target, float time, OnFinish callback);
    void Update() override;
    eng::Vector3 TargetPos;
    eng::Vector3 StartPos;
  };

  class TweenRot : public Tween {
   public:
    TweenRot(eng::Transform* transform, const eng::Quaternion& target, float time, OnFinish callback);
    void Update() override;
    eng::Quaternion TargetRot;
    eng::Quaternion StartRot;
  };

  // The one tweener; made under the camera root on first use.
  static Tweener* Instance();

  // From the transform's current world position to the target, over time seconds.
  void MoveTo(eng::Transform* transform, const eng::Vector3& targetPos, float time, OnFinish onFinish = {});
  // From the transform's current world rotation to the target, over time seconds.
  void RotateTo(eng::Transform* transform, const eng::Quaternion& targetRot, float time, OnFinish onFinish = {});

  int RunningCount() const { return static_cast<int>(tweens.size()); }

  void Awake() override;
  void FixedUpdate() override;

 private:
  using Singleton = SceneSingleton<Tweener, SingletonRegistration::LastWins, SingletonMissing::Make>;
  friend Singleton;
  static Tweener* MakeInstance();
  std::vector<std::unique_ptr<Tween>> tweens;
  std::vector<Tween*> finishedTweens;
};

}  // namespace Game::Character::CharacterController
