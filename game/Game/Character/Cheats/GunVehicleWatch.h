#pragma once
// Debug tool for the gun vehicles: follows the player's last vehicle when it is the helicopter or the tank
// and writes to the log the rotor's state as it changes (also while it winds down after the exit), its
// lift-offs and landings, every rocket and shell, each minigun burst, each reload's start and end, and any
// hurt the hero takes from his own guns. For scripted runs.
#include <string>

#include "eng/core/Engine.h"

namespace Game::Weapons {
class RangedWeapon;
}

namespace Game::Character::Cheats {

class GunVehicleWatch : public eng::Behaviour {
  ENG_TYPE(GunVehicleWatch, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<GunVehicleWatch>&) {}

  void Update() override;

 private:
  // One gun's shots and reloads as last seen.
  struct Gun {
    float lastShot = -1e9f;
    bool reloading = false;
    int burst = 0;
  };
  void Watch(Gun& gun, Weapons::RangedWeapon* weapon, const std::string& name, bool bursts);

  int rotorBand = -1;
  int grounded = -1;  // the helicopter's last ground state, -1 before the first look
  float heroHealth = -1;  // as last seen, -1 before the first look
  Gun minigun, launcher, cannon;
};

}  // namespace Game::Character::Cheats
