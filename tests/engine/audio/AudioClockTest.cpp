// Play state and position of sources follow our clock: game time by default, unscaled on request.
#include <gtest/gtest.h>

#include <cstdlib>

#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioSystem.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

using namespace eng;
using eng::audio::AudioSystem;
using eng::audio::NullAudioDevice;

namespace {

AudioClipPtr Silence(float seconds, int rate = 8000) {
  return AudioClip::Create("silence", 1, rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 0));
}

// Plays a clip and gives its object back after the clip's length, the way pooled sounds are recycled.
class PooledSound : public Behaviour {
  ENG_TYPE(PooledSound, Behaviour)
 public:
  static void Reflect(TypeBuilder<PooledSound>& t) { t.Method("Return", &PooledSound::Return); }
  AudioClipPtr clip;
  bool go = false, started = false;
  int endedFrame = -1, returnedFrame = -1;
  bool playingAtReturn = true;
  float startTime = 0, returnTime = 0;
  void Update() override {
    auto* src = GetComponent<AudioSource>();
    if (go && !started) {
      started = true;
      src->SetClip(clip);
      src->Play();
      startTime = Time::time();
      Invoke("Return", clip->length());
    } else if (started && endedFrame < 0 && !src->isPlaying()) {
      endedFrame = Time::frameCount();
    }
  }
  void Return() {
    returnedFrame = Time::frameCount();
    returnTime = Time::time();
    playingAtReturn = GetComponent<AudioSource>()->isPlaying();
  }
};

struct Fixture {
  test::Harness h;
  NullAudioDevice* device;
  Fixture() {
    auto d = std::make_unique<NullAudioDevice>();
    device = d.get();
    AudioSystem::Of(h.engine()).SetDevice(std::move(d));
  }
  AudioSource& Source(const char* name = "Sound") {
    auto* s = h.Create(name).AddComponent<AudioSource>();
    return *s;
  }
};

}  // namespace

TEST(AudioClock, ClipEndsOnTheGameClockAcrossAPauseWithTheDelayedReturn) {
  Fixture f;
  auto& go = f.h.Create("Sound");
  go.AddComponent<AudioSource>();
  auto* pooled = go.AddComponent<PooledSound>();
  pooled->clip = Silence(1.5f);
  pooled->go = true;
  auto* src = go.GetComponent<AudioSource>();

  f.h.Frames(25);  // 0.48 s after the start frame
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.48f, 1e-4f);
  Time::SetTimeScale(0);
  f.h.Frames(100);  // two seconds of wall time, none of game time
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.48f, 1e-4f);
  Time::SetTimeScale(1);
  f.h.Frames(100);

  ASSERT_GT(pooled->returnedFrame, 0);
  EXPECT_EQ(pooled->endedFrame, pooled->returnedFrame);  // the same frame on every device
  EXPECT_FALSE(pooled->playingAtReturn);
  EXPECT_NEAR(pooled->returnTime - pooled->startTime, 1.5f, 0.021f);
  EXPECT_EQ(src->time(), 0.0f);
  EXPECT_EQ(f.device->liveVoices(), 0);  // the ended sound gave its voice back
}

TEST(AudioClock, UnscaledSourcesPlayOnOverAPause) {
  Fixture f;
  auto& music = f.Source("Music");
  music.SetIgnoreTimeScale(true);
  music.SetClip(Silence(1.0f));
  music.Play();
  f.h.Frames(10);
  Time::SetTimeScale(0);
  f.h.Frames(20);
  EXPECT_NEAR(music.time(), 0.6f, 1e-4f);
  f.h.Frames(30);
  EXPECT_FALSE(music.isPlaying());
}

TEST(AudioClock, PitchLoopPauseSeekAndClipChange) {
  Fixture f;
  auto& s = f.Source();
  auto clip = Silence(1.0f);
  s.SetClip(clip);

  // Twice the pitch: twice as fast through the clip.
  s.SetPitch(2);
  s.Play();
  f.h.Frames(20);
  EXPECT_NEAR(s.time(), 0.8f, 1e-4f);
  f.h.Frames(6);
  EXPECT_FALSE(s.isPlaying());

  // A looping clip never ends and its position wraps.
  s.SetPitch(1);
  s.SetLoop(true);
  s.Play();
  f.h.Frames(60);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f);

  // Paused: held in place and not playing; resumed from there.
  s.Pause();
  EXPECT_TRUE(s.isPaused());
  f.h.Frames(10);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
  s.UnPause();
  f.h.Frames(5);
  EXPECT_NEAR(s.time(), 0.3f, 1e-3f);

  // A position set while stopped is where the next play starts (a radio resuming a station).
  s.Stop();
  s.SetLoop(false);
  EXPECT_EQ(s.time(), 0.0f);
  s.SetTime(0.9f);
  s.Play();
  f.h.Frames(4);
  EXPECT_NEAR(s.time(), 0.98f, 1e-3f);
  f.h.Frames(2);
  EXPECT_FALSE(s.isPlaying());

  // Another clip stops the source; the same clip again changes nothing.
  s.Play();
  f.h.Frame();
  s.SetClip(clip);
  EXPECT_TRUE(s.isPlaying());
  s.SetClip(Silence(2.0f));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(f.h.log().ErrorCount(), 0);
}

TEST(AudioClock, DelayedAndScheduledStarts) {
  Fixture f;
  auto& delayed = f.Source("Delayed");
  delayed.SetClip(Silence(1.0f));
  delayed.PlayDelayed(0.5f);
  f.h.Frames(10);
  EXPECT_TRUE(delayed.isPlaying());  // waiting counts as playing
  EXPECT_EQ(delayed.time(), 0.0f);
  f.h.Frames(30);
  EXPECT_NEAR(delayed.time(), 0.3f, 1e-3f);

  // Scheduled on the audio clock: unscaled seconds, so it starts on time over a pause.
  auto& scheduled = f.Source("Scheduled");
  scheduled.SetIgnoreTimeScale(true);
  scheduled.SetClip(Silence(1.0f));
  auto& sys = AudioSystem::Of(f.h.engine());
  double start = sys.dspTime() + 0.2;
  scheduled.PlayScheduled(start);
  Time::SetTimeScale(0);
  f.h.Frames(15);
  EXPECT_NEAR(scheduled.time(), sys.dspTime() - start, 1e-3);
  EXPECT_GT(scheduled.time(), 0.0f);
}

TEST(AudioClock, DisabledSourcesDoNotPlayAndDisablingStops) {
  Fixture f;
  auto& s = f.Source();
  s.SetClip(Silence(1.0f));
  s.Play();
  f.h.Frame();
  EXPECT_EQ(f.device->liveVoices(), 1);
  s.SetEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(f.device->liveVoices(), 0);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(f.h.log().Contains("is disabled and cannot play", LogLevel::Warning));
  // Enabled again with play-on-awake: it starts from the beginning.
  s.SetEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
}

TEST(AudioDevices, NoOutputFallsBackToTheNullDevice) {
  setenv("ENG_AUDIO_DEVICE", "no such output", 1);
  test::Harness h;
  audio::AudioSystem::SetDefaultDevice(audio::DeviceKind::OpenAl);
  auto* s = h.Create("Sound").AddComponent<AudioSource>();
  s->SetClip(Silence(0.5f));
  s->Play();
  h.Frame();
  unsetenv("ENG_AUDIO_DEVICE");
  audio::AudioSystem::SetDefaultDevice(audio::DeviceKind::Auto);
  auto& sys = AudioSystem::Of(h.engine());
  ASSERT_TRUE(sys.hasDevice());
  EXPECT_TRUE(sys.device().isNull());
  EXPECT_TRUE(h.log().Contains("\"no such output\" could not be opened; sound is off", LogLevel::Warning));
  h.Frames(30);
  EXPECT_FALSE(s->isPlaying());  // the clock runs on without a sound card
}

TEST(AudioDevices, NothingOpensUntilSomethingPlays) {
  test::Harness h;
  auto* s = h.Create("Sound").AddComponent<AudioSource>();
  s->SetClip(Silence(0.5f));
  s->SetPlayOnAwake(false);
  h.Frames(3);
  EXPECT_FALSE(AudioSystem::Of(h.engine()).hasDevice());
}

TEST(AudioClock, TheListenersPauseHoldsAllButTheSourcesThatIgnoreIt) {
  Fixture f;
  auto& effect = f.Source("Effect");
  auto& music = f.Source("Music");
  music.SetIgnoreListenerPause(true);
  auto& late = f.Source("Late");
  for (AudioSource* s : {&effect, &music}) {
    s->SetClip(Silence(2.0f));
    s->Play();
  }
  late.SetClip(Silence(2.0f));
  f.h.Frames(10);  // 0.2 s
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  late.Play();  // started under the pause: waits for it to end
  effect.PlayOneShot(Silence(0.5f));
  f.h.Frames(50);  // a second under the pause
  EXPECT_NEAR(effect.time(), 0.2f, 1e-4f);
  EXPECT_TRUE(effect.isPlaying()) << "held, not stopped";
  EXPECT_NEAR(late.time(), 0.0f, 1e-4f);
  EXPECT_NEAR(music.time(), 1.2f, 1e-4f);
  // A source that stops ignoring the pause holds where it is.
  music.SetIgnoreListenerPause(false);
  f.h.Frames(10);
  EXPECT_NEAR(music.time(), 1.2f, 1e-4f);
  AudioListener::SetPause(false);
  f.h.Frames(25);
  EXPECT_NEAR(effect.time(), 0.7f, 1e-4f) << "goes on from where it stopped";
  EXPECT_NEAR(late.time(), 0.5f, 1e-4f);
  EXPECT_NEAR(music.time(), 1.7f, 1e-4f);
  f.h.Frames(70);  // effect reaches 2.1 s: over
  EXPECT_FALSE(effect.isPlaying());
}
