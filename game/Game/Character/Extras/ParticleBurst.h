#pragma once
// The particle emitters of an effect object and its children, and one burst on each of them.
#include <vector>

#include "eng/core/Engine.h"
#include "eng/render/Renderers.h"

namespace Game::Character::Extras {

using Emitters = std::vector<eng::Ref<eng::ParticleSystem>>;

// Particles of one burst per emitter.
inline constexpr int BurstCount = 12;

inline Emitters CollectEmitters(const eng::GameObject& root) {
  Emitters out;
  for (eng::ParticleSystem* ps : root.GetComponentsInChildren<eng::ParticleSystem>(true)) out.emplace_back(ps);
  return out;
}

inline void EmitBurst(const Emitters& emitters) {
  for (const auto& ref : emitters)
    if (eng::ParticleSystem* ps = ref.get()) ps->Emit(BurstCount);
}

}  // namespace Game::Character::Extras
