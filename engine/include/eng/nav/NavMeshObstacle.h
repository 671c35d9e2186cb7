#pragma once
// A box that carves the navigation mesh while it is enabled, also while it moves.
#include <map>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {

namespace nav {
class NavWorld;
}

class NavMeshObstacle : public Behaviour {
  ENG_TYPE(NavMeshObstacle, Behaviour)

 public:
  Vector3 Center{0, 0, 0};
  Vector3 Size{1, 1, 1};
  bool Carving = true;
  bool CarveOnlyStationary = true;
  float CarvingMoveThreshold = 0.1f;
  float CarvingTimeToStationary = 0.5f;

  static void Reflect(TypeBuilder<NavMeshObstacle>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool isCarving() const {
    for (auto& [type, ref] : refs_)
      if (ref) return true;
    return false;
  }

 private:
  friend class nav::NavWorld;
  std::map<int, unsigned int> refs_;  // tile-cache obstacle per agent type's mesh, 0 when not carving there
  bool pendingAdd_ = false;
  bool moved_ = false;
  bool seen_ = false;  // lastSeen_ holds a position
  Vector3 carvedAt_{0, 0, 0};
  float carvedYaw_ = 0;
  Vector3 lastSeen_{0, 0, 0};
  float stillFor_ = 0;
};

}  // namespace eng
