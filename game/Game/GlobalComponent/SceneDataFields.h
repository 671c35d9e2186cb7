#pragma once
// Reading the members of small records from scene data, each by its own field rules, so a clip is a
// data path, a template a reference and a kind a number; a missing member keeps its default.
#include "eng/core/Reflection.h"

namespace Game::GlobalComponent::SceneData {

template <class M>
void ReadMember(M& member, const eng::Json& j, const char* key, eng::LoadContext& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    eng::FieldTraits<M>::Read(member, *it, ctx);
  } catch (const std::exception& e) {
    ctx.Error(std::string(key) + ": " + e.what());
  }
}

template <class M>
void WriteMember(const M& member, eng::Json& j, const char* key) {
  j[key] = eng::FieldTraits<M>::Write(member);
}

template <class M>
void CopyMember(const M& src, M& dst, const eng::CloneMap& map) {
  eng::FieldTraits<M>::Copy(src, dst, map);
}

}  // namespace Game::GlobalComponent::SceneData
