// Placing pooled pickups: one template per kind, the errors for a missing kind, and at most 20 out at once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../Character/Humanoid/HumanScene.h"

using namespace humantest;
namespace P = Game::PickUps;

namespace {

// The fixture adds nothing of its own; the pickups manager and the templates it places from come
// from HumanScene.
class PickUpManagerTest : public HumanScene {};

TEST_F(PickUpManagerTest, EachKindIsPlacedFromItsTemplateAndAMissingKindIsNamed) {
  pickups->GenerateMoneyOnPoint({1, 0, 0});
  pickups->GenerateEnergyOnPoint({2, 0, 0});
  pickups->GenerateHealthPackOnPoint({3, 0, 0}, P::HealthPackType::Large);
  pickups->GenerateBulletsOnPoint({4, 0, 0}, Game::Weapons::AmmoTypes::mm9);
  // The list is in order of placing, so the indexes below follow the four calls above: money,
  // energy, health, bullets.
  std::vector<P::PickUp*> out = pickups->DropedPickups();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NE(dynamic_cast<P::MoneyPickup*>(out[0]), nullptr);
  EXPECT_NE(dynamic_cast<P::EnergyPickup*>(out[1]), nullptr);
  EXPECT_EQ(dynamic_cast<P::HealthPickup*>(out[2])->HealthPackType_, P::HealthPackType::Large);
  EXPECT_EQ(out[3]->transform()->position(), eng::Vector3(4, 0, 0));
  // A try block instead of EXPECT_THROW because the message must name the missing kind.
  try {
    pickups->GenerateBulletsOnPoint({5, 0, 0}, Game::Weapons::AmmoTypes::Rocket);
    FAIL() << "no rocket pickup";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Pickup bullets for weapon Rocket not assigned!");
  }
  // The refused request must leave no entry behind, so the count is still four.
  EXPECT_EQ(pickups->DropedPickups().size(), 4u);
}

TEST_F(PickUpManagerTest, TheTwentyFirstPickupSendsTheOldestBack) {
  // The index doubles as the x position, which identifies each pickup later: x runs 0 to 20, the
  // one at 0 goes back, and the front of the list is then the one at 1.
  for (int i = 0; i < 21; ++i) pickups->GenerateMoneyOnPoint({static_cast<float>(i), 0, 0});
  std::vector<P::PickUp*> out = pickups->DropedPickups();
  ASSERT_EQ(out.size(), 20u);
  EXPECT_EQ(out.front()->transform()->position(), eng::Vector3(1, 0, 0));
}

}  // namespace
