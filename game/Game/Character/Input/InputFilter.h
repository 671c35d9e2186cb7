#pragma once
// Weighted moving averages over a fixed history, newest sample first. A sample's weight is weightCoef
// times the weight of the next newer one; the average covers the newest numSamples - 1 samples (the last
// history slot only takes part in the shift).
#include <vector>

#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace Game::Character::Input {

template <class V>
class WeightedFilter {
 public:
  WeightedFilter(int samplesNum, float coef)
      : samples(static_cast<size_t>(samplesNum > 0 ? samplesNum : 0), V{}), weightCoef(coef), numSamples(samplesNum) {}

  void AddSample(const V& sample) {
    if (samples.empty()) return;
    for (size_t k = samples.size() - 1; k > 0; --k) samples[k] = samples[k - 1];
    samples[0] = sample;
    V sum{};
    float weights = 0, w = 1;
    for (int k = 0; k + 1 < numSamples; ++k) {
      sum = sum + samples[static_cast<size_t>(k)] * w;
      weights += w;
      w *= weightCoef;
    }
    // Fewer than two samples (or weights summing to nothing) give no average: the value holds.
    if (weights > 0) value = sum / weights;
  }
  const V& GetValue() const { return value; }
  const std::vector<V>& GetSamples() const { return samples; }
  // Fills the history; the value stays until the next sample.
  void Reset(const V& resetVal) {
    for (auto& s : samples) s = resetVal;
  }
  // Fills the history and starts the value there as well, as if the filter had always seen it.
  void Start(const V& startVal) {
    Reset(startVal);
    value = startVal;
  }

 private:
  V value{};
  std::vector<V> samples;
  float weightCoef;
  int numSamples;
};

// 2D samples: the pad smoothing of the input hub, character velocity filters.
class InputFilter : public WeightedFilter<eng::Vector2> {
 public:
  using WeightedFilter::WeightedFilter;
};

// 3D samples: the camera modes' target and velocity filters.
class PositionFilter : public WeightedFilter<eng::Vector3> {
 public:
  using WeightedFilter::WeightedFilter;
};

}  // namespace Game::Character::Input
