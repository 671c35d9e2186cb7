#pragma once
// The scene's aiming manager, as far as the camera needs it: the auto-aim switch, the picked target and
// the aim offset on it. Crosshair, shot rays and target picking join with the weapons.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"

namespace Game::Weapons {

class TargetManager : public eng::Behaviour {
  ENG_TYPE(TargetManager, eng::Behaviour)

 public:
  // Off until a crosshair is set up and the player's setting turns it on.
  bool UseAutoAim = false;
  eng::Ref<eng::Transform> AutoAimTarget;
  // In the target's own axes.
  eng::Vector3 LocalOffset;

  static void Reflect(eng::TypeBuilder<TargetManager>& t);

  // The registered manager, or nullptr.
  static TargetManager* Instance();

  // The aim offset on the auto-aim target in world space; zero without a target.
  eng::Vector3 TargetLocalOffset() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<TargetManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::Weapons
