#include "eng/nav/NavMeshSurface.h"

#include "eng/core/Assets.h"
#include "eng/core/Log.h"

ENG_REGISTER_TYPE(eng::NavMeshSurface);

namespace eng {

NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings s;
  s.cellSize = CellSize;
  s.agentRadius = AgentRadius;
  s.agentHeight = AgentHeight;
  s.agentClimb = AgentClimb;
  s.agentSlope = AgentSlope;
  s.agentTypeID = AgentTypeID;
  s.areaMask = AreaMask;
  return s;
}

void NavMeshSurface::OnDestroy() {
  if (!baked_) return;
  if (NavWorld* w = NavWorld::Current()) w->Clear(AgentTypeID);
}

void NavMeshSurface::Bake() {
  NavWorld& w = NavWorld::Of(Engine::Current());
  baked_ = true;
  if (!BakedFile.empty()) {
    if (w.LoadFromFile(Assets::DataPath() / BakedFile)) {
      if (w.hasMesh(AgentTypeID)) return;
      Log::Warning("NavMeshSurface '" + name() + "': baked file '" + BakedFile + "' holds another agent type's mesh");
    }
    Log::Warning("NavMeshSurface '" + name() + "': baked file '" + BakedFile + "' unusable; building from colliders");
  }
  w.BuildFromColliders(static_cast<uint32_t>(Layers), Settings());
}

}  // namespace eng
