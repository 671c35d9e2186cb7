#pragma once
// Scene data for the bake: the navigation area of the colliders on this object and below it (a road, a
// sidewalk, water), or their absence from the bake; and an off-mesh link for a jump the ground does not join.
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/nav/NavMesh.h"

namespace eng {

class NavMeshModifier : public Behaviour {
  ENG_TYPE(NavMeshModifier, Behaviour)

 public:
  int Area = 0;
  bool IgnoreFromBuild = false;

  static void Reflect(TypeBuilder<NavMeshModifier>& t);
};

// Joins two points in this object's space for agents of one type; registered while enabled, baked into the
// mesh of its type by the next build (surfaces build at start, after every link has woken).
class NavMeshLink : public Behaviour {
  ENG_TYPE(NavMeshLink, Behaviour)

 public:
  Vector3 StartPoint{0, 0, 0};
  Vector3 EndPoint{0, 0, 2};
  float Width = 0.5f;
  bool Bidirectional = true;
  int Area = 2;  // "Jump"
  int AgentTypeID = 0;

  static void Reflect(TypeBuilder<NavMeshLink>& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int id_ = 0;
};

}  // namespace eng
