#pragma once
// Loops of music: a chord progression with drums, bass, pad and a lead line. Every note's tail wraps round
// to the start, so the loop joins without a seam.
#include <string>
#include <vector>

#include "Synth.h"

namespace audiogen {

struct Chord {
  int root;    // MIDI note of the bass
  bool minor;
};

struct Style {
  double bpm = 100;
  int bars = 4;
  std::vector<Chord> chords;  // one per bar
  // Drum pattern over 16 sixteenths: 'k' kick, 's' snare, 'h' hat, 'x' kick+hat, 'o' snare+hat, '.' rest.
  std::string drums = "x.h.o.h.x.h.o.h.";
  double drumGain = 0.5;
  // Bass: '8' eighths, '4' quarters, 'F' sixteenths (driving).
  char bass = '8';
  double bassCutoff = 600;
  double padGain = 0.25;
  double padCutoff = 1800;
  bool arp = false;       // plucked arpeggio over the chord
  bool guitar = false;    // distorted power chords
  double leadGain = 0.2;  // 0: no lead
  Osc::Shape leadShape = Osc::Square;
  uint32_t seed = 1;
};

inline void Kick(Buffer& out, double at, double gain) {
  Buffer b(out.rate, 0.35);
  Osc o(Osc::Sine);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    double f = 45 + 90 * Decay(t, 0.03);
    b.s[i] = o(f, b.rate) * Decay(t, 0.12);
  }
  out.Mix(b, at, gain, true);
}

inline void Snare(Buffer& out, double at, double gain, Rng& rng) {
  Buffer b(out.rate, 0.25);
  Osc o(Osc::Triangle);
  Biquad bp(Biquad::Band, 2500, 0.7, b.rate);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    b.s[i] = bp(rng.Noise()) * Decay(t, 0.06) * 1.6 + o(185, b.rate) * Decay(t, 0.04) * 0.5;
  }
  out.Mix(b, at, gain, true);
}

inline void Hat(Buffer& out, double at, double gain, Rng& rng) {
  Buffer b(out.rate, 0.06);
  Biquad hp(Biquad::High, 6000, 0.7, b.rate);
  for (size_t i = 0; i < b.size(); ++i) b.s[i] = hp(rng.Noise()) * Decay(b.t(i), 0.012);
  out.Mix(b, at, gain, true);
}

// A note of `len` seconds with a release tail.
inline void Note(Buffer& out, double at, double len, double midi, double gain, Osc::Shape shape, double cutoff,
                 double vibrato = 0, double detune = 0) {
  double release = 0.12;
  Buffer b(out.rate, len + release);
  Osc o1(shape), o2(shape, 0.37), lfo(Osc::Sine);
  LowPass lp(cutoff, b.rate);
  double f = Midi(midi);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    double v = vibrato * lfo(5.5, b.rate) * std::min(1.0, t * 3);
    double fr = f * std::pow(2.0, v / 12);
    double x = o1(fr, b.rate);
    if (detune != 0) x = (x + o2(fr * std::pow(2.0, detune / 1200), b.rate)) * 0.5;
    b.s[i] = lp(x) * Gate(t, len, 0.01, release);
  }
  out.Mix(b, at, gain, true);
}

inline void Pluck(Buffer& out, double at, double midi, double gain) {
  Buffer b(out.rate, 0.6);
  Osc o(Osc::Triangle), o2(Osc::Sine);
  double f = Midi(midi);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    b.s[i] = (o(f, b.rate) * 0.7 + o2(f * 2, b.rate) * 0.3) * Ad(t, 0.003, 0.18);
  }
  out.Mix(b, at, gain, true);
}

inline void PowerChord(Buffer& out, double at, double len, int root, double gain) {
  Buffer b(out.rate, len + 0.05);
  Osc a(Osc::Saw), c(Osc::Saw, 0.3), d(Osc::Saw, 0.6);
  LowPass lp(2400, b.rate);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    double x = a(Midi(root), b.rate) + c(Midi(root + 7), b.rate) + 0.6 * d(Midi(root + 12), b.rate);
    b.s[i] = lp(std::tanh(x * 2.5)) * Gate(t, len, 0.005, 0.05) * (0.7 + 0.3 * Decay(t, 0.2));
  }
  out.Mix(b, at, gain, true);
}

inline Buffer MakeMusic(const Style& st, int rate) {
  double beat = 60.0 / st.bpm, six = beat / 4, bar = beat * 4;
  Buffer out(rate, bar * st.bars);
  Rng rng(st.seed);
  for (int b = 0; b < st.bars; ++b) {
    const Chord& ch = st.chords[static_cast<size_t>(b) % st.chords.size()];
    double t0 = b * bar;
    int third = ch.minor ? 3 : 4;
    int tones[3] = {ch.root + 12, ch.root + 12 + third, ch.root + 19};
    // Drums.
    for (int s = 0; s < 16; ++s) {
      char c = st.drums[static_cast<size_t>(s) % st.drums.size()];
      double at = t0 + s * six;
      if (c == 'k' || c == 'x') Kick(out, at, st.drumGain);
      if (c == 's' || c == 'o') Snare(out, at, st.drumGain * 0.6, rng);
      if (c == 'h' || c == 'x' || c == 'o') Hat(out, at, st.drumGain * 0.25, rng);
    }
    // Bass.
    int step = st.bass == 'F' ? 1 : st.bass == '4' ? 4 : 2;
    for (int s = 0; s < 16; s += step) {
      int n = ch.root - 12 + ((st.bass == '8' && s % 8 == 6) ? 7 : 0);
      Note(out, t0 + s * six, six * step * 0.85, n, 0.45, Osc::Saw, st.bassCutoff);
    }
    // Pad: the chord held for the bar.
    if (st.padGain > 0)
      for (int n : tones) Note(out, t0, bar * 0.95, n, st.padGain / 3, Osc::Saw, st.padCutoff, 0, 9);
    if (st.arp)
      for (int s = 0; s < 16; s += 2) Pluck(out, t0 + s * six, tones[(s / 2) % 3] + 12, 0.22);
    if (st.guitar)
      for (int s = 0; s < 16; s += 2) PowerChord(out, t0 + s * six, six * 1.7, ch.root, 0.18);
    // Lead: chord tones and passing notes in a seeded rhythm, two phrases that rhyme.
    if (st.leadGain > 0) {
      static const int scale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14};
      int s = 0;
      Rng phrase(st.seed * 7919u + static_cast<uint32_t>(b % 2));
      while (s < 16) {
        int len = (phrase.Next() % 3 == 0) ? 4 : 2;
        if (s + len > 16) len = 16 - s;
        if (phrase.Next() % 5 != 0) {
          int degree = static_cast<int>(phrase.Next() % 9);
          int n = ch.root + 24 + scale[degree] - (ch.minor && (degree == 2 || degree == 5) ? 1 : 0);
          Note(out, t0 + s * six, six * len * 0.9, n, st.leadGain, st.leadShape, 3200, 0.15);
        }
        s += len;
      }
    }
  }
  out.SoftClip(1.2);
  out.Normalize(0.8);
  return out;
}

}  // namespace audiogen
