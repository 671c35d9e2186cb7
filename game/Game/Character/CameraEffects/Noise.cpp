/*
 * Turns time into smooth random values for camera shakes. Perlin fills shuffled lattice tables
 * from a seed, and its Noise overloads blend the gradients at the corners around a point.
 * FractalNoise sums that noise at rising frequencies, scaled by exponents worked out once in the
 * constructor. SmoothRandom keeps one shared FractalNoise, built on the first read and dropped by
 * ResetNoise, and samples it at a position that moves with game time.
 */
#include "Game/Character/CameraEffects/Noise.h"

#include <cmath>
#include <random>

#include "eng/core/Random.h"
#include "eng/core/Time.h"

namespace Game::Character::CameraEffects {

namespace {

// Has zero slope at 0 and at 1, so neighbouring cells meet without a visible crease.
float SCurve(float t) { return t * t * (3.0f - 2.0f * t); }
float Mix(float t, float a, float b) { return a + t * (b - a); }

// Lattice cell and the fractional offsets to both of its corners.
struct Cell {
  int b0, b1;
  float r0, r1;
};
// Adding N makes the cast, which truncates toward zero, round down for inputs from -4096 up. For v
// = -0.25, t is 4095.75, so b0 is 255, b1 wraps to 0, r0 is 0.75 and r1 is -0.25.
Cell Setup(float v) {
  float t = v + static_cast<float>(Perlin::N);
  int it = static_cast<int>(t);
  Cell c;
  c.b0 = it & Perlin::BM;
  c.b1 = (c.b0 + 1) & Perlin::BM;
  c.r0 = t - static_cast<float>(it);
  c.r1 = c.r0 - 1.0f;
  return c;
}

}  // namespace

Perlin::Perlin() : Perlin(eng::Random::NextBits()) {}

Perlin::Perlin(uint32_t seed) { Fill(seed); }

void Perlin::Fill(uint32_t seed) {
  std::mt19937 gen(seed);
  auto r = [&](int n) { return static_cast<int>(gen() % static_cast<uint32_t>(n)); };
  // r(512) gives 0 to 511, so a component lies between -1 and 255/256.
  auto component = [&] { return static_cast<float>(r(B + B) - B) / static_cast<float>(B); };
  for (int i = 0; i < B; ++i) {
    p[i] = i;
    g1[i] = component();
    for (auto& c : g2[i]) c = component();
    for (auto& c : g3[i]) c = component();
    float l2 = std::sqrt(g2[i][0] * g2[i][0] + g2[i][1] * g2[i][1]);
    if (l2 > 0)
      for (auto& c : g2[i]) c /= l2;
    float l3 = std::sqrt(g3[i][0] * g3[i][0] + g3[i][1] * g3[i][1] + g3[i][2] * g3[i][2]);
    if (l3 > 0)
      for (auto& c : g3[i]) c /= l3;
  }
  for (int i = B - 1; i > 0; --i) std::swap(p[i], p[r(B)]);
  // Repeats the first 258 entries, so a sum such as p[x.b0] + y.b1, at most 510, indexes the
  // tables without another mask.
  for (int i = 0; i < B + 2; ++i) {
    p[B + i] = p[i];
    g1[B + i] = g1[i];
    g2[B + i] = g2[i];
    g3[B + i] = g3[i];
  }
}

float Perlin::Noise(float arg) const {
  Cell x = Setup(arg);
  float sx = SCurve(x.r0);
  float u = x.r0 * g1[p[x.b0]];
  float v = x.r1 * g1[p[x.b1]];
  return Mix(sx, u, v);
}

float Perlin::Noise(float fx, float fy) const {
  Cell x = Setup(fx), y = Setup(fy);
  int i = p[x.b0], j = p[x.b1];
  int b00 = p[i + y.b0], b10 = p[j + y.b0], b01 = p[i + y.b1], b11 = p[j + y.b1];
  float sx = SCurve(x.r0), sy = SCurve(y.r0);
  auto at = [&](int b, float rx, float ry) { return rx * g2[b][0] + ry * g2[b][1]; };
  float a = Mix(sx, at(b00, x.r0, y.r0), at(b10, x.r1, y.r0));
  float b = Mix(sx, at(b01, x.r0, y.r1), at(b11, x.r1, y.r1));
  return Mix(sy, a, b);
}

float Perlin::Noise(float fx, float fy, float fz) const {
  Cell x = Setup(fx), y = Setup(fy), z = Setup(fz);
  int i = p[x.b0], j = p[x.b1];
  int b00 = p[i + y.b0], b10 = p[j + y.b0], b01 = p[i + y.b1], b11 = p[j + y.b1];
  float sx = SCurve(x.r0), sy = SCurve(y.r0), sz = SCurve(z.r0);
  auto at = [&](int b, float rx, float ry, float rz) { return rx * g3[b][0] + ry * g3[b][1] + rz * g3[b][2]; };
  auto plane = [&](int bz, float rz) {
    float a = Mix(sx, at(b00 + bz, x.r0, y.r0, rz), at(b10 + bz, x.r1, y.r0, rz));
    float b = Mix(sx, at(b01 + bz, x.r0, y.r1, rz), at(b11 + bz, x.r1, y.r1, rz));
    return Mix(sy, a, b);
  };
  return Mix(sz, plane(z.b0, z.r0), plane(z.b1, z.r1));
}

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves)
    : FractalNoise(inH, inLacunarity, inOctaves, std::make_unique<Perlin>()) {}

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves, std::unique_ptr<Perlin> noise)
    : m_Lacunarity(inLacunarity), m_Noise(std::move(noise)), m_Octaves(inOctaves) {
  int octaves = static_cast<int>(inOctaves);
  if (octaves < 0) octaves = 0;
  // Keeps m_IntOctaves a valid index into m_Exponent, since the fractional octave reads that entry
  // too.
  if (octaves > static_cast<int>(m_Exponent.size()) - 1) octaves = static_cast<int>(m_Exponent.size()) - 1;
  m_IntOctaves = octaves;
  float frequency = 1.0f;
  // Entry i is the lacunarity to the power -i * inH; with 2.04 and 1.27, entry 1 is about 0.40.
  for (int i = 0; i <= m_IntOctaves; ++i) {
    m_Exponent[static_cast<size_t>(i)] = std::pow(frequency, -inH);
    frequency *= m_Lacunarity;
  }
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
  float result = (m_Noise->Noise(x, y) + offset) * m_Exponent[0];
  float weight = result;
  x *= m_Lacunarity;
  y *= m_Lacunarity;
  int i = 1;
  for (; i < m_IntOctaves; ++i) {
    // Capped so that a high running product cannot amplify the finer octaves.
    if (weight > 1.0f) weight = 1.0f;
    float signal = (m_Noise->Noise(x, y) + offset) * m_Exponent[static_cast<size_t>(i)];
    result += weight * signal;
    weight *= signal;
    x *= m_Lacunarity;
    y *= m_Lacunarity;
  }
  // Adds the fractional part of the octave count: 8.36 octaves give eight full ones and 0.36 of
  // the next.
  float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
  result += remainder * m_Noise->Noise(x, y) * m_Exponent[static_cast<size_t>(i)];
  return result;
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
  // With a positive offset, the zero crossings of the noise become the crests.
  float signal = offset - std::fabs(m_Noise->Noise(x, y));
  signal *= signal;
  float result = signal;
  for (int i = 1; i < m_IntOctaves; ++i) {
    x *= m_Lacunarity;
    y *= m_Lacunarity;
    // The previous signal weights this octave, so detail gathers on the ridges and fades in the
    // valleys.
    float weight = signal * gain;
    weight = weight < 0 ? 0 : (weight > 1 ? 1 : weight);
    signal = offset - std::fabs(m_Noise->Noise(x, y));
    signal *= signal * weight;
    result += signal * m_Exponent[static_cast<size_t>(i)];
  }
  return result;
}

float FractalNoise::BrownianMotion(float x, float y) const {
  float result = 0;
  int i = 0;
  for (; i < m_IntOctaves; ++i) {
    result += m_Noise->Noise(x, y) * m_Exponent[static_cast<size_t>(i)];
    x *= m_Lacunarity;
    y *= m_Lacunarity;
  }
  float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
  result += remainder * m_Noise->Noise(x, y) * m_Exponent[static_cast<size_t>(i)];
  return result;
}

std::unique_ptr<FractalNoise> SmoothRandom::s_Noise;

FractalNoise& SmoothRandom::Noise() {
  if (!s_Noise) s_Noise = std::make_unique<FractalNoise>(1.27f, 2.04f, 8.36f);
  return *s_Noise;
}

void SmoothRandom::ResetNoise() { s_Noise.reset(); }

eng::Vector3 SmoothRandom::GetVector3(float speed) {
  // At speed 10, two seconds move t by 0.2; the fixed second coordinates put the three channels on
  // separate rows.
  float t = eng::Time::time() * 0.01f * speed;
  FractalNoise& n = Noise();
  return {n.HybridMultifractal(t, 15.73f, 0), n.HybridMultifractal(t, 63.94f, 0), n.HybridMultifractal(t, 0.2f, 0)};
}

float SmoothRandom::Get(float speed) {
  float t = eng::Time::time() * 0.01f * speed;
  // The second factor of 0.01 makes this channel drift a hundred times slower than GetVector3 at
  // the same speed.
  return Noise().HybridMultifractal(t * 0.01f, 15.7f, 0.65f);
}

}  // namespace Game::Character::CameraEffects
