#pragma once
// The scene's kill-combo counter: the player's kills chain while each follows the last within a window
// computed from the pedestrian limit. It keeps an overall and a per-weapon count, raises one event per kill
// for each, resets both when the window runs out or the player dies, and owns the on-screen meter its
// listeners fill.
#include <string>

#include "Core/Multicast.h"
#include "Core/SceneSingleton.h"
#include "Game/Shop/WeaponNameList.h"
#include "Game/Weapons/Combo/BaseBuff.h"

namespace eng {
class Text;
class Slider;
}  // namespace eng
namespace Game::Character::CharacterController {
class HitEntity;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Weapons {

class WeaponController;

class ComboManager : public eng::Behaviour {
  ENG_TYPE(ComboManager, eng::Behaviour)
  using Singleton = SceneSingleton<ComboManager, SingletonRegistration::FirstWins, SingletonMissing::Search>;

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using WeaponNameList = Shop::WeaponNameList;

  // One record per kind, reused for every kill: listeners copy what they keep.
  struct ComboInfo {
    WeaponNameList WeaponNameInList = WeaponNameList::None;  // None after a reset
    int ComboMultiplier = 0;
    eng::Ref<HitEntity> LastVictim;  // never cleared
  };
  using ComboDelegate = Multicast<const ComboInfo&>;

  class BaseComboEffect;

  bool DebugLog = false;
  float MaxTimeBetweenKills = 3;  // the fixed window; overwritten with the computed one
  bool AutoСalculateMaxTime = true;  // the C of Calculate is the Cyrillic Es
  float AutoCalculateMult = 1;
  eng::Ref<eng::Transform> ComboPanel;
  eng::Ref<eng::Text> ComboMeterText;
  eng::Ref<eng::Slider> ComboMeterSlider;
  float ComboMeterUpdateCooldown = 0.01f;  // seconds between two meter texts
  ComboDelegate OverallComboEvent;  // every player kill
  ComboDelegate WeaponComboEvent;   // every player kill made on foot

  static void Reflect(eng::TypeBuilder<ComboManager>& t);

  // The registered counter; before one registers, the first in the scene (kept), or nullptr.
  static ComboManager* Instance();
  // The window for a pedestrian limit: 90 div the limit (0 for 0), times the factor.
  static float WindowFor(int pedestrianLimit, float mult);
  // The member name of a weapon identity ("Glock"), or its number when it has none.
  static std::string NameOf(WeaponNameList id);

  const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
  const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
  float WindowInForce() const { return maxTimeBetweenKills; }

  void ComboCount(HitEntity* enemy);
  void OnPlayerDie(float deathTime);
  void ResetWeaponCombo();
  void ResetOverallCombo();
  void ResetAllCombos();
  void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff);
  float TimeLeft() const;
  float KillingDellay() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool MeterComplete() const;

  eng::Ref<Character::CharacterController::Player> player;
  eng::Ref<WeaponController> weaponController;
  WeaponNameList previousWeapon = WeaponNameList::None;  // None: no combo runs
  float maxTimeBetweenKills = 0;
  float previousKillTime = 0;  // 0 once the meter has run out
  float previousComboMeterUpdateTime = 0;
  ComboInfo weaponComboInfo;
  ComboInfo overallComboInfo;
  int killToken = 0, dieToken = 0;
  bool subscribed = false;
};

// A buff a combo starts: the combo's record comes with the start.
class ComboManager::BaseComboEffect : public BaseBuff {
  ENG_TYPE(BaseComboEffect, BaseBuff)

 public:
  bool MultAsStackCount = false;  // the combo multiplier becomes the stack count
  bool IsFinisher = false;

  static void Reflect(eng::TypeBuilder<BaseComboEffect>& t);

  using BaseBuff::StartEffect;
  using BaseBuff::StopEffect;
  virtual void StartEffect(const ComboInfo& comboInfo);
  virtual void StopEffect(const ComboInfo& comboInfo);
};

// Gathers scene objects under the combo counter.
class CombosPlaceholder : public eng::Behaviour {
  ENG_TYPE(CombosPlaceholder, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<CombosPlaceholder>&) {}
  void Start() override;
};

}  // namespace Game::Weapons
