#include "Game/Character/CharacterController/Defence.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::CharacterController {

void Defence::Init(int capacity) {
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
  float v = std::clamp(defValue, MinLimit, std::max(MinLimit, MaxLimit));
  for (auto& p : defencePrimitives)
    if (p.DamageType_ == type) {
      p.DefenceMultiplier = v;
      return;
    }
  defencePrimitives.emplace_back(type, v);
}

void Defence::Set(const Defence& other) {
  MinLimit = other.MinLimit;
  MaxLimit = other.MaxLimit;
  auto entries = other.defencePrimitives;  // other may be this
  for (auto& p : entries) SetValue(p.DamageType_, p.DefenceMultiplier);
}

void Defence::Add(const Defence& other) {
  MinLimit += other.MinLimit;
  MaxLimit += other.MaxLimit;
  auto entries = other.defencePrimitives;
  for (auto& p : entries) SetValue(p.DamageType_, GetValue(p.DamageType_) + p.DefenceMultiplier);
}

void Defence::Sub(const Defence& other) {
  // Limits stay: nothing in the game subtracts defences, and narrowing them would silently clip others.
  auto entries = other.defencePrimitives;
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
  for (auto& p : entries) d.SetValue(p.DamageType_, d.GetValue(p.DamageType_) * factor);
  return d;
}

}  // namespace Game::Character::CharacterController

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Defence;

void eng::FieldTraits<std::shared_ptr<Defence>>::Read(std::shared_ptr<Defence>& v, const Json& j, LoadContext& ctx) {
  v = std::make_shared<Defence>();
  if (!j.is_object()) {
    ctx.Error("a defence is an object");
    return;
  }
  v->MinLimit = j.value("MinLimit", 0.0f);
  v->MaxLimit = j.value("MaxLimit", 1.0f);
  if (j.contains("defencePrimitives") && j["defencePrimitives"].is_array())
    // Scene data may list a type twice; entries are kept as listed (clamped like any write would be).
    for (auto& e : j["defencePrimitives"])
      v->primitives().emplace_back(static_cast<DamageType>(e.value("DamageType", 0)),
                                   std::clamp(e.value("DefenceMultiplier", 0.0f), v->MinLimit,
                                              std::max(v->MinLimit, v->MaxLimit)));
}

eng::Json eng::FieldTraits<std::shared_ptr<Defence>>::Write(const std::shared_ptr<Defence>& v) {
  Json j = Json::object();
  if (!v) return j;
  j["MinLimit"] = v->MinLimit;
  j["MaxLimit"] = v->MaxLimit;
  Json a = Json::array();
  for (auto& p : v->primitives())
    a.push_back({{"DamageType", static_cast<int>(p.DamageType_)}, {"DefenceMultiplier", p.DefenceMultiplier}});
  j["defencePrimitives"] = a;
  return j;
}
