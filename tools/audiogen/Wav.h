/*
 * Builds complete mono WAV files in memory as byte vectors; writing them to disk is left to the
 * caller. ToPcm16 turns samples in -1..1 into the 16-bit values both writers take, and the Put
 * helpers append each field in file order. The ADPCM writer runs one ima::State through the whole
 * sound: each block header restarts the predictor from a true sample, while the step index carries
 * on from the block before.
 */
#pragma once
// WAV files: 16-bit PCM for the shortest sounds, 4-bit IMA ADPCM (a quarter of the size) for the rest.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

// Low byte first, as WAV requires: 0x1234 is stored as 34 12. Bits above the sixteenth are
// dropped.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
// Copies exactly four characters without the terminator, so short names need their padding space,
// as in "fmt ".
inline void PutTag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

inline std::vector<int16_t> ToPcm16(const std::vector<double>& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767.0));
  return out;
}

inline std::vector<uint8_t> WavPcm16(const std::vector<int16_t>& pcm, int rate) {
  std::vector<uint8_t> b;
  uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(b, 36 + data);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(rate));
  Put32(b, static_cast<uint32_t>(rate * 2));
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, data);
  for (int16_t v : pcm) Put16(b, static_cast<uint16_t>(v));
  return b;
}

namespace ima {
constexpr int kStep[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
                           25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
                           88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
                           307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
                           1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
                           3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
                           12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// The two halves match because bit 8 is only the sign; the size of the change alone moves the
// step.
constexpr int kIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct State {
  int predictor = 0;
  int index = 0;
};

// One sample into a nibble, updating the state exactly as a decoder will.
inline uint8_t Encode(State& st, int sample) {
  int step = kStep[st.index];
  int diff = sample - st.predictor;
  uint8_t nib = 0;
  if (diff < 0) {
    nib = 8;
    diff = -diff;
  }
  // Rebuilds the difference from the bits kept, as a decoder does. From a fresh state, sample 10
  // meets step 7: bit 4 leaves 3, bit 2 takes that 3, so the nibble is 6, the predictor 10 and the
  // next index 6.
  int vp = step >> 3;
  if (diff >= step) {
    nib |= 4;
    diff -= step;
    vp += step;
  }
  step >>= 1;
  if (diff >= step) {
    nib |= 2;
    diff -= step;
    vp += step;
  }
  step >>= 1;
  if (diff >= step) {
    nib |= 1;
    vp += step;
  }
  st.predictor += (nib & 8) ? -vp : vp;
  st.predictor = std::clamp(st.predictor, -32768, 32767);
  st.index = std::clamp(st.index + kIndex[nib], 0, 88);
  return nib;
}
}  // namespace ima

constexpr int kBlockAlign = 512;
// The 4-byte header holds one sample itself and the other 508 bytes two each, giving 1017.
constexpr int kSamplesPerBlock = (kBlockAlign - 4) * 2 + 1;

// Mono IMA ADPCM. Readers skip a part-block at the end, so the last block is filled up (with the last
// sample held) and the fact chunk names the exact count for the reader to cut back to.
inline std::vector<uint8_t> WavImaAdpcm(std::vector<int16_t> pcm, int rate) {
  const size_t count = pcm.size();
  // 1500 samples grow to 2034, two full blocks. Empty input has no remainder, so back() is not
  // called on it.
  if (size_t last = count % kSamplesPerBlock; last != 0) pcm.resize(count + kSamplesPerBlock - last, pcm.back());
  std::vector<uint8_t> data;
  ima::State st;
  for (size_t at = 0; at < pcm.size(); at += kSamplesPerBlock) {
    size_t n = std::min(pcm.size() - at, static_cast<size_t>(kSamplesPerBlock));
    st.predictor = pcm[at];
    Put16(data, static_cast<uint16_t>(static_cast<int16_t>(st.predictor)));
    data.push_back(static_cast<uint8_t>(st.index));
    data.push_back(0);
    // The earlier sample of each pair goes in the low nibble; a full block has 1016 left after the
    // header, so pairs come out even.
    for (size_t i = 1; i < n; i += 2) {
      uint8_t lo = ima::Encode(st, pcm[at + i]);
      uint8_t hi = i + 1 < n ? ima::Encode(st, pcm[at + i + 1]) : 0;
      data.push_back(static_cast<uint8_t>(lo | (hi << 4)));
    }
  }
  std::vector<uint8_t> b;
  uint32_t bytesPerSec = static_cast<uint32_t>(static_cast<double>(rate) * kBlockAlign / kSamplesPerBlock);
  PutTag(b, "RIFF");
  Put32(b, static_cast<uint32_t>(4 + (8 + 20) + (8 + 4) + 8 + data.size() + (data.size() & 1)));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  // The usual 16 bytes, plus a 2-byte extension size and the 2-byte samples per block.
  Put32(b, 20);
  Put16(b, 0x0011);  // IMA ADPCM
  Put16(b, 1);
  Put32(b, static_cast<uint32_t>(rate));
  Put32(b, bytesPerSec);
  Put16(b, kBlockAlign);
  Put16(b, 4);
  Put16(b, 2);
  Put16(b, kSamplesPerBlock);
  PutTag(b, "fact");
  Put32(b, 4);
  Put32(b, static_cast<uint32_t>(count));
  PutTag(b, "data");
  Put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() & 1) b.push_back(0);  // chunks are padded to even sizes
  return b;
}

}  // namespace audiogen
