#pragma once
// Copying of transform hierarchies.
#include "eng/core/Transform.h"

namespace Game::GlobalComponent {

class Utils {
 public:
  // Copies local position, rotation and scale from model to subject, then into matching children: the
  // subject's child at the same index when it has the same name, else the subject's child of that name.
  static void CopyTransforms(const eng::Transform* model, eng::Transform* subject);
};

}  // namespace Game::GlobalComponent
