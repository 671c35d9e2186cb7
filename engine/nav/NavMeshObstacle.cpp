/*
 * Exposes an obstacle's settings and enters it in the NavWorld on enabling, removing it on
 * disabling or destruction.
 */
#include "eng/nav/NavMeshObstacle.h"

#include "eng/core/Engine.h"
#include "eng/nav/NavMesh.h"
#include "eng/core/Fields.h"

namespace eng {

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
  t.Field("Center", &NavMeshObstacle::Center)
      .Field("Size", &NavMeshObstacle::Size)
      .Field("Carving", &NavMeshObstacle::Carving)
      .Field("CarveOnlyStationary", &NavMeshObstacle::CarveOnlyStationary)
      .Field("CarvingMoveThreshold", &NavMeshObstacle::CarvingMoveThreshold)
      .Field("CarvingTimeToStationary", &NavMeshObstacle::CarvingTimeToStationary);
}

void NavMeshObstacle::OnEnable() {
  // Tracking starts afresh, so stillness counted before a disable doesn't carry over.
  seen_ = false;
  stillFor_ = 0;
  nav::NavWorld::Of(Engine::Current()).AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
  // Uses CurrentOrNull because the engine may already be gone at teardown.
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* w = e->GetSubsystem<nav::NavWorld>()) w->RemoveObstacle(this);
}

void NavMeshObstacle::OnDestroy() { OnDisable(); }

}  // namespace eng
