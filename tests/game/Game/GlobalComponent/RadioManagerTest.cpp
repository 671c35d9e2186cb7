// The music source: the menu playlist, the timed-quest loop, its volume; the radio: stations that play on
// while away, the next clip, the station axis, and the timed quest keeping it off.
#include "Game/GlobalComponent/RadioManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "Core/BaseProfile.h"
#include "Game/GlobalComponent/BackgroundMusic.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Managers/SoundManager.h"
#include "SoundTestUtil.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/input/InputSystem.h"

using Game::GlobalComponent::RadioManager;
using Game::Managers::SoundManager;

namespace {

// Clips sampled at 100 Hz: minutes of sound in a few kilobytes.
eng::AudioClipPtr Song(const std::string& name, float seconds) { return soundtest::Tone(name, seconds, 100); }

// The music object and the radio in a harness of their own, with stations of clips of the given lengths.
struct Rig {
  // The order matters: the sound singleton is reset, the scene is made and beforeWake stores its
  // settings before the music object turns active, because BackgroundMusic reads the scene and
  // settings as it wakes. Stations are filled in after the radio component is added but before any
  // step is run.
  explicit Rig(const std::vector<std::vector<float>>& stations, const char* sceneName = nullptr,
               const std::function<void()>& beforeWake = {}) {
    SoundManager::ResetInstance();
    if (sceneName) h.engine().CreateScene(sceneName);
    if (beforeWake) beforeWake();
    auto& musicGo = h.Create("BackgroundMusic");
    // Kept inactive while it is put together, so that BackgroundMusic wakes only once its source
    // and quest clip are in place.
    musicGo.SetActive(false);
    source = musicGo.AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    music = musicGo.AddComponent<BackgroundMusic>();
    music->TimeQuestClip = Song("TimedQuest", 30);
    musicGo.SetActive(true);
    radio = h.Create("RadioManager").AddComponent<RadioManager>();
    for (size_t s = 0; s < stations.size(); ++s) {
      RadioManager::RadioStation st;
      // Tests read these names back: station 0 posts "Station0" and its first clip is
      // "Station0.0".
      st.Name = "Station" + std::to_string(s);
      for (size_t c = 0; c < stations[s].size(); ++c)
        st.AudioClips.push_back(Song(st.Name + "." + std::to_string(c), stations[s][c]));
      radio->Stations.push_back(st);
    }
  }
  // RadioNameMessage is static and tests fill it with lambdas that capture their locals, so it
  // must be cleared before the next test can post to it.
  ~Rig() {
    RadioManager::RadioNameMessage = nullptr;
    SoundManager::ResetInstance();
  }
  // Runs physics steps until the physics-step game time reaches t.
  void StepTo(float t) {
    while (eng::Time::fixedTime() + 0.001f < t) h.FixedSteps(1);
  }
  // Usable once the radio has tuned a station. The reference points into the Stations vector, so
  // it doesn't survive adding a station.
  RadioManager::RadioStation& Current() { return radio->Stations[static_cast<size_t>(radio->currentRadioIndex)]; }
  std::string ClipName() const { return source->clip() ? source->clip()->name() : std::string("none"); }

  // Declared first, so the engine exists before the constructor body runs and outlives the
  // destructor body. The pointers below are borrowed from objects that live in it.
  eng::test::Harness h;
  eng::AudioSource* source = nullptr;
  BackgroundMusic* music = nullptr;
  RadioManager* radio = nullptr;
};

// The end is exclusive and the avoided index may lie outside the range, in which case nothing is
// left out: 0..3 avoiding 5 gives 0, 1 and 2. When no other index remains the result is 0, even
// for 3..4 avoiding 3, where 0 isn't in the range at all.
TEST(RadioManager, RandomIndicesAvoidTheGivenOne) {
  struct Case {
    int start, end, avoid;
    std::set<int> seen;  // every result over many draws
  };
  const Case cases[] = {
      {0, 3, 1, {0, 2}}, {0, 3, 0, {1, 2}}, {0, 3, 5, {0, 1, 2}}, {2, 5, 4, {2, 3}},
      {0, 1, 0, {0}},    {0, 0, 0, {0}},    {3, 4, 3, {0}},
  };
  // A fixed seed makes the draws the same on every run.
  eng::Random::InitState(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end) + " avoiding " + std::to_string(c.avoid));
    std::set<int> seen;
    // With at most three possible values, 200 draws practically can't miss one, so comparing sets
    // checks both that each allowed index turns up and that no other does.
    for (int i = 0; i < 200; ++i) seen.insert(RadioManager::GetRandomIndex(c.start, c.end, c.avoid));
    EXPECT_EQ(seen, c.seen);
  }
}

// The start position is the game time elapsed, capped at 1.5 s before the clip's end and not below
// 0. At 20 s a 200 s clip starts at 20, a 10 s clip at 10 - 1.5 = 8.5, and a 1 s clip at 0, since
// 1 - 1.5 is negative. Clip 0 is passed over when the station has another.
TEST(RadioManager, AStationTunedFirstSeemsToHavePlayedSinceTheStart) {
  struct Case {
    const char* name;
    std::vector<float> clips;
    bool sameClip;  // clip 0 again (the only one), else another
    float position;
  };
  const Case cases[] = {
      {"long clips", {180, 200, 200}, false, 20},
      {"short other clips", {180, 10, 10}, false, 8.5f},
      {"one clip", {180}, true, 20},
      {"one clip shorter than the offset", {1}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r({c.clips});
    std::vector<std::string> posted;
    RadioManager::RadioNameMessage = [&](const std::string& n) { posted.push_back(n); };
    // The radio stays off for these 20 s, so the position found below can only come from the game
    // clock.
    r.StepTo(20);
    r.radio->EnableRadio();
    EXPECT_TRUE(r.radio->isPlay);
    // The radio plays through the music object's own source, which is why the music and the radio
    // can't sound together.
    EXPECT_EQ(r.radio->audioSource.get(), r.source);
    EXPECT_EQ(posted, std::vector<std::string>{"Station0"});
    EXPECT_TRUE(r.source->isPlaying());
    EXPECT_TRUE(r.Current().StationEnabled);
    EXPECT_EQ(r.Current().CurrentClipIndex == 0, c.sameClip);
    EXPECT_NEAR(r.source->time(), c.position, 0.01f);
  }
}

// Leaving a station stores the game time and the clip position. On return the position is the
// stored one plus the time away: 30 + 168.4 = 198.4 still fits under 200 - 1.5 = 198.5, while 30 +
// 168.6 = 198.6 doesn't and another clip is started.
TEST(RadioManager, AStationLeftAndRevisitedResumesWhereItWouldBeOrStartsAnotherClip) {
  struct Case {
    float away;
    bool sameClip;
    float position;  // when the same clip goes on
  };
  // Left 30 s into a 200 s clip: it goes on while at least 1.5 s of it would be left.
  const Case cases[] = {{60, true, 90}, {168.4f, true, 198.4f}, {168.6f, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    // With just two stations, one step forward and one back must end on the station that was left.
    Rig r({{200, 200}, {250, 250}});
    r.StepTo(1);
    r.radio->EnableRadio();
    int station = r.radio->currentRadioIndex;
    r.StepTo(2);
    r.source->SetTime(30);
    std::string before = r.ClipName();
    float left = eng::Time::fixedTime();
    // Read back from the source instead of assuming 30, so the checks below compare with what the
    // radio itself could see when it left.
    float at = r.source->time();
    r.radio->NextStation();
    EXPECT_NE(r.radio->currentRadioIndex, station);
    EXPECT_FLOAT_EQ(r.radio->Stations[static_cast<size_t>(station)].LastTime, left);
    EXPECT_FLOAT_EQ(r.radio->Stations[static_cast<size_t>(station)].LastClipTime, at);

    r.StepTo(left + c.away);
    r.radio->PrevStation();
    ASSERT_EQ(r.radio->currentRadioIndex, station);
    EXPECT_TRUE(r.source->isPlaying());
    if (c.sameClip) {
      EXPECT_EQ(r.ClipName(), before);
      EXPECT_NEAR(r.source->time(), at + (eng::Time::fixedTime() - left), 0.01f);
      // The looser tolerance covers StepTo stopping on a whole physics step instead of at the
      // exact time.
      EXPECT_NEAR(r.source->time(), c.position, 0.05f);
    } else {
      EXPECT_NE(r.ClipName(), before);
      // Whatever clip was chosen, it too must start no later than 1.5 s before its 200 s are over.
      EXPECT_LE(r.source->time(), 198.5f);
    }
  }
}

TEST(RadioManager, AOneClipStationStartsItsClipAgainFromTheBeginning) {
  // The spelled-out type gives one station with a single 5 s clip.
  Rig r(std::vector<std::vector<float>>{{5}});
  r.StepTo(1);
  r.radio->EnableRadio();
  // Tuned at 1 s, the clip starts 1 s in, so it runs out when the game clock reaches 5 s.
  EXPECT_NEAR(r.source->time(), 1, 0.01f);
  r.StepTo(5.1f);  // the clip ended at 5 s
  EXPECT_TRUE(r.source->isPlaying());
  EXPECT_EQ(r.ClipName(), "Station0.0");
  EXPECT_LT(r.source->time(), 0.2f);
  EXPECT_EQ(r.Current().CurrentClipIndex, 0);
}

// A push only arms the change, and the station moves when the axis returns to zero, so holding it
// for several frames counts once. A half push of 0.5 is enough, and the sign gives the direction.
TEST(RadioManager, TheRadioAxisTunesOneStationPerRelease) {
  Rig r({{100}, {100}, {100}});
  auto axis = eng::input::InputSystem::Of(r.h.engine()).registry().RegisterAxis("Radio");
  ASSERT_NE(axis, nullptr);
  r.radio->EnableRadio();
  int start = r.radio->currentRadioIndex;
  struct Step {
    float value;
    int frames;
    int offset;  // stations moved from the start, afterwards
  };
  // Offsets run 0, 1, 1, 2, 2, 1, 1, 0: they change only on the rows where the value is 0. The
  // last row brings the radio back to the starting station, which the check after switching off
  // relies on.
  const Step steps[] = {{1, 5, 0}, {0, 3, 1}, {0.5f, 2, 1}, {0, 1, 2}, {-1, 4, 2}, {0, 2, 1}, {-1, 1, 1}, {0, 1, 0}};
  for (const Step& s : steps) {
    axis->Update(s.value);
    r.h.Frames(s.frames);
    // Wraps the expected index round the three stations: start 2 with offset 2 gives 7 % 3 = 1.
    EXPECT_EQ(r.radio->currentRadioIndex, (start + s.offset + 3) % 3) << "after " << s.value;
  }
  // While the radio is off the axis is not read.
  r.radio->DisableRadio();
  axis->Update(1);
  r.h.Frames(2);
  axis->Update(0);
  r.h.Frames(2);
  EXPECT_EQ(r.radio->currentRadioIndex, start);
  EXPECT_FALSE(r.source->isPlaying());
}

// The quest music takes over the shared source and blocks the radio. When it stops, the block is
// lifted in both cases, but the radio comes back on only if the player's current car has one.
TEST(RadioManager, TheTimedQuestKeepsTheRadioOffAndGivesItBackAtTheEnd) {
  for (bool radioCar : {true, false}) {
    SCOPED_TRACE(radioCar ? "in a car with a radio" : "in a car without one");
    Rig r({{100, 100}, {100}});
    // The player sits in a car whose model has a radio, or not.
    auto* interactions = r.h.Create("Interactions").AddComponent<Game::Character::PlayerInteractionsManager>();
    auto* model = r.h.Create("Model").AddComponent<Game::Vehicle::VehicleSpecific>();
    model->HasRadio = radioCar;
    auto* car = r.h.Create("Car").AddComponent<Game::Vehicle::DrivableVehicle>();
    car->VehicleSpecificPrefab = model;
    interactions->LastDrivableVehicle = car;
    interactions->inVehicle = true;
    // EnableRadio turns the radio on in either car. The model's HasRadio matters only when the
    // quest ends.
    r.radio->EnableRadio();
    ASSERT_TRUE(r.radio->isPlay);

    r.music->PlayTimeQuestClip();
    EXPECT_FALSE(r.radio->isPlay);
    EXPECT_TRUE(r.radio->BlockRadio);
    EXPECT_EQ(r.ClipName(), "TimedQuest");
    EXPECT_TRUE(r.source->loop());
    EXPECT_TRUE(r.source->isPlaying());

    r.radio->EnableRadio();  // getting into another car meanwhile
    EXPECT_FALSE(r.radio->isPlay);
    // The quest clip lasts 30 s, so still hearing it at 40 s shows that it loops.
    r.StepTo(40);
    EXPECT_EQ(r.ClipName(), "TimedQuest");
    EXPECT_TRUE(r.source->isPlaying());

    r.music->StopTimeQuestClip();
    EXPECT_FALSE(r.radio->BlockRadio);
    // The source goes back to the radio, and a loop flag left on would keep a station's clip from
    // ending and giving way to the next.
    EXPECT_FALSE(r.source->loop());
    EXPECT_EQ(r.radio->isPlay, radioCar);
    EXPECT_EQ(r.source->isPlaying(), radioCar);
    if (radioCar) {
      EXPECT_EQ(r.ClipName().rfind("Station", 0), 0u);
    }
  }
}

// The playlist needs both the Menu scene and a stored setting of true; a missing setting counts as
// false.
TEST(BackgroundMusic, TheMenuPlaylistWaitsForTheDetectionAndNeverRepeatsAClip) {
  struct Case {
    const char* scene;
    const char* detected;  // the stored setting, or nullptr when missing
    bool plays;
  };
  const Case cases[] = {{"Menu", "true", true}, {"Menu", "false", false}, {"Menu", nullptr, false}, {"Game", "true", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + (c.detected ? c.detected : "missing"));
    // The setting is read when the music wakes.
    Rig r({}, c.scene, [&] {
      if (c.detected) BaseProfile::StoreValue(std::string(c.detected) == "true", "PerformanceDetected");
    });
    EXPECT_EQ(r.music->playClips, c.plays);
    // The clips may be set after waking, because no physics step has run yet to start one.
    r.music->Clips = {Song("Menu1", 0.1f), Song("Menu2", 0.1f), Song("Menu3", 0.1f)};
    std::vector<std::string> plays;
    float last = 1e9f;
    // 400 steps of 0.02 s are 8 s, room for about 80 clips of 0.1 s. Asking for more than 50
    // leaves slack for the gaps between them.
    for (int i = 0; i < 400; ++i) {
      r.h.FixedSteps(1);
      if (!r.source->isPlaying()) continue;
      float t = r.source->time();
      // A position lower than the last one means a new play has begun, so a clip repeated straight
      // away would be recorded too. The huge initial value makes the first play count.
      if (t < last) plays.push_back(r.ClipName());
      last = t;
    }
    if (!c.plays) {
      EXPECT_TRUE(plays.empty());
      continue;
    }
    ASSERT_GT(plays.size(), 50u);
    for (size_t i = 1; i < plays.size(); ++i) EXPECT_NE(plays[i], plays[i - 1]) << "play " << i;
    EXPECT_EQ(std::set<std::string>(plays.begin(), plays.end()).size(), 3u);
  }
}

TEST(BackgroundMusic, TheMusicVolumeIsHalvedAlikeAtWakeAndOnEveryAnnouncement) {
  eng::test::Harness h;
  SoundManager::ResetInstance();
  // Stored before the object wakes, since the first check expects half of this value with no
  // announcement made.
  BaseProfile::SetMusicVolume(0.8f);
  auto& go = h.Create("BackgroundMusic");
  go.SetActive(false);
  auto* src = go.AddComponent<eng::AudioSource>();
  go.AddComponent<BackgroundMusic>();
  go.SetActive(true);
  EXPECT_FLOAT_EQ(src->volume(), 0.4f);
  SoundManager& sounds = SoundManager::Instance();
  sounds.SetMusicValue(0.6f);
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
  sounds.SetMusicMuted(true);
  EXPECT_FLOAT_EQ(src->volume(), 0.0f);
  sounds.SetMusicMuted(false);
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
  sounds.SetSoundValue(0.1f);  // not the music's volume
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
  SoundManager::ResetInstance();
}

TEST(BackgroundMusic, OneMusicObjectLivesThroughSceneLoadsAndStopsAtEachLoad) {
  eng::test::Harness h;
  SoundManager::ResetInstance();
  std::filesystem::path dir = h.folder() / "data";
  std::filesystem::create_directories(dir / "Scenes");
  // Each temporary stream closes at the end of its statement, so the files are complete on disk
  // before the build list is loaded.
  std::ofstream(dir / "build.json") << R"({"scenes":[{"name":"Menu","path":"Scenes/Menu.json"},{"name":"Game","path":"Scenes/Game.json"}]})";
  std::ofstream(dir / "Scenes/Menu.json") << R"({"objects":[{"name":"MenuRoot"}]})";
  std::ofstream(dir / "Scenes/Game.json") << R"({"objects":[{"name":"GameRoot"}]})";
  h.engine().SetDataDir(dir);
  ASSERT_TRUE(h.engine().LoadBuildList());
  BaseProfile::StoreValue(true, "PerformanceDetected");
  eng::SceneManager::LoadScene("Menu");
  h.Frame();

  auto make = [&] {
    auto& go = h.Create("BackgroundMusic");
    go.SetActive(false);
    go.AddComponent<eng::AudioSource>()->SetPlayOnAwake(false);
    auto* m = go.AddComponent<BackgroundMusic>();
    m->Clips = {Song("Menu1", 30), Song("Menu2", 30)};
    go.SetActive(true);
    return m;
  };
  BackgroundMusic* music = make();
  EXPECT_TRUE(music->playClips);
  h.FixedSteps(2);
  eng::AudioSource* src = music->GetAudioSource();
  ASSERT_TRUE(src->isPlaying());

  // A second music object gives way to the first by the next frame. The Ref turns false once its
  // object is destroyed, so it can still be tested then.
  eng::Ref<BackgroundMusic> second(make());
  h.Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(BackgroundMusic::Singleton::GetOrNull(), music);

  eng::SceneManager::LoadScene("Game");
  h.Frame();
  ASSERT_FALSE(music->IsDestroyed());
  EXPECT_FALSE(music->playClips);
  EXPECT_FALSE(src->isPlaying());
  // Further steps show that the playlist doesn't start again by itself outside the menu.
  h.FixedSteps(5);
  EXPECT_FALSE(src->isPlaying());

  eng::SceneManager::LoadScene("Menu");
  h.Frame();
  EXPECT_TRUE(music->playClips);
  h.FixedSteps(2);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(h.log().ErrorCount(), 0);
  SoundManager::ResetInstance();
}

}  // namespace

namespace {

TEST(BackgroundMusic, TheGamesMusicPlaysInTheMenuAndItsStationsHaveClips) {
  eng::test::Harness h;
  SoundManager::ResetInstance();
  // The scene and the setting must be ready before the template is instantiated, as the music
  // decides on waking whether to play.
  h.engine().CreateScene("Menu");
  BaseProfile::StoreValue(true, "PerformanceDetected");
  eng::GameObject* musicTemplate = h.engine().LoadTemplate("Prefabs/Sound/BackgroundMusic");
  ASSERT_NE(musicTemplate, nullptr);
  auto* music = eng::Instantiate(musicTemplate)->GetComponent<BackgroundMusic>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->TimeQuestClip, nullptr);
  h.FixedSteps(2);
  eng::AudioSource* src = music->GetAudioSource();
  ASSERT_TRUE(src && src->isPlaying());
  EXPECT_EQ(src->clip()->name().rfind("MusicMenu", 0), 0u);

  eng::GameObject* radioTemplate = h.engine().LoadTemplate("Prefabs/Sound/RadioManager");
  ASSERT_NE(radioTemplate, nullptr);
  // Read straight from the template without instantiating it, since only its data is checked.
  auto* radio = radioTemplate->GetComponent<RadioManager>();
  ASSERT_NE(radio, nullptr);
  EXPECT_GE(radio->Stations.size(), 2u);
  for (const auto& st : radio->Stations) {
    SCOPED_TRACE(st.Name);
    EXPECT_FALSE(st.Name.empty());
    EXPECT_GE(st.AudioClips.size(), 2u);
    // A clip shorter than the offset could only start from its beginning, as the 1 s clip in the
    // earlier test does.
    for (const auto& clip : st.AudioClips) EXPECT_TRUE(clip && clip->length() > RadioManager::ClipOffset);
  }
  EXPECT_EQ(h.log().ErrorCount(), 0);
  SoundManager::ResetInstance();
}

}  // namespace
