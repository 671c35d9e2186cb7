/*
 * Plays a clip and any number of one-shots by computing positions from a clock instead of asking
 * the device. Each sound keeps an anchor, the clock time at which it was at a known position, and
 * the current position follows from the time since then and the pitch. Control methods mostly just
 * change this state, and Sync later brings the device voices into line with it. A source must be
 * attached to the AudioSystem to be synced, which playing and enabling take care of. AudioListener
 * forwards its settings to the same system.
 */
#include "eng/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "eng/audio/AudioSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/core/Fields.h"
#include "eng/audio/AudioFields.h"

namespace eng {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .Field("minDistance", &AudioSource::minDistance_)
      .Field("maxDistance", &AudioSource::maxDistance_)
      .Field("rolloffMode", &AudioSource::rolloff_)
      .Field("ignoreTimeScale", &AudioSource::ignoreTimeScale_)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause_)
      .Method("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play))
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() { Detach(); }

// ---------------------------------------------------------------- the clock

double AudioSource::Now() const {
  if (!Engine::CurrentOrNull()) return 0;
  // Time spent in a listener pause is taken off, so positions stand still during it: clock 20 with
  // 5 seconds paused reads 15.
  double now = ignoreTimeScale_ ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  if (!ignoreListenerPause_)
    if (audio::AudioSystem* sys = audio::AudioSystem::Current()) now -= sys->PausedSeconds(ignoreTimeScale_);
  return now;
}

void AudioSource::Rebase(double before, double after) {
  // Moving the anchors by the jump between clocks keeps the elapsed time. With before 10, after 4
  // and anchor 8, the anchor becomes 2 and the elapsed time stays 2.
  anchorClock_ += after - before;
  for (OneShot& o : oneShots_) o.anchorClock += after - before;
}

double AudioSource::PositionAt(double anchorClock, double anchorPos, double now) const {
  // In seconds of the clip. A sound anchored at 12 from position 0 with pitch 1 is at -2 when the
  // clock reads 10.
  return anchorPos + (now - anchorClock) * static_cast<double>(pitch_);
}

bool AudioSource::Ended(double now) const {
  if (state_ != State::Playing || loop_ || !clip_) return false;
  // At pitch 0 the position stands still, so the end is never reached, and the division below
  // needs a pitch above 0.
  if (pitch_ <= 0) return false;
  // Same sum as a delayed call of the clip's length started with the sound, so both end in one frame.
  double remaining = static_cast<double>(clip_->length()) - anchorPos_;
  // A 3 second clip anchored at clock 10 and position 1 with pitch 2 has 2 seconds left to play
  // and ends at 11.
  return now >= anchorClock_ + remaining / static_cast<double>(pitch_);
}

void AudioSource::StartAt(double position, double clock) {
  state_ = State::Playing;
  anchorPos_ = position;
  anchorClock_ = clock;
  // Tells the next Sync to start the voice again at this position even if it is already sounding.
  restart_ = true;
}

// ---------------------------------------------------------------- control

void AudioSource::SetClip(AudioClipPtr clip) {
  // Setting the same clip again does not interrupt it; a different one stops the main sound but
  // leaves one-shots running.
  if (clip == clip_) return;
  StopMain();
  clip_ = std::move(clip);
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("audio: the AudioSource on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
               "' is disabled and cannot play");
  return false;
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float delay) {
  if (!CanPlay()) return;
  // Before the start the position runs below 0.
  StartAt(startPos_, Now() + std::max(0.0f, delay));
  // A position set while stopped counts for one start only.
  startPos_ = 0;
  Attach();
}

void AudioSource::PlayScheduled(double time) {
  audio::AudioSystem* sys = audio::AudioSystem::Current();
  // Turns an absolute audio time into a wait from now. A time already past, or no audio system,
  // means starting at once.
  double wait = sys ? time - sys->dspTime() : 0.0;
  PlayDelayed(static_cast<float>(std::max(0.0, wait)));
}

void AudioSource::StopMain() {
  state_ = State::Stopped;
  startPos_ = 0;
  Release(voiceDevice_, voice_);
}

void AudioSource::Stop() {
  StopMain();
  for (OneShot& o : oneShots_) Release(voiceDevice_, o.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  double now = Now();
  // A sound that has run out since the last Sync becomes stopped, not paused, so UnPause cannot
  // bring it back.
  if (Ended(now)) {
    state_ = State::Stopped;
    return;
  }
  if (state_ == State::Playing) {
    pausedPos_ = PositionAt(anchorClock_, anchorPos_, now);
    state_ = State::Paused;
    for (OneShot& o : oneShots_) o.pausedAt = PositionAt(o.anchorClock, 0, now);
  }
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  double now = Now();
  state_ = State::Playing;
  anchorPos_ = pausedPos_;
  anchorClock_ = now;
  // Solves PositionAt for the anchor: now 30, paused at 1 with pitch 2 gives 29.5, and half a
  // second at pitch 2 is 1 again. The lower bound avoids dividing by 0.
  for (OneShot& o : oneShots_) o.anchorClock = now - o.pausedAt / std::max(static_cast<double>(pitch_), 1e-9);
}

// Each call adds a sound with its own clip, scale and voice, so shots overlap and the main clip
// plays on.
void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  OneShot o;
  o.clip = std::move(clip);
  o.scale = std::max(0.0f, volumeScale);
  o.anchorClock = Now();
  oneShots_.push_back(std::move(o));
  Attach();
}

bool AudioSource::wantsDevice() const { return state_ != State::Stopped || !oneShots_.empty(); }

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip_) return false;
  // Asks the clock, so this turns false at the end of the clip even before Sync has stopped it. It
  // is already true while a delayed start is waiting.
  return !Ended(Now());
}

float AudioSource::time() const {
  if (!clip_) return 0;
  double pos = 0;
  if (state_ == State::Paused) pos = pausedPos_;
  else if (state_ == State::Playing) {
    double now = Now();
    if (Ended(now)) return 0;
    pos = PositionAt(anchorClock_, anchorPos_, now);
  } else {
    pos = startPos_;
  }
  if (pos < 0) return 0;
  double len = clip_->length();
  // A looping position keeps growing and is wrapped here: 7.5 in a 3 second clip reads 1.5.
  if (loop_ && len > 0) pos = std::fmod(pos, len);
  return static_cast<float>(std::min(pos, len));
}

void AudioSource::SetTime(float seconds) {
  double len = clip_ ? clip_->length() : 0;
  double pos = std::clamp(static_cast<double>(seconds), 0.0, len);
  // Re-anchoring at the current clock also cancels any delay still running.
  if (state_ == State::Playing) StartAt(pos, Now());
  else if (state_ == State::Paused) {
    pausedPos_ = pos;
    // The voice is at the old position, so it must be started anew once playback resumes.
    restart_ = true;
  } else {
    startPos_ = pos;
  }
}

int AudioSource::timeSamples() const { return clip_ ? static_cast<int>(time() * static_cast<float>(clip_->frequency())) : 0; }

void AudioSource::SetTimeSamples(int samples) {
  if (clip_) SetTime(static_cast<float>(samples) / static_cast<float>(clip_->frequency()));
}

void AudioSource::SetPitch(float v) {
  // Position so far was earned at the old pitch.
  double now = Now();
  double oldPitch = pitch_;
  if (state_ == State::Playing) {
    // Fixes the position reached so far as the new anchor, so only time from now on counts at the
    // new pitch.
    anchorPos_ = PositionAt(anchorClock_, anchorPos_, now);
    anchorClock_ = now;
  }
  std::vector<double> shots;
  for (OneShot& o : oneShots_)
    shots.push_back(state_ == State::Paused ? o.pausedAt : (now - o.anchorClock) * oldPitch);
  pitch_ = std::clamp(v, 0.0f, 3.0f);
  for (size_t i = 0; i < oneShots_.size(); ++i) {
    // While paused the position is held in pausedAt, and UnPause works out the anchor from it with
    // the new pitch.
    if (state_ == State::Paused) continue;
    // One-shots have no anchor position, so the anchor time moves instead: 2 seconds in, at a new
    // pitch of 2, the anchor goes 1 second back.
    oneShots_[i].anchorClock = pitch_ > 0 ? now - shots[i] / pitch_ : now;
  }
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetSpatialBlend(float v) { spatialBlend_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::SetIgnoreTimeScale(bool v) {
  if (v == ignoreTimeScale_) return;
  double before = Now();
  ignoreTimeScale_ = v;
  Rebase(before, Now());  // same position on the other clock
}

void AudioSource::SetIgnoreListenerPause(bool v) {
  if (v == ignoreListenerPause_) return;
  double before = Now();
  ignoreListenerPause_ = v;
  Rebase(before, Now());
}

void AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume) {
  if (!clip || !Engine::CurrentOrNull()) return;
  // The sound needs an object to live on, so a temporary one is made and set to be destroyed after
  // the clip's length.
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* s = go->AddComponent<AudioSource>();
  s->SetSpatialBlend(1);
  s->SetVolume(volume);
  s->SetClip(clip);
  s->Play();
  Destroy(go, clip->length());
}

// ---------------------------------------------------------------- lifecycle

void AudioSource::Attach() {
  // Does nothing if already attached, so each start may call it. The system is kept so that Detach
  // leaves the one that was joined.
  if (system_ || !isActiveAndEnabled()) return;
  system_ = audio::AudioSystem::Current();
  if (system_) system_->Add(this);
}

void AudioSource::Detach() {
  if (system_) system_->Remove(this);
  system_ = nullptr;
}

void AudioSource::OnEnable() {
  Attach();
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Stop comes first so the voices are given back; playback does not resume on enabling unless
  // playOnAwake starts it afresh.
  Stop();
  Detach();
}

// Gives up the voices but not the playing state. The next Sync makes new ones and starts them at
// the position the clock has reached.
void AudioSource::DropVoices() {
  Release(voiceDevice_, voice_);
  for (OneShot& o : oneShots_) Release(voiceDevice_, o.voice);
  voiceDevice_ = nullptr;
  restart_ = state_ != State::Stopped;
}

void AudioSource::Release(audio::IAudioDevice* device, Voice& v) {
  if (v.id && device) {
    device->Stop(v.id);
    device->DestroyVoice(v.id);
  }
  // Cleared even without a device, so releasing twice does no harm and a later start begins from a
  // blank voice.
  v = Voice{};
}

// ---------------------------------------------------------------- device

void AudioSource::SyncVoice(audio::IAudioDevice& device, Voice& v, const audio::VoiceParams& p, bool hearing,
                            double position, bool restart, bool running) {
  if (!hearing && !v.started) return;  // waiting for a delayed start, or paused before it began
  if (!v.id) {
    v.id = device.CreateVoice();
    // Since started stays false, each later Sync tries again, and a voice obtained then starts at
    // the position due by that time.
    if (!v.id) return;  // all voices busy: this one stays silent
  }
  // Set before Start, because the parameters carry the clip to play.
  device.SetVoice(v.id, p);
  if (hearing && (!v.started || restart)) {
    device.Start(v.id, static_cast<float>(position));
    v.started = true;
    v.devicePaused = false;
  }
  // Pause and Resume are sent only when the wanted state differs from the one last sent.
  bool hold = !hearing || !running;
  if (hold && !v.devicePaused) {
    device.Pause(v.id);
    v.devicePaused = true;
  } else if (!hold && v.devicePaused) {
    device.Resume(v.id);
    v.devicePaused = false;
  }
}

void AudioSource::Sync(audio::IAudioDevice& device, bool& heardInSpace) {
  // Voice ids belong to the device that made them, so they are released there before the new
  // device is used.
  if (voiceDevice_ && voiceDevice_ != &device) DropVoices();
  voiceDevice_ = &device;
  double now = Now();
  if (Ended(now)) StopMain();  // one-shots play out on their own
  Engine& e = Engine::Current();
  // Sounds on game time run at the time scale, and hold while it is 0.
  float clockRate = ignoreTimeScale_ ? 1.0f : e.time().timeScale;
  if (!ignoreListenerPause_ && audio::AudioSystem::Of(e).listenerPaused()) clockRate = 0;
  // The device must run as fast as the clock behind Now(): pitch 1.5 at time scale 0.5 gives 0.75.
  float rate = pitch_ * clockRate;
  bool running = rate > 0;

  audio::VoiceParams p;
  p.loop = loop_;
  p.gain = mute_ ? 0.0f : volume_;
  // A rate of 0 is not passed on; the voice is paused instead and gets a harmless pitch.
  p.pitch = running ? rate : 1.0f;
  // The voice is either spatial or not, so the blend is cut at 0.5.
  p.spatial = spatialBlend_ >= 0.5f;
  p.position = transform()->position();
  p.minDistance = minDistance_;
  p.maxDistance = maxDistance_;
  p.rolloff = rolloff_;

  if (state_ == State::Stopped || !clip_) {
    Release(&device, voice_);
  } else {
    double pos = state_ == State::Paused ? pausedPos_ : PositionAt(anchorClock_, anchorPos_, now);
    bool hearing = state_ == State::Playing && pos >= 0;
    double len = clip_->length();
    // fmod keeps the sign, so positions before the start are raised to 0 first.
    if (loop_ && len > 0) pos = std::fmod(std::max(pos, 0.0), len);
    p.clip = clip_;
    SyncVoice(device, voice_, p, hearing, std::clamp(pos, 0.0, len), restart_, running);
    // Kept while nothing is heard, so a SetTime made during a pause still takes effect on resume.
    if (hearing) restart_ = false;
    // Only ever set to true here, so a caller can pass one flag through several sources.
    if (p.spatial) heardInSpace = true;
  }

  p.loop = false;
  // The index advances only when the shot stays, since erasing moves the next one into its place.
  for (size_t i = 0; i < oneShots_.size();) {
    OneShot& o = oneShots_[i];
    double pos = state_ == State::Paused ? o.pausedAt : PositionAt(o.anchorClock, 0, now);
    if (pos >= o.clip->length() && pitch_ > 0) {
      Release(&device, o.voice);
      oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
      continue;
    }
    p.clip = o.clip;
    p.gain = mute_ ? 0.0f : volume_ * o.scale;
    SyncVoice(device, o.voice, p, state_ != State::Paused, pos, false, running);
    if (p.spatial) heardInSpace = true;
    ++i;
  }
}

// ---------------------------------------------------------------- listener

bool AudioListener::pause() {
  // With no audio system the listener reads as not paused and at volume 1, and the setters do
  // nothing.
  audio::AudioSystem* s = audio::AudioSystem::Current();
  return s && s->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
  if (audio::AudioSystem* s = audio::AudioSystem::Current()) s->SetListenerPaused(paused);
}

float AudioListener::volume() {
  audio::AudioSystem* s = audio::AudioSystem::Current();
  return s ? s->volume() : 1.0f;
}

void AudioListener::SetVolume(float v) {
  if (audio::AudioSystem* s = audio::AudioSystem::Current()) s->SetVolume(v);
}

AudioListener::~AudioListener() {
  // OnDisable clears system_, so this removes the listener only if it is still registered.
  if (system_) system_->Remove(this);
}

void AudioListener::OnEnable() {
  // Remembered so that removal goes to the system that was joined, even if another is current by
  // then.
  system_ = audio::AudioSystem::Current();
  if (system_) system_->Add(this);
}

void AudioListener::OnDisable() {
  if (system_) system_->Remove(this);
  system_ = nullptr;
}

}  // namespace eng
