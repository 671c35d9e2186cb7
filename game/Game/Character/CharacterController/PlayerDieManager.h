#pragma once
// The player's death and resurrection: the screen fades to black, the city around the player is cleared,
// the player comes back at a hospital, a police station or the nearest port and pays a fee, a message is
// typed and erased, the screen fades back and the event hub hears how the player died. Also the table of
// ragdoll templates per damage type.
#include <deque>
#include <string>
#include <vector>

#include "Core/Multicast.h"
#include "Core/SceneSingleton.h"
#include "Game/Character/CharacterController/DamageType.h"
#include "Game/GameAchievements/SuicideAchievment.h"
#include "eng/core/Engine.h"
#include "eng/core/Routine.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng
namespace Game::UI {
class MenuPanelManager;
}

namespace Game::Character::CharacterController {

class Player;

class PlayerDieManager : public eng::Behaviour {
  ENG_TYPE(PlayerDieManager, eng::Behaviour)

 public:
  using DethType = GameAchievements::SuicideAchievment::DethType;
  struct UILinks {
    eng::Ref<UI::MenuPanelManager> MenuManager;
    eng::Ref<eng::Animator> DeadPanel;
    eng::Ref<eng::Image> BlackScreen;
    eng::Ref<eng::Text> DeadMessageText;
    static void DescribeFields(eng::RecordFields<UILinks>& d);
  };
  struct RagdolChanger {
    DamageType LastHitDamageType = DamageType::Instant;
    eng::Ref<eng::GameObject> ChangedRagdoll;
    // Scene data: {"LastHitDamageType":3,"ChangedRagdoll":{"asset":"Prefabs/Characters/Ragdoll"}}
    static void DescribeFields(eng::RecordFields<RagdolChanger>& d);
  };
  using PlayerDied = Multicast<float>;
  using PlayerResurrect = Multicast<float>;

  static constexpr float DeadEventDelay = 2;
  static constexpr float ClearAroundRadius = 160;

  UILinks Links;
  float BlackScreenLevel = 1;
  float FadeSpeed = 0.1f;
  std::string DeadMessage;
  float TextTypingDelay = 0.2f;
  float WaitingTime = 1;
  bool LostWeaponAfterDead = true;
  int HospitalRessurectCost = 500;
  eng::Ref<eng::Transform> HospitalRessurectPoint;
  int PoliceRessurectCost = 1000;
  eng::Ref<eng::Transform> PoliceRessurectPoint;
  std::vector<eng::Ref<eng::Transform>> Ports;
  bool dieInCar = false;  // the player died seated in a vehicle
  std::vector<RagdolChanger> RagdolChangers;
  PlayerDied PlayerDiedEvent;            // with the game time of the death
  PlayerResurrect PlayerResurrectEvent;  // with the game time of the resurrection
  bool deadEventTriggered = false;       // a sequence runs, until its erase phase ends
  bool DebugLog = false;                 // log the steps of the sequence (scripted runs)

  static void Reflect(eng::TypeBuilder<PlayerDieManager>& t);

  // The registered manager; before one registers, the first one in the scene (nullptr when none).
  static PlayerDieManager* Instance();
  static Player* player();
  // The template of the first changer for that damage type, or nullptr.
  eng::GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;
  // Starts the death sequence. A death while one runs waits for it to end and then has its own.
  void OnPlayerDie();
  void ResetPanel();
  // Brings the player back at the place its death calls for and takes the fee.
  void RessurectPlayer();
  // The cause the hub hears for a death by that damage type.
  static DethType CauseOf(DamageType lastDamageType);
  // Deaths waiting for the running sequence to end.
  size_t PendingDeaths() const { return pendingCauses.size(); }

  void Awake() override;
  void OnDestroy() override;
  // A dead player lies inactive as a ragdoll and reads no input itself: its reset input is read here.
  void FixedUpdate() override;

 private:
  void StartSequence(DethType cause);
  eng::Routine DeathRoutine(DethType cause);
  DethType CurrentCause();
  void SetBlackScreenAlpha(float alpha);
  float BlackScreenAlpha() const;
  // Bad scene values taken as the nearest sound ones, logged once each.
  void CheckFadeSettings();
  eng::Transform* NearestPort(const eng::Vector3& from) const;

  std::deque<DethType> pendingCauses;
  bool resurrectedInSequence = false;  // the running sequence has brought the player back
  bool runningTookCarDeath = false;    // the seated flag belongs to a death already counted
  bool fadeSettingsChecked = false;
  bool noPortLogged = false;
  bool noPlaceLogged = false;
  using Singleton = SceneSingleton<PlayerDieManager, SingletonRegistration::LastWins, SingletonMissing::Search>;
};

}  // namespace Game::Character::CharacterController
