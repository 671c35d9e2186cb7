#pragma once
// Gradient noise and a fractal built from it, for the smooth random camera shakes.
#include <array>
#include <cstdint>
#include <memory>

#include "eng/math/Vector3.h"

namespace Game::Character::CameraEffects {

// Classic lattice gradient noise in one, two and three dimensions.
class Perlin {
 public:
  static constexpr int B = 256;
  static constexpr int BM = 255;
  static constexpr int N = 4096;

  // Tables drawn from the game's shared random source, so a seeded run shakes the same way.
  Perlin();
  explicit Perlin(uint32_t seed);
  float Noise(float arg) const;
  float Noise(float x, float y) const;
  float Noise(float x, float y, float z) const;

 private:
  void Fill(uint32_t seed);
  std::array<int, B + B + 2> p{};
  std::array<float, B + B + 2> g1{};
  std::array<std::array<float, 2>, B + B + 2> g2{};
  std::array<std::array<float, 3>, B + B + 2> g3{};
};

class FractalNoise {
 public:
  FractalNoise(float inH, float inLacunarity, float inOctaves);
  FractalNoise(float inH, float inLacunarity, float inOctaves, std::unique_ptr<Perlin> noise);

  float HybridMultifractal(float x, float y, float offset) const;
  float RidgedMultifractal(float x, float y, float offset, float gain) const;
  float BrownianMotion(float x, float y) const;

 private:
  std::array<float, 64> m_Exponent{};
  int m_IntOctaves = 0;
  float m_Lacunarity = 0;
  std::unique_ptr<Perlin> m_Noise;
  float m_Octaves = 0;
};

class SmoothRandom {
 public:
  // Three smooth, independent noise channels moving with game time at the given speed.
  static eng::Vector3 GetVector3(float speed);
  static float Get(float speed);
  // Drops the shared noise so the next read builds it afresh (tests reseed the random source first).
  static void ResetNoise();

 private:
  static FractalNoise& Noise();
  static std::unique_ptr<FractalNoise> s_Noise;
};

}  // namespace Game::Character::CameraEffects
