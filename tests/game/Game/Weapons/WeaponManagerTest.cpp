// The shot sounds and the flash light a player's gun borrowed outlive the player object.
#include <gtest/gtest.h>

#include "Game/Weapons/WeaponManager.h"
#include "eng/test/Harness.h"

namespace {

using Game::Weapons::WeaponManager;

TEST(WeaponManagerTest, ResetShootSFXTakesTheSoundsAndLightBackBeforeThePlayerGoes) {
  eng::test::Harness h;
  auto& manager = h.CreateWith<WeaponManager>("WeaponManager");
  EXPECT_EQ(WeaponManager::Instance(), &manager);
  eng::GameObject& player = h.Create("Player");
  auto& shot = h.CreateWith<eng::AudioSource>("Shot", &player);
  eng::GameObject& light = h.Create("Flash", &player);
  manager.ShootSFXSources.push_back(&shot);
  manager.ShootSFXSources.push_back(nullptr);  // a gap in the list is skipped
  manager.FlashLight = &light;
  shot.Play();

  manager.ResetShootSFX();
  EXPECT_EQ(shot.transform()->parent(), manager.transform());
  EXPECT_EQ(light.transform()->parent(), manager.transform());
  EXPECT_FALSE(shot.isPlaying());
  eng::Destroy(&player);
  h.Frame();
  EXPECT_FALSE(eng::IsAbsent(&shot));
  EXPECT_FALSE(eng::IsAbsent(&light));
}

}  // namespace
