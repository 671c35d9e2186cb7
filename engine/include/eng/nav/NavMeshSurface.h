#pragma once
// Builds one agent type's navigation mesh when the scene starts: from a baked file, or from the static colliders
// of the chosen layers and areas. Surfaces of other agent types build meshes of their own beside it.
#include <string>

#include "eng/core/Component.h"
#include "eng/nav/NavMesh.h"

namespace eng {

class NavMeshSurface : public Behaviour {
  ENG_TYPE(NavMeshSurface, Behaviour)

 public:
  int Layers = -1;          // layer mask of the colliders to bake from
  std::string BakedFile;    // data path of a file written by the bake tool; empty to build at load
  float CellSize = 0.3f;
  float AgentRadius = 0.5f;
  float AgentHeight = 2;
  float AgentClimb = 0.4f;
  float AgentSlope = 45;
  int AgentTypeID = 0;  // the mesh it makes; each agent type keeps its own
  int AreaMask = -1;    // areas that are ground for that agent type

  static void Reflect(TypeBuilder<NavMeshSurface>& t);

  // Start, not Awake: the scene's colliders have all registered by then.
  void Start() override { Bake(); }
  // The mesh goes with the surface that made it.
  void OnDestroy() override;
  void Bake();
  NavMeshBuildSettings Settings() const;

 private:
  bool baked_ = false;
};

}  // namespace eng
