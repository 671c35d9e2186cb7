#pragma once
// Sound test helpers: tones made in code, and ears on the loopback device that report how loud the mix is.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioSystem.h"
#include "eng/audio/OpenAlDevice.h"
#include "eng/test/Harness.h"

namespace soundtest {

// A 440 Hz tone of that many seconds; `rate` samples a second (low rates keep long clips small).
inline eng::AudioClipPtr Tone(const std::string& name, float seconds, int rate = 44100) {
  std::vector<int16_t> d(static_cast<size_t>(seconds * static_cast<float>(rate) + 0.5f));
  for (size_t i = 0; i < d.size(); ++i)
    d[i] = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / rate));
  return eng::AudioClip::Create(name, 1, rate, std::move(d));
}

// A listener on the loopback device: Loudness() runs a frame and gives the RMS of what it hears.
class Ears {
 public:
  bool Open(eng::test::Harness& h, std::string* why) {
    h_ = &h;
    auto d = eng::audio::OpenAlDevice::OpenLoopback(44100, why);
    if (!d) return false;
    device_ = d.get();
    eng::audio::AudioSystem::Of(h.engine()).SetDevice(std::move(d));
    h.Create("Ears").AddComponent<eng::AudioListener>();
    return true;
  }
  double Loudness() {
    h_->Frame();
    device_->Render(2048);  // the device ramps to the new state during the first block
    std::vector<float> b = device_->Render(4096);
    double sum = 0;
    for (float s : b) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(b.size()));
  }

 private:
  eng::test::Harness* h_ = nullptr;
  eng::audio::OpenAlDevice* device_ = nullptr;
};

}  // namespace soundtest
