#include "eng/nav/NavMeshObstacle.h"

#include "eng/core/Engine.h"
#include "eng/nav/NavMesh.h"

namespace eng {

void NavMeshObstacle::OnEnable() {
  seen_ = false;
  stillFor_ = 0;
  NavWorld::Of(Engine::Current()).AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* w = e->GetSubsystem<NavWorld>()) w->RemoveObstacle(this);
}

void NavMeshObstacle::OnDestroy() { OnDisable(); }

}  // namespace eng
