#include "Game/Traffic/PrefabDistribution.h"

#include <cstdio>

#include "Game/GlobalComponent/SceneDataFields.h"
#include "eng/core/Random.h"

namespace Game::Traffic {

ENG_REGISTER_TYPE(CivilianWeightObject);

void CivilianWeightObject::Reflect(eng::TypeBuilder<CivilianWeightObject>& t) {
  t.Field("IsDebug", &CivilianWeightObject::IsDebug).Field("Distribution", &CivilianWeightObject::Distribution);
}

eng::GameObject* PrefabDistribution::GetRandomPrefab() const {
  if (Chances.empty()) return nullptr;
  float sum = 0;
  for (const Chance& c : Chances) sum += c.Percent;
  float r = eng::Random::Range(0.0f, sum);
  float running = 0;
  for (const Chance& c : Chances) {
    running += c.Percent;
    if (running > r) return c.Prefab.get();
  }
  return Chances.back().Prefab.get();
}

std::string PrefabDistribution::GetStatusForLog() const {
  std::string out;
  for (const Chance& c : Chances) {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%g", static_cast<double>(c.Percent));
    out += std::string(percent) + "% - " + (c.Prefab ? c.Prefab->name() : std::string("none")) + "\n";
  }
  return out;
}

}  // namespace Game::Traffic

namespace SD = Game::GlobalComponent::SceneData;

void eng::FieldTraits<Game::Traffic::PrefabDistribution>::Read(D& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("a distribution is an object");
    return;
  }
  SD::ReadMember(v.Chances, j, "Chances", ctx);
}

eng::Json eng::FieldTraits<Game::Traffic::PrefabDistribution>::Write(const D& v) {
  Json j = Json::object();
  SD::WriteMember(v.Chances, j, "Chances");
  return j;
}

void eng::FieldTraits<Game::Traffic::PrefabDistribution>::Copy(const D& src, D& dst, const CloneMap& map) {
  SD::CopyMember(src.Chances, dst.Chances, map);
}

void eng::FieldTraits<Game::Traffic::PrefabDistribution::Chance>::Read(C& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("a chance is an object");
    return;
  }
  SD::ReadMember(v.Prefab, j, "Prefab", ctx);
  SD::ReadMember(v.Percent, j, "Percent", ctx);
}

eng::Json eng::FieldTraits<Game::Traffic::PrefabDistribution::Chance>::Write(const C& v) {
  Json j = Json::object();
  SD::WriteMember(v.Prefab, j, "Prefab");
  SD::WriteMember(v.Percent, j, "Percent");
  return j;
}

void eng::FieldTraits<Game::Traffic::PrefabDistribution::Chance>::Copy(const C& src, C& dst, const CloneMap& map) {
  SD::CopyMember(src.Prefab, dst.Prefab, map);
  dst.Percent = src.Percent;
}
