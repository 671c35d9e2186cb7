// The fists until the melee weapons have their damage triggers: a swing started by the animator hits each
// entity in reach once (a body part for its owner, unscaled), never the wielder or its friends, and the
// player's swing alarms those around whether it hits or not.
#include <gtest/gtest.h>

#include "../Enemy/NpcScene.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/WeaponController.h"

using namespace npctest;
using Game::Weapons::MeleeWeapon;
using MeleeAttackState = Game::Weapons::MeleeWeapon::MeleeAttackState;

namespace {

class FistsTest : public NpcScene {
 protected:
  FistsTest() {
    player = &StandByPlayer();
    player->Faction_ = Faction::Player;
    eng::GameObject& fists = h.Create("Fists", player->gameObject());
    weapon = fists.AddComponent<MeleeWeapon>();
    weapon->Damage = 25;
    controller = player->gameObject()->AddComponent<Game::Weapons::WeaponController>();
    controller->Weapons.emplace_back(weapon);
    controller->Initialization();
  }
  void Swing(MeleeAttackState attack = MeleeAttackState::PunchLeft1) {
    eng::Physics::SyncTransforms();
    controller->MeleeWeaponAttack(attack);
  }

  CC::Player* player = nullptr;
  MeleeWeapon* weapon = nullptr;
  Game::Weapons::WeaponController* controller = nullptr;
};

// The player stands at (50, 0, 50) facing +z.
TEST_F(FistsTest, ASwingHitsWhatIsInReachOnceAndNeitherTheWielderNorFriends) {
  HumanoidStatusNPC& walker = Spawn({50, 0, 50.7f});
  eng::GameObject* allyTemplate = NpcTemplate("Ally", Faction::Player, ActionType::Neutral);
  HumanoidStatusNPC& ally = Spawn({50.4f, 0, 50.8f}, allyTemplate);
  HumanoidStatusNPC& far = Spawn({50, 0, 53});
  Swing();
  EXPECT_FLOAT_EQ(walker.Health.Current, 75);  // body and head in reach: one blow, melee is not scaled
  EXPECT_EQ(walker.LastDamageType, DamageType::MeleeHit);
  EXPECT_EQ(walker.LastHitOwner.get(), player);
  EXPECT_FLOAT_EQ(ally.Health.Current, 100);
  EXPECT_FLOAT_EQ(far.Health.Current, 100);
  EXPECT_FLOAT_EQ(player->Health.Current, 100);
  EXPECT_TRUE(weapon->IsOnCooldown());
  EXPECT_EQ(weapon->GetMeleeAttackState(), MeleeAttackState::Idle);
}

TEST_F(FistsTest, AnAttackTheFistsDoNotHaveHitsNothingButStillAlarms) {
  HumanoidStatusNPC& walker = Spawn({50, 0, 50.7f});
  auto& coward = MakeBystander("Coward", {53, 0, 50}, Faction::Civilian, ActionType::Coward);
  Swing(MeleeAttackState::StabRight1);
  EXPECT_FLOAT_EQ(walker.Health.Current, 100);
  EXPECT_FALSE(weapon->IsOnCooldown());
  EXPECT_EQ(Root(coward).heard, std::vector<CC::HitEntity*>{player});
}

}  // namespace
