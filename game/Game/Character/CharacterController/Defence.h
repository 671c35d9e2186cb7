#pragma once
// Per-damage-type defence multipliers, each clamped to the defence's own limits.
#include <memory>
#include <vector>

#include "Game/Character/CharacterController/DamageType.h"
#include "eng/core/Reflection.h"

namespace Game::Character::CharacterController {

class Defence {
 public:
  struct DefencePrimitive {
    DamageType DamageType_ = DamageType::Instant;  // `DamageType` in data; the member name clashes with the type
    float DefenceMultiplier = 0;
    DefencePrimitive() = default;
    DefencePrimitive(DamageType damageType, float mult) : DamageType_(damageType), DefenceMultiplier(mult) {}
    static void DescribeFields(eng::RecordFields<DefencePrimitive>& d);
  };

  float MinLimit = 0;
  float MaxLimit = 1;
  // Scene data: {"MinLimit":0,"MaxLimit":1,"defencePrimitives":[{"DamageType":2,"DefenceMultiplier":0.3}]}. A
  // field holding one reads it afresh, and each copy gets its own.
  static void DescribeFields(eng::RecordFields<Defence>& d);

  void Init(int capacity);
  // The multiplier of the last entry of that type; 0 when there is none.
  float GetValue(DamageType type) const;
  // Clamped to the limits, written into the first entry of that type (or appended).
  void SetValue(DamageType type, float defValue);
  void Set(const Defence& additionalDefence);
  void Add(const Defence& additionalDefence);
  void Sub(const Defence& additionalDefence);

  friend Defence operator+(const Defence& a, const Defence& b);
  friend Defence operator-(const Defence& a, const Defence& b);
  friend Defence operator*(const Defence& a, float factor);

  const std::vector<DefencePrimitive>& primitives() const { return defencePrimitives; }
  std::vector<DefencePrimitive>& primitives() { return defencePrimitives; }

 protected:
  std::vector<DefencePrimitive> defencePrimitives;
};

}  // namespace Game::Character::CharacterController
