#pragma once
// The animation side of a mech, on the mech object for good: it turns the controller's inputs into the
// animator's parameters (the walk itself is the animator's root motion), arms the one-shot turns, asks the
// guns whether the view may be shot along, stands the mech up and sits it down.
#include <optional>

#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "Game/Mech/MechInputs.h"
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng {
class Animator;
class Camera;
}  // namespace eng

namespace Game::Mech {

class DrivableMech;

// The camera manager's view camera, else the main camera (nullptr when neither exists).
eng::Camera* GameCamera();

// Orders ray hits nearest first.
class RayHitComparer {
 public:
  int Compare(const eng::RaycastHit& x, const eng::RaycastHit& y) const;
  bool operator()(const eng::RaycastHit& x, const eng::RaycastHit& y) const { return Compare(x, y) < 0; }
};

class MechAnimationController : public eng::Behaviour {
  ENG_TYPE(MechAnimationController, eng::Behaviour)

 public:
  static constexpr float turnBackInputValue = -0.9f;
  static constexpr float GroundProbePeriod = 0.1f;
  static constexpr float DisableAnimatorDelay = 2.8f;

  bool isSpider = false;
  eng::LayerMask groundLayerMask = eng::LayerMask(~0u);
  bool OnGround = true;

  static void Reflect(eng::TypeBuilder<MechAnimationController>& t);

  void Move(const MechInputs& inputs);
  void StandUp();
  void Down();
  void ResetMechPosition();
  void DisableAnimator();
  void GenerateAnimatorHashes();
  void CheckIsOnGround();

  eng::Animator* MechAnimator() const { return animator.get(); }
  bool ButtonsAvailableForUse() const { return buttonsAvailableForUse; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  eng::Ref<eng::Animator> animator;
  eng::Ref<DrivableMech> drivableMech;
  RayHitComparer rayHitComparer;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  int forwardHash = 0, turnHash = 0, upHash = 0, downHash = 0, right90Hash = 0, left90Hash = 0, turn180Hash = 0,
      makeShootHash = 0;
  bool makeShoot = false;
  bool buttonsAvailableForUse = true;
};

}  // namespace Game::Mech
