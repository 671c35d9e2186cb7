/*
 * Polls the hero's health and his last vehicle each update and turns changes into log lines. A
 * helicopter is checked for rotor band, ground state and two guns, a tank for its cannon. The guns
 * share one routine, Watch, which compares the weapon with a Gun record kept between updates. The
 * first look at health and ground state only fills the stored values.
 */
#include "Game/Character/Cheats/GunVehicleWatch.h"

#include <cstdio>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Vehicle/DrivableHelicopter.h"
#include "Game/Vehicle/DrivableTank.h"
#include "Game/Vehicle/HelicopterController.h"
#include "Game/Vehicle/HelicopterGunController.h"
#include "Game/Vehicle/TankGunController.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

namespace Game::Character::Cheats {

namespace {
constexpr float BurstGap = 0.3f;  // seconds without a shot that end a minigun burst
// Indexed by the band worked out in Update, so the order here must follow the numbers 0 to 3
// there.
const char* const RotorBands[] = {"stopped", "spinning", "can fly", "full speed"};
}  // namespace

// Detects shots by a change in the weapon's last attack time, so two shots between two calls count
// as one. With bursts set, the shots are summed up; otherwise each detected shot gets its own
// line.
void GunVehicleWatch::Watch(Gun& gun, Weapons::RangedWeapon* weapon, const std::string& name, bool bursts) {
  if (!weapon) return;
  const float shot = weapon->LastAttackTime();
  if (shot != gun.lastShot && shot > 0) {
    if (!bursts) eng::Log::Info(name + " fired");
    else if (gun.burst++ == 0) eng::Log::Info(name + " firing");
    gun.lastShot = shot;
  } else if (bursts && gun.burst > 0 && eng::Time::time() - gun.lastShot > BurstGap) {
    eng::Log::Info(name + " burst: " + std::to_string(gun.burst) + " shots");
    gun.burst = 0;
  }
  if (weapon->IsRecharging != gun.reloading) {
    gun.reloading = weapon->IsRecharging;
    eng::Log::Info(name + (gun.reloading ? " reloading" : " reloaded"));
  }
}

void GunVehicleWatch::Update() {
  auto* players = CharacterController::PlayerManager::Instance();
  if (CharacterController::Player* hero = players ? players->Player.get() : nullptr) {
    const float health = hero->Health.Current;
    // Needs an earlier reading, a drop since then and the hero himself as the last one to hit him.
    // A fall from 80 to 65 by his own rocket logs "health 65"; healing just moves the stored
    // value.
    if (heroHealth >= 0 && health < heroHealth && hero->LastHitOwner.get() == hero)
      eng::Log::Info("Hero hurt by his own gun, health " + std::to_string(static_cast<int>(health)));
    heroHealth = health;
  }
  auto* interactions = PlayerInteractionsManager::Instance();
  Vehicle::DrivableVehicle* v = interactions ? interactions->LastDrivableVehicle.get() : nullptr;
  if (auto* heli = dynamic_cast<Vehicle::DrivableHelicopter*>(v)) {
    const float speed = heli->CurrentBladesRotateSpeed();
    const float max = heli->MaxBladeRotateSpeed();
    // For a maximum of 10, speed 0 is band 0, 4 is band 1, 7 is band 2 and 10 is band 3. Exactly
    // half the maximum already counts as band 2.
    const int band = speed <= 0 ? 0 : speed < max / 2 ? 1 : speed < max ? 2 : 3;
    if (band != rotorBand) {
      char line[160];
      std::snprintf(line, sizeof line, "%s rotor %s (%.1f), %s", heli->gameObject()->name().c_str(), RotorBands[band], speed,
                    heli->IsGrounded() ? "grounded" : "airborne");
      eng::Log::Info(line);
      rotorBand = band;
    }
    // Only the flight's own ground probe: before the controller starts, and after the exit, it reads grounded.
    auto* flight = dynamic_cast<Vehicle::HelicopterController*>(heli->controller.get());
    const int now = flight && flight->InitializedGetter() ? flight->IsGrounded() : 1;
    if (now != grounded) {
      const eng::Vector3 at = heli->transform()->position();
      char line[160];
      std::snprintf(line, sizeof line, "%s %s at %.0f %.0f %.0f", heli->gameObject()->name().c_str(), now ? "landed" : "lifted off",
                    at.x, at.y, at.z);
      // The first look stores the ground state silently, so a helicopter found standing is not
      // reported as having landed.
      if (grounded >= 0) eng::Log::Info(line);
      grounded = now;
    }
    if (Vehicle::HelicopterGunController* guns = heli->CurrentGunController()) {
      Watch(minigun, guns->Minigun(), heli->gameObject()->name() + " minigun", true);
      Watch(launcher, guns->Launcher(), heli->gameObject()->name() + " launcher", false);
    }
  }
  if (auto* tank = dynamic_cast<Vehicle::DrivableTank*>(v))
    if (Vehicle::TankGunController* gun = tank->CurrentGunController())
      Watch(cannon, gun->Launcher(), tank->gameObject()->name() + " cannon", false);
}

}  // namespace Game::Character::Cheats
