/*
 * Polls the pools of the listed templates and the weapon in the player's hand, and logs a line
 * when a count or the weapon's description differs from the one stored.
 */
#include "Game/Character/Cheats/ExplosionWatch.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Character::Cheats {

void ExplosionWatch::Reflect(eng::TypeBuilder<ExplosionWatch>& t) { t.Field("Templates", &ExplosionWatch::Templates); }

void ExplosionWatch::Update() {
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pool) return;
  // A new slot holds -1, which differs from a count of 0, so a template gets its first line as
  // soon as its config is found. Slots already there keep their counts.
  inUse.resize(Templates.size(), -1);  // a pool is reported from its first use on
  for (size_t i = 0; i < Templates.size(); ++i) {
    eng::GameObject* templ = Templates[i].get();
    auto* config = templ ? pool->GetConfig(templ) : nullptr;
    if (!config) continue;
    const int n = config->ItemsInUse();
    if (n == inUse[i]) continue;
    inUse[i] = n;
    eng::Log::Info("Pool " + templ->name() + ": " + std::to_string(n) + " in use");
  }
  auto* interactions = PlayerInteractionsManager::Instance();
  CharacterController::Player* player = interactions ? interactions->Player() : nullptr;
  auto* weapons = player ? player->GetComponent<Weapons::WeaponController>() : nullptr;
  Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  // The whole description is compared, not just the weapon: going from 5 to 4 loaded, or starting
  // a reload, makes a new line. Empty hands are stored without a line, so taking the same weapon
  // up again is logged.
  std::string name = weapon ? weapon->gameObject()->name() : "";
  if (auto* gun = dynamic_cast<Weapons::RangedWeapon*>(weapon))
    name += ", " + std::to_string(gun->AmmoInCartridgeCount()) + " loaded" + (gun->IsRecharging ? ", reloading" : "");
  if (name == held) return;
  held = name;
  if (!name.empty()) eng::Log::Info("Hero holds " + name);
}

}  // namespace Game::Character::Cheats
