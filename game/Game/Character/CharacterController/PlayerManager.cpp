/*
 * Keeps track of which player object is in play, swaps it for an instance of another template and
 * brings the default one back. Awake adopts the scene's player and records its parts twice, as the
 * current set and as the default set. SwitchPlayer and ResetPlayer first make the outgoing player
 * leave its vehicle and ragdoll, then repoint the current set, and then set up the managers, the
 * UI and the player itself. The queries for target, sight and weapon read the current set, so they
 * follow a switch by themselves.
 */
#include "Game/Character/CharacterController/PlayerManager.h"

#include <algorithm>
#include <stdexcept>

#include "Game/Character/CameraManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Character/Transformer.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Shop/StuffHelper.h"
#include "Game/Tools/PlayerSetuper.h"
#include "Game/Tools/PlayerSetuperHelper.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/physics/Physics.h"

namespace Game::Character::CharacterController {

using Tools::PlayerSetuper;
using Tools::PlayerSetuperHelper;

// Just these four fields are registered; the default set is filled by SetDefualtPlayer.
void PlayerManager::Reflect(eng::TypeBuilder<PlayerManager>& t) {
  t.Field("PlayerSignlineMask", &PlayerManager::PlayerSignlineMask)
      .Field("PlayerSignlineRadius", &PlayerManager::PlayerSignlineRadius)
      .Field("Player", &PlayerManager::Player)
      .Field("playerRagdollInstance", &PlayerManager::playerRagdollInstance);
}

PlayerManager* PlayerManager::Instance() {
  return Singleton::Get();
}

// Registration comes first, because SetDefualtPlayer initialises the player, and code run from
// there may ask for Instance().
void PlayerManager::Awake() {
  Singleton::Register(this);
  SetDefualtPlayer();
}

void PlayerManager::OnDestroy() {
  Singleton::Unregister(this);
}

// Makes the ragdoll on first demand, inactive, and keeps it for later calls. Null means there is
// no player, or its ragdoll template is missing or could not be instantiated.
eng::GameObject* PlayerManager::PlayerRagdoll() {
  if (eng::GameObject* ragdoll = playerRagdollInstance.get()) return ragdoll;
  CharacterController::Player* player = Player.get();
  eng::GameObject* templ = player ? player->Ragdoll.get() : nullptr;
  if (!templ) return nullptr;
  eng::GameObject* ragdoll = eng::Instantiate(templ);
  if (!ragdoll) return nullptr;
  ragdoll->SetActive(false);
  playerRagdollInstance = ragdoll;
  return ragdoll;
}

// Tries the seat entity, then the ragdoll, then the player itself. A seat that is still inactive,
// as during the delay in ProceedDriverStatus, does not count.
HitEntity* PlayerManager::PlayerAsTarget() const {
  CharacterController::Player* player = Player.get();
  if (!player) return nullptr;
  // While seated the seat entity stands for the player.
  if (eng::GameObject* seat = player->initiatedDriverStatusGO.get(); seat && seat->activeInHierarchy())
    if (auto* status = seat->GetComponent<Enemy::DriverStatus>()) return status;
  if (eng::GameObject* ragdoll = player->CurrentRagdoll())
    if (auto* status = ragdoll->GetComponentInChildren<Enemy::RagdollStatus>()) return status;
  return player;
}

bool PlayerManager::IsGettingInOrOut() const {
  CharacterController::AnimationController* controller = AnimationController.get();
  return controller && controller->IsGettingInOrOut();
}

// A weapon that is not a RangedWeapon fails the cast and counts as not recharging.
bool PlayerManager::WeaponIsRecharging() const {
  Weapons::WeaponController* weapons = WeaponController.get();
  auto* ranged = weapons ? dynamic_cast<Weapons::RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
  return ranged && ranged->IsRecharging;
}

// Tests the whole line between the two transform positions, with no limit on distance. The
// overload below uses the shoot offsets and a radius instead.
bool PlayerManager::OnPlayerSignline(const eng::Transform& target) const {
  CharacterController::Player* player = Player.get();
  if (!player) return false;
  return !eng::Physics::Linecast(player->transform()->position(), target.position(), PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(const HitEntity& entity, float radius) const {
  CharacterController::Player* player = Player.get();
  if (!player) return false;
  eng::Vector3 from = player->transform()->position() + player->NPCShootVectorOffset();
  eng::Vector3 to = entity.transform()->position() + entity.NPCShootVectorOffset();
  // The radius shortens the ray but is no range check. With an entity 50 away and a radius of 30,
  // the first 30 are tested, so an obstacle at 40 goes unnoticed and the result is true.
  float length = std::min(eng::Vector3::Distance(from, to), radius);
  return !eng::Physics::Raycast(from, to - from, length, PlayerSignlineMask);
}

// Can be called before Awake has run, as it then does the default setup itself. It still gives
// null when there is no player or the player carries no PlayerSetuperHelper.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
  if (!defaultHelper) SetDefualtPlayer();
  return defaultHelper.get();
}

// The helper may be null, as for a default player without one; the initializer is then looked up
// on the object.
void PlayerManager::InitializePlayer(PlayerSetuperHelper* helper, eng::GameObject& playerObject) {
  PlayerInitializer* initializer = helper ? helper->Initializer.get() : nullptr;
  if (!initializer) initializer = playerObject.GetComponent<PlayerInitializer>();
  if (!initializer) {
    eng::Log::Error("PlayerManager: the player '" + playerObject.name() + "' has no PlayerInitializer");
    return;
  }
  initializer->Initialaize();
}

void PlayerManager::SetDefualtPlayer() {
  // A player assigned in the scene wins over the search.
  CharacterController::Player* player = Player ? Player.get() : eng::FindObjectOfType<CharacterController::Player>();
  if (!player) {
    eng::Log::Warning("PlayerManager: there is no Player in the scene");
    return;
  }
  eng::GameObject* playerObject = player->gameObject();
  Player = DefaulPlayer = player;
  AnimationController = DefaulAnimationController = playerObject->GetComponent<CharacterController::AnimationController>();
  WeaponController = DefaultWeaponController = playerObject->GetComponent<Weapons::WeaponController>();
  CurrentStuffHelper = DefaultStuffHelper = playerObject->GetComponentInChildren<Shop::StuffHelper>(true);
  defaultPlayerInstance = currPlayerInstance = playerObject;

  if (!playerRagdollInstance) {
    if (eng::GameObject* templ = player->Ragdoll.get()) playerRagdollInstance = eng::Instantiate(templ);
    if (eng::GameObject* ragdoll = playerRagdollInstance.get()) {
      DefaultRagdollStuffHelper = ragdoll->GetComponentInChildren<Shop::StuffHelper>(true);
      // A ragdoll made here gets the player's list of default clothes, so both helpers start from
      // the same set. One assigned in the scene keeps its own.
      if (DefaultRagdollStuffHelper && DefaultStuffHelper)
        DefaultRagdollStuffHelper->DefaultClotheses = DefaultStuffHelper->DefaultClotheses;
    }
  }
  // A ragdoll the scene made counts as the default player's own, so switching back never loses it.
  defaultRagdollInstance = playerRagdollInstance;
  if (eng::GameObject* ragdoll = playerRagdollInstance.get()) ragdoll->SetActive(false);

  defaultHelper = playerObject->GetComponent<PlayerSetuperHelper>();
  InitializePlayer(defaultHelper.get(), *playerObject);
  // SwitchPlayer overwrites the start mode, so the first one is kept for ResetPlayer to restore.
  if (CameraManager* cameras = CameraManager::Instance()) defaulCameraMode = cameras->ActivateModeOnStart;
}

// Must run while Player still points at the outgoing player, so before TakeFromHelper and before
// that object is destroyed or hidden.
void PlayerManager::LeaveCurrentPlayer() {
  CharacterController::Player* player = Player.get();
  if (!player) return;
  if (Character::Transformer* transformer = player->GetComponent<Character::Transformer>())
    if (transformer->IsCarForm()) transformer->ResetToRobotForm();
  PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
  if (interactions && interactions->inVehicle) interactions->InstantExitVehicle();
  player->ResetRagdoll();
}

// Moves the three controller references together. The instance, the stuff helper and the ragdoll
// are set by the callers.
void PlayerManager::TakeFromHelper(PlayerSetuperHelper& helper) {
  Player = helper.PlayerScript;
  WeaponController = helper.WeaponController;
  AnimationController = helper.AnimationController;
}

void PlayerManager::ResetShootSounds() {
  if (Weapons::WeaponManager* weapons = Weapons::WeaponManager::Instance()) weapons->ResetShootSFX();
}

// All checks on the template come before the first change, so a refused switch leaves the current
// player as it was.
void PlayerManager::SwitchPlayer(eng::GameObject* playerPrefab) {
  if (!playerPrefab) {
    eng::Log::Error("PlayerManager: no player template to switch to");
    return;
  }
  auto* templHelper = playerPrefab->GetComponent<PlayerSetuperHelper>();
  const std::string refused = "PlayerManager: the player template '" + playerPrefab->name() + "' ";
  if (!templHelper) {
    eng::Log::Error(refused + "has no PlayerSetuperHelper; the player stays");
    return;
  }
  if (!templHelper->Initializer) {
    eng::Log::Error(refused + "has no initializer; the player stays");
    return;
  }
  if (!templHelper->PlayerScript || !templHelper->PlayerScript->Ragdoll) {
    eng::Log::Error(refused + "has no ragdoll template; the player stays");
    return;
  }
  // Read before the old player is left and possibly destroyed. With no current player the
  // manager's own position is used.
  CharacterController::Player* current = Player.get();
  eng::Vector3 position = current ? current->transform()->position() : transform()->position();
  eng::Quaternion rotation = current ? current->transform()->rotation() : eng::Quaternion::identity();

  LeaveCurrentPlayer();
  // The default player is just hidden, because ResetPlayer needs it again, while a substitute is
  // destroyed. Going from the default to A and then to B hides the default in the first step and
  // destroys A in the second; the ragdolls below follow the same rule.
  if (!IsOriginalPlayer()) {
    ResetShootSounds();
    if (eng::GameObject* old = currPlayerInstance.get()) eng::Destroy(old);
  } else if (eng::GameObject* original = defaultPlayerInstance.get()) {
    original->SetActive(false);
  }

  eng::GameObject* instanceObject = eng::Instantiate(playerPrefab, position, rotation);
  if (!instanceObject) return;
  currPlayerInstance = instanceObject;
  CurrentStuffHelper = instanceObject->GetComponentInChildren<Shop::StuffHelper>(true);
  auto* helper = instanceObject->GetComponent<PlayerSetuperHelper>();
  TakeFromHelper(*helper);

  if (eng::GameObject* ragdoll = playerRagdollInstance.get()) {
    if (ragdoll != defaultRagdollInstance.get()) eng::Destroy(ragdoll);
    else ragdoll->SetActive(false);
  }
  // PlayerScript and Ragdoll were checked on the template, which is why they are used without a
  // test on its instance.
  playerRagdollInstance = eng::Instantiate(helper->PlayerScript->Ragdoll.get());
  if (eng::GameObject* ragdoll = playerRagdollInstance.get()) ragdoll->SetActive(false);

  PlayerSetuper::SetUpManagers(helper);
  PlayerSetuper::SetUpUI(helper, defaultHelper.get());
  InitializePlayer(helper, *instanceObject);

  if (CameraManager* cameras = CameraManager::Instance()) {
    Modes::CameraMode* start = cameras->ActivateModeOnStart.get();
    // The mode is looked up just when there is no start mode or its type differs from the one the
    // helper asks for.
    if (!start || start->Type() != helper->CameraModeType) {
      try {
        cameras->ActivateModeOnStart = cameras->GetCameraModeByType(helper->CameraModeType);
      } catch (const std::out_of_range& e) {
        // The switch is done by now: the player keeps the current start mode rather than being half set up.
        eng::Log::Error(std::string("PlayerManager: ") + e.what());
      }
    }
    if (CollisionSystem::CameraCollision* collision = CollisionSystem::CameraCollision::Instance())
      collision->SetCollisionConfig(helper->CollisionConfigName);
    cameras->ResetCameraMode();
  }
}

// Does nothing when the default player is already in play. As in SwitchPlayer, the checks come
// before any change.
void PlayerManager::ResetPlayer() {
  if (IsOriginalPlayer()) return;
  eng::GameObject* original = defaultPlayerInstance.get();
  PlayerSetuperHelper* helper = defaultHelper.get();
  if (!original || !helper) {
    eng::Log::Error("PlayerManager: the default player is gone; the player stays");
    return;
  }
  LeaveCurrentPlayer();
  // The place and direction are copied before the substitute is destroyed, and the original is
  // moved before it is activated, so it does not show up where it was hidden.
  if (eng::GameObject* current = currPlayerInstance.get()) {
    eng::Transform* from = current->transform();
    original->transform()->SetPosition(from->position());
    original->transform()->SetForward(from->forward());
    ResetShootSounds();
    eng::Destroy(current);
  }
  currPlayerInstance = original;
  original->SetActive(true);
  TakeFromHelper(*helper);
  CurrentStuffHelper = DefaultStuffHelper;

  if (eng::GameObject* ragdoll = playerRagdollInstance.get())
    if (ragdoll != defaultRagdollInstance.get()) eng::Destroy(ragdoll);
  // The default ragdoll was kept since startup, so it is taken back rather than instantiated
  // again.
  playerRagdollInstance = defaultRagdollInstance;
  if (eng::GameObject* ragdoll = playerRagdollInstance.get()) ragdoll->SetActive(false);

  PlayerSetuper::SetUpManagers(helper);
  // The default helper is both the current and the default one, hence passed twice.
  PlayerSetuper::SetUpUI(helper, helper);
  InitializePlayer(helper, *original);

  if (CameraManager* cameras = CameraManager::Instance()) {
    cameras->ActivateModeOnStart = defaulCameraMode;
    cameras->ResetCameraMode();
  }
  if (CollisionSystem::CameraCollision* collision = CollisionSystem::CameraCollision::Instance())
    collision->SetCollisionConfig("Default");
}

}  // namespace Game::Character::CharacterController
