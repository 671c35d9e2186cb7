/*
 * Looks up, changes and combines defence multipliers held as a short list searched by damage type.
 * Set, Add and Sub send their entries through SetValue, so each result is clamped to the limits in
 * force at that moment. The operators build a fresh Defence with Set and leave their operands
 * unchanged.
 */
#include "Game/Character/CharacterController/Defence.h"

#include <algorithm>
#include <cmath>
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

void Defence::DefencePrimitive::DescribeFields(eng::RecordFields<DefencePrimitive>& d) {
  d.Member("DamageType", &DefencePrimitive::DamageType_).Member("DefenceMultiplier", &DefencePrimitive::DefenceMultiplier);
}

void Defence::DescribeFields(eng::RecordFields<Defence>& d) {
  d.Member("MinLimit", &Defence::MinLimit)
      .Member("MaxLimit", &Defence::MaxLimit)
      .Member("defencePrimitives", &Defence::defencePrimitives)
      // Scene data may list a type twice; entries are kept as listed, clamped like any write would be.
      .AfterRead([](Defence& v) {
        for (DefencePrimitive& p : v.defencePrimitives)
          p.DefenceMultiplier = std::clamp(p.DefenceMultiplier, v.MinLimit, std::max(v.MinLimit, v.MaxLimit));
      });
}

void Defence::Init(int capacity) {
  // A negative capacity cast to size_t would become a huge request, hence the check.
  if (capacity > 0) defencePrimitives.reserve(static_cast<size_t>(capacity));
}

float Defence::GetValue(DamageType type) const {
  for (auto it = defencePrimitives.rbegin(); it != defencePrimitives.rend(); ++it)
    if (it->DamageType_ == type) return it->DefenceMultiplier;
  return 0;
}

void Defence::SetValue(DamageType type, float defValue) {
  // A NaN entry would make every hit of that type harmless.
  if (std::isnan(defValue)) return;
  // The upper bound is raised to MinLimit when the limits are crossed, because std::clamp needs
  // low <= high.
  float v = std::clamp(defValue, MinLimit, std::max(MinLimit, MaxLimit));
  for (auto& p : defencePrimitives)
    if (p.DamageType_ == type) {
      p.DefenceMultiplier = v;
      return;
    }
  defencePrimitives.emplace_back(type, v);
}

// Merges rather than replaces: types that the other defence lacks keep their entry. The limits
// come first because SetValue clamps against them.
void Defence::Set(const Defence& other) {
  MinLimit = other.MinLimit;
  MaxLimit = other.MaxLimit;
  auto entries = other.defencePrimitives;  // other may be this
  for (auto& p : entries) SetValue(p.DamageType_, p.DefenceMultiplier);
}

void Defence::Add(const Defence& other) {
  // Widening the limits first makes room for the sums: 0.7 + 0.6 under two limits of 1 stays 1.3
  // instead of being cut to 1.
  MinLimit += other.MinLimit;
  MaxLimit += other.MaxLimit;
  auto entries = other.defencePrimitives;
  for (auto& p : entries) SetValue(p.DamageType_, GetValue(p.DamageType_) + p.DefenceMultiplier);
}

void Defence::Sub(const Defence& other) {
  // Limits stay: nothing in the game subtracts defences, and narrowing them would silently clip others.
  auto entries = other.defencePrimitives;
  // With MinLimit 0, taking 0.5 from 0.3 gives 0, not -0.2.
  for (auto& p : entries) SetValue(p.DamageType_, GetValue(p.DamageType_) - p.DefenceMultiplier);
}

Defence operator+(const Defence& a, const Defence& b) {
  Defence d;
  d.Set(a);
  d.Add(b);
  return d;
}

Defence operator-(const Defence& a, const Defence& b) {
  Defence d;
  d.Set(a);
  d.Sub(b);
  return d;
}

Defence operator*(const Defence& a, float factor) {
  Defence d;
  d.Set(a);
  auto entries = d.defencePrimitives;
  // The limits are not scaled: 0.6 times 2 under a MaxLimit of 1 ends at 1.
  for (auto& p : entries) d.SetValue(p.DamageType_, d.GetValue(p.DamageType_) * factor);
  return d;
}

}  // namespace Game::Character::CharacterController

