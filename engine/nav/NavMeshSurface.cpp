#include "eng/nav/NavMeshSurface.h"

#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace eng {

NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings s;
  s.cellSize = CellSize;
  s.agentRadius = AgentRadius;
  s.agentHeight = AgentHeight;
  s.agentClimb = AgentClimb;
  s.agentSlope = AgentSlope;
  return s;
}

void NavMeshSurface::OnDestroy() {
  if (!baked_) return;
  if (nav::NavWorld* w = nav::NavWorld::Current()) w->Clear();
}

void NavMeshSurface::Bake() {
  nav::NavWorld& w = nav::NavWorld::Of(Engine::Current());
  baked_ = true;
  if (!BakedFile.empty()) {
    if (w.LoadFromFile(Assets::DataPath() / BakedFile)) return;
    Log::Warning("NavMeshSurface '" + name() + "': baked file '" + BakedFile + "' unusable; building from colliders");
  }
  w.BuildFromColliders(static_cast<uint32_t>(Layers), Settings());
}

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
  t.Field("Layers", &NavMeshSurface::Layers)
      .Field("BakedFile", &NavMeshSurface::BakedFile)
      .Field("CellSize", &NavMeshSurface::CellSize)
      .Field("AgentRadius", &NavMeshSurface::AgentRadius)
      .Field("AgentHeight", &NavMeshSurface::AgentHeight)
      .Field("AgentClimb", &NavMeshSurface::AgentClimb)
      .Field("AgentSlope", &NavMeshSurface::AgentSlope)
      .Method("Bake", &NavMeshSurface::Bake);
}

}  // namespace eng
