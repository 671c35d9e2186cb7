#pragma once
// What the audio system asks of a sound output: voices that play a clip from a point with gain, pitch and
// placement, and a listener. Nothing is read back: play state and position are kept by the sources.
#include <memory>

#include "eng/audio/AudioClip.h"
#include "eng/math/Vector3.h"

namespace eng::audio {

enum class Rolloff { Logarithmic = 0, Linear = 1 };

struct VoiceParams {
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float gain = 1;   // 0..1
  float pitch = 1;  // above 0
  bool spatial = false;  // false: heard the same on both sides at every distance
  Vector3 position;      // world, when spatial
  float minDistance = 1;
  float maxDistance = 500;
  Rolloff rolloff = Rolloff::Logarithmic;
};

struct ListenerParams {
  Vector3 position;
  Vector3 forward{0, 0, 1};
  Vector3 up{0, 1, 0};
  float gain = 1;
};

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  virtual const char* name() const = 0;
  virtual bool isNull() const { return false; }
  // 0 when no voice is free.
  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  // Applies the parameters; a different clip stops the voice until the next Start.
  virtual void SetVoice(int voice, const VoiceParams& p) = 0;
  // Plays from that point of the clip (seconds).
  virtual void Start(int voice, float offset) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetListener(const ListenerParams& listener) = 0;
};

// No sound card, headless runs, tests: takes every command and plays nothing.
class NullAudioDevice : public IAudioDevice {
 public:
  const char* name() const override { return "null"; }
  bool isNull() const override { return true; }
  int CreateVoice() override {
    ++live_;
    return ++next_;
  }
  void DestroyVoice(int) override { --live_; }
  void SetVoice(int, const VoiceParams&) override {}
  void Start(int, float) override { ++starts_; }
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
  void SetListener(const ListenerParams&) override {}
  int liveVoices() const { return live_; }
  int starts() const { return starts_; }

 private:
  int next_ = 0;
  int live_ = 0;
  int starts_ = 0;
};

}  // namespace eng::audio
