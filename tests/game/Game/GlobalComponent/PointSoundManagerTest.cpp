// One-shot sounds at points: choice by kind and name, pooled objects kept for the clip's length of game
// time, the volume through pauses, the animation-state behaviours, and the game's own configuration.
#include "Game/GlobalComponent/PointSoundManager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>

#include "Game/Character/Extras/ExplosionSFX.h"
#include "Game/GlobalComponent/PlaySoundOnAnimation.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Managers/SoundManager.h"
#include "SoundTestUtil.h"
#include "eng/anim/Animator.h"
#include "eng/anim/Controller.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Renderers.h"

using Game::GlobalComponent::PointSoundManager;
using Game::GlobalComponent::PoolManager;
using Game::GlobalComponent::TypeOfSound;
using Game::Managers::SoundManager;
using soundtest::Tone;

namespace {

// Supplies a pool and an audio template, but no sound manager: a test that needs one calls Manager
// with its own clips. Play-on-awake is off in the template, so a copy sounds because the manager
// started it and not because it was activated.
class PointSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sound settings are shared by the whole process. They are reset both before and after a
    // test, so a volume or mute set in one does not reach the next.
    SoundManager::ResetInstance();
    pools = &h.CreateWith<PoolManager>("PoolManager");
    sample = eng::GameObject::CreateIn(h.engine().templateScene(), "PointSound");
    auto* src = sample->AddComponent<eng::AudioSource>();
    src->SetPlayOnAwake(false);
  }
  void TearDown() override { SoundManager::ResetInstance(); }

  // The component is added while its object is inactive, so that the template, volume and clips
  // are in place before activation wakes it. Setting them after waking would test a manager that
  // started without its configuration.
  PointSoundManager& Manager(std::vector<PointSoundManager::AudioClipConfig> clips, float volume = 1) {
    auto& go = h.Create("PointSoundManager");
    go.SetActive(false);
    auto* m = go.AddComponent<PointSoundManager>();
    m->pointSound = sample;
    m->Volume = volume;
    m->AudioClips = std::move(clips);
    go.SetActive(true);
    return *m;
  }
  static PointSoundManager::AudioClipConfig Config(const std::string& name, eng::AudioClipPtr clip, float volume,
                                                   TypeOfSound type) {
    PointSoundManager::AudioClipConfig c;
    c.name = name;
    c.clip = std::move(clip);
    c.volume = volume;
    c.type = type;
    return c;
  }
  // Lists the audio sources of pooled copies in use, oldest take first, so index 1 is the sound
  // requested after index 0. It reports at most 64, and goes by pool state, not by whether the
  // source is still audible.
  std::vector<eng::AudioSource*> Playing() {
    std::array<eng::AudioSource*, 64> slots{};
    int n = pools->GetItemInUse(std::span<eng::AudioSource*>(slots));
    return {slots.begin(), slots.begin() + n};
  }

  eng::test::Harness h;
  PoolManager* pools = nullptr;
  eng::GameObject* sample = nullptr;
};

TEST_F(PointSoundTest, AKindPlaysEachOfItsSoundsAboutEquallyOften) {
  // The entry of another kind sits between the KickCar ones, so a choice that treated the kind as
  // one contiguous run of entries would be caught.
  PointSoundManager& m = Manager({Config("a", Tone("KickCarA", 0.1f), 1, TypeOfSound::KickCar),
                                  Config("obj", Tone("KickObj", 0.1f), 1, TypeOfSound::KickObj),
                                  Config("b", Tone("KickCarB", 0.1f), 1, TypeOfSound::KickCar),
                                  Config("c", Tone("KickCarC", 0.1f), 1, TypeOfSound::KickCar)});
  // A fixed seed makes the counts the same in repeated runs, so the tolerance below cannot fail
  // now and then by chance.
  eng::Random::InitState(7);
  std::map<std::string, int> count;
  const int kRequests = 3000;
  for (int i = 0; i < kRequests; ++i) {
    eng::AudioSource* s = m.PlaySoundAtPoint({1, 2, 3}, TypeOfSound::KickCar);
    ASSERT_NE(s, nullptr);
    ++count[s->clip()->name()];
    EXPECT_EQ(s->transform()->position(), eng::Vector3(1, 2, 3));
    // Handing the copy back at once keeps the pool small; 3000 copies left in use would run into
    // its maximum of 100.
    pools->ReturnToPool(s->gameObject());
  }
  EXPECT_EQ(count.count("KickObj"), 0u);
  for (const char* clip : {"KickCarA", "KickCarB", "KickCarC"}) {
    SCOPED_TRACE(clip);
    // An even share is 1000 of 3000 requests, and the tolerance of 0.03 accepts roughly 910 to
    // 1090.
    EXPECT_NEAR(count[clip] / static_cast<double>(kRequests), 1.0 / 3.0, 0.03);
  }
}

TEST_F(PointSoundTest, ByNameTheLastOfTheNameIsPlayed) {
  // Two entries share a name but have different clips, so the clip's name tells which entry was
  // chosen.
  PointSoundManager& m = Manager({Config("QwestFailed", Tone("First", 0.2f), 1, TypeOfSound::None),
                                  Config("Other", Tone("Other", 0.2f), 1, TypeOfSound::None),
                                  Config("QwestFailed", Tone("Second", 0.2f), 1, TypeOfSound::None)});
  eng::AudioSource* s = m.PlaySoundAtPoint({0, 0, 0}, std::string("QwestFailed"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip()->name(), "Second");
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(PointSoundTest, UnknownKindsNamesAndMissingClipsPlayNothing) {
  PointSoundManager& m = Manager({Config("Boom", Tone("Boom", 0.2f), 1, TypeOfSound::Explosion),
                                  Config("Silent", nullptr, 1, TypeOfSound::Fail)});
  struct Case {
    const char* name;
    std::function<eng::AudioSource*()> play;
    const char* error;  // nullptr: silently
  };
  const Case cases[] = {
      {"kind of no sound", [&] { return m.PlaySoundAtPoint({}, TypeOfSound::KickCar); }, "Wrong type"},
      {"no kind", [&] { return m.PlaySoundAtPoint({}, TypeOfSound::None); }, "Wrong type"},
      {"unknown name", [&] { return m.PlaySoundAtPoint({}, std::string("Nope")); }, "Wrong sound name"},
      {"configured without a clip", [&] { return m.PlaySoundAtPoint({}, TypeOfSound::Fail); }, nullptr},
      {"no clip given", [&] { return m.PlayCustomClipAtPoint({}, nullptr); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so an error logged by an earlier one can neither satisfy nor spoil
    // this check.
    h.log().Clear();
    EXPECT_EQ(c.play(), nullptr);
    // A refused request must not leave a copy checked out, as nobody would hold a pointer to
    // return it.
    EXPECT_EQ(pools->ItemInUseCount, 0);
    if (c.error) {
      EXPECT_TRUE(h.log().Contains(c.error, eng::LogLevel::Error));
    } else {
      EXPECT_EQ(h.log().ErrorCount(), 0);
    }
  }
}

TEST_F(PointSoundTest, WithoutAManagerTheRequestIsRefusedWithAnError) {
  // The fixture creates no sound manager, so none is registered here. The answer is null plus a
  // logged error, whereas PoolManager::Instance throws in the same situation.
  EXPECT_EQ(PointSoundManager::Instance(), nullptr);
  EXPECT_TRUE(h.log().Contains("PointSoundManager is no initialized", eng::LogLevel::Error));
}

TEST_F(PointSoundTest, ASoundObjectIsFreedAfterItsClipsLengthOfGameTime) {
  PointSoundManager& m = Manager({});
  struct Case {
    const char* name;
    float pauseAt;  // game seconds after the start when the game pauses for 3 real seconds; < 0: never
  };
  for (const Case& c : {Case{"running", -1}, Case{"paused midway", 0.5f}}) {
    SCOPED_TRACE(c.name);
    eng::AudioSource* s = m.PlayCustomClipAtPoint({0, 0, 0}, Tone("Jingle", 1.5f));
    ASSERT_NE(s, nullptr);
    eng::GameObject* copy = s->gameObject();
    float start = eng::Time::time();
    float startReal = eng::Time::unscaledTime();
    bool paused = false;
    // The limit of 5 game seconds ends the loop if the copy is never freed, so that fault shows as
    // a failed expectation and not as a hang.
    while (pools->IsInUse(copy) && eng::Time::time() - start < 5) {
      // The flag allows one pause per case. Without it the time condition would still hold after
      // resuming, and the game would pause again and again.
      if (!paused && c.pauseAt >= 0 && eng::Time::time() - start >= c.pauseAt) {
        paused = true;
        eng::Time::SetTimeScale(0);
        h.Frames(150);  // 3 s of real time
        EXPECT_TRUE(pools->IsInUse(copy));
        eng::Time::SetTimeScale(1);
      }
      // The copy should be in use exactly as long as it sounds: freed early it would cut the clip,
      // freed late it would hold a silent object.
      EXPECT_EQ(s->isPlaying(), pools->IsInUse(copy));
      h.Frame();
    }
    EXPECT_FALSE(pools->IsInUse(copy));
    // Game time comes to 1.5 s in both cases, because the pause adds none. The tolerance leaves
    // room for one frame of 0.02 s.
    EXPECT_NEAR(eng::Time::time() - start, 1.5f, 0.03f);
    // Real time includes the pause: 1.5 s of clip plus 3 s of standing still gives 4.5 s.
    EXPECT_NEAR(eng::Time::unscaledTime() - startReal, c.pauseAt < 0 ? 1.5f : 4.5f, 0.1f);
  }
}

TEST_F(PointSoundTest, VolumesMultiplyOnceThroughPausesAndNewVolumes) {
  // The manager's volume and the entry's share multiply: 0.8 x 0.5 = 0.4 for the configured sound,
  // while a bare clip at 1.0 gets 0.8.
  PointSoundManager& m = Manager({Config("Boom", Tone("Boom", 0.5f), 0.5f, TypeOfSound::Explosion)}, 0.8f);
  SoundManager& sounds = SoundManager::Instance();
  struct Step {
    const char* name;
    std::function<void()> act;
    float boom;    // a configured sound of share 0.5
    float custom;  // a bare clip
  };
  // The steps build on each other and must stay in this order. Setting the sound value to 0.5
  // halves both results, to 0.8 x 0.5 x 0.5 = 0.2 and 0.8 x 0.5 = 0.4. If a resume applied that
  // value a second time, they would drop to 0.1 and 0.2.
  const Step steps[] = {
      {"at wake", [] {}, 0.4f, 0.8f},
      {"paused", [&] { sounds.SetGameSoundMuted(true); }, 0, 0},
      {"resumed", [&] { sounds.SetGameSoundMuted(false); }, 0.4f, 0.8f},
      {"sound volume 0.5", [&] { sounds.SetSoundValue(0.5f); }, 0.2f, 0.4f},
      // Every pause announces the stored volume again; it must not be applied on top of itself.
      {"paused again", [&] { sounds.SetGameSoundMuted(true); }, 0, 0},
      {"resumed again", [&] { sounds.SetGameSoundMuted(false); }, 0.2f, 0.4f},
      {"muting the other sounds", [&] { sounds.SetSoundMuted(true); }, 0.2f, 0.4f},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    st.act();
    // Fresh sounds are requested after the step, so this checks the volume given to a new sound,
    // not a change to one already playing.
    eng::AudioSource* boom = m.PlaySoundAtPoint({}, TypeOfSound::Explosion);
    eng::AudioSource* custom = m.PlaySoundAtPoint({}, Tone("Custom", 0.5f), 1.0f);
    ASSERT_TRUE(boom && custom);
    EXPECT_FLOAT_EQ(boom->volume(), st.boom);
    EXPECT_FLOAT_EQ(custom->volume(), st.custom);
    pools->ReturnToPool(boom->gameObject());
    pools->ReturnToPool(custom->gameObject());
  }
}

TEST_F(PointSoundTest, AListenerHearsTheSoundAtItsShareAndNothingWhilePaused) {
  soundtest::Ears ears;
  std::string why;
  ASSERT_TRUE(ears.Open(h, &why)) << why;
  PointSoundManager& m = Manager({Config("Boom", Tone("Boom", 2), 0.5f, TypeOfSound::Explosion)}, 0.8f);
  SoundManager& sounds = SoundManager::Instance();
  // Measures one sound by itself: the copy goes back to the pool before the next request,
  // otherwise the next measurement would include it.
  auto hear = [&](eng::AudioSource* s) {
    double loud = ears.Loudness();
    pools->ReturnToPool(s->gameObject());
    return loud;
  };
  // The reference must play without the manager's 0.8 for the shares below to hold. With 0.8
  // applied to it, the first case would come out as 0.4 / 0.8 = 0.5 instead of 0.4.
  double full = hear(m.PlaySound(Tone("Reference", 2), {}, 1));
  // The measured values are divided by this one, so a nearly silent reference has to stop the test
  // here.
  ASSERT_GT(full, 0.05);

  struct Case {
    const char* name;
    std::function<void()> act;
    double share;
  };
  const Case cases[] = {
      {"0.8 x 0.5", [] {}, 0.4},
      {"paused", [&] { sounds.SetGameSoundMuted(true); }, 0},
      {"sound 0.5, paused and resumed", [&] {
         // The previous case left the game paused, so this one first resumes. The second pause and
         // resume then show that the volume still counts once: 0.8 x 0.5 x 0.5 = 0.2.
         sounds.SetGameSoundMuted(false);
         sounds.SetSoundValue(0.5f);
         sounds.SetGameSoundMuted(true);
         sounds.SetGameSoundMuted(false);
       }, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_NEAR(hear(m.PlaySoundAtPoint({}, TypeOfSound::Explosion)) / full, c.share, 0.02);
  }
}

TEST_F(PointSoundTest, AnimationStatesPlayTheirSoundWhereTheAnimatorIs) {
  // The returned manager is not needed, because the state behaviours are given no reference to it.
  // Only a rope sound is configured, so the kick clip heard later must come from the path in its
  // state.
  Manager({Config("Rope", Tone("Rope", 0.3f), 1, TypeOfSound::RopeShoot)});
  auto& hero = h.Create("Hero");
  hero.transform()->SetPosition({5, 0, -2});
  auto* animator = hero.AddComponent<eng::Animator>();
  // Entering the default state plays the first sound, and the trigger leads to the second. The
  // number 12 has to stay the value of TypeOfSound::RopeShoot, the one kind configured here;
  // renumbering the enum would break this test.
  animator->SetController(eng::anim::ControllerAsset::Parse(R"({
    "parameters": [{"name":"kick","type":"trigger"}],
    "clips": {"A": {"length": 1}},
    "layers": [{"name": "Base", "defaultState": "Rope", "states": [
      {"name": "Rope", "clip": "A", "behaviours": [{"type": "PlaySoundTypeOnAnimation", "fields": {"soundType": 12}}],
       "transitions": [{"to": "Kick", "duration": 0, "conditions": [{"parameter": "kick"}]}]},
      {"name": "Kick", "clip": "A", "behaviours": [{"type": "PlaySoundOnAnimation", "fields": {"sound": "Audio/KickObj"}}]}]}]
  })", "SoundStates"));
  h.Frames(2);
  std::vector<eng::AudioSource*> playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->clip()->name(), "Rope");
  EXPECT_EQ(playing[0]->transform()->position(), eng::Vector3(5, 0, -2));

  // Moving before the trigger shows that the position is read when the state is entered. The 0.3 s
  // rope sound is still in use a few frames later, so the new sound is the second in the list.
  hero.transform()->SetPosition({7, 1, 0});
  animator->SetTrigger("kick");
  h.Frames(2);
  playing = Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[1]->clip()->name(), "KickObj");
  EXPECT_EQ(playing[1]->transform()->position(), eng::Vector3(7, 1, 0));
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(PointSoundTest, TheGamesSoundsConfigureEveryKindWithAClipOfItsOwn) {
  // Inspects the game's own asset as loaded, without placing it in a scene, so the test fails when
  // the data loses an entry or a clip.
  eng::GameObject* t = h.engine().LoadTemplate("Prefabs/Sound/PointSoundManager");
  ASSERT_NE(t, nullptr);
  auto* m = t->GetComponent<PointSoundManager>();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->pointSound.get(), nullptr);
  EXPECT_NE(m->pointSound->GetComponent<eng::AudioSource>(), nullptr);
  ASSERT_NE(m->SamplePointSound3D.get(), nullptr);
  // Walks the enum by number, so it relies on the kinds lying without gaps between Explosion and
  // Fail. A kind added after Fail would go unchecked.
  for (int k = static_cast<int>(TypeOfSound::Explosion); k <= static_cast<int>(TypeOfSound::Fail); ++k) {
    SCOPED_TRACE(k);
    int clips = 0;
    // An entry counts only if its clip exists and has a length; a kind whose entries are all empty
    // would play nothing in the game.
    for (const auto& c : m->AudioClips)
      if (c.type == static_cast<TypeOfSound>(k) && c.clip && c.clip->length() > 0) ++clips;
    EXPECT_GE(clips, 1);
  }
  bool failed = false;
  // This sound is requested by name, so the loop over kinds above would not notice its absence.
  for (const auto& c : m->AudioClips) failed = failed || (c.name == "QwestFailed" && c.clip);
  EXPECT_TRUE(failed);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

// The explosion emitter: the standard explosion sound unless a clip is given; without a visual its own
// emitters burst at the point.
TEST_F(PointSoundTest, TheExplosionEmitterSoundsTheStandardOrACustomClipAndBurstsWithoutAVisual) {
  Manager({Config("boom", Tone("Boom", 0.5f), 1, TypeOfSound::Explosion), Config("kick", Tone("Kick", 0.5f), 1, TypeOfSound::KickCar)});
  auto& go = h.Create("ExplosionSFX");
  // The child emitter is added and its playOnAwake cleared before anything wakes, so the particles
  // counted later come from the burst alone.
  go.SetActive(false);
  auto* sfx = go.AddComponent<Game::Character::Extras::ExplosionSFX>();
  auto* own = h.Create("Sparks", &go).AddComponent<eng::ParticleSystem>();
  own->playOnAwake = false;
  go.SetActive(true);
  sfx->Emit({4, 0, 4}, nullptr);
  ASSERT_EQ(Playing().size(), 1u);
  EXPECT_EQ(Playing()[0]->clip()->name(), "Boom");
  EXPECT_EQ(Playing()[0]->transform()->position(), eng::Vector3(4, 0, 4));
  EXPECT_EQ(go.transform()->position(), eng::Vector3(4, 0, 4));
  EXPECT_EQ(own->particleCount(), sfx->BurstCount);
  // No frame has passed since the first Emit, so the first sound is still in use and the new one
  // takes the second place.
  sfx->Emit({8, 0, 8}, nullptr, Tone("Custom", 0.5f), 0.5f);
  ASSERT_EQ(Playing().size(), 2u);
  EXPECT_EQ(Playing()[1]->clip()->name(), "Custom");
}

}  // namespace
