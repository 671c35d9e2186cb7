#pragma once
// A sound player on an object. Its play state and position follow a clock of our own, the game clock by
// default (held while the game is paused, slowed with the time scale) or the unscaled clock, and are never
// read back from the device: a clip of 1.5 s is playing for exactly the 1.5 s of game time a delayed call of
// 1.5 s started with it waits, whatever the sound card does.
#include <memory>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioDevice.h"
#include "eng/core/Component.h"
#include "eng/math/Vector3.h"

namespace eng {

namespace audio {
class AudioSystem;
}

class AudioSource : public Behaviour {
  ENG_TYPE(AudioSource, Behaviour)

 public:
  static void Reflect(TypeBuilder<AudioSource>& t);
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // Another clip stops the source (one-shots play on); the same clip changes nothing.
  void SetClip(AudioClipPtr clip);

  // From the start, or from the position set while stopped. Again while playing: from that point anew.
  // A disabled source (or one on an inactive object) does not play, with a warning.
  void Play();
  // After `delay` seconds of the source's clock.
  void PlayDelayed(float delay);
  // When the audio clock (audio::AudioSystem::dspTime) reaches `time`; a source on game time counts the
  // wait in game seconds from the call.
  void PlayScheduled(double time);
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever the source plays, at the source's settings scaled by volumeScale.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

  // The clip plays (also while waiting for a delayed start); false when paused, stopped or ended.
  // One-shots do not count.
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip; 0 when stopped.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  bool loop() const { return loop_; }
  void SetLoop(bool v) { loop_ = v; }
  float pitch() const { return pitch_; }
  void SetPitch(float v);  // 0..3; 0 holds the sound where it is
  float volume() const { return volume_; }
  void SetVolume(float v);  // 0..1
  bool mute() const { return mute_; }
  void SetMute(bool v) { mute_ = v; }
  // 0: two-dimensional (same on both sides, no fall-off); 1: placed in the world. Values from 0.5 count as 1.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float v);
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float v) { minDistance_ = v < 0 ? 0 : v; }
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float v) { maxDistance_ = v < 0 ? 0 : v; }
  audio::Rolloff rolloffMode() const { return rolloff_; }
  void SetRolloffMode(audio::Rolloff r) { rolloff_ = r; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
  // Follow the unscaled clock instead of game time (menu music that plays on over a pause).
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool v);
  // Plays on while the listener is paused (music over a pause menu).
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool v);

  // A temporary object at `position` plays the clip once in 3D and is destroyed when it ends.
  static void PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume = 1);

  void OnEnable() override;
  void OnDisable() override;

  // Playing, paused or with one-shots under way.
  bool wantsDevice() const;
  // Called by the audio system after late update: hands this frame's state to the device.
  void Sync(audio::IAudioDevice& device, bool& heardInSpace);
  // The device goes away: forget its voices (they are played anew on the next one).
  void DropVoices();

 private:
  enum class State { Stopped, Playing, Paused };
  struct Voice {
    int id = 0;
    bool started = false;
    bool devicePaused = false;
  };
  struct OneShot {
    AudioClipPtr clip;
    float scale = 1;
    double anchorClock = 0;  // the clock when it started
    double pausedAt = 0;     // its position while paused
    Voice voice;
  };

  // The source's clock: game or unscaled time, less what passed under a listener pause it obeys.
  double Now() const;
  // Moves the anchors so the position stays put when the clock changes.
  void Rebase(double before, double after);
  // Position on the clock `now` of something anchored at (clock, position) playing at the current pitch.
  double PositionAt(double anchorClock, double anchorPos, double now) const;
  bool Ended(double now) const;
  void StartAt(double position, double clock);
  void StopMain();
  bool CanPlay() const;
  void Release(audio::IAudioDevice* device, Voice& v);
  void SyncVoice(audio::IAudioDevice& device, Voice& v, const audio::VoiceParams& p, bool hearing,
                 double position, bool restart, bool running);
  void Attach();
  void Detach();

  AudioClipPtr clip_;
  bool playOnAwake_ = true;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  audio::Rolloff rolloff_ = audio::Rolloff::Logarithmic;
  bool ignoreTimeScale_ = false;
  bool ignoreListenerPause_ = false;

  State state_ = State::Stopped;
  double anchorClock_ = 0;
  double anchorPos_ = 0;
  double pausedPos_ = 0;
  double startPos_ = 0;        // where the next Play begins
  bool restart_ = false;
  Voice voice_;
  std::vector<OneShot> oneShots_;
  audio::AudioSystem* system_ = nullptr;
  audio::IAudioDevice* voiceDevice_ = nullptr;
};

class AudioListener : public Behaviour {
  ENG_TYPE(AudioListener, Behaviour)

 public:
  // The master volume of everything heard (0..1).
  static float volume();
  static void SetVolume(float v);
  // Holds every source but those that ignore the pause; they go on from where they stopped.
  static bool pause();
  static void SetPause(bool paused);

  ~AudioListener() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  audio::AudioSystem* system_ = nullptr;
};

}  // namespace eng
