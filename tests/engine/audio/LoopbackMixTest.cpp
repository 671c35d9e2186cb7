// What a listener hears, mixed by OpenAL into memory: placement, fall-off, volume, pauses, start points.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioSystem.h"
#include "eng/audio/OpenAlDevice.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

using namespace eng;
using eng::audio::AudioSystem;
using eng::audio::OpenAlDevice;

namespace {

constexpr int kRate = 44100;

// A 440 Hz tone, optionally after a stretch of silence.
AudioClipPtr Tone(float seconds, float silenceFirst = 0) {
  std::vector<int16_t> d(static_cast<size_t>((seconds + silenceFirst) * kRate));
  size_t quiet = static_cast<size_t>(silenceFirst * kRate);
  for (size_t i = quiet; i < d.size(); ++i)
    d[i] = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / kRate));
  return AudioClip::Create("tone", 1, kRate, std::move(d));
}

struct Heard {
  double left = 0, right = 0;
  double both() const { return (left + right) / 2; }
};

class LoopbackMix : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    auto d = OpenAlDevice::OpenLoopback(kRate, &why);
    ASSERT_TRUE(d) << why;
    device = d.get();
    AudioSystem::Of(h.engine()).SetDevice(std::move(d));
    ears = &h.Create("Listener");
    ears->AddComponent<AudioListener>();
    sound = &h.Create("Sound");
    src = sound->AddComponent<AudioSource>();
    src->SetClip(Tone(1.0f));
    src->SetLoop(true);
    src->SetSpatialBlend(1);
  }

  // One frame hands the state over; the first block is mixed while the device ramps to it.
  Heard Hear() {
    h.Frame();
    device->Render(2048);
    std::vector<float> b = device->Render(4096);
    Heard r;
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
      r.left += b[i] * b[i];
      r.right += b[i + 1] * b[i + 1];
    }
    r.left = std::sqrt(r.left / 4096);
    r.right = std::sqrt(r.right / 4096);
    return r;
  }

  test::Harness h;
  OpenAlDevice* device = nullptr;
  GameObject* ears = nullptr;
  GameObject* sound = nullptr;
  AudioSource* src = nullptr;
};

}  // namespace

TEST_F(LoopbackMix, ASoundIsHeardOnTheSideItIsOn) {
  struct Case {
    const char* what;
    Vector3 at;
    float listenerYaw;  // degrees about up
    bool left;
  };
  const Case cases[] = {
      {"on the left", {-5, 0, 0}, 0, true},
      {"on the right", {5, 0, 0}, 0, false},
      {"on the right of a listener turned round", {5, 0, 0}, 180, true},
      {"ahead of a listener turned to the right", {0, 0, 5}, 90, true},
      {"behind a listener turned to the right", {0, 0, -5}, 90, false},
  };
  src->Play();
  for (const Case& c : cases) {
    sound->transform()->SetPosition(c.at);
    ears->transform()->SetRotation(Quaternion::Euler(0, c.listenerYaw, 0));
    Heard m = Hear();
    double near = c.left ? m.left : m.right;
    double far = c.left ? m.right : m.left;
    EXPECT_GT(near, 0.01) << c.what;
    EXPECT_LT(far, near * 0.05) << c.what;
  }
}

TEST_F(LoopbackMix, FallOffWithDistanceAndTheTwoDimensionalMode) {
  src->Play();
  auto at = [&](float z) {
    sound->transform()->SetPosition({0, 0, z});
    return Hear().both();
  };
  // Logarithmic: the level halves with each doubling of distance beyond the near distance.
  src->SetMinDistance(1);
  double two = at(2), eight = at(8);
  EXPECT_NEAR(two / eight, 4.0, 0.2);
  Heard ahead = Hear();
  EXPECT_NEAR(ahead.left, ahead.right, ahead.left * 0.02);

  // Linear: down to silence at the far distance.
  src->SetRolloffMode(audio::Rolloff::Linear);
  src->SetMaxDistance(9);
  double one = at(1), five = at(5), twelve = at(12);
  EXPECT_NEAR(five / one, 0.5, 0.03);
  EXPECT_LT(twelve, one * 0.001);

  // Two-dimensional: the same on both sides and at every distance.
  src->SetSpatialBlend(0);
  sound->transform()->SetPosition({-40, 0, 3});
  Heard flat = Hear();
  EXPECT_GT(flat.left, one * 0.5);
  EXPECT_NEAR(flat.left, flat.right, flat.left * 0.02);
}

TEST_F(LoopbackMix, VolumeMuteListenerVolumeAndPauses) {
  src->SetSpatialBlend(0);
  src->Play();
  double full = Hear().both();
  ASSERT_GT(full, 0.05);
  src->SetVolume(0.5f);
  EXPECT_NEAR(Hear().both() / full, 0.5, 0.03);
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(Hear().both() / full, 0.25, 0.03);
  AudioListener::SetVolume(1);
  src->SetVolume(1);

  src->SetMute(true);
  EXPECT_LT(Hear().both(), full * 0.001);
  src->SetMute(false);

  // The game paused: sounds on game time hold where they are; unscaled ones play on.
  Time::SetTimeScale(0);
  EXPECT_LT(Hear().both(), full * 0.001);
  src->SetIgnoreTimeScale(true);
  EXPECT_GT(Hear().both(), full * 0.9);
  src->SetIgnoreTimeScale(false);
  Time::SetTimeScale(1);
  EXPECT_GT(Hear().both(), full * 0.9);

  src->Pause();
  EXPECT_LT(Hear().both(), full * 0.001);
  src->UnPause();
  EXPECT_GT(Hear().both(), full * 0.9);
  src->Stop();
  EXPECT_LT(Hear().both(), full * 0.001);
}

TEST_F(LoopbackMix, TheDeviceStartsWhereOurClockSays) {
  // Half a second of silence, then the tone.
  src->SetClip(Tone(0.5f, 0.5f));
  src->SetLoop(false);
  src->SetSpatialBlend(0);
  src->Play();
  EXPECT_LT(Hear().both(), 0.001);
  src->Stop();
  src->SetTime(0.6f);
  src->Play();
  EXPECT_GT(Hear().both(), 0.05);

  // A one-shot over a silent source is heard, and ends with its clip.
  src->Stop();
  src->PlayOneShot(Tone(0.5f), 1);
  src->SetClip(Tone(1.0f));  // a new main clip leaves the shot playing
  EXPECT_GT(Hear().both(), 0.05);
  h.Frames(30);
  EXPECT_LT(Hear().both(), 0.001);
}
