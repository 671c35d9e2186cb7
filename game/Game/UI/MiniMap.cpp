/*
 * Holds the followed object and the full-map state, falling back to DefaultTarget when no target
 * is set.
 */
#include "Game/UI/MiniMap.h"

#include "eng/core/Fields.h"

namespace Game::UI {

void MiniMap::Reflect(eng::TypeBuilder<MiniMap>& t) {
  t.Field("DefaultTarget", &MiniMap::DefaultTarget).Field("UserMark", &MiniMap::UserMark).Field("FullMap", &MiniMap::FullMap);
}

MiniMap* MiniMap::Instance() { return Singleton::Get(); }

void MiniMap::Awake() {
  Singleton::Register(this);
  // A target given before this runs is kept.
  if (!target) target = DefaultTarget;
}

void MiniMap::OnDestroy() { Singleton::Unregister(this); }

void MiniMap::ChangeMapSize(int fullScreen) {
  // Values other than 1 count as the small map.
  fullMap = fullScreen == 1;
  if (eng::GameObject* full = FullMap.get()) full->SetActive(fullMap);
}

}  // namespace Game::UI
