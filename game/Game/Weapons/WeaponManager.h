#pragma once
// The scene's keeper of the shot sounds and the muzzle flash light that the player's guns borrow. The
// shooting itself joins with each weapon kind; what is here is handing them back before a player object
// is destroyed.
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/audio/AudioSource.h"
#include "Game/Weapons/WeaponTypes.h"
#include "eng/core/Engine.h"

namespace Game::Weapons {

class WeaponManager : public eng::Behaviour {
  ENG_TYPE(WeaponManager, eng::Behaviour)

 public:
  std::vector<eng::Ref<eng::AudioSource>> ShootSFXSources;
  eng::Ref<eng::GameObject> FlashLight;

  static void Reflect(eng::TypeBuilder<WeaponManager>& t);

  // The scene's manager, or nullptr when the scene has none.
  static WeaponManager* Instance();

  // Stops the shot sounds and takes them and the flash light back under this object, so that they outlive
  // the player object that held them.
  void ResetShootSFX();

  // The muzzle flash and the shot's trace; they come with the shot effects.
  void StartShootSFX(eng::Transform*, ShotSFXType) {}
  void StartTraceSfx(eng::Transform*, ShotSFXType, const eng::Vector3&, float) {}
  // Hides the weapon choice panel and resumes the game; the panel comes with the HUD's weapon choice.
  void CloseWeaponPanel() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<WeaponManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::Weapons
