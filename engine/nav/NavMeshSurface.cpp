/*
 * Bakes one agent type's navigation mesh into the NavWorld. Bake first tries BakedFile and, when
 * that gives no mesh for AgentTypeID, builds from the colliders on Layers with the values Settings
 * gathers. OnDestroy drops the mesh again, but only after a Bake.
 */
#include "eng/nav/NavMeshSurface.h"

#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace eng {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
  t.Field("Layers", &NavMeshSurface::Layers)
      .Field("BakedFile", &NavMeshSurface::BakedFile)
      .Field("CellSize", &NavMeshSurface::CellSize)
      .Field("AgentRadius", &NavMeshSurface::AgentRadius)
      .Field("AgentHeight", &NavMeshSurface::AgentHeight)
      .Field("AgentClimb", &NavMeshSurface::AgentClimb)
      .Field("AgentSlope", &NavMeshSurface::AgentSlope)
      .Field("AgentTypeID", &NavMeshSurface::AgentTypeID)
      .Field("AreaMask", &NavMeshSurface::AreaMask)
      .Method("Bake", &NavMeshSurface::Bake);
}

// Settings without a field here, such as cellHeight and tileSize, keep the NavMeshBuildSettings
// defaults.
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
  if (nav::NavWorld* w = nav::NavWorld::Current()) w->Clear(AgentTypeID);
}

void NavMeshSurface::Bake() {
  nav::NavWorld& w = nav::NavWorld::Of(Engine::Current());
  // Set before the attempt, so OnDestroy clears this agent type whichever way Bake ends.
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
