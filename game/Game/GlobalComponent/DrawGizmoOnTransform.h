#pragma once
// A marker the scene puts on transforms worth seeing while laying a scene out; it does nothing itself.
#include "eng/core/Component.h"

class DrawGizmoOnTransform : public eng::Behaviour {
  ENG_TYPE(DrawGizmoOnTransform, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<DrawGizmoOnTransform>&) {}
};
