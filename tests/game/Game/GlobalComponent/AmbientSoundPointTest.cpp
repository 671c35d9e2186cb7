// Ambient zones: set-up of their pooled sources, switching and fading by the player's distance, box
// triggers with the soft stop, nested zones and pauses.
#include "Game/GlobalComponent/AmbientSoundPoint.h"

#include <gtest/gtest.h>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Managers/SoundManager.h"
#include "SoundTestUtil.h"
#include "eng/core/Layers.h"
#include "eng/core/Prefs.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

using Game::GlobalComponent::AmbientSoundPoint;
using Game::GlobalComponent::PoolManager;
using Game::Managers::SoundManager;
using ZoneType = AmbientSoundPoint::ZoneType;

namespace {

// Builds a small city with a holder for sound sources, a player and zones made to order, then
// moves the player along x and lets time pass. A zone sets up its sources half a second after it
// starts and checks the player's distance every half second, so each move is followed by a wait
// long enough for the next check. Spheres start and stop by that distance, boxes by their trigger.
// The tests read the zone's playing and muting flags next to the state and volume of its source,
// since a source can sound on after its zone has stopped.
class AmbientZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager outlives a single test, so it is reset before and after each one. Otherwise a
    // volume or mute set in one test would reach the next.
    SoundManager::ResetInstance();
    h.CreateWith<PoolManager>("PoolManager");
    // Made in the template scene, as the model for the zones' sources and not as an object of the
    // played scene.
    sample = eng::GameObject::CreateIn(h.engine().templateScene(), "AmbientPoint");
    auto* src = sample->AddComponent<eng::AudioSource>();
    // The source must stay silent until its zone starts it.
    src->SetPlayOnAwake(false);
    src->SetLoop(true);
    city = &h.Create("City");
    holder = &h.Create("AudioSorses", city);
    player = &h.Create("Player");
    // Far outside the zones built here, the largest of which has a radius of 30 m, so none plays
    // before a test moves the player.
    player->transform()->SetPosition({100, 0, 0});
    // The zones hear the player the interactions manager names (a bare player, never set up).
    h.CreateWith<Game::Character::PlayerInteractionsManager>("Interactions");
    players = &h.CreateWith<Game::Character::CharacterController::PlayerManager>("PlayerManager");
    hero = player->AddComponent<Game::Character::CharacterController::Player>();
    players->Player = hero;
  }
  void TearDown() override { SoundManager::ResetInstance(); }

  // The object is switched off while the component is added and filled in, and switched on last.
  // The zone thus starts up with its type, size, sample and sounds complete. Without a parent it
  // goes under the city; a zone passed as parent makes it a nested one. Each sound may swing
  // between a share of 0.2 and 1.0.
  AmbientSoundPoint& Zone(const std::string& name, eng::GameObject* parent, ZoneType type, float distance,
                          eng::Vector3 box = {}, int sounds = 1) {
    auto& go = h.Create(name, parent ? parent : city);
    go.SetActive(false);
    auto* z = go.AddComponent<AmbientSoundPoint>();
    z->CurrZoneType = type;
    z->SwitchingDistance = distance;
    z->BoxRect = box;
    z->AmbiantPointPrefab = sample;
    for (int i = 0; i < sounds; ++i) {
      AmbientSoundPoint::AmbientPoint p;
      p.Name = name + std::to_string(i);
      p.AmbientSound = soundtest::Tone(name, 1, 8000);
      p.MinVolume = 0.2f;
      p.MaxVolume = 1.0f;
      z->AmbientPoints.push_back(p);
    }
    go.SetActive(true);
    return *z;
  }
  void PlayerAt(float x) { player->transform()->SetPosition({x, 0, 0}); }
  // A 30 x 6 x 12 box zone, set up, with the player 40 m away carrying a body its trigger reports.
  AmbientSoundPoint& SquareWithATriggerReachingThePlayer() {
    player->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    auto* body = player->AddComponent<eng::Rigidbody>();
    // Kinematic and without gravity, the body stays where the test puts it and still sets off
    // triggers.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    PlayerAt(40);
    // The distance of 10 is replaced during set-up by the mean of the sides, 16 m. At 40 m the
    // player is beyond 16 + 20 = 36 m, so the trigger starts switched off.
    AmbientSoundPoint& z = Zone("Square", nullptr, ZoneType::Box, 10, {30, 6, 12});
    Wait(1);
    return z;
  }
  // Turns seconds into whole frames: 0.6 s at 0.02 s a frame are 30. The added half rounds to the
  // nearest count, as a quotient of 29.99 would otherwise be cut to 29.
  void Wait(float seconds) { h.Frames(static_cast<int>(seconds / h.frameDt() + 0.5f)); }
  static eng::AudioSource* Source(AmbientSoundPoint& z, size_t i = 0) { return z.AmbientPoints[i].AudioSource.get(); }

  eng::test::Harness h;
  eng::GameObject* sample = nullptr;
  eng::GameObject* city = nullptr;
  eng::GameObject* holder = nullptr;
  eng::GameObject* player = nullptr;
  Game::Character::CharacterController::Player* hero = nullptr;
  Game::Character::CharacterController::PlayerManager* players = nullptr;
};

TEST_F(AmbientZoneTest, SetUpPutsOneLoopingSourcePerSoundUnderTheHolder) {
  for (bool withHolder : {true, false}) {
    SCOPED_TRACE(withHolder ? "holder" : "no holder");
    // The holder is found by its name, so renaming it is enough to make the second zone go
    // without. Its sources then have no parent.
    if (!withHolder) holder->SetName("Elsewhere");
    AmbientSoundPoint& z = Zone(withHolder ? "Park" : "Lake", nullptr, ZoneType::Sphere, 12, {}, 2);
    // Moved after the zone was switched on but before its set-up has run, so the sources must take
    // the position held at set-up.
    z.transform()->SetPosition({3, 0, 4});
    Wait(0.4f);
    EXPECT_EQ(Source(z), nullptr);  // set-up waits half a second
    Wait(0.2f);
    ASSERT_EQ(z.AmbientPoints.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      eng::AudioSource* s = Source(z, i);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->gameObject()->name(), z.name() + "_" + std::to_string(i));
      EXPECT_EQ(s->transform()->parent(), withHolder ? holder->transform() : nullptr);
      EXPECT_EQ(s->transform()->position(), eng::Vector3(3, 0, 4));
      EXPECT_EQ(s->clip(), z.AmbientPoints[i].AmbientSound);
      EXPECT_FLOAT_EQ(s->maxDistance(), 12);
      EXPECT_FLOAT_EQ(s->volume(), 0.2f);
      EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_EQ(z.gameObject()->layer(), eng::LayerMask::NameToLayer("AmbiantSound"));
    EXPECT_EQ(z.player.get(), player->transform());
  }
}

TEST_F(AmbientZoneTest, ASphereStartsLowFadesInsideNineTenthsAndStopsAtOnceBeyondItsRadius) {
  AmbientSoundPoint& z = Zone("Park", nullptr, ZoneType::Sphere, 10);
  PlayerAt(20);
  Wait(1);
  eng::AudioSource* s = Source(z);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(z.IsPlaing);

  // Inside the radius of 10 m but outside 0.9 x 10 = 9 m: the zone plays, yet its sound is held
  // down.
  PlayerAt(9.5f);
  Wait(0.6f);
  EXPECT_TRUE(z.IsPlaing);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(z.muting);
  EXPECT_NEAR(s->volume(), 0.2f, 0.002f);  // held at the minimum share

  // Just inside 9 m the sound fades up. Two seconds lift it clearly, but not to the full level.
  PlayerAt(8.9f);
  Wait(2);
  EXPECT_FALSE(z.muting);
  float up = s->volume();
  EXPECT_GT(up, 0.4f);
  EXPECT_LT(up, 1.0f);

  // Back in the outer ring the sound fades down while the source keeps playing. It stops only
  // beyond the radius.
  PlayerAt(9.9f);
  Wait(1);
  EXPECT_TRUE(z.muting);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->volume(), up - 0.05f);

  // A sphere has no soft stop: the next distance check past 10 m cuts the source, whatever its
  // volume.
  PlayerAt(10.1f);
  Wait(0.5f);
  EXPECT_FALSE(z.IsPlaing);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AmbientZoneTest, ABoxSwitchesOnTheMeanOfItsSides) {
  // The player has no collider in this test, so nothing enters the trigger and the distance rules
  // are seen alone.
  AmbientSoundPoint& z = Zone("Square", nullptr, ZoneType::Box, 10, {30, 6, 12});
  Wait(0.6f);
  // (30 + 6 + 12) / 3 = 16, which takes the place of the 10 passed in.
  EXPECT_FLOAT_EQ(z.SwitchingDistance, 16);
  ASSERT_NE(z.BoxTrigger.get(), nullptr);
  EXPECT_TRUE(z.BoxTrigger->isTrigger());
  EXPECT_EQ(z.BoxTrigger->size(), eng::Vector3(30, 6, 12));
  struct Case {
    float x;
    bool triggerOn, muting;
  };
  // Trigger kept on within 16 + 20 m; fading down beyond 0.9 x 16 = 14.4 m, even inside the 15 m half-length.
  const Case cases[] = {{37, false, true}, {35, true, true}, {14.6f, true, true}, {14.2f, true, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PlayerAt(c.x);
    Wait(0.6f);  // a detection pass every 0.5 s: 26 frames of 0.02f s
    EXPECT_EQ(z.BoxTrigger->enabled(), c.triggerOn);
    EXPECT_EQ(z.muting, c.muting);
  }
}

TEST_F(AmbientZoneTest, ABoxPlaysFromEnteringItsTriggerAndFadesOutAfterLeaving) {
  AmbientSoundPoint& z = SquareWithATriggerReachingThePlayer();
  eng::AudioSource* s = Source(z);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(z.IsPlaing);

  PlayerAt(5);
  // Five frames are less than the half second between distance checks, so it is the trigger that
  // starts the zone this quickly.
  Wait(0.1f);
  EXPECT_TRUE(z.IsPlaing);
  EXPECT_TRUE(s->isPlaying());
  Wait(3);
  float full = s->volume();
  EXPECT_GT(full, 0.4f);

  // Outside the box, which ends 15 m from its centre, but within the 36 m that keep the trigger
  // switched on, so it can still report the exit.
  PlayerAt(25);
  Wait(0.1f);
  // The flag drops at once, while the source plays on until the fade reaches its minimum share of
  // 0.2 and stops it.
  EXPECT_FALSE(z.IsPlaing);
  EXPECT_TRUE(s->isPlaying());  // fading, not cut
  Wait(1);
  EXPECT_LT(s->volume(), full);
  Wait(20);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->volume(), 0.2f, 0.0011f);
}

// Coming back while the sound fades out ends the fade-out: the zone fades up to its full level as on a
// first entry, however often the player steps out and back, and the last exit still stops it.
TEST_F(AmbientZoneTest, ABoxReenteredWhileFadingOutRecoversItsFullLevel) {
  AmbientSoundPoint& z = SquareWithATriggerReachingThePlayer();
  eng::AudioSource* s = Source(z);
  ASSERT_NE(s, nullptr);
  PlayerAt(5);
  Wait(3);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    PlayerAt(25);
    // Half a second is too short for the fade-out to finish, so each return meets a source that is
    // still playing.
    Wait(0.5f);
    ASSERT_FALSE(z.IsPlaing);
    PlayerAt(5);
    Wait(0.5f);
    ASSERT_TRUE(z.IsPlaing);
  }
  // Long enough to climb to the maximum share of 1.0. A fade-out left over from one of the four
  // exits would hold the volume lower.
  Wait(12);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(s->volume(), 0.99f);

  PlayerAt(25);
  Wait(20);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->volume(), 0.2f, 0.0011f);
  // Nothing is left pulling the sources down: a later visit plays at the full level again.
  PlayerAt(5);
  Wait(12);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(s->volume(), 0.99f);
}

TEST_F(AmbientZoneTest, AZoneFadesDownWhileANestedZoneInsideItPlays) {
  AmbientSoundPoint& outer = Zone("Park", nullptr, ZoneType::Sphere, 30);
  // The fountain is nested by being a child of the park's object. Its radius of 5 m lies within
  // the park's 30 m.
  AmbientSoundPoint& inner = Zone("Fountain", outer.gameObject(), ZoneType::Sphere, 5);
  PlayerAt(10);
  Wait(3);
  EXPECT_TRUE(outer.IsPlaing);
  EXPECT_FALSE(inner.IsPlaing);
  float outerUp = Source(outer)->volume();
  EXPECT_GT(outerUp, 0.4f);

  PlayerAt(2);
  Wait(3);
  EXPECT_TRUE(inner.IsPlaing);
  // At 2 m the player is well inside 0.9 x 30 = 27 m, where the park alone would fade up. The
  // playing fountain is what turns it down.
  EXPECT_TRUE(outer.muting);
  EXPECT_FALSE(inner.muting);
  EXPECT_LT(Source(outer)->volume(), outerUp - 0.1f);
  EXPECT_GT(Source(inner)->volume(), 0.4f);
}

TEST_F(AmbientZoneTest, APauseSilencesPlayingZonesAndResumingRestoresTheSoundVolumeOnce) {
  AmbientSoundPoint& z = Zone("Park", nullptr, ZoneType::Sphere, 10);
  PlayerAt(0);
  Wait(3);
  eng::AudioSource* s = Source(z);
  ASSERT_TRUE(s && s->isPlaying());
  SoundManager& sounds = SoundManager::Instance();
  sounds.SetSoundValue(0.5f);
  h.Frame();
  // The zone's own share is kept apart from the sound setting, and the source plays at their
  // product: a share of 0.8 at half volume gives 0.4.
  float share = z.AmbientPoints[0].CurrentVolume;
  EXPECT_NEAR(s->volume(), share * 0.5f, 0.01f);

  sounds.SetGameSoundMuted(true);
  // One frame is enough: muting takes effect at once and does not go through the slow fade.
  h.Frame();
  EXPECT_FLOAT_EQ(z.currentVolume, 0);
  EXPECT_FLOAT_EQ(s->volume(), 0);

  sounds.SetGameSoundMuted(false);
  h.Frame();
  // The announcement carries the sound volume itself; it is not multiplied by it a second time.
  EXPECT_FLOAT_EQ(z.currentVolume, 0.5f);
  EXPECT_NEAR(s->volume(), z.AmbientPoints[0].CurrentVolume * 0.5f, 1e-5f);
}

TEST_F(AmbientZoneTest, WithoutAPlayerZonesWaitAndTakeUpOneThatAppears) {
  // Cleared before the zone is made, so its set-up runs without a player as well.
  players->Player.Reset();
  PlayerAt(0);
  AmbientSoundPoint& z = Zone("Park", nullptr, ZoneType::Sphere, 10);
  Wait(2);
  EXPECT_FALSE(z.IsPlaing);
  EXPECT_FALSE(z.muting);
  players->Player = hero;
  // The zone keeps looking for a player, so one set later is picked up at the next check, within
  // half a second.
  Wait(0.6f);
  EXPECT_TRUE(z.IsPlaing);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

// The shipped game scene: every zone hears the hero the scene holds, the box through its trigger.
TEST(AmbientZonesInTheGameScene, EveryZoneHearsTheHero) {
  eng::test::Harness h;
  SoundManager::ResetInstance();
  // The build list and the stored settings are opened before the scene is loaded by its name.
  ASSERT_TRUE(h.engine().LoadBuildList());
  ASSERT_TRUE(h.engine().prefs().Open(h.folder()));
  eng::SceneManager::LoadScene("Game");
  h.Frame();
  auto* hero = eng::FindObjectOfType<Game::Character::CharacterController::Player>();
  ASSERT_NE(hero, nullptr);
  std::vector<AmbientSoundPoint*> zones = eng::FindObjectsOfType<AmbientSoundPoint>();
  ASSERT_FALSE(zones.empty());
  bool box = false;
  for (AmbientSoundPoint* z : zones) {
    SCOPED_TRACE(z->name());
    box = box || z->CurrZoneType == ZoneType::Box;
    hero->transform()->SetPosition(z->transform()->position());
    // 75 frames are 1.5 s at 0.02 s each, which covers the half second of set-up and the checks
    // after it.
    h.Frames(75);
    EXPECT_TRUE(z->IsPlaing);
    hero->transform()->SetPosition(z->transform()->position() + eng::Vector3(500, 0, 0));
    h.Frames(75);
    EXPECT_FALSE(z->IsPlaing);
  }
  // Makes sure that the scene holds at least one box, as the loop would otherwise pass without
  // having tried a trigger.
  EXPECT_TRUE(box);
  EXPECT_EQ(h.log().ErrorCount(), 0);
  h.engine().Shutdown();
  SoundManager::ResetInstance();
}

}  // namespace
