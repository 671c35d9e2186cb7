// The player manager: the default player's set-up, switching to player templates and back, the entity
// enemies aim at, line of sight, and templates it must refuse.
#include <gtest/gtest.h>

#include "Game/Character/OnLevelUpEffectEnabler.h"
#include "PlayerScene.h"

using namespace playertest;

namespace {

// The fixture adds nothing to PlayerScene. Each test calls ScenePlayer() before Manager(), because
// the manager takes the player already in the scene as its default. Manager() also fills
// `interactions`, so that pointer is null until it has run.
class PlayerManagerTest : public PlayerScene {};

TEST_F(PlayerManagerTest, TheDefaultPlayerIsSetUpWhenTheManagerWakes) {
  CC::Player& hero = ScenePlayer();
  CC::PlayerManager& m = Manager();
  EXPECT_EQ(CC::PlayerManager::Instance(), &m);
  EXPECT_EQ(m.Player.get(), &hero);
  EXPECT_EQ(m.DefaulPlayer.get(), &hero);
  EXPECT_EQ(m.AnimationController.get(), hero.GetComponent<CC::AnimationController>());
  EXPECT_EQ(m.DefaultWeaponController.get(), hero.GetComponent<Game::Weapons::WeaponController>());
  EXPECT_TRUE(m.IsOriginalPlayer());
  EXPECT_TRUE(m.PlayerIsDefault());
  EXPECT_EQ(m.GetDefaultHelper(), hero.GetComponent<PlayerSetuperHelper>());
  // The ragdoll made for it stands by, dressed in the model's default clothes.
  eng::GameObject* ragdoll = m.PlayerRagdoll();
  // A fatal check, because the next line dereferences the ragdoll.
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_FALSE(ragdoll->activeSelf());
  EXPECT_EQ(ragdoll, m.DefaultRagdollInstance());
  EXPECT_EQ(interactions->Player(), &hero);
  EXPECT_EQ(Game::Character::PlayerInteractionsManager::PlayerTransform(), hero.transform());
  // The initializer ran: the health is set up and the fists are in hand.
  EXPECT_EQ(hero.Health.Current, hero.Health.Max);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(PlayerManagerTest, ResetPlayerOnTheDefaultPlayerChangesNothing) {
  CC::Player& hero = ScenePlayer({1, 0, 2});
  CC::PlayerManager& m = Manager();
  eng::GameObject* ragdoll = m.PlayerRagdoll();
  m.ResetPlayer();
  // Destruction waits for the end of a frame, so a copy or ragdoll wrongly thrown away by the
  // reset would only show after this one.
  h.Frame();
  EXPECT_EQ(m.Player.get(), &hero);
  EXPECT_EQ(m.PlayerRagdoll(), ragdoll);
  EXPECT_TRUE(hero.gameObject()->activeSelf());
  EXPECT_EQ(hero.transform()->position(), eng::Vector3(1, 0, 2));
}

TEST_F(PlayerManagerTest, SwitchingTwiceDestroysTheFirstCopyAndItsRagdollAndKeepsTheDefaults) {
  CC::Player& hero = ScenePlayer({3, 0, 4});
  CC::PlayerManager& m = Manager();
  eng::GameObject* defaultRagdoll = m.PlayerRagdoll();
  eng::GameObject* robot = PlayerTemplate("Robot");

  m.SwitchPlayer(robot);
  // Handles, which read absent once their object is gone.
  eng::Ref<eng::GameObject> first = m.CurrentPlayerInstance();
  eng::Ref<eng::GameObject> firstRagdoll = m.PlayerRagdoll();
  ASSERT_NE(first.get(), hero.gameObject());
  EXPECT_FALSE(m.IsOriginalPlayer());
  EXPECT_FALSE(m.PlayerIsDefault());
  EXPECT_EQ(m.Player.get(), first->GetComponent<CC::Player>());
  EXPECT_EQ(m.WeaponController.get(), first->GetComponent<Game::Weapons::WeaponController>());
  // The copy takes over the place of the player it replaces, here the hero's start at (3, 0, 4).
  EXPECT_EQ(first->transform()->position(), eng::Vector3(3, 0, 4));
  EXPECT_FALSE(hero.gameObject()->activeSelf());
  EXPECT_NE(firstRagdoll.get(), defaultRagdoll);
  EXPECT_FALSE(firstRagdoll->activeSelf());
  EXPECT_EQ(interactions->Player(), m.Player.get());
  EXPECT_EQ(Game::Character::PlayerInteractionsManager::PlayerTransform(), first->transform());

  // Moves the copy away from the hero's (3, 0, 4), so the second switch shows that the position
  // comes from the current player and not from the default one.
  m.Player->transform()->SetPosition({10, 0, 10});
  m.SwitchPlayer(robot);
  EXPECT_EQ(m.CurrentPlayerInstance()->transform()->position(), eng::Vector3(10, 0, 10));
  // The replaced copy goes at the end of the frame, so the handles are read only after it.
  h.Frame();
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(firstRagdoll.get(), nullptr);
  // The default player and its ragdoll are only deactivated by a switch. ResetPlayer needs both
  // again further down.
  EXPECT_FALSE(eng::IsAbsent(hero.gameObject()));
  EXPECT_FALSE(eng::IsAbsent(defaultRagdoll));

  // Back: the default player stands where the copy stood; the copy and its ragdoll go.
  eng::Ref<eng::GameObject> second = m.CurrentPlayerInstance();
  eng::Ref<eng::GameObject> secondRagdoll = m.PlayerRagdoll();
  // A third position, used neither by the hero nor by the first copy, so the hero can only have
  // got it from the second copy.
  m.Player->transform()->SetPosition({20, 0, 20});
  m.ResetPlayer();
  EXPECT_EQ(hero.transform()->position(), eng::Vector3(20, 0, 20));
  h.Frame();
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_EQ(secondRagdoll.get(), nullptr);
  EXPECT_TRUE(m.IsOriginalPlayer());
  EXPECT_EQ(m.Player.get(), &hero);
  EXPECT_TRUE(hero.gameObject()->activeSelf());
  // The very same ragdoll object as before the first switch, not a newly made one.
  EXPECT_EQ(m.PlayerRagdoll(), defaultRagdoll);
  EXPECT_FALSE(defaultRagdoll->activeSelf());
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(PlayerManagerTest, SwitchingEndsTheRagdollAndTheRideFirst) {
  CC::Player& hero = ScenePlayer();
  CC::PlayerManager& m = Manager();
  h.Frame();
  hero.ReplaceOnRagdoll(true);
  // Without this the null check after the switch would also pass if no ragdoll had ever been made.
  ASSERT_NE(hero.CurrentRagdoll(), nullptr);
  // Both flags are set by hand and no vehicle exists in the scene. The switch has to clear both of
  // them.
  interactions->inVehicle = interactions->sitInVehicle = true;
  m.SwitchPlayer(PlayerTemplate("Robot"));
  EXPECT_EQ(hero.CurrentRagdoll(), nullptr);
  EXPECT_FALSE(interactions->inVehicle);
  EXPECT_FALSE(interactions->sitInVehicle);
}

TEST_F(PlayerManagerTest, PlayerAsTargetIsTheRagdollsEntityWhileRagdolled) {
  CC::Player& hero = ScenePlayer();
  CC::PlayerManager& m = Manager();
  h.Frame();
  EXPECT_EQ(m.PlayerAsTarget(), &hero);
  hero.ReplaceOnRagdoll(true);
  auto* status = hero.CurrentRagdoll()->GetComponentInChildren<Game::Enemy::RagdollStatus>();
  // Also guards the comparison below, which would otherwise accept a null target for a null
  // status.
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(m.PlayerAsTarget(), status);
  hero.ResetRagdoll();
  // The target follows the player's state at the time of the call, so it is the hero again as soon
  // as the ragdoll is reset.
  EXPECT_EQ(m.PlayerAsTarget(), &hero);
  EXPECT_TRUE(hero.gameObject()->activeSelf());
}

TEST_F(PlayerManagerTest, TemplatesWithoutTheirPartsAreRefusedByName) {
  CC::Player& hero = ScenePlayer();
  CC::PlayerManager& m = Manager();
  eng::GameObject* bare = Template("Bare");
  eng::GameObject* noInitializer = PlayerTemplate("NoInitializer");
  // Each template is built complete and then loses one reference, so its refusal can only be due
  // to that part. "Bare" has none of the player's components at all.
  noInitializer->GetComponent<PlayerSetuperHelper>()->Initializer.Reset();
  eng::GameObject* noRagdoll = PlayerTemplate("NoRagdoll");
  noRagdoll->GetComponent<CC::Player>()->Ragdoll.Reset();
  // The cast gives the null the same type as the other entries. With a plain nullptr the element
  // type of the list could not be deduced.
  for (eng::GameObject* templ : {bare, noInitializer, noRagdoll, static_cast<eng::GameObject*>(nullptr)}) {
    // Emptied on each round, so the single error counted below belongs to this template.
    h.log().Clear();
    m.SwitchPlayer(templ);
    EXPECT_EQ(h.log().ErrorCount(), 1);
    if (templ) {
      EXPECT_TRUE(h.log().Contains("'" + templ->name() + "'"));
    }
    // A refusal must leave everything as it was: the hero is still the current player and still
    // active.
    EXPECT_EQ(m.Player.get(), &hero);
    EXPECT_TRUE(m.IsOriginalPlayer());
    EXPECT_TRUE(hero.gameObject()->activeSelf());
  }
}

TEST_F(PlayerManagerTest, LineOfSightIsBlockedOnlyByTheMaskWithinTheRadius) {
  ScenePlayer();
  CC::PlayerManager& m = Manager();
  m.PlayerSignlineMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
  eng::GameObject& wall = h.Create("Wall");
  wall.SetLayer(Layer("SimpleStaticObject"));
  // One metre thick along z, so the near face is half a metre closer than the wall's position:
  // 59.5 m when it stands at 60.
  wall.AddComponent<eng::BoxCollider>()->SetSize({10, 10, 1});
  Human& far = MakeHuman("Far", {0, 0, 80});
  h.FixedSteps(1);

  wall.transform()->SetPosition({0, 0, 60});
  EXPECT_TRUE(m.OnPlayerSignline(far)) << "the wall lies beyond the 50 m tested";
  EXPECT_FALSE(m.OnPlayerSignline(*far.transform())) << "the transform test has no radius";
  // A radius of 70 m reaches the face at 59.5 m, which the default of 50 m did not.
  EXPECT_FALSE(m.OnPlayerSignline(far, 70));
  wall.transform()->SetPosition({0, 0, 40});
  h.FixedSteps(1);
  EXPECT_FALSE(m.OnPlayerSignline(far));
  // The wall stays where it blocked the view a moment ago. Only its layer changes, to one outside
  // the mask.
  wall.SetLayer(Layer("Default"));
  h.FixedSteps(1);
  EXPECT_TRUE(m.OnPlayerSignline(far));
}

TEST_F(PlayerManagerTest, TheLevelUpEffectShowsUnlessThePlayerSitsInAVehicle) {
  ScenePlayer();
  Manager();
  eng::GameObject& effect = h.Create("Sparkles");
  eng::GameObject& go = h.Create("LevelUp");
  // Kept inactive while the component is added, so that Effect is already assigned when the
  // component wakes.
  go.SetActive(false);
  go.AddComponent<Game::Character::OnLevelUpEffectEnabler>()->Effect = &effect;
  go.SetActive(true);
  // The test never hides the effect itself, so it is the enabler that did on waking.
  EXPECT_FALSE(effect.activeSelf());
  auto& levels = Game::Character::Stats::LevelManager::Instance();
  interactions->inVehicle = true;
  levels.OnLevelUpAction();
  EXPECT_FALSE(effect.activeSelf());
  interactions->inVehicle = false;
  levels.OnLevelUpAction();
  EXPECT_TRUE(effect.activeSelf());
  // Destroyed at once and not at the end of a frame, so the handler count can be read on the next
  // line. The level manager is shared, and a handler left in it would outlive its object.
  eng::DestroyImmediate(&go);
  EXPECT_EQ(levels.OnLevelUpAction.Count(), 0u);
}

}  // namespace
