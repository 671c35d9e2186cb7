// The shooting states' assistant on the shipped player animator: the shot speed from the weapon's attack
// delay, one attack per pass through the state, none while the game is paused.
#include <gtest/gtest.h>

#include "Game/Character/ShootingAssistant.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/Weapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::ShootingAssistant;

class ShootingAssistantTest : public ::testing::Test {
 protected:
  ShootingAssistantTest() {
    hero = eng::Instantiate(h.engine().LoadTemplate("Prefabs/Characters/Player"), eng::Vector3::zero(),
                            eng::Quaternion::identity());
    weapons = hero->GetComponent<Game::Weapons::WeaponController>();
    weapons->Initialization();
    // A gun that never runs dry and is ready again by the next frame: each performed attack is a shot.
    eng::GameObject& gun = h.Create("Gun", hero);
    h.Create("Muzzle", &gun);
    auto* ranged = gun.AddComponent<Game::Weapons::RangedWeapon>();
    ranged->IsFiniteAmmo = false;
    ranged->AmmoCartridgeCapacity = 100;
    ranged->AttackDelay = 0.001f;
    ranged->SetAmmoInCartridgeCount(100);
    weapons->AddWeaponInList(ranged);
    weapons->ActivateWeaponByType(Game::Weapons::WeaponArchetype::Ranged);
    animator = hero->GetComponent<eng::Animator>();
    h.Frame();
  }

  // The time of the weapon's last attack, after one update of the state at `normalizedTime`.
  float Update(float normalizedTime) {
    state.normalizedTime = normalizedTime;
    assistant.OnStateUpdate(*animator, state, 0);
    return weapons->CurrentWeapon()->LastAttackTime();
  }

  eng::test::Harness h;
  eng::GameObject* hero = nullptr;
  Game::Weapons::WeaponController* weapons = nullptr;
  eng::Animator* animator = nullptr;
  ShootingAssistant assistant;
  eng::AnimatorStateInfo state;
};

TEST_F(ShootingAssistantTest, TheShotSpeedIsOneOverTheAttackDelayAndOneSecondWithoutOne) {
  for (auto [delay, speed] : {std::pair{0.25f, 4.0f}, std::pair{0.5f, 2.0f}, std::pair{0.0f, 1.0f}, std::pair{-1.0f, 1.0f}}) {
    SCOPED_TRACE("delay " + std::to_string(delay));
    weapons->CurrentWeapon()->AttackDelay = delay;
    assistant.OnStateEnter(*animator, state, 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), speed);
  }
}

TEST_F(ShootingAssistantTest, EachPassAttacksOnceAndAPausedEntryWaitsForTimeToRun) {
  weapons->Attack();
  const float never = weapons->CurrentWeapon()->LastAttackTime();
  eng::Time::SetTimeScale(0);
  h.Frame();
  assistant.OnStateEnter(*animator, state, 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), 1 / weapons->CurrentWeapon()->AttackDelay);
  EXPECT_EQ(Update(0.1f), never);
  eng::Time::SetTimeScale(1);
  h.Frame();
  float first = Update(0.2f);
  EXPECT_NE(first, never);
  h.Frame();
  EXPECT_EQ(Update(0.5f), first) << "one attack per pass";
  h.Frame();
  EXPECT_EQ(Update(0.95f), first);  // past 0.9 the pass is over...
  h.Frame();
  float second = Update(0.97f);  // ...and the next update attacks again
  EXPECT_GT(second, first);
  h.Frame();
  assistant.OnStateEnter(*animator, state, 0);  // a new entry starts with an attack
  EXPECT_GT(Update(0.05f), second);
}

TEST_F(ShootingAssistantTest, WithoutAWeaponControllerEveryEntryLogsAndNothingIsSet) {
  eng::GameObject& bare = h.Create("Bare");
  auto* other = bare.AddComponent<eng::Animator>();
  ShootingAssistant lone;
  for (int i = 0; i < 2; ++i) lone.OnStateEnter(*other, state, 0);
  lone.OnStateUpdate(*other, state, 0);
  EXPECT_EQ(h.log().ErrorCount(), 2);
  EXPECT_TRUE(h.log().Contains("Can't find WeaponController"));
}

}  // namespace
