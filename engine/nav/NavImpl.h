#pragma once
// Detour access shared by the world and its agents.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "eng/nav/NavMesh.h"

namespace eng::navimpl {
dtQueryFilter MakeFilter(int areaMask);
dtNavMeshQuery* Query(const nav::NavWorld& w);
dtNavMesh* Mesh(const nav::NavWorld& w);
int AreaOf(const nav::NavWorld& w, unsigned int ref);
}  // namespace eng::navimpl
