#pragma once
// Detour access shared by the world and its agents.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "eng/nav/NavMesh.h"

namespace eng::navimpl {
dtQueryFilter MakeFilter(int areaMask);
// The query and mesh of an agent type's mesh; nullptr when it has none.
dtNavMeshQuery* Query(const nav::NavWorld& w, int agentTypeID);
dtNavMesh* Mesh(const nav::NavWorld& w, int agentTypeID);
int AreaOf(const nav::NavWorld& w, unsigned int ref, int agentTypeID);
}  // namespace eng::navimpl
