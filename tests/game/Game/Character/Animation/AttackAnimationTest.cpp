// The attack part of the animator writes: punches, the ground smash and its explosion, the crosshair during
// melee, aiming, and the look IK's weights, offset and target.
#include "ControllerScene.h"

#include "Game/Character/CharacterController/Human.h"
#include "Game/Effects/Explosion.h"
#include "eng/math/Mathf.h"

using namespace animtest;

namespace {

using CC::MeleeAttackState;
using CC::RangedAttackState;

// Tests set the attack state on the driver, step the physics and read what the controller wrote
// into the animator. Things to hit are boxes on the Character layer.
class AttackAnimation : public ControllerScene {
 protected:
  // A thing tagged `tag` on the shooting layers, `distance` in front of the hero at chest height.
  eng::GameObject& PlaceInFront(const char* tag, float distance) {
    eng::GameObject& go = h.Create(tag);
    // For "Untagged" no tag is set, so the object keeps the one it was created with.
    if (std::string(tag) != "Untagged") go.SetTag(tag);
    go.SetLayer(Layer("Character"));
    // The offset is along world z, which is in front of the hero only while it still faces that
    // way.
    go.transform()->SetPosition(hero->transform()->position() + eng::Vector3(0, 1, distance));
    go.AddComponent<eng::BoxCollider>()->SetSize({1, 2, 0.4f});
    return go;
  }

  struct Melee {
    bool doMelee, doSmash, hidden;
    int melee;
  };
  std::vector<Melee> steps;

  // The callback runs after each step of the driver, so steps[i] holds the flags as the controller
  // left them at the i-th step since the last clear.
  void Record() {
    driver->after = [&] {
      steps.push_back({animator().GetBool("DoMelee"), animator().GetBool("DoSmash"), aim->HideCrosshair,
                       animator().GetInteger("Melee")});
    };
  }
};

// A punch needs a target with a fitting tag within four metres. Nothing at all, a robot at 5 m and
// an untagged wall at 2 m all lead to the smash.
TEST_F(AttackAnimation, AMeleeRequestPunchesOrSmashesByWhatStandsWithinFourMetres) {
  MakeHero();
  controller->SmashExplosion = h.engine().LoadTemplate("Prefabs/Effects/SmashExplosion");
  ASSERT_TRUE(controller->SmashExplosion);
  Record();
  struct Case {
    const char* name;
    const char* tag;
    float distance;
    bool smash;
  } cases[] = {{"nothing in front", nullptr, 0, true}, {"a robot at 3 m", "Robot", 3, false},
               {"the player at 2 m", "Player", 2, false}, {"a robot at 5 m", "Robot", 5, true},
               {"an untagged wall at 2 m", "Untagged", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* thing = c.tag ? &PlaceInFront(c.tag, c.distance) : nullptr;
    // One step passes with the thing in place and without a request. The clear after it makes
    // steps[0] the step of the request.
    h.FixedSteps(1);
    steps.clear();
    driver->attack.MeleeAttackState_ = MeleeAttackState::PunchRight2;
    h.FixedSteps(1);
    driver->attack.MeleeAttackState_ = MeleeAttackState::None;
    h.FixedSteps(2);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].doSmash, c.smash);
    EXPECT_EQ(steps[0].doMelee, !c.smash);
    // The punch number matters only for a punch, so it is not checked for a smash.
    if (!c.smash) {
      EXPECT_EQ(steps[0].melee, static_cast<int>(MeleeAttackState::PunchRight2));
    }
    EXPECT_EQ(controller->useIKLook, true) << "the look IK is forbidden for the smash's frame only";
    // DoSmash lasts a single step; left on, it could start the smash again.
    EXPECT_FALSE(steps[1].doSmash);
    // The thing is taken away so that the next case does not find it, and the 60 frames let the
    // attack run out.
    if (thing) thing->SetActive(false);
    h.Frames(60);
  }
}

// Steps 0 and 1 carry the request, 2 and 3 do not. DoMelee falls at step 2 but the crosshair
// returns only at step 3, so the two must not be tied to the same condition.
TEST_F(AttackAnimation, AfterAPunchDoMeleeDropsAtOnceAndTheCrosshairComesBackAStepLater) {
  MakeHero();
  Record();
  driver->attack.MeleeAttackState_ = MeleeAttackState::PunchLeft1;
  driver->attack.MeleeWeaponType = Game::Weapons::MeleeWeapon::MeleeWeaponType::Knife;
  h.FixedSteps(2);
  driver->attack.MeleeAttackState_ = MeleeAttackState::None;
  h.FixedSteps(2);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_TRUE(steps[0].doMelee && steps[0].hidden);
  // The enumeration value is written as a plain integer, which the animator's transitions compare,
  // so Knife has to stay 1.
  EXPECT_EQ(animator().GetInteger("MeleeWeaponType"), 1);
  EXPECT_FLOAT_EQ(animator().GetFloat("MeleeWeaponAttackSpeed"), 1);
  EXPECT_FALSE(steps[2].doMelee) << "the first step without a request ends the attack";
  EXPECT_TRUE(steps[2].hidden) << "...and keeps the crosshair hidden";
  EXPECT_FALSE(steps[3].hidden);
  // An idle melee state (a weapon on cooldown) still counts as a melee request.
  steps.clear();
  driver->attack.MeleeAttackState_ = MeleeAttackState::Idle;
  h.FixedSteps(1);
  EXPECT_TRUE(steps[0].doMelee && steps[0].hidden);
}

TEST_F(AttackAnimation, TheSmashExplosionHitsAroundTheHeroButNotTheHero) {
  MakeHero();
  controller->SmashExplosion = h.engine().LoadTemplate("Prefabs/Effects/SmashExplosion");
  eng::GameObject& dummy = h.Create("Dummy");
  dummy.SetLayer(Layer("Character"));
  dummy.transform()->SetPosition({0, 0.9f, 2.5f});
  dummy.AddComponent<eng::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
  auto* target = dummy.AddComponent<CC::HitEntity>();
  // The health is far above the damage, so the dummy survives and the loss can be measured.
  target->Health.Max = target->Health.Current = 1000;
  target->Initialization(true);
  float heroHealth = player->Health.Current;
  // Smash() is called directly, so the test does not depend on the animation reaching the blow.
  controller->Smash();
  EXPECT_LT(target->Health.Current, 1000);
  // Full damage would leave 940 or less. At this distance it must be weaker, so the result lies
  // between 940 and 1000.
  EXPECT_GT(target->Health.Current, 1000 - 60) << "less than the full damage at a distance";
  EXPECT_EQ(target->LastHitOwner.get(), player) << "the hero is the initiator";
  EXPECT_FLOAT_EQ(player->Health.Current, heroHealth);
  // The pool holds its full initial number again, which it would not if the explosion were still
  // out or had been destroyed.
  EXPECT_EQ(pool->VacantCount(controller->SmashExplosion->name()), Game::GlobalComponent::PoolManager::kDefaultInitialCount)
      << "the explosion went back to its pool";
}

TEST_F(AttackAnimation, LookIkWeightsOffsetAndTarget) {
  MakeHero();
  auto& settings = controller->advancedSettings;
  // Three different body weights act as labels: the value read back tells which of the weight sets
  // was chosen.
  settings.IdlelookAtWeights.bodyWeight = 0.11f;
  settings.AimlookAtWeights.bodyWeight = 0.22f;
  settings.FlyAimlookAtWeights.bodyWeight = 0.33f;
  auto* weapons = hero->GetComponent<Game::Weapons::WeaponController>();
  weapons->CurrentWeapon()->AimOffset = {0.1f, 0.05f};
  eng::Vector3 look = hero->transform()->position() + eng::Vector3(0, 0, 20);
  driver->request.lookPos = look;
  struct Case {
    const char* name;
    bool aim, canAttack, flying;
    float bodyWeight;
    // True where the weapon's AimOffset is expected to shift the look point.
    bool offset;
  } cases[] = {{"idle", false, false, false, 0.11f, false},
               {"can attack without aiming", false, true, false, 0.22f, true},
               {"aiming", true, false, false, 0.22f, true},
               {"aiming in flight", true, false, true, 0.33f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->attack.Aim = c.aim;
    driver->attack.CanAttack = c.canAttack;
    Fly(c.flying);
    h.Frames(2);
    EXPECT_FLOAT_EQ(controller->LastLookAtWeights().bodyWeight, c.bodyWeight);
    // The offset grows with the distance so that it stays the same angle on screen. At 20 m, 0.1
    // moves the point 2 m to the hero's right and 0.05 moves it 1 m up. Position and right vector
    // are read anew for each case, since the hero may have moved or turned.
    float d = eng::Vector3::Distance(hero->transform()->position(), look);
    eng::Vector3 want = c.offset ? look + hero->transform()->right() * (0.1f * d) + eng::Vector3(0, 0.05f * d, 0) : look;
    EXPECT_LT((controller->LastLookAtPosition() - want).magnitude(), 1e-3f);
  }
  Fly(false);
  // Flight and attack are cleared first, so the look target is tested from the idle state, where
  // no offset is added.
  driver->attack = NoAttack();
  // A look target wins over the request's look point.
  eng::GameObject& t = h.Create("LookTarget");
  t.transform()->SetPosition({5, 2, 5});
  controller->SetLookTarget(t.transform());
  h.Frames(2);
  EXPECT_EQ(controller->lookPos, eng::Vector3(5, 2, 5));
  EXPECT_EQ(controller->LastLookAtPosition(), eng::Vector3(5, 2, 5));
}

TEST_F(AttackAnimation, AimingHoldsUnlessTheWeaponReloadsAndTurnsTheHeroToTheLookPoint) {
  MakeHero();
  // A point along +x from the hero lies at a yaw of 90 degrees, the value expected below.
  driver->request.lookPos = hero->transform()->position() + eng::Vector3(20, 0, 0);  // to the right
  driver->attack.Aim = true;
  driver->attack.RangedAttackState_ = RangedAttackState::Idle;
  h.Frames(3);
  EXPECT_EQ(controller->animState, AnimState::MoveAim);
  EXPECT_TRUE(controller->IsAming());
  EXPECT_NEAR(Yaw(), 90, 2) << "without smoothing the aim turn is immediate";
  driver->attack.RangedAttackState_ = RangedAttackState::Recharge;
  h.Frames(1);
  // Aim is still requested here; the reload alone suspends it, and the Shoot state brings it back
  // without a new request.
  EXPECT_FALSE(controller->IsAming());
  EXPECT_TRUE(animator().GetBool("RangedWeaponRecharge"));
  driver->attack.RangedAttackState_ = RangedAttackState::Shoot;
  driver->attack.RangedWeaponType = Game::Weapons::RangedWeaponType::Shotgun;
  h.Frames(1);
  EXPECT_TRUE(controller->IsAming());
  EXPECT_TRUE(animator().GetBool("RangedWeaponShoot"));
  // Shotgun reaches the animator as the integer 2, so the order of the enumeration matters to the
  // asset.
  EXPECT_EQ(animator().GetInteger("RangedWeaponType"), 2);
  // A smooth aim turn takes a tenth of the angle per 0.01 s.
  driver->request.smoothAimRotation = true;
  // The hero faces about 90 degrees and the new point lies at 180, so some 90 degrees remain. A
  // tenth of that is 9: more than 10 in the frame means more than one such portion was taken, and
  // less than 60 means the turn did not jump to its end.
  driver->request.lookPos = hero->transform()->position() + eng::Vector3(0, 0, -20);  // now behind
  float before = Yaw();
  h.Frames(1);
  // DeltaAngle takes the shorter way round, so a yaw that wraps past 360 does not spoil the
  // measure.
  float turned = std::fabs(eng::Mathf::DeltaAngle(before, Yaw()));
  EXPECT_GT(turned, 10);
  EXPECT_LT(turned, 60);
}

}  // namespace
