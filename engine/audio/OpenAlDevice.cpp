/*
 * Plays voices through OpenAL, on a real output or on a loopback device whose mix the caller pulls
 * with Render. Init creates one context per device, and the methods make it current before
 * touching AL, because AL calls act on whichever context is current. A voice is an integer id
 * mapped to an AL source: SetVoice binds the sound and its parameters, and Start does nothing
 * until a buffer is bound. Clip samples are uploaded once per clip id and channel layout and stay
 * cached until the device is destroyed.
 */
#include "eng/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "eng/core/Log.h"

namespace eng::audio {

namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Our world is left-handed (z forward), OpenAL's right-handed (z toward the listener).
void ToAl(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Only z changes sign: (1, 2, 3) becomes (1, 2, -3).
  out[2] = -v.z;
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenOutput(const char* name, std::string* error) {
  // A null or empty name asks OpenAL for its default output.
  ALCdevice* dev = alcOpenDevice(name && *name ? name : nullptr);
  if (!dev) {
    if (error) *error = name && *name ? "the audio output \"" + std::string(name) + "\" could not be opened"
                                      : "no audio output could be opened";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
  // When Init fails it has already closed dev and left context_ unset, so the destructor returns
  // early and does not close it twice.
  if (!d->Init(dev, false, 0, error)) return nullptr;
  return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int frequency, std::string* error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    if (error) *error = "this OpenAL has no loopback devices";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* dev = open ? open(nullptr) : nullptr;
  if (!dev) {
    if (error) *error = "no loopback device could be opened";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
  if (!d->Init(dev, true, frequency > 0 ? frequency : 44100, error)) return nullptr;
  return d;
}

// Takes over the opened device, and closes it if no context can be made. A loopback device has no
// hardware format, so the attributes fix one: stereo floats at the given rate, which is the layout
// Render allocates for.
bool OpenAlDevice::Init(void* device, bool loopback, int frequency, std::string* error) {
  device_ = device;
  loopback_ = loopback;
  std::vector<ALCint> attrs;
  if (loopback) {
    frequency_ = frequency;
    attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
             frequency};
    if (alcIsExtensionPresent(Dev(device), "ALC_SOFT_HRTF")) attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    render_ = alcGetProcAddress(Dev(device), "alcRenderSamplesSOFT");
  }
  // The attribute list must end with a zero; for a real output that zero is the whole list.
  attrs.push_back(0);
  ALCcontext* ctx = alcCreateContext(Dev(device), attrs.data());
  if (!ctx) {
    if (error) *error = "the audio device refused a context";
    alcCloseDevice(Dev(device));
    device_ = nullptr;
    return false;
  }
  context_ = ctx;
  MakeCurrent();
  if (!loopback) {
    ALCint f = 0;
    // A real output picks its own rate, so it is read back instead of being requested.
    alcGetIntegerv(Dev(device), ALC_FREQUENCY, 1, &f);
    frequency_ = f;
  }
  // Distance fall-off is chosen per voice; the listener does not move fast enough to need pitch shifts.
  sourceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model");
  // Without the extension, voices share the context-wide inverse model set next, and SetVoice
  // skips the per-voice choice.
  if (sourceDistanceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0.0f);
  // Clears any error left by the setup, so that later checks see only their own.
  alGetError();
  return true;
}

OpenAlDevice::~OpenAlDevice() {
  if (!context_) return;
  MakeCurrent();
  // Sources go before buffers, because AL refuses to delete a buffer that is still attached to a
  // source.
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
  // A context must not be current when it is destroyed, and the device can be closed only after
  // its contexts are gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
}

void OpenAlDevice::MakeCurrent() {
  // Several engines (tests) may each hold a device.
  if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

std::vector<float> OpenAlDevice::Render(int frames) {
  if (!loopback_ || !render_ || frames <= 0) return {};
  // Two floats per frame, left and right: 512 frames need 1024 floats.
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  MakeCurrent();
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(Dev(device_), out.data(), frames);
  return out;
}

int OpenAlDevice::CreateVoice() {
  MakeCurrent();
  // AL keeps the first error until it is read; a stale one would make a good source look like a
  // failure, which is reported as id 0.
  alGetError();
  ALuint src = 0;
  alGenSources(1, &src);
  if (alGetError() != AL_NO_ERROR) return 0;
  int id = nextVoice_++;
  voices_[id] = Voice{src, 0};
  return id;
}

void OpenAlDevice::DestroyVoice(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

unsigned OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip, bool mono) {
  // Only one-channel sound can be placed in space: stereo clips played in 3D get a mixed-down copy.
  bool downmix = mono && clip->channels() == 2;
  // A stereo clip heard both flat and in 3D gets two entries, (id, false) and (id, true). A mono
  // clip uses (id, false) for both.
  auto key = std::make_pair(clip->id(), downmix);
  auto it = buffers_.find(key);
  if (it != buffers_.end()) return it->second.id;
  ALuint buf = 0;
  alGetError();
  alGenBuffers(1, &buf);
  if (alGetError() != AL_NO_ERROR) return 0;
  const std::vector<int16_t>& d = clip->data();
  if (downmix) {
    std::vector<int16_t> m(d.size() / 2);
    // The sum is taken as int, so loud samples do not overflow: 30000 and 20000 add up to 50000
    // and give 25000.
    for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<int16_t>((d[2 * i] + d[2 * i + 1]) / 2);
    alBufferData(buf, AL_FORMAT_MONO16, m.data(), static_cast<ALsizei>(m.size() * sizeof(int16_t)), clip->frequency());
  } else {
    alBufferData(buf, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.data(),
                 static_cast<ALsizei>(d.size() * sizeof(int16_t)), clip->frequency());
  }
  // A failed upload is not cached, so the next call for this clip tries again.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buf);
    return 0;
  }
  buffers_[key] = Buffer{buf, clip};
  return buf;
}

void OpenAlDevice::SetVoice(int voice, const VoiceParams& p) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  Voice& v = it->second;
  ALuint src = v.source;
  unsigned buf = p.clip ? BufferFor(p.clip, p.spatial) : 0;
  // AL does not allow a new buffer on a playing or paused source, hence the stop. With an
  // unchanged buffer the sound plays on while the parameters below are updated. No clip, or a
  // failed upload, gives 0 and detaches the old buffer.
  if (buf != v.buffer) {
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
    v.buffer = buf;
  }
  alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  alSourcef(src, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
  alSourcef(src, AL_PITCH, std::max(p.pitch, 0.0001f));
  if (p.spatial) {
    ALfloat pos[3];
    ToAl(p.position, pos);
    alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(src, AL_POSITION, pos);
    // Keeps the reference distance above zero and the maximum no smaller than it: a minimum of 5
    // with a maximum of 2 gives 5 and 5.
    float minD = std::max(p.minDistance, 0.0001f);
    alSourcef(src, AL_REFERENCE_DISTANCE, minD);
    alSourcef(src, AL_MAX_DISTANCE, std::max(p.maxDistance, minD));
    alSourcef(src, AL_ROLLOFF_FACTOR, 1.0f);
    if (sourceDistanceModel_)
      alSourcei(src, AL_DISTANCE_MODEL,
                p.rolloff == Rolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
  } else {
    const ALfloat zero[3] = {0, 0, 0};
    // Pins a flat sound to the listener, without fall-off. The values are set each time because
    // the same voice may have been spatial before.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcefv(src, AL_POSITION, zero);
    alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
  }
  alGetError();
}

void OpenAlDevice::Start(int voice, float offset) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.buffer) return;
  MakeCurrent();
  ALuint src = it->second.source;
  alSourceStop(src);
  // The source is stopped first, so the offset is held until the play call, which then starts from
  // there.
  alSourcef(src, AL_SEC_OFFSET, std::max(offset, 0.0f));
  alSourcePlay(src);
  alGetError();
}

void OpenAlDevice::Pause(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  alSourcePause(it->second.source);
}

void OpenAlDevice::Resume(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  ALint state = 0;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  // Only a paused source may be played here: a playing one would jump back to its start, and a
  // stopped one would begin again.
  if (state == AL_PAUSED) alSourcePlay(it->second.source);
}

void OpenAlDevice::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  alSourceStop(it->second.source);
}

void OpenAlDevice::SetListener(const ListenerParams& l) {
  MakeCurrent();
  ALfloat pos[3], orient[6];
  ToAl(l.position, pos);
  // AL wants six floats, the forward vector followed by the up vector.
  ToAl(l.forward, orient);
  ToAl(l.up, orient + 3);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orient);
  alListenerf(AL_GAIN, std::clamp(l.gain, 0.0f, 1.0f));
  alGetError();
}

}  // namespace eng::audio
