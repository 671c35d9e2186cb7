#pragma once
// One ammunition kind's reserve of the player, shared by every weapon of that kind and stored in the shop's
// coin table under the ammunition item's ID. The energy form counts the player's stamina instead.
#include "eng/core/Engine.h"

namespace Game::Items {
class GameItemAmmo;
}
namespace Game::Character::Stats {
class CharacterStat;
}

namespace Game::Weapons {

class JointAmmoContainer : public eng::Behaviour {
  ENG_TYPE(JointAmmoContainer, eng::Behaviour)

 public:
  eng::Ref<Items::GameItemAmmo> GameItemAmmo;

  static void Reflect(eng::TypeBuilder<JointAmmoContainer>& t);

  virtual int GetAmmoCount() const { return ammoCount; }
  int AmmoCount() const { return GetAmmoCount(); }
  void SetAmmoCount(int value) { ammoCount = value; }
  // Writes the count into the coin table (and stores the tables).
  void SaveAmmo() const;
  // Reads the count back from the coin table; the HUD follows when the player's gun uses this container.
  void UpdateAmmo();

 protected:
  int ammoCount = 0;
};

class EnergyAmmoContainer : public JointAmmoContainer {
  ENG_TYPE(EnergyAmmoContainer, JointAmmoContainer)

 public:
  bool IsPlayer = false;  // the count is the player's stamina

  static void Reflect(eng::TypeBuilder<EnergyAmmoContainer>& t);

  // The stamina, truncated, for the player's container.
  int GetAmmoCount() const override;
  void Awake() override;

 private:
  Character::Stats::CharacterStat* stamina = nullptr;
  eng::Ref<eng::Behaviour> staminaOwner;  // the player holding the stamina
};

}  // namespace Game::Weapons
