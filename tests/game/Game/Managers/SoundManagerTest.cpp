// Volumes, mute flags and their announcements; the audio-source, settings-screen and widget adapters.
#include "Game/Managers/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/BaseProfile.h"
#include "Game/Managers/BaseSoundController.h"
#include "Game/Managers/SoundButtonToggle.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Prefs.h"
#include "eng/test/Harness.h"
#include "eng/ui/Widgets.h"

using Game::Managers::BaseSoundController;
using Game::Managers::LocalSoundManager;
using Game::Managers::SoundButtonToggle;
using Game::Managers::SoundManager;
using Game::Managers::SoundSliderController;
using SoundType = SoundManager::SoundType;

namespace {

// Gives each test a new SoundManager over the harness's own preferences, so flags and listeners of
// an earlier test can't leak in. SoundManager is a singleton, which is why it is reset both before
// and after.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences are opened before a manager can be made, since the volumes are read from
    // them. If opening fails, the test body doesn't run.
    ASSERT_TRUE(prefs().Open(h.folder()));
    SoundManager::ResetInstance();
  }
  // Runs while the fixture's members still exist. The listeners added by Listen() capture the
  // fixture, so the manager holding them is dropped before heard goes away.
  void TearDown() override { SoundManager::ResetInstance(); }

  eng::Prefs& prefs() { return h.engine().prefs(); }
  // Looks for the raw key instead of asking the manager, because reading a missing volume through
  // the manager stores it and would make the answer true.
  bool Stored(const std::string& key) { return prefs().HasKey(BaseProfile::SerializationPrefix + key); }
  // A fresh run over the same settings file.
  void Restart() {
    // Closing and reopening, together with a new manager, means that a volume read afterwards has
    // to come from the settings file.
    prefs().Close();
    ASSERT_TRUE(prefs().Open(h.folder()));
    SoundManager::ResetInstance();
  }

  // Every value each event delivers, with what the manager reported as stored while it ran.
  struct Heard {
    std::vector<float> sound, game, music;
    // Filled by the sound listener alone, so entry i belongs to sound[i].
    std::vector<float> storedDuring;
  };
  // Listens on the current instance only: after ResetInstance() it must be called again. Calling
  // it twice on one instance would record each value twice.
  Heard& Listen() {
    SoundManager& m = SoundManager::Instance();
    m.SoundChanged.Add([this](float v) {
      heard.sound.push_back(v);
      heard.storedDuring.push_back(SoundManager::Instance().GetSoundValue());
    });
    m.GameSoundChanged.Add([this](float v) { heard.game.push_back(v); });
    m.MusicChanged.Add([this](float v) { heard.music.push_back(v); });
    return heard;
  }

  eng::test::Harness h;
  Heard heard;
};

TEST_F(SoundManagerTest, MissingVolumesReadAsFullAndAreStoredAtOnce) {
  // Shows that the key is absent at the start, so its presence further down is due to the read.
  ASSERT_FALSE(Stored("MusicVolume"));
  SoundManager& m = SoundManager::Instance();
  EXPECT_FLOAT_EQ(m.GetSoundValue(), 1.0f);
  EXPECT_FLOAT_EQ(m.GetMusicValue(), 1.0f);
  EXPECT_TRUE(Stored("SoundVolume"));
  EXPECT_TRUE(Stored("MusicVolume"));
  // A missing volume is normal on a first run and logs nothing, unlike the unreadable one in the
  // next test.
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SoundManagerTest, AnUnreadableStoredVolumeIsReplacedByFullWithAnError) {
  // Written past the profile, straight under its prefixed key, because the profile itself would
  // store well-formed text.
  prefs().SetString(BaseProfile::SerializationPrefix + "SoundVolume", "{broken");
  EXPECT_FLOAT_EQ(SoundManager::Instance().GetSoundValue(), 1.0f);
  EXPECT_GE(h.log().ErrorCount(), 1);
  // Reads the profile rather than the manager, to show that the broken text itself was replaced.
  EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 1.0f);
}

// The two volumes differ, so mixed-up keys would be noticed.
TEST_F(SoundManagerTest, VolumesSurviveARestart) {
  SoundManager::Instance().SetSoundValue(0.3f);
  SoundManager::Instance().SetMusicValue(0.6f);
  Restart();
  EXPECT_FLOAT_EQ(SoundManager::Instance().GetSoundValue(), 0.3f);
  EXPECT_FLOAT_EQ(SoundManager::Instance().GetMusicValue(), 0.6f);
}

// Listeners get the new volume as an argument, but one that asks the manager during the event
// still sees the old one. Here 0.7 replaces the default 1: the sound event delivers 0.7, the muted
// game event 0, and the manager answers 1 until the event is over.
TEST_F(SoundManagerTest, ANewSoundVolumeIsAnnouncedBeforeItIsStored) {
  Listen();
  SoundManager& m = SoundManager::Instance();
  m.SetGameSoundMuted(true);  // paused
  // Muting announces the volume as well, so those values are thrown away. The listeners write to
  // the member itself and go on working after the assignment.
  heard = {};
  m.SetSoundValue(0.7f);
  EXPECT_EQ(heard.sound, std::vector<float>{0.7f});
  EXPECT_EQ(heard.game, std::vector<float>{0.0f});
  EXPECT_TRUE(heard.music.empty());
  EXPECT_EQ(heard.storedDuring, std::vector<float>{1.0f});  // the old volume while the event runs
  EXPECT_FLOAT_EQ(m.GetSoundValue(), 0.7f);
  EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.7f);
}

// Sound and game sound share one volume but have separate flags and events.
TEST_F(SoundManagerTest, EachMuteFlagSilencesOnlyItsOwnListenersAndReannouncesTheVolume) {
  struct Case {
    const char* name;
    void (SoundManager::*mute)(bool);
    std::vector<float> sound, game, music;  // heard on muting, then on unmuting
    const char* restored;                   // the key written again by the unmute
  };
  // With sound at 0.4, muting "sound" fires both sound events: its own delivers 0, the game one
  // 0.4. Unmuting delivers 0.4 to both. The music flag fires the music event alone, with 0 and
  // then 0.8.
  const Case cases[] = {
      {"sound", &SoundManager::SetSoundMuted, {0, 0.4f}, {0.4f, 0.4f}, {}, "SoundVolume"},
      {"game sound", &SoundManager::SetGameSoundMuted, {0.4f, 0.4f}, {0, 0.4f}, {}, "SoundVolume"},
      {"music", &SoundManager::SetMusicMuted, {}, {}, {0, 0.8f}, "MusicVolume"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundManager::ResetInstance();
    heard = {};
    SoundManager& m = SoundManager::Instance();
    m.SetSoundValue(0.4f);
    m.SetMusicValue(0.8f);
    // Added after the volumes are set, so the lists hold just the values sent by the two flag
    // changes.
    Listen();
    (m.*c.mute)(true);
    // Removes the key between mute and unmute. Its return proves that unmuting stores the volume,
    // and it must come back as 0.4 or 0.8, not as the full volume that a missing key reads as.
    BaseProfile::ClearValue(c.restored);
    (m.*c.mute)(false);
    EXPECT_EQ(heard.sound, c.sound);
    EXPECT_EQ(heard.game, c.game);
    EXPECT_EQ(heard.music, c.music);
    EXPECT_TRUE(Stored(c.restored));
    // The stored volumes are never touched by a flag.
    EXPECT_FLOAT_EQ(m.GetSoundValue(), 0.4f);
    EXPECT_FLOAT_EQ(m.GetMusicValue(), 0.8f);
  }
}

// GameSound and Sound lead to the same stored volume, so setting either to 0.25 changes the sound
// volume and leaves music at 1.
TEST_F(SoundManagerTest, TypesAddressTheirVolumeAndEvent) {
  struct Case {
    SoundType type;
    float sound, music;  // volumes after setting 0.25 by type
  };
  const Case cases[] = {
      {SoundType::Sound, 0.25f, 1},
      {SoundType::GameSound, 0.25f, 1},
      {SoundType::Music, 1, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SoundManager::ResetInstance();
    SoundManager& m = SoundManager::Instance();
    m.SetSoundValue(1);
    m.SetMusicValue(1);
    int calls = 0;
    m.AddValueChangeByType(c.type, [&](float) { ++calls; });
    // Adding 100 makes a mistaken call stand out: the count would be 101 instead of 1.
    m.AddValueChangeByType(static_cast<SoundType>(7), [&](float) { calls += 100; });  // adds nothing
    m.SetValueByType(0.25f, c.type);
    EXPECT_FLOAT_EQ(m.GetSoundValue(), c.sound);
    EXPECT_FLOAT_EQ(m.GetMusicValue(), c.music);
    EXPECT_FLOAT_EQ(m.GetValueByType(c.type), 0.25f);
    // The listener added by type hears the change once; the unknown type added none.
    EXPECT_EQ(calls, 1);
  }
}

// ---------------------------------------------------------------- audio sources

TEST_F(SoundManagerTest, ControllersFollowTheirEventAndStopWhenTheirObjectIsGone) {
  // The source gets the event's volume times the share of 0.5, and a music player is scaled by the
  // music volume as well. At wake that is 0.8 * 0.5 = 0.4 for the plain source and 0.8 * 0.5 * 0.5
  // = 0.2 for the music player; after the change to 0.5 they have 0.25 and 0.125. Pausing silences
  // the in-game source alone.
  struct Case {
    const char* name;
    bool inGame, music;
    float wake, paused, set;  // source volume at wake, while paused, after a new sound volume of 0.5
  };
  // Stored sound volume 0.8, music 0.5, share 0.5.
  const Case cases[] = {
      {"plain", false, false, 0.4f, 0.4f, 0.25f},
      {"in-game", true, false, 0.4f, 0.0f, 0.25f},
      {"music player", false, true, 0.2f, 0.2f, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundManager::ResetInstance();
    SoundManager& m = SoundManager::Instance();
    m.SetSoundValue(0.8f);
    m.SetMusicValue(0.5f);
    auto& go = h.Create(c.name);
    // Kept inactive while the components are added and set up, because the controller applies its
    // volume on waking and would otherwise use the default fields.
    go.SetActive(false);
    auto* src = go.AddComponent<eng::AudioSource>();
    auto* ctl = go.AddComponent<BaseSoundController>();
    ctl->VolumeEffect = 0.5f;
    ctl->IsInGameSound = c.inGame;
    ctl->IsMusicPlayer = c.music;
    go.SetActive(true);
    EXPECT_FLOAT_EQ(src->volume(), c.wake);
    m.SetGameSoundMuted(true);
    EXPECT_FLOAT_EQ(src->volume(), c.paused);
    // The pause ends before the new volume is set; with the flag still on, the in-game source
    // would receive 0 instead of 0.25.
    m.SetGameSoundMuted(false);
    m.SetSoundValue(0.5f);
    EXPECT_FLOAT_EQ(src->volume(), c.set);
    eng::DestroyImmediate(&go);
    m.SetSoundValue(0.9f);  // the listener of the gone object does nothing
  }
}

TEST_F(SoundManagerTest, AControllerWithoutASourceDoesNothing) {
  h.CreateWith<BaseSoundController>("NoSource");
  SoundManager::Instance().SetSoundValue(0.5f);
  // Without a source the controller doesn't subscribe at all, so the event has no listener left
  // behind.
  EXPECT_EQ(SoundManager::Instance().SoundChanged.Count(), 0u);
}

TEST_F(SoundManagerTest, TheSettingsScreenReannouncesTheVolumesWithTheFlagsApplied) {
  SoundManager& m = SoundManager::Instance();
  m.SetSoundValue(0.6f);
  m.SetMusicValue(0.3f);
  m.SetGameSoundMuted(true);
  // Listening starts after the volumes and the flag are set, so one value in each list means that
  // the screen announced each volume exactly once.
  Listen();
  h.CreateWith<LocalSoundManager>("Settings");
  h.Frame();
  EXPECT_EQ(heard.sound, std::vector<float>{0.6f});
  EXPECT_EQ(heard.game, std::vector<float>{0.0f});
  EXPECT_EQ(heard.music, std::vector<float>{0.3f});
}

// ---------------------------------------------------------------- switches and sliders

class SoundWidgetsTest : public SoundManagerTest {
 protected:
  // A switch and its slider as the settings screen wires them: the toggle calls ToggleAction, the slider
  // the screen's volume setter.
  void Build(SoundType type) {
    auto& screen = h.Create("Settings");
    local = screen.AddComponent<LocalSoundManager>();
    auto& sliderGo = h.Create("Slider");
    // Both widgets stay inactive until their type and calls are in place, so their controllers
    // wake with the wiring complete.
    sliderGo.SetActive(false);
    slider = sliderGo.AddComponent<eng::Slider>();
    sliderGo.AddComponent<SoundSliderController>()->SoundType = type;
    // The call names its target method by text, so renaming a setter of LocalSoundManager breaks
    // this without a compile error. Types other than Music use the sound setter.
    slider->onValueChanged.calls.push_back(
        {eng::Ref<eng::Object>(local), type == SoundType::Music ? "SetMusicVolume" : "SetSoundVolume", {}, true});
    auto& toggleGo = h.Create("Toggle");
    toggleGo.SetActive(false);
    toggle = toggleGo.AddComponent<eng::Toggle>();
    button = toggleGo.AddComponent<SoundButtonToggle>();
    button->Type = type;
    button->ValueSlider = slider;
    toggle->onValueChanged.calls.push_back({eng::Ref<eng::Object>(button), "ToggleAction", {}, true});
    sliderGo.SetActive(true);
    toggleGo.SetActive(true);
    // Lets the new components run their first frame, after which the widgets show the stored
    // state.
    h.Frame();
  }

  // These point into scene objects and are null until Build(). A second Build() makes a new set of
  // widgets and redirects them, leaving the earlier set in the scene.
  LocalSoundManager* local = nullptr;
  eng::Slider* slider = nullptr;
  eng::Toggle* toggle = nullptr;
  SoundButtonToggle* button = nullptr;
};

// The switch's state is derived from the volume: 0 shows as off and 0.35 as on. The volumes are
// set before Build() because the widgets pick them up on opening.
TEST_F(SoundWidgetsTest, WidgetsShowTheStoredVolumeWhenTheScreenOpens) {
  SoundManager::Instance().SetSoundValue(0);
  SoundManager::Instance().SetMusicValue(0.35f);
  for (SoundType type : {SoundType::Sound, SoundType::Music}) {
    SCOPED_TRACE(static_cast<int>(type));
    Build(type);
    EXPECT_FLOAT_EQ(slider->value(), type == SoundType::Music ? 0.35f : 0.0f);
    EXPECT_EQ(toggle->isOn(), type == SoundType::Music);
  }
}

TEST_F(SoundWidgetsTest, TurningTheSwitchOnAtSilenceGivesHalfVolumeAndMovesTheSlider) {
  SoundManager::Instance().SetSoundValue(0);
  Build(SoundType::Sound);
  ASSERT_FALSE(toggle->isOn());
  // Flipping the toggle runs ToggleAction, which finds volume 0 and chooses 0.5; the slider then
  // has to follow from 0.
  toggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(SoundManager::Instance().GetSoundValue(), 0.5f);
  EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);

  // Turning off stores 0 and so forgets the earlier volume, which is why turning on again starts
  // from half.
  toggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(SoundManager::Instance().GetSoundValue(), 0.0f);
  EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// Turning on keeps a volume above zero and replaces any other with 0.5. The slider is moved only
// if it stands at 0, and turning off sets both to 0.
TEST_F(SoundWidgetsTest, TheSwitchActionSetsTheVolumeAndMovesOnlyASliderItLeftBehind) {
  struct Case {
    bool on;
    float volume, slider;            // before
    float volumeAfter, sliderAfter;  // after
  };
  // For example, on at volume 0.6 with the slider at 0 moves the slider to 0.6, but with the
  // slider at 0.2 it stays there. A volume of -0.1 counts as silence and becomes 0.5.
  const Case cases[] = {
      {true, 0, 0, 0.5f, 0.5f},        {true, 0.6f, 0, 0.6f, 0.6f},     {true, 0.6f, 0.2f, 0.6f, 0.2f},
      {true, -0.1f, 0.2f, 0.5f, 0.2f}, {false, 0.6f, 0.6f, 0, 0},       {false, 0.6f, 0, 0, 0},
  };
  Build(SoundType::Music);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.on ? "on" : "off") + " at " + std::to_string(c.volume) + ", slider " +
                 std::to_string(c.slider));
    SoundManager::Instance().SetMusicValue(c.volume);
    // Sets the slider out of step on purpose. A notifying call would run the music setter and
    // overwrite the volume from the line before.
    slider->SetValueWithoutNotify(c.slider);
    button->ToggleAction(c.on);
    EXPECT_FLOAT_EQ(SoundManager::Instance().GetMusicValue(), c.volumeAfter);
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), c.volumeAfter);
    EXPECT_FLOAT_EQ(slider->value(), c.sliderAfter);
    // The switch was built for music, so the sound volume must stay at its default of 1.
    EXPECT_FLOAT_EQ(SoundManager::Instance().GetSoundValue(), 1.0f);
  }
}

TEST_F(SoundWidgetsTest, DraggingTheSliderUpFromSilenceTurnsTheSwitchOnWithoutReapplyingAVolume) {
  SoundManager::Instance().SetSoundValue(0);
  // A source that listens before the switch does: it would hear the switch's volume last.
  auto& speaker = h.Create("Speaker");
  // Woken before Build() so that its controller subscribes ahead of the switch; the order of
  // creation matters here.
  speaker.SetActive(false);
  auto* src = speaker.AddComponent<eng::AudioSource>();
  speaker.AddComponent<BaseSoundController>();
  speaker.SetActive(true);
  Build(SoundType::Sound);

  // The drag goes through the screen's setter to the manager, whose event reaches both the speaker
  // and the switch.
  slider->SetValue(0.3f);
  EXPECT_TRUE(toggle->isOn());
  // Showing the new state must not run the switch's own action, which would apply 0.5 over the 0.3.
  EXPECT_FLOAT_EQ(SoundManager::Instance().GetSoundValue(), 0.3f);
  // Catches a passing error too: if the switch had applied its own volume during the event, the
  // source could be left at 0.5 even with 0.3 stored.
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);

  slider->SetValue(0);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FLOAT_EQ(src->volume(), 0.0f);
}

}  // namespace
