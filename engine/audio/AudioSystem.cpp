/*
 * Keeps the registered sources and listeners and, after each late update, hands the listener's
 * pose and the master volume to the output device, then lets each source sync its voices with it.
 * The device is opened on first need, and a null device stands in when no output opens. Sources
 * hold voices of the current device, so both replacing it and destroying the system make them drop
 * those voices first. Paused time is counted on two clocks, scaled and unscaled.
 */
#include "eng/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "eng/audio/AudioSource.h"
#include "eng/audio/OpenAlDevice.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

namespace eng::audio {

namespace {
std::atomic<DeviceKind> g_defaultKind{DeviceKind::Auto};

// Does not return null, which device() relies on. ENG_AUDIO is read only for Auto, so a kind set
// in code wins over the environment.
std::unique_ptr<IAudioDevice> OpenConfigured() {
  DeviceKind kind = g_defaultKind.load();
  if (kind == DeviceKind::Auto) {
    const char* env = std::getenv("ENG_AUDIO");
    if (env && std::strcmp(env, "null") == 0) kind = DeviceKind::Null;
  }
  if (kind == DeviceKind::Null) return std::make_unique<NullAudioDevice>();
  std::string why;
  if (auto d = OpenAlDevice::OpenOutput(std::getenv("ENG_AUDIO_DEVICE"), &why)) return d;
  Log::Warning("audio: " + why + "; sound is off");
  return std::make_unique<NullAudioDevice>();
}
}  // namespace

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &Of(*e) : nullptr;
}

void AudioSystem::SetDefaultDevice(DeviceKind kind) { g_defaultKind = kind; }

AudioSystem::~AudioSystem() {
  // Sources outliving the module (engine teardown order) must not reach back into it.
  for (AudioSource* s : std::vector<AudioSource*>(sources_)) {
    // The loop runs over a copy because Remove erases from sources_.
    s->DropVoices();
    Remove(s);
  }
}

IAudioDevice& AudioSystem::device() {
  if (!device_) device_ = OpenConfigured();
  return *device_;
}

void AudioSystem::SetDevice(std::unique_ptr<IAudioDevice> d) {
  // Voices belong to the old device: release them while it still exists.
  for (AudioSource* s : sources_) s->DropVoices();
  // After a null d, the next device() call opens the configured device again.
  device_ = std::move(d);
}

double AudioSystem::dspTime() const {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->time().unscaledTime : 0.0;
}

namespace {
double ClockNow(bool unscaled) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return 0;
  return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}
}  // namespace

void AudioSystem::SetListenerPaused(bool paused) {
  // A second pause in a row must stop here, or it would overwrite pausedAt_ and lose the time
  // already spent paused.
  if (paused == paused_) return;
  for (int k = 0; k < 2; ++k) {
    if (paused) pausedAt_[k] = ClockNow(k == 1);
    else pausedTotal_[k] += ClockNow(k == 1) - pausedAt_[k];
  }
  paused_ = paused;
}

// Finished pauses plus the running one: paused at 10, resumed at 14, paused again at 20 and asked
// at 21 gives 4 + 1 = 5.
double AudioSystem::PausedSeconds(bool unscaledClock) const {
  int k = unscaledClock ? 1 : 0;
  return pausedTotal_[k] + (paused_ ? ClockNow(unscaledClock) - pausedAt_[k] : 0.0);
}

void AudioSystem::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::Add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioSystem::Remove(AudioSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }
void AudioSystem::Add(AudioListener* l) {
  // Removing first keeps a listener in the list once and moves it to the end when it is added
  // again.
  Remove(l);
  listeners_.push_back(l);
}
void AudioSystem::Remove(AudioListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void AudioSystem::OnAfterLateUpdate() {
  // Nothing has played yet: no reason to open a device.
  bool anyPlaying = std::any_of(sources_.begin(), sources_.end(), [](AudioSource* s) { return s->wantsDevice(); });
  if (!device_ && !anyPlaying) return;
  IAudioDevice& d = device();
  ListenerParams lp;
  lp.gain = volume_;
  if (AudioListener* l = listener()) {
    Transform* t = l->transform();
    lp.position = t->position();
    lp.forward = t->forward();
    lp.up = t->up();
  }
  d.SetListener(lp);
  bool spatial = false;
  // Works on a copy, so a change to sources_ during Sync does not invalidate the loop.
  for (AudioSource* s : std::vector<AudioSource*>(sources_)) s->Sync(d, spatial);
  if (spatial && !listener() && !warnedNoListener_) {
    warnedNoListener_ = true;
    Log::Warning("audio: no AudioListener is enabled; 3D sounds are heard from the world's origin");
  }
}

}  // namespace eng::audio
