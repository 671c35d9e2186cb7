#pragma once
// How the rest of the game reaches the player: the current and the default player with their weapon and
// animation controllers, the ragdoll object standing by for the player, the entity enemies should aim at,
// line-of-sight tests from the player, and switching to another player template and back. Users reach the
// current player through `Player` and keep no other handle to a switched-out one: it is destroyed.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Layers.h"

namespace Game::Character::Modes {
class CameraMode;
}
namespace Game::Shop {
class StuffHelper;
}
namespace Game::Tools {
class PlayerSetuperHelper;
}
namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class AnimationController;
class HitEntity;
class Player;

class PlayerManager : public eng::Behaviour {
  ENG_TYPE(PlayerManager, eng::Behaviour)

 public:
  eng::Ref<Shop::StuffHelper> DefaultStuffHelper;
  eng::Ref<Shop::StuffHelper> DefaultRagdollStuffHelper;
  eng::Ref<Weapons::WeaponController> DefaultWeaponController;
  eng::Ref<CharacterController::AnimationController> DefaulAnimationController;
  eng::Ref<CharacterController::Player> DefaulPlayer;
  eng::LayerMask PlayerSignlineMask;  // what blocks the player's line of sight
  float PlayerSignlineRadius = 50;
  // The scene may name its player; otherwise the first one in the scene is the default player.
  eng::Ref<CharacterController::Player> Player;
  eng::Ref<Weapons::WeaponController> WeaponController;
  eng::Ref<CharacterController::AnimationController> AnimationController;
  eng::Ref<Shop::StuffHelper> CurrentStuffHelper;

  static void Reflect(eng::TypeBuilder<PlayerManager>& t);

  // The registered manager; before one registers, the first one in the scene (nullptr when none).
  static PlayerManager* Instance();

  // The ragdoll object of the current player (kept inactive until used); made from the player's ragdoll
  // template when there is none yet. nullptr when neither exists.
  eng::GameObject* PlayerRagdoll();
  // Whom enemies aim at: the ragdoll's health entity while the player lies as a ragdoll, else the player.
  HitEntity* PlayerAsTarget() const;
  bool PlayerIsDefault() const { return Player.get() == DefaulPlayer.get(); }
  bool IsOriginalPlayer() const { return currPlayerInstance.get() == defaultPlayerInstance.get(); }
  bool IsGettingInOrOut() const;
  bool WeaponIsRecharging() const;
  // Nothing on PlayerSignlineMask between the player and the transform.
  bool OnPlayerSignline(const eng::Transform& target) const;
  bool OnPlayerSignline(const HitEntity& entity) const { return OnPlayerSignline(entity, PlayerSignlineRadius); }
  // A ray from the player's shoot point towards the entity's, at most `radius` long, hits nothing on the mask.
  bool OnPlayerSignline(const HitEntity& entity, float radius) const;

  Tools::PlayerSetuperHelper* GetDefaultHelper();
  void SetDefualtPlayer();
  // The player becomes a copy of the template; a template without a set-up component, initializer or
  // ragdoll template is refused with an error and the current player stays.
  void SwitchPlayer(eng::GameObject* playerPrefab);
  // Back to the default player; nothing while it is current.
  void ResetPlayer();

  eng::GameObject* CurrentPlayerInstance() const { return currPlayerInstance.get(); }
  eng::GameObject* DefaultPlayerInstance() const { return defaultPlayerInstance.get(); }
  eng::GameObject* DefaultRagdollInstance() const { return defaultRagdollInstance.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Steps every switch starts with: robot form, out of the vehicle, ragdoll ended.
  void LeaveCurrentPlayer();
  void TakeFromHelper(Tools::PlayerSetuperHelper& helper);
  static void InitializePlayer(Tools::PlayerSetuperHelper* helper, eng::GameObject& playerObject);
  static void ResetShootSounds();

  eng::Ref<eng::GameObject> defaultPlayerInstance;
  eng::Ref<Tools::PlayerSetuperHelper> defaultHelper;
  eng::Ref<eng::GameObject> defaultRagdollInstance;
  eng::Ref<Modes::CameraMode> defaulCameraMode;
  eng::Ref<eng::GameObject> currPlayerInstance;
  eng::Ref<eng::GameObject> playerRagdollInstance;
  using Singleton = SceneSingleton<PlayerManager, SingletonRegistration::LastWins, SingletonMissing::Search>;
};

}  // namespace Game::Character::CharacterController
