// The humanoid layer: collision damage and knock-downs, the speed test, drops, weapon hooks, footsteps.
#include <gtest/gtest.h>

#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "HumanScene.h"
#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"

using namespace humantest;
using CC::DamageType;
using Game::Character::Extras::EntityManager;
using Game::PickUps::PickUpManager;

namespace {

// Opens the protected steps the player's own step would call.
class SteppedHuman : public Human {
  ENG_TYPE(SteppedHuman, Human)

 public:
  using Human::Swim;
};

// The fixture adds one shared death scene to HumanScene, so the two drop tests differ in nothing
// but the player's health.
class HumanTest : public HumanScene {
 protected:
  // It has to return void because ASSERT_TRUE is used in its body. A failed assertion there ends
  // only this helper; the calling test still goes on to its own checks.
  void DieWithAPistol(float playerHealth);
};

// The humanoid faces +z; "from behind" means the other side moves along +z.
TEST_F(HumanTest, CollisionImpactScalesByLayerAndSideAndHurtsFromTheThreshold) {
  // A knocked-down humanoid takes its ragdoll from the player manager, so without a player
  // standing by the cases that expect a ragdoll would find none.
  StandByPlayer();
  struct Case {
    const char* name;
    bool player;
    const char* layer;
    eng::Vector3 relative;
    eng::Vector3 normal;
    float damage;  // 0: no hit
    bool protectedFromKnockDown;
  };
  // The expected damage is the speed along the normal, times 3 for a BigDynamic collider and times
  // 2 from behind: 5 × 3 × 2 = 30. The player takes a third of that, 10. On the Default layer 9.9
  // does nothing while 10 takes 10, so the threshold itself already hurts. In the last row the
  // velocity runs against the normal, giving -12, and its size counts.
  const Case cases[] = {
      {"big from behind", false, "BigDynamic", {0, 0, 5}, {0, 0, 1}, 30, false},
      {"big from behind, player", true, "BigDynamic", {0, 0, 5}, {0, 0, 1}, 10, false},
      {"head-on 9.9", false, "Default", {0, 0, -9.9f}, {0, 0, -1}, 0, false},
      {"head-on 10", false, "Default", {0, 0, -10}, {0, 0, -1}, 10, false},
      {"head-on 10, protected", false, "Default", {0, 0, -10}, {0, 0, -1}, 10, true},
      {"strength -12", false, "Default", {0, 0, -12}, {0, 0, 1}, 12, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Humanoids of earlier cases stay in the scene, so each new one stands 5 m further along.
    x += 5;
    // The player case creates a second player object. The player manager keeps pointing at the one
    // standing by, whose ragdoll serves every case.
    Human* human = c.player ? static_cast<Human*>(&MakeHuman<CC::Player>(c.name, {x, 0, 0}))
                            : &MakeHuman(c.name, {x, 0, 0});
    // This protection spares the humanoid the knock-down but not the damage: the protected case
    // still loses 10 health and stays active.
    if (c.protectedFromKnockDown) human->SetRDCollInvul(true);
    // The contact is handed over directly and no physics step runs, so the damage can be compared
    // exactly. The other collider lies at y = -50, out of everyone's way.
    human->OnCollisionEnter(Contact(Other(c.layer), c.relative, c.normal));
    EXPECT_FLOAT_EQ(human->Health.Current, 100 - c.damage) << c.name;
    bool knocked = c.damage > 0 && !c.protectedFromKnockDown;
    EXPECT_EQ(human->CurrentRagdoll() != nullptr, knocked) << c.name;
    // The swap switches the humanoid's own object off while the ragdoll lies in its place, so
    // exactly one of the two checks holds in each case.
    EXPECT_EQ(human->gameObject()->activeSelf(), !knocked) << c.name;
    if (c.damage > 0) {
      EXPECT_EQ(human->LastDamageType, DamageType::Collision) << c.name;
      EXPECT_GT(human->LastDamage, 0) << c.name;
    }
    if (knocked) human->ClearCurrentRagdoll();  // the player manager's one ragdoll serves the next case
  }
}

TEST_F(HumanTest, NoCollisionDamageWithoutContactsInWaterOrWithoutAWakeUp) {
  StandByPlayer();
  Human& noContacts = MakeHuman("NoContacts", {5, 0, 0});
  // Speed 50 from a BigDynamic collider behind would cost 50 × 3 × 2 = 300, three times the full
  // health. Each humanoid here lacks just one condition for the hit, so unchanged health shows
  // that this condition alone stops it.
  eng::Collision empty = Contact(Other("BigDynamic"), {0, 0, 50}, {0, 0, 1});
  empty.contacts.clear();
  noContacts.OnCollisionEnter(empty);
  Human& swimmer = MakeHuman("Swimmer", {10, 0, 0});
  // The flag is set by hand; there is no water in the scene for the sensor to find.
  swimmer.IsInWater = true;
  swimmer.OnCollisionEnter(Contact(Other("BigDynamic"), {0, 0, 50}, {0, 0, 1}));
  // The last argument leaves RagdollWakeUper unset, so this humanoid would have no means of
  // getting up again.
  Human& unwakeable = MakeHuman("Unwakeable", {15, 0, 0}, false);
  unwakeable.OnCollisionEnter(Contact(Other("BigDynamic"), {0, 0, 50}, {0, 0, 1}));
  for (Human* human : {&noContacts, &unwakeable}) {
    EXPECT_EQ(human->Health.Current, 100) << human->gameObject()->name();
    EXPECT_EQ(human->CurrentRagdoll(), nullptr);
  }
  EXPECT_EQ(swimmer.Health.Current, 100);
}

TEST_F(HumanTest, AHittingVehiclesDriverIsTheAttackerAndRaisesTheAreaAlarm) {
  StandByPlayer();
  Human& human = MakeHuman("Walker", {5, 0, 0});
  auto& coward = MakeBystander("Coward", {15, 0, 0}, CC::Faction::Gang, Game::Enemy::ActionType::Coward);
  eng::GameObject& car = h.Create("Car");
  car.SetLayer(Layer("BigDynamic"));
  // The collider sits on a child while VehicleStatus sits on the car's root, so the driver has to
  // be found from the child's side of the hierarchy.
  auto* carCollider = h.Create("Body", &car).AddComponent<eng::BoxCollider>();
  auto* status = car.AddComponent<Game::Vehicle::VehicleStatus>();
  CC::HitEntity* driver = h.Create("Driver").AddComponent<CC::HitEntity>();
  status->SetVehicleDriver(driver);
  // The contact names the child as the object hit, so the child needs the layer as well as the
  // root.
  carCollider->gameObject()->SetLayer(Layer("BigDynamic"));
  // Speed 4 alone is below the threshold of 10. The scaling comes before the threshold test, so
  // the resulting 12 counts and leaves 100 - 12 = 88.
  human.OnCollisionEnter(Contact(carCollider, {0, 0, -4}, {0, 0, -1}));  // 4 × 3 = 12
  EXPECT_FLOAT_EQ(human.Health.Current, 88);
  EXPECT_EQ(human.LastHitOwner.get(), driver);
  // The coward 10 m from the hit hears of the driver.
  EXPECT_EQ(Root(coward).heard, std::vector<CC::HitEntity*>{driver});
}

TEST_F(HumanTest, AHeavyCrateFromBehindKnocksTheHumanoidDownAndItGetsUpWhereTheBodyLies) {
  StandByPlayer();
  Human& human = MakeHuman("Dummy", {0, 0, 0});
  // A few steps let the body settle on the ground before the crate arrives.
  h.FixedSteps(5);
  eng::GameObject& crate = h.Create("Crate");
  crate.SetLayer(Layer("BigDynamic"));
  // The crate's underside starts 0.1 m above the ground. Its front face is at z = -2.5, so at 8
  // m/s it reaches the humanoid in about 0.3 s, well within the 100 steps of 0.02 s allowed below.
  crate.transform()->SetPosition({0, 0.6f, -3});
  crate.AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
  auto* crateBody = crate.AddComponent<eng::Rigidbody>();
  crateBody->SetMass(300);
  crateBody->SetVelocity({0, 0, 8});
  int steps = 0;
  // Stepping one at a time stops right at the knock-down, before the ragdoll has had time to get
  // up.
  while (!human.CurrentRagdoll() && steps < 100) {
    h.FixedSteps(1);
    ++steps;
  }
  ASSERT_NE(human.CurrentRagdoll(), nullptr);
  EXPECT_FALSE(human.gameObject()->activeSelf());
  EXPECT_LT(human.Health.Current, 100);
  EXPECT_EQ(human.LastDamageType, DamageType::Collision);
  eng::GameObject* ragdoll = human.CurrentRagdoll();
  auto* waker = ragdoll->GetComponentInChildren<Game::Enemy::RagdollWakeUper>();
  ASSERT_NE(waker, nullptr);
  EXPECT_EQ(waker->transform()->parent(), human.GetRagdollHips());
  // The health left at the knock-down is kept for comparison, since neither lying nor getting up
  // may change it.
  float kept = human.Health.Current;

  for (int i = 0; i < 1000 && human.CurrentRagdoll(); ++i) h.FixedSteps(1);
  ASSERT_EQ(human.CurrentRagdoll(), nullptr) << "still lying after 20 s";
  EXPECT_TRUE(human.gameObject()->activeSelf());
  EXPECT_FALSE(ragdoll->activeSelf());
  EXPECT_FLOAT_EQ(human.Health.Current, kept);
  // The wake-up object is a pooled copy, so it goes back to the pool when the humanoid stands and
  // can still be asked about here.
  EXPECT_FALSE(pool->IsInUse(waker->gameObject()));
  EXPECT_NEAR(human.transform()->position().y, 0, 0.05f);  // on the ground under the hips
}

TEST_F(HumanTest, TheSpeedTestWaitsTwoSecondsAfterEnablingAndIgnoresHeight) {
  StandByPlayer();
  Human& early = MakeHuman("Early", {0, 0, 0});
  Human& late = MakeHuman("Late", {10, 0, 0});
  Human& faller = MakeHuman("Faller", {20, 0, 0});
  // Kinematic bodies ignore gravity and pushes, so the position jumps below are the only movement
  // the speed test can see.
  for (Human* hm : {&early, &late, &faller}) hm->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
  h.Frames(25);  // 0.5 s after enabling
  early.transform()->SetPosition({30, 0, 0});
  // The check comes after the two seconds have passed, so it also shows that a jump made during
  // the wait is not counted late.
  h.Frames(100);  // 2.5 s
  EXPECT_EQ(early.CurrentRagdoll(), nullptr);
  // Both jumps cover 30 m, one along the ground and one straight down. Only the horizontal one may
  // knock its humanoid over.
  late.transform()->SetPosition({40, 0, 0});
  faller.transform()->SetPosition({20, -30, 0});
  h.Frames(50);
  EXPECT_NE(late.CurrentRagdoll(), nullptr);
  EXPECT_EQ(faller.CurrentRagdoll(), nullptr);
}

// A humanoid holding fists and a pistol (in hand) dies while the player has that much health.
void HumanTest::DieWithAPistol(float playerHealth) {
  StandByPlayer(playerHealth);
  Human& human = MakeHuman("Gunman", {0, 0, 0});
  auto* fists = h.Create("Fists", human.gameObject()).AddComponent<Game::Weapons::MeleeWeapon>();
  auto* pistol = h.Create("Pistol", human.gameObject()).AddComponent<Game::Weapons::RangedWeapon>();
  pistol->AmmoType = Game::Weapons::AmmoTypes::mm9;
  pistol->AmmoOutOfCartridgeCount = 10;
  auto* weapons = human.gameObject()->AddComponent<Game::Weapons::WeaponController>();
  weapons->Weapons = {fists, pistol};
  // MakeHuman initialized the humanoid before it had a weapon controller, so this part of the
  // set-up runs again before a weapon is chosen.
  human.InitializationWithoutHPAndAnimator();
  ASSERT_TRUE(human.ChangeTypeOfWeapon(Game::Weapons::WeaponArchetype::Ranged));
  human.Die();
  EXPECT_NE(human.CurrentRagdoll(), nullptr);  // dead on the ground as a ragdoll
}

TEST_F(HumanTest, DeathDropsMoneyBehindAndAHealthPackAheadWhileThePlayerIsAtHalfHealth) {
  DieWithAPistol(50);
  std::vector<Game::PickUps::PickUp*> placed = pickups->DropedPickups();
  // Exactly two pickups: at 50 of 100 health the pack takes the place of the pistol's bullets and
  // is not added to them.
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_NE(dynamic_cast<Game::PickUps::MoneyPickup*>(placed[0]), nullptr);
  // The humanoid died at the origin facing +z, so one metre behind is z = -1 and one metre ahead
  // is z = 1.
  EXPECT_EQ(placed[0]->transform()->position(), eng::Vector3(0, 0, -1));
  EXPECT_NE(dynamic_cast<Game::PickUps::HealthPickup*>(placed[1]), nullptr);
  EXPECT_EQ(placed[1]->transform()->position(), eng::Vector3(0, 0, 1));
}

TEST_F(HumanTest, DeathDropsTheGunsAmmunitionWhileThePlayerIsAboveHalfHealth) {
  // Together with the 50 of the test above, 51 pins the boundary: exactly half still gives a
  // health pack, anything above gives ammunition.
  DieWithAPistol(51);
  std::vector<Game::PickUps::PickUp*> placed = pickups->DropedPickups();
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_NE(dynamic_cast<Game::PickUps::MoneyPickup*>(placed[0]), nullptr);
  auto* bullets = dynamic_cast<Game::PickUps::BulletsPickup*>(placed[1]);
  ASSERT_NE(bullets, nullptr);
  EXPECT_EQ(bullets->BulletType, Game::Weapons::AmmoTypes::mm9);
  EXPECT_EQ(placed[1]->transform()->position(), eng::Vector3(0, 0, 1));
}

TEST_F(HumanTest, AttackStateFollowsTheWeaponInHand) {
  SteppedHuman& human = MakeHuman<SteppedHuman>("Fighter", {0, 0, 0});
  auto* fists = h.Create("Fists", human.gameObject()).AddComponent<Game::Weapons::MeleeWeapon>();
  // With a single animation in the list, the attack state chosen can only be PunchRight2.
  fists->MeleeAnimations = {{CC::MeleeAttackState::PunchRight2, nullptr, 1}};
  auto* gun = h.Create("Rifle", human.gameObject()).AddComponent<Game::Weapons::RangedWeapon>();
  gun->RangedWeaponType_ = Game::Weapons::RangedWeaponType::AssaultRifle;
  gun->AmmoCartridgeCapacity = 10;
  gun->AmmoOutOfCartridgeCount = 10;
  auto* weapons = human.gameObject()->AddComponent<Game::Weapons::WeaponController>();
  weapons->Weapons = {fists, gun};
  weapons->Initialization();
  human.InitializationWithoutHPAndAnimator();

  // The returned reference is to a record that the next UpdateAttackState overwrites, so its
  // values have to be checked before that call.
  CC::AttackState& melee = human.UpdateAttackState(true);
  EXPECT_EQ(melee.MeleeAttackState_, CC::MeleeAttackState::PunchRight2);
  EXPECT_TRUE(melee.CanAttack);
  EXPECT_TRUE(melee.Aim);
  // Marking an attack starts the weapon's cooldown: the humanoid keeps aiming, but drops to Idle
  // and may not attack.
  fists->MarkAttack();
  CC::AttackState& cooling = human.UpdateAttackState(true);
  EXPECT_EQ(cooling.MeleeAttackState_, CC::MeleeAttackState::Idle);
  EXPECT_TRUE(cooling.Aim);
  EXPECT_FALSE(cooling.CanAttack);
  EXPECT_EQ(&cooling, &melee);  // the same record every step

  ASSERT_TRUE(human.ChangeTypeOfWeapon(Game::Weapons::WeaponArchetype::Ranged));
  CC::AttackState& idle = human.UpdateAttackState(false);
  EXPECT_EQ(idle.RangedWeaponType, Game::Weapons::RangedWeaponType::AssaultRifle);
  EXPECT_EQ(idle.RangedAttackState_, CC::RangedAttackState::None);
  // The record is shared between weapons, so the melee state left by the fists has to be reset
  // when a gun is in hand.
  EXPECT_EQ(idle.MeleeAttackState_, CC::MeleeAttackState::None);
  EXPECT_FALSE(idle.Aim);
  CC::AttackState& shooting = human.UpdateAttackState(true);
  EXPECT_TRUE(shooting.Aim);
  EXPECT_TRUE(shooting.CanAttack);
  EXPECT_EQ(shooting.RangedAttackState_, CC::RangedAttackState::Shoot);

  // An empty cartridge with spare rounds still counts as having ammunition. The reload moves what
  // there is: 4 rounds, though the cartridge holds 10.
  gun->SetAmmoInCartridgeCount(0);
  gun->AmmoOutOfCartridgeCount = 4;
  EXPECT_TRUE(human.CheckWeaponAmmoExist());
  human.CheckReloadOnWakeUp();
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 4);
  human.Swim();  // swimming takes the fists
  EXPECT_EQ(weapons->CurrentWeapon(), fists);
}

TEST_F(HumanTest, FootstepsSoundFromALowRateUpAndStaySilentBelowIt) {
  // The samples are all zero, since the test asks only whether the source is playing.
  auto clip = eng::AudioClip::Create("Step", 1, 1000, std::vector<int16_t>(500, 0));
  for (float forward : {0.25f, 0.04f}) {
    Human& human = MakeHuman("Walker", {forward * 100, 0, 0});
    human.footsteps = {clip};
    h.FixedSteps(1);  // the sensor finds the ground
    // The amount is set after the physics step and right before Footsteps, so nothing recomputes
    // it in between.
    human.GetAnimationController()->forwardAmount = forward;
    human.Footsteps();
    EXPECT_EQ(human.AudioSource->isPlaying(), forward > 0.1f) << forward;
  }
}

}  // namespace
