#pragma once
// The engine module of sound: after late update it hands the listener and every enabled source to the
// device. The device opens when first needed: the system's output through OpenAL, or the null device when
// there is none (or the run is headless).
#include <memory>
#include <vector>

#include "eng/audio/AudioDevice.h"
#include "eng/core/Engine.h"

namespace eng {
class AudioSource;
class AudioListener;
}  // namespace eng

namespace eng::audio {

enum class DeviceKind {
  // The system output (ENG_AUDIO_DEVICE names one), else the null device; ENG_AUDIO=null picks the null one.
  Auto,
  OpenAl,  // the system output, else the null device (with a log line)
  Null,
};

class AudioSystem : public Subsystem {
 public:
  static AudioSystem& Of(Engine& engine) { return engine.GetOrCreateSubsystem<AudioSystem>(); }
  // Of the current engine; nullptr without one.
  static AudioSystem* Current();
  // What systems made from now on open (the host picks Null for headless runs).
  static void SetDefaultDevice(DeviceKind kind);

  AudioSystem() = default;
  ~AudioSystem() override;
  int Order() const override { return 100; }
  void OnAfterLateUpdate() override;

  IAudioDevice& device();
  bool hasDevice() const { return device_ != nullptr; }
  // Replaces the device; what plays goes on, on the new one, from where our clock says it is.
  void SetDevice(std::unique_ptr<IAudioDevice> device);

  // The audio clock for scheduled starts: unscaled seconds since the engine started.
  double dspTime() const;
  float volume() const { return volume_; }
  void SetVolume(float v);
  // The listener's pause: every source that does not ignore it holds where it is, its clock stopped.
  bool listenerPaused() const { return paused_; }
  void SetListenerPaused(bool paused);
  // Seconds of the game clock (or of the unscaled clock) that passed under the listener's pause so far.
  double PausedSeconds(bool unscaledClock) const;
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  void Add(AudioListener* l);
  void Remove(AudioListener* l);
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  std::unique_ptr<IAudioDevice> device_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;  // the last enabled one hears
  float volume_ = 1;
  bool paused_ = false;
  double pausedAt_[2] = {0, 0};     // game, unscaled clock when the pause began
  double pausedTotal_[2] = {0, 0};  // of earlier pauses
  bool warnedNoListener_ = false;
};

}  // namespace eng::audio
