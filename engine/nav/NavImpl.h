#pragma once
// Detour access shared by the world and its agents.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "eng/nav/NavMesh.h"

namespace eng::navimpl {
dtQueryFilter MakeFilter(int areaMask);
dtNavMeshQuery* Query(const NavWorld& w);
dtNavMesh* Mesh(const NavWorld& w);
int AreaOf(const NavWorld& w, unsigned int ref);
}  // namespace eng::navimpl
