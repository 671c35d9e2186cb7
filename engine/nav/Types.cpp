// The nav module's types that scene data may name: agents, obstacles and surfaces.
// Registering makes each description here, so every library carries its own types' descriptions.
#include "eng/core/Registration.h"

#include "eng/nav/NavMeshAgent.h"
#include "eng/nav/NavMeshObstacle.h"
#include "eng/nav/NavMeshSurface.h"
#include "eng/core/Fields.h"

namespace eng {

void RegisterNavTypes() {
  TypeRegistry::Register<NavMeshAgent>();
  TypeRegistry::Register<NavMeshObstacle>();
  TypeRegistry::Register<NavMeshSurface>();
}

}  // namespace eng
