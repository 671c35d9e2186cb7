#pragma once
// The scene's aiming manager, as far as the camera and the character's animation need it: the auto-aim
// switch, the picked target and the aim offset on it, the layers shot rays see, and the crosshair flags the
// character sets. Drawing the crosshair, shot rays and target picking join with the weapons.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace Game::Weapons {

class TargetManager : public eng::Behaviour {
  ENG_TYPE(TargetManager, eng::Behaviour)

 public:
  // Off until a crosshair is set up and the player's setting turns it on.
  bool UseAutoAim = false;
  eng::Ref<eng::Transform> AutoAimTarget;
  // In the target's own axes.
  eng::Vector3 LocalOffset;
  // What shot rays see; the melee front test casts on it too.
  eng::LayerMask ShootingLayerMask;
  // Set by the character during a melee attack.
  bool HideCrosshair = false;
  // Written by the player each physics step.
  bool MoveCrosshair = false;
  bool ColorCrosshair = false;

  static void Reflect(eng::TypeBuilder<TargetManager>& t);

  // The registered manager, or nullptr.
  static TargetManager* Instance();

  // The aim offset on the auto-aim target in world space; zero without a target.
  eng::Vector3 TargetLocalOffset() const;
  // The screen point of the rope crosshair: the screen's centre until the crosshair is drawn.
  eng::Vector3 RopeAimPosition() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<TargetManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::Weapons
