#include "Game/UI/MiniMap.h"

#include "eng/core/Engine.h"

namespace Game::UI {

ENG_REGISTER_TYPE(MiniMap);

MiniMap* MiniMap::Instance() {
  if (!instance) instance = eng::FindObjectOfType<MiniMap>();
  return instance.get();
}

void MiniMap::Awake() {
  if (!instance) instance = this;
  if (!target) target = DefaultTarget;
}

void MiniMap::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

}  // namespace Game::UI
