#pragma once
// Sound through OpenAL Soft: the system's output for play, or a loopback device that mixes into memory on
// demand, so tests can check what a listener would hear.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/audio/AudioDevice.h"

namespace eng::audio {

class OpenAlDevice : public IAudioDevice {
 public:
  // The output of that name (nullptr or empty: the default one); nullptr with the reason in `error` when it
  // does not open (no sound card).
  static std::unique_ptr<OpenAlDevice> OpenOutput(const char* name = nullptr, std::string* error = nullptr);
  // Stereo float frames at `frequency`, mixed only when Render is called. Panning is plain stereo (no
  // head-related filtering), so left and right are easy to tell apart.
  static std::unique_ptr<OpenAlDevice> OpenLoopback(int frequency = 44100, std::string* error = nullptr);
  ~OpenAlDevice() override;

  const char* name() const override { return loopback_ ? "OpenAL loopback" : "OpenAL"; }
  bool loopback() const { return loopback_; }
  int frequency() const { return frequency_; }
  // Loopback only: the next `frames` stereo frames, interleaved left, right. Empty for the system output.
  std::vector<float> Render(int frames);

  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void SetVoice(int voice, const VoiceParams& p) override;
  void Start(int voice, float offset) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void SetListener(const ListenerParams& listener) override;

 private:
  OpenAlDevice() = default;
  bool Init(void* device, bool loopback, int frequency, std::string* error);
  void MakeCurrent();
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip, bool mono);

  struct Voice {
    unsigned source = 0;
    unsigned buffer = 0;
  };
  struct Buffer {
    unsigned id = 0;
    std::shared_ptr<const AudioClip> clip;  // kept while the buffer lives
  };
  void* device_ = nullptr;
  void* context_ = nullptr;
  bool loopback_ = false;
  int frequency_ = 44100;
  bool sourceDistanceModel_ = false;
  int nextVoice_ = 1;
  std::map<int, Voice> voices_;
  std::map<std::pair<uint64_t, bool>, Buffer> buffers_;
  void* render_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace eng::audio
