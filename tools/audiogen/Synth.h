#pragma once
// Small synthesis kit for the game's sounds: oscillators, noise, filters, envelopes, a note sequencer.
// Everything is deterministic: the same program writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace audiogen {

constexpr double kPi = 3.14159265358979323846;

// xorshift: the same noise on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // -1..1
  double Noise() { return static_cast<double>(Next()) / 2147483648.0 - 1.0; }
  double Range(double a, double b) { return a + (b - a) * (static_cast<double>(Next()) / 4294967296.0); }

 private:
  uint32_t s_;
};

struct Buffer {
  int rate = 22050;
  std::vector<double> s;
  Buffer(int r, double seconds) : rate(r), s(static_cast<size_t>(seconds * r + 0.5), 0.0) {}
  size_t size() const { return s.size(); }
  double seconds() const { return static_cast<double>(s.size()) / rate; }
  double t(size_t i) const { return static_cast<double>(i) / rate; }
  // Adds another buffer at `at` seconds, wrapping past the end when `wrap` (loops).
  void Mix(const Buffer& o, double at, double gain = 1.0, bool wrap = false) {
    size_t start = static_cast<size_t>(at * rate + 0.5);
    for (size_t i = 0; i < o.size(); ++i) {
      size_t j = start + i;
      if (j >= s.size()) {
        if (!wrap) break;
        j %= s.size();
      }
      s[j] += o.s[i] * gain;
    }
  }
  double Peak() const {
    double p = 0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
  }
  void Normalize(double peak = 0.89) {
    double p = Peak();
    if (p > 0)
      for (double& v : s) v *= peak / p;
  }
  void Gain(double g) {
    for (double& v : s) v *= g;
  }
  void SoftClip(double drive) {
    for (double& v : s) v = std::tanh(v * drive) / std::tanh(drive);
  }
  // Short fades so a one-shot starts and ends without a click.
  void Fades(double in = 0.002, double out = 0.01) {
    size_t a = std::min(s.size(), static_cast<size_t>(in * rate));
    size_t b = std::min(s.size(), static_cast<size_t>(out * rate));
    for (size_t i = 0; i < a; ++i) s[i] *= static_cast<double>(i) / a;
    for (size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / b;
  }
  // Takes out a constant offset (a loop has no start or end to click at).
  void RemoveDc() {
    double m = 0;
    for (double v : s) m += v;
    m /= std::max<size_t>(1, s.size());
    for (double& v : s) v -= m;
  }
  // Keeps the last `seconds`: filters have settled, so a periodic sound's end runs into its start.
  void KeepLast(double seconds) {
    size_t keep = std::min(s.size(), static_cast<size_t>(seconds * rate + 0.5));
    s.erase(s.begin(), s.end() - static_cast<long>(keep));
  }
  // Makes the end run into the start: the last `overlap` seconds are faded into the beginning and dropped.
  void LoopCrossfade(double overlap) {
    size_t n = static_cast<size_t>(overlap * rate);
    if (n == 0 || n * 2 > s.size()) return;
    size_t len = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
      double w = static_cast<double>(i) / n;
      s[i] = s[i] * w + s[len + i] * (1 - w);
    }
    s.resize(len);
  }
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
 public:
  LowPass(double cutoff, int rate) { Set(cutoff, rate); }
  void Set(double cutoff, int rate) { a_ = 1 - std::exp(-2 * kPi * std::max(cutoff, 1.0) / rate); }
  double operator()(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_ = 1, y_ = 0;
};

// Two-pole filters (band-pass, low-pass, high-pass) with resonance q.
class Biquad {
 public:
  enum Kind { Low, High, Band };
  Biquad(Kind k, double freq, double q, int rate) : kind_(k), rate_(rate) { Set(freq, q); }
  void Set(double freq, double q) {
    freq = std::clamp(freq, 10.0, rate_ * 0.45);
    double w = 2 * kPi * freq / rate_, c = std::cos(w), al = std::sin(w) / (2 * q);
    double b0, b1, b2, a0 = 1 + al, a1 = -2 * c, a2 = 1 - al;
    if (kind_ == Low) {
      b0 = (1 - c) / 2;
      b1 = 1 - c;
      b2 = b0;
    } else if (kind_ == High) {
      b0 = (1 + c) / 2;
      b1 = -(1 + c);
      b2 = b0;
    } else {
      b0 = al;
      b1 = 0;
      b2 = -al;
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
  }
  double operator()(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  Kind kind_;
  int rate_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Phase accumulator so frequency can glide without clicks.
class Osc {
 public:
  enum Shape { Sine, Square, Saw, Triangle };
  explicit Osc(Shape s, double phase = 0) : shape_(s), phase_(phase) {}
  double operator()(double freq, int rate, double pulse = 0.5) {
    double p = phase_;
    phase_ += freq / rate;
    phase_ -= std::floor(phase_);
    switch (shape_) {
      case Sine: return std::sin(2 * kPi * p);
      case Square: return p < pulse ? 1.0 : -1.0;
      case Saw: return 2 * p - 1;
      case Triangle: return 4 * std::fabs(p - 0.5) - 1;
    }
    return 0;
  }

 private:
  Shape shape_;
  double phase_;
};

inline double Decay(double t, double tau) { return std::exp(-t / tau); }
// Attack then exponential decay.
inline double Ad(double t, double attack, double tau) { return t < attack ? t / attack : Decay(t - attack, tau); }
// Attack, hold at 1, release to 0 over `release`, for a note of `length`.
inline double Gate(double t, double length, double attack, double release) {
  if (t < attack) return t / attack;
  if (t < length) return 1;
  return std::max(0.0, 1 - (t - length) / release);
}
inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace audiogen
