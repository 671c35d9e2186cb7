#pragma once
// Turns combos into buffs: triggers in order, each with a multiplier from which it starts its effects. A
// finisher ends the controller's other effects and blocks its combos for its own duration; the player's
// death and every vehicle get-in or get-out end them all.
#include <vector>

#include "Game/Weapons/Combo/ComboManager.h"

namespace Game::Weapons {

class Weapon;

class SpecialWeaponComboController : public eng::Behaviour {
  ENG_TYPE(SpecialWeaponComboController, eng::Behaviour)

 public:
  using ComboInfo = ComboManager::ComboInfo;
  using BaseComboEffect = ComboManager::BaseComboEffect;

  struct ComboEffectTrigger {
    int ComboTriggerMultiplier = 0;
    std::vector<eng::Ref<BaseComboEffect>> ComboEffects;
    // Scene data: {"ComboTriggerMultiplier":3,"ComboEffects":[{"ref":12,"component":"DamageBurstCombo"}]}
    static void DescribeFields(eng::RecordFields<ComboEffectTrigger>& d);
  };

  bool DebugLog = false;
  bool WeaponDependent = true;  // the per-weapon combo of LinkedWeapon; else the overall combo
  eng::Ref<Weapon> LinkedWeapon;  // unset: the weapon on this object
  std::vector<ComboEffectTrigger> comboEffectTriggers;

  static void Reflect(eng::TypeBuilder<SpecialWeaponComboController>& t);

  bool ComboAllowed() const { return comboAllowed; }
  float StopCDTime() const { return stopCDTime; }
  // The weapon whose combos count: LinkedWeapon, else the one on this object.
  Weapon* ComboWeapon() const;

  void OnCombo(const ComboInfo& comboInfo);
  void StopAllEffects();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  bool comboAllowed = true;
  float stopCDTime = 0;  // game time at which a finisher's block ends; 0 when none
  eng::Ref<ComboManager> combos;
  eng::Ref<Character::CharacterController::Player> player;
  int comboToken = 0, dieToken = 0, vehicleToken = 0;
};

}  // namespace Game::Weapons
