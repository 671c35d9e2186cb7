// Melee weapons: a swing arms its trigger from a fifth of the animation to its end; whatever enters it then
// is hit once (a body part for its owner, a ragdoll bone for the ragdoll), never the wielder or a friend;
// attack speed only ever rises; the player's swings alarm those around, an NPC's never.
#include <gtest/gtest.h>

#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Weapons/MeleeDamageTrigger.h"
#include "WeaponScene.h"

using namespace weapontest;
using W::MeleeDamageTrigger;
using W::MeleeWeapon;
using MAS = CC::MeleeAttackState;

namespace {

class MeleeWeaponTest : public WeaponScene {
 protected:
  MeleeWeaponTest() {
    fists->Damage = 25;
    fists->AttackDelay = 1;
    trigger = AddTrigger(*fists);
    fists->MeleeAnimations = {{MAS::PunchLeft1, trigger, 1.0f}, {MAS::PunchRight1, trigger, 1.0f}};
    controller->Initialization();
  }

  // A trigger sphere in front of the wielder's chest (the player stands at (50, 0, 50) facing +z).
  MeleeDamageTrigger* AddTrigger(MeleeWeapon& weapon) {
    eng::GameObject& go = h.Create("Hit", weapon.gameObject());
    go.transform()->SetLocalPosition({0, 1.2f, 0.8f});
    auto* sphere = go.AddComponent<eng::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    return go.AddComponent<MeleeDamageTrigger>();
  }

  void Swing(MAS attack = MAS::PunchLeft1) {
    eng::Physics::SyncTransforms();
    controller->MeleeWeaponAttack(attack);
  }
  // Runs frames until that many seconds have passed since now.
  void Run(float seconds) { h.Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  static void SetAttackSpeed(CC::Player& p, float value) {
    for (auto& row : p.stats.upgradeValues)
      if (row.stat == Game::Character::Stats::StatsList::MeleeWeaponAttackSpeed) row.values = {value};
  }

  MeleeDamageTrigger* trigger = nullptr;
};

TEST_F(MeleeWeaponTest, TheTriggerIsArmedFromAFifthToTheEndOfTheSwingAndHitsOnce) {
  CC::HitEntity& enemy = Target({50, 1, 50.9f}, Faction::Gang);
  Swing();
  EXPECT_TRUE(fists->IsOnCooldown());
  EXPECT_EQ(fists->GetMeleeAttackState(), MAS::Idle);
  Run(0.1f);
  EXPECT_FALSE(trigger->Armed());
  EXPECT_FLOAT_EQ(enemy.Health.Current, 1000);
  Run(0.2f);
  EXPECT_TRUE(trigger->Armed());
  EXPECT_FLOAT_EQ(enemy.Health.Current, 975);
  Run(0.8f);  // stays inside to the end: still one hit
  EXPECT_FALSE(trigger->Armed());
  EXPECT_FLOAT_EQ(enemy.Health.Current, 975);
  EXPECT_FALSE(fists->IsOnCooldown());
  // The next swing's window hits again.
  Swing(MAS::PunchRight1);
  Run(0.4f);
  EXPECT_FLOAT_EQ(enemy.Health.Current, 950);
}

TEST_F(MeleeWeaponTest, ATouchThatLeavesBeforeTheWindowIsNoHit) {
  CC::HitEntity& enemy = Target({50, 1, 50.9f}, Faction::Gang);
  Swing();
  Run(0.1f);
  enemy.transform()->SetPosition({50, 1, 60});
  eng::Physics::SyncTransforms();
  Run(1.0f);
  EXPECT_FLOAT_EQ(enemy.Health.Current, 1000);
}

TEST_F(MeleeWeaponTest, TwoCollidersOfOneVictimAreOneHitAndFriendsAndTheWielderNone) {
  CC::HitEntity& enemy = Target({49.8f, 1, 50.9f}, Faction::Gang);
  // A second collider of the same victim: a body part passing its hits on.
  eng::GameObject& arm = h.Create("Arm");
  arm.SetLayer(Layer("Character"));
  arm.transform()->SetPosition({50.3f, 1.2f, 50.8f});
  arm.AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
  arm.AddComponent<Game::Enemy::BodyPartDamageReciever>()->RerouteEntity = &enemy;
  CC::HitEntity& ally = Target({50.2f, 1, 51.3f}, Faction::Player);
  Swing();
  Run(0.5f);
  EXPECT_FLOAT_EQ(enemy.Health.Current, 975);  // melee is not scaled by the part
  EXPECT_FLOAT_EQ(ally.Health.Current, 1000);
  EXPECT_FLOAT_EQ(player->Health.Current, 100);
}

TEST_F(MeleeWeaponTest, ARagdollBoneHitsTheRagdollsStatus) {
  std::vector<CC::HitEntity*> victims;
  fists->InflictDamageEvent = [&](W::Weapon*, CC::HitEntity*, CC::HitEntity* victim, const eng::Vector3&,
                                  const eng::Vector3&, float) { victims.push_back(victim); };
  auto& ragdoll = h.CreateWith<Game::Enemy::RagdollStatus>("Ragdoll");
  eng::GameObject& bone = h.Create("Bone");
  bone.SetLayer(Layer("Character"));
  bone.transform()->SetPosition({50, 1.2f, 50.9f});
  bone.AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
  bone.AddComponent<Game::Enemy::RagdollDamageReciever>()->RdStatus = &ragdoll;
  Swing();
  Run(0.5f);
  EXPECT_EQ(victims, std::vector<CC::HitEntity*>{&ragdoll});
}

TEST_F(MeleeWeaponTest, AttackSpeedShortensDelayAndWindowsAndOnlyEverRises) {
  SetAttackSpeed(*player, 2);
  fists->UpdateStats(player);
  EXPECT_FLOAT_EQ(fists->AttackDelay, 0.5f);
  EXPECT_FLOAT_EQ(fists->MeleeAnimations[0].AnimationLength, 0.5f);
  SetAttackSpeed(*player, 1.5f);
  fists->UpdateStats(player);
  EXPECT_FLOAT_EQ(fists->AttackDelay, 0.5f);
  // The shorter window: armed at 0.1 s, off at 0.5 s.
  Swing();
  Run(0.14f);
  EXPECT_TRUE(trigger->Armed());
  Run(0.4f);
  EXPECT_FALSE(trigger->Armed());
  // A speed of 0 would divide by zero: ignored.
  fists->UpdateDelay(0);
  EXPECT_FLOAT_EQ(fists->AttackDelay, 0.5f);
}

TEST_F(MeleeWeaponTest, ThePlayersSwingAlarmsWithoutAHitAndAnNpcsNever) {
  auto& coward = MakeBystander("Coward", {53, 0, 50}, Faction::Civilian, ActionType::Coward);
  Swing(MAS::StabRight1);  // an attack the fists lack: no swing, but an alarm
  EXPECT_FALSE(fists->IsOnCooldown());
  EXPECT_EQ(Root(coward).heard, std::vector<CC::HitEntity*>{player});

  Human& thug = MakeHuman("Thug", {56, 0, 50});
  auto* knife = h.Create("Knife", thug.gameObject()).AddComponent<MeleeWeapon>();
  knife->MeleeAnimations = {{MAS::StabRight1, AddTrigger(*knife), 1.0f}};
  knife->Init();
  knife->MeleeAttack(MAS::StabRight1);
  EXPECT_TRUE(knife->IsOnCooldown());
  EXPECT_EQ(Root(coward).heard.size(), 1u);
}

TEST_F(MeleeWeaponTest, AWeaponWithoutAttacksAnswersNone) {
  fists->MeleeAnimations.clear();
  EXPECT_EQ(fists->GetMeleeAttackState(), MAS::None);
}

}  // namespace
