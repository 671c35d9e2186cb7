#pragma once
// Sound data: 16-bit samples of one or two channels, decoded once from WAV (through SDL) or Ogg Vorbis.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Reflection.h"

namespace eng {

class AudioClip {
 public:
  // From samples interleaved by channel.
  static std::shared_ptr<AudioClip> Create(const std::string& name, int channels, int frequency,
                                           std::vector<int16_t> samples);
  // A clip under the data folder: "Audio/Shot" looks for Audio/Shot.wav, then .ogg; a path with an
  // extension is taken as it is. Loaded once. Missing or unreadable: an error in the log (once per path)
  // and nullptr, which plays as silence.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // Decodes WAV or Ogg Vorbis bytes; nullptr with the reason in `error` when they are neither or broken.
  static std::shared_ptr<AudioClip> Decode(const void* bytes, size_t size, const std::string& name,
                                           std::string* error);
  static std::shared_ptr<AudioClip> DecodeFile(const std::filesystem::path& file, const std::string& name,
                                               std::string* error);
  // Forgets loaded clips (sources keep theirs) and the paths that failed.
  static void ClearCache();

  // The file's name without folder or extension ("Shot").
  const std::string& name() const { return name_; }
  // What Load was given ("Audio/Shot"); empty for clips made in code.
  const std::string& path() const { return path_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
  // Per channel.
  int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const std::vector<int16_t>& data() const { return data_; }
  // Unique for the process: devices key their uploads by it.
  uint64_t id() const { return id_; }

 private:
  AudioClip() = default;
  std::string name_, path_;
  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<int16_t> data_;
  uint64_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace eng
