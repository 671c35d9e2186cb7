/*
 * Decodes WAV and Ogg Vorbis data into interleaved 16-bit samples, mono or stereo, and caches
 * clips loaded by path. Load finds the file and goes through DecodeFile to Decode, which picks a
 * decoder by the leading bytes and hands the samples to Create. Clips are shared, so callers
 * asking for the same file get the same object until ClearCache. Cache and failure list sit behind
 * one mutex.
 */
#include "eng/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"

namespace eng {

namespace {

// Starts at 1, so no clip is given id 0; atomic because Create takes no lock.
std::atomic<uint64_t> g_nextId{1};

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;  // by file
  // Holds the requested base path, while clips uses the full file name, because a failed lookup
  // may have no file to name.
  std::set<std::string> failed;
};
Cache& TheCache() {
  static Cache c;
  return c;
}

bool StartsWith(const void* bytes, size_t size, const char* magic, size_t at = 0) {
  size_t n = std::strlen(magic);
  // The size test comes first, so input shorter than the magic is never read past its end.
  return size >= at + n && std::memcmp(static_cast<const char*>(bytes) + at, magic, n) == 0;
}

// WAV of any kind SDL reads (PCM 8 to 32 bits, float, ADPCM, mu-law...) into 16-bit samples.
bool DecodeWav(const void* bytes, size_t size, int& channels, int& frequency, std::vector<int16_t>& out,
               std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  // Compressed WAVs fill their last block; the fact chunk says where the sound really ends.
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  SDL_AudioSpec have;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw, on failure as well.
  if (!SDL_LoadWAV_RW(rw, 1, &have, &buf, &len)) {
    error = SDL_GetError();
    return false;
  }
  if (have.channels < 1 || have.freq <= 0) {
    SDL_FreeWAV(buf);
    error = "no channels or no sample rate";
    return false;
  }
  if (!buf || len == 0) {
    SDL_FreeWAV(buf);
    error = "holds no samples";
    return false;
  }
  int outChannels = have.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  // Source and target rate are the same, so only sample format and channel count change.
  if (SDL_BuildAudioCVT(&cvt, have.format, have.channels, have.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(outChannels), have.freq) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(buf);
    return false;
  }
  if (cvt.needed) {
    // SDL converts in place, so the buffer needs room for the largest intermediate step, which is
    // len * len_mult bytes. The real result is len_cvt bytes: 1000 bytes of 8-bit mono become
    // 2000, which is 1000 samples.
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (SDL_ConvertAudio(&cvt) < 0) {
      error = SDL_GetError();
      return false;
    }
    out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
  } else {
    out.resize(len / sizeof(int16_t));
    std::memcpy(out.data(), buf, out.size() * sizeof(int16_t));
    SDL_FreeWAV(buf);
  }
  // Drops an incomplete last frame: 7 stereo samples become 6.
  out.resize(out.size() - out.size() % static_cast<size_t>(outChannels));
  channels = outChannels;
  frequency = have.freq;
  return true;
}

bool DecodeOgg(const void* bytes, size_t size, int& channels, int& frequency, std::vector<int16_t>& out,
               std::string& error) {
  // The decoder takes its length as an int.
  if (size > static_cast<size_t>(INT32_MAX)) {
    error = "too large";
    return false;
  }
  int ch = 0, rate = 0;
  short* pcm = nullptr;
  int frames = stb_vorbis_decode_memory(static_cast<const unsigned char*>(bytes), static_cast<int>(size), &ch,
                                        &rate, &pcm);
  if (frames < 0 || !pcm || ch < 1 || rate <= 0) {
    std::free(pcm);
    error = "not a readable Ogg Vorbis stream";
    return false;
  }
  // More than two channels: the front pair.
  int keep = ch >= 2 ? 2 : 1;
  out.resize(static_cast<size_t>(frames) * static_cast<size_t>(keep));
  // Source and output have different strides. With 6 channels, frame 2 reads pcm[12] and pcm[13]
  // and writes out[4] and out[5].
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < keep; ++c)
      out[static_cast<size_t>(f) * keep + c] = pcm[static_cast<size_t>(f) * ch + c];
  std::free(pcm);
  channels = keep;
  frequency = rate;
  return true;
}

std::string Stem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

}  // namespace

// The one place where clips are made, so it settles the rules for all of them: 1 or 2 channels, a
// positive rate, whole frames only and a fresh id.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int channels, int frequency,
                                             std::vector<int16_t> samples) {
  auto c = std::shared_ptr<AudioClip>(new AudioClip());
  c->name_ = name;
  c->channels_ = channels == 2 ? 2 : 1;
  c->frequency_ = frequency > 0 ? frequency : 44100;
  c->data_ = std::move(samples);
  c->data_.resize(c->data_.size() - c->data_.size() % static_cast<size_t>(c->channels_));
  c->id_ = g_nextId++;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const void* bytes, size_t size, const std::string& name,
                                             std::string* error) {
  std::string why;
  int channels = 0, frequency = 0;
  std::vector<int16_t> data;
  bool ok = false;
  // RIFF is a container for other formats too, so the type at byte 8 must also match.
  if (StartsWith(bytes, size, "RIFF") && StartsWith(bytes, size, "WAVE", 8)) ok = DecodeWav(bytes, size, channels, frequency, data, why);
  else if (StartsWith(bytes, size, "OggS")) ok = DecodeOgg(bytes, size, channels, frequency, data, why);
  else why = "neither WAV nor Ogg Vorbis";
  // A stream can decode without error and still contain no frames.
  if (ok && data.empty()) {
    ok = false;
    why = "holds no samples";
  }
  if (!ok) {
    if (error) *error = why;
    return nullptr;
  }
  return Create(name, channels, frequency, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::DecodeFile(const std::filesystem::path& file, const std::string& name,
                                                 std::string* error) {
  auto bytes = Assets::ReadFile(file);
  if (!bytes) {
    if (error) *error = "cannot be read";
    return nullptr;
  }
  return Decode(bytes->data(), bytes->size(), name, error);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::filesystem::path base = Assets::DataPath() / path;
  std::vector<std::filesystem::path> candidates;
  // A dot in the last part of the path counts as an extension, so the name is then taken as it
  // stands. Otherwise .wav is tried before .ogg.
  if (std::filesystem::path(path).has_extension()) candidates = {base};
  else candidates = {std::filesystem::path(base.string() + ".wav"), std::filesystem::path(base.string() + ".ogg")};

  Cache& cache = TheCache();
  // Held through decoding, so a second caller for the same clip waits and gets the finished one
  // instead of decoding it again.
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::string key = base.string();
  for (auto& file : candidates) {
    auto it = cache.clips.find(file.string());
    if (it != cache.clips.end()) return it->second;
  }
  if (cache.failed.count(key)) return nullptr;
  for (auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::string why;
    auto clip = DecodeFile(file, Stem(path), &why);
    if (!clip) {
      // A broken file ends the search: a broken .wav is not replaced by an .ogg beside it.
      // Remembering the failure also keeps the error from being logged on every call.
      cache.failed.insert(key);
      Log::Error("audio clip " + path + ": " + file.string() + " " + (why == "cannot be read" ? why : "is broken: " + why));
      return nullptr;
    }
    // Requests with and without the extension share one clip, which keeps the path of the first.
    clip->path_ = path;
    cache.clips[file.string()] = clip;
    return clip;
  }
  cache.failed.insert(key);
  Log::Error("audio clip " + path + " not found under " + Assets::DataPath().string());
  return nullptr;
}

void AudioClip::ClearCache() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  // Clips still held elsewhere stay alive; a later Load makes a new object with a new id.
  cache.clips.clear();
  cache.failed.clear();
}

}  // namespace eng
