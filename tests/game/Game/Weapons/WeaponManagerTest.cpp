// The flash light and muzzle effects a player's gun borrowed outlive the player object.
#include <gtest/gtest.h>

#include "Game/Character/CharacterController/GunSFX.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/render/Light.h"
#include "eng/test/Harness.h"

namespace {

using Game::Weapons::WeaponManager;

// Destroying an object destroys its children too. Effects still parented to the player would go
// with it, so they must be handed back to the manager first.
TEST(WeaponManagerTest, ResetShootSFXTakesTheLightAndEffectsBackBeforeThePlayerGoes) {
  eng::test::Harness h;
  auto& manager = h.CreateWith<WeaponManager>("WeaponManager");
  EXPECT_EQ(WeaponManager::Instance(), &manager);
  eng::GameObject& player = h.Create("Player");
  auto& light = h.CreateWith<eng::Light>("Flash", &player);
  auto& effect = h.CreateWith<Game::Character::CharacterController::GunSFX>("Muzzle", &player);
  manager.FlashLight = &light;
  manager.GunShotSfx = &effect;  // the laser effects stay unset: skipped
  manager.StartShootSFX(player.transform(), Game::Weapons::ShotSFXType::Gun);

  manager.ResetShootSFX();
  EXPECT_EQ(effect.transform()->parent(), manager.transform());
  EXPECT_EQ(light.transform()->parent(), manager.transform());
  // The light comes back dark, so no flash is left burning at the manager.
  EXPECT_FLOAT_EQ(light.intensity, 0);
  eng::Destroy(&player);
  // Destruction is carried out by the end of the frame, so the checks below need this step to mean
  // anything.
  h.Frame();
  EXPECT_FALSE(eng::IsAbsent(&effect));
  EXPECT_FALSE(eng::IsAbsent(&light));
}

}  // namespace
