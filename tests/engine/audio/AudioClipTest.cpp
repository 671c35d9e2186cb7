// Clips from files: the kinds we decode, broken and missing files, and the clips the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioSystem.h"
#include "eng/core/Assets.h"
#include "eng/test/Harness.h"

using namespace eng;

namespace {

// Writes the low byte first, whatever the byte order of the host, and drops bits above 16: 8000 is
// 0x1F40 and becomes 40 1F.
void Put16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xff);
  b += static_cast<char>((v >> 8) & 0xff);
}
// The low half goes first, so 8000 becomes 40 1F 00 00.
void Put32(std::string& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

// A PCM WAV of `bits` (8 or 16) and `channels`, the samples given as -1..1.
std::string Wav(int bits, int channels, int rate, const std::vector<double>& frames) {
  std::string data;
  for (double v : frames)
    for (int c = 0; c < channels; ++c) {
      // Each value makes one frame: the first channel gets it as it is and any other channel gets
      // it inverted, so swapped or merged channels show.
      double s = c == 0 ? v : -v;
      // 8-bit WAV samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255. 16-bit
      // samples are signed, from -32767 to 32767.
      if (bits == 8) data += static_cast<char>(static_cast<uint8_t>(std::lround(128 + s * 127)));
      else Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
    }
  std::string b = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  Put32(b, static_cast<uint32_t>(36 + data.size()));
  b += "WAVEfmt ";
  // The format chunk's body is 16 bytes long, and the 1 that follows marks plain PCM.
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(channels));
  Put32(b, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
  Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(b, static_cast<uint32_t>(channels * bits / 8));
  Put16(b, static_cast<uint32_t>(bits));
  b += "data";
  Put32(b, static_cast<uint32_t>(data.size()));
  return b + data;
}

void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps newline bytes from being translated. The temporary stream closes at the end
  // of the statement, so the file is complete before a test loads it.
  std::ofstream(p, std::ios::binary) << bytes;
}

// The sample count a WAV's fact chunk promises, or -1.
long FactCount(const std::string& bytes) {
  // Chunks start after the 12 bytes of "RIFF", size and "WAVE". Each has a 4-byte name and a
  // 4-byte size before its body.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size;
    // memcpy because a chunk need not be aligned for a uint32_t. The file's little-endian bytes
    // are taken as they lie, which presumes a little-endian host.
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "fact") == 0 && size >= 4) {
      uint32_t n;
      std::memcpy(&n, bytes.data() + at + 8, 4);
      return static_cast<long>(n);
    }
    // RIFF pads odd chunks to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return -1;
}

}  // namespace

TEST(AudioClips, WavOfEveryCommonLayoutDecodesToSixteenBits) {
  struct Case {
    int bits, channels;
  };
  std::vector<double> ramp;
  for (int i = 0; i < 800; ++i) ramp.push_back(std::sin(i * 0.05) * 0.5);
  for (Case c : {Case{16, 1}, Case{16, 2}, Case{8, 1}, Case{8, 2}}) {
    std::string bytes = Wav(c.bits, c.channels, 8000, ramp);
    std::string why;
    auto clip = AudioClip::Decode(bytes.data(), bytes.size(), "ramp", &why);
    ASSERT_TRUE(clip) << c.bits << " bits, " << c.channels << " channels: " << why;
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 8000);
    // Counts frames, not single values, so stereo gives 800 as well. At 8000 Hz that is 0.1 s.
    EXPECT_EQ(clip->samples(), 800);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    // The wave survives, within what 8 bits can hold; the second channel was written inverted.
    int16_t at100 = clip->data()[100 * static_cast<size_t>(c.channels)];
    // Samples are interleaved, so frame 100 lies at index 100 in mono and 200 in stereo. It was
    // made from i = 100, hence sin(5.0). One 8-bit step is about 0.008, which explains the wider
    // limit.
    EXPECT_NEAR(at100 / 32768.0, std::sin(5.0) * 0.5, c.bits == 8 ? 0.01 : 0.0005);
    if (c.channels == 2) {
      // 200 and 201 are the two channels of frame 100. An 8-bit step spans 256 of the 16-bit
      // range, so 600 allows a little over two steps.
      EXPECT_NEAR(clip->data()[201], -clip->data()[200], c.bits == 8 ? 600 : 2);
    }
  }
}

TEST(AudioClips, BrokenOrMissingClipsLogAndPlayAsSilence) {
  test::Harness h;
  h.engine().SetDataDir(h.folder());
  // The cache is shared beyond this harness. It is cleared here and again at the end, so clips do
  // not pass between tests.
  AudioClip::ClearCache();
  std::string good = Wav(16, 1, 8000, std::vector<double>(80, 0.1));
  struct Case {
    const char* file;
    std::string bytes;
    const char* message;
  };
  // Each row fails at a different point: no known signature, a header cut at 30 of its 44 bytes, a
  // valid header without samples, and an Ogg signature followed by junk.
  const Case cases[] = {
      {"Audio/Text.wav", "hello, not a sound", "is broken: neither WAV nor Ogg Vorbis"},
      {"Audio/Cut.wav", good.substr(0, 30), "is broken"},
      {"Audio/Empty.wav", Wav(16, 1, 8000, {}), "holds no samples"},
      {"Audio/Junk.ogg", "OggS" + std::string(200, '\x07'), "not a readable Ogg Vorbis stream"},
  };
  for (const Case& c : cases) {
    Write(h.folder() / c.file, c.bytes);
    // Load is given the path without its extension and finds the file by itself.
    std::string path = std::filesystem::path(c.file).replace_extension().string();
    EXPECT_EQ(AudioClip::Load(path), nullptr) << c.file;
    EXPECT_TRUE(h.log().Contains(c.message, LogLevel::Error)) << c.file;
  }
  EXPECT_EQ(AudioClip::Load("Audio/Nowhere"), nullptr);
  // The repeated load is deliberate: the second miss must return null again without logging a
  // second time.
  EXPECT_EQ(AudioClip::Load("Audio/Nowhere"), nullptr);
  EXPECT_EQ(h.log().Count("audio clip Audio/Nowhere not found", LogLevel::Error), 1);  // once per path

  // A source given a missing clip by a scene file stays silent and nothing breaks.
  Json scene = Json::parse(R"({"objects": [{"id": 1, "name": "Horn", "components": [
      {"type": "AudioSource", "fields": {"clip": "Audio/Nowhere", "volume": 0.5, "loop": true}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.scene(), scene, "test scene");
  ASSERT_EQ(roots.size(), 1u);
  auto* src = roots[0]->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->clip(), nullptr);
  // The missing clip does not keep the component's other fields from being read.
  EXPECT_FLOAT_EQ(src->volume(), 0.5f);
  src->Play();
  h.Frames(3);
  // The source is set to loop, but without a clip there is nothing to repeat.
  EXPECT_FALSE(src->isPlaying());

  // The same file read again after a fix: the good one loads once and is shared.
  Write(h.folder() / "Audio/Beep.wav", good);
  auto a = AudioClip::Load("Audio/Beep"), b = AudioClip::Load("Audio/Beep.wav");
  ASSERT_TRUE(a);
  // Compares pointers: the path with and without the extension must give the very same clip.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "Beep");
  AudioClip::ClearCache();
}

TEST(AudioClips, SceneFilesNameClipsByPathAndCopiesShareThem) {
  test::Harness h;
  Json scene = Json::parse(R"({"objects": [{"id": 1, "name": "Siren", "components": [
      {"type": "AudioSource", "fields": {"clip": "Audio/Siren", "loop": true, "spatialBlend": 1,
                                          "minDistance": 3, "maxDistance": 80, "rolloffMode": 1,
                                          "playOnAwake": false}}]}]})");
  // No data folder is set here, unlike in the test above, so the siren has to come from the
  // engine's default one.
  auto roots = h.engine().LoadObjectsInto(h.scene(), scene, "test scene");
  ASSERT_EQ(roots.size(), 1u);
  auto* src = roots[0]->GetComponent<AudioSource>();
  ASSERT_TRUE(src->clip());
  EXPECT_EQ(src->clip()->path(), "Audio/Siren");
  EXPECT_EQ(src->rolloffMode(), audio::Rolloff::Linear);
  EXPECT_FALSE(src->isPlaying());
  GameObject* copy = Instantiate(roots[0]);
  auto* csrc = copy->GetComponent<AudioSource>();
  // Pointer equality again: copying an object must not decode or duplicate its sound.
  EXPECT_EQ(csrc->clip(), src->clip());
  EXPECT_FLOAT_EQ(csrc->maxDistance(), 80.0f);
  EXPECT_TRUE(csrc->loop());
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST(AudioClips, TheShippedClipsDecodeWholeAndLoopsJoinCleanly) {
  test::Harness h;
  std::filesystem::path dir = Assets::DefaultDataDir() / "Audio";
  const std::set<std::string> loops = {"Fly",          "EngineIdle",     "EngineHum",  "TankEngine",
                                       "HelicopterRotor", "Siren",       "AmbientTraffic", "AmbientPark",
                                       "AmbientWater", "MusicMenu1",     "MusicMenu2", "MusicTimedQuest",
                                       "RadioPop1",    "RadioPop2",      "RadioRock1", "RadioRock2",
                                       "RadioChill1",  "RadioChill2"};
  uintmax_t total = 0;
  int count = 0;
  std::set<std::string> seen;
  for (auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().stem().string();
    total += entry.file_size();
    ++count;
    seen.insert(name);
    auto bytes = Assets::ReadFile(entry.path());
    ASSERT_TRUE(bytes);
    std::string why;
    // Decodes the bytes directly instead of going through Load, so the cache plays no part and
    // `why` gives the reason for a failure.
    auto clip = AudioClip::Decode(bytes->data(), bytes->size(), name, &why);
    ASSERT_TRUE(clip) << name << ": " << why;
    EXPECT_GT(clip->length(), 0.04f) << name;
    long fact = FactCount(*bytes);
    // Clips without a fact chunk give -1 and skip this check. For the others a lower count would
    // mean that the decoder lost the end.
    if (fact >= 0) {
      EXPECT_EQ(clip->samples(), fact) << name;
    }
    if (loops.count(name)) {
      // Where the end runs into the start the step is an ordinary one: no click at each turn.
      const auto& d = clip->data();
      std::vector<double> steps;
      for (size_t i = 1; i < d.size(); ++i) steps.push_back(std::fabs(double(d[i]) - d[i - 1]));
      std::sort(steps.begin(), steps.end());
      // The step that 99.5 percent of the sorted steps do not exceed: of 10000 steps, the one at
      // index 9950. Taking this instead of the largest keeps a few sharp jumps inside the clip
      // from excusing a click at the seam.
      double high = steps[steps.size() * 995 / 1000];
      double seam = std::fabs(double(d.front()) - d.back());
      EXPECT_LE(seam, high) << name;
      EXPECT_GE(clip->length(), 0.9f) << name;
    }
  }
  // Catches a loop that was renamed or removed, which the walk over the folder would otherwise
  // pass over in silence.
  for (const std::string& l : loops) EXPECT_TRUE(seen.count(l)) << l;
  EXPECT_GE(count, 50);
  // Limits the size on disk of the whole folder to 2 MiB, not the size of the decoded samples.
  EXPECT_LT(total, 2u * 1024 * 1024);
}
