#pragma once
// Two probes on the character, at head height and lower down, that tell the wall climbing whether the
// character is against a wall and whether its head has passed the wall's top edge.
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace Game::Character {

class ClimbingSensors : public eng::Behaviour {
  ENG_TYPE(ClimbingSensors, eng::Behaviour)

 public:
  static constexpr float MemoryTime = 0.5f;  // a wall is forgotten between checks further apart than this

  float RaycastLength = 1;
  bool DrawDebug = false;
  eng::Ref<eng::Transform> TopPoint;
  eng::Ref<eng::Transform> BottomPoint;
  eng::Ref<eng::Transform> playerTransform;  // its forward is the probe direction
  eng::LayerMask HookLayerMask;
  float disableTime = 1;

  static void Reflect(eng::TypeBuilder<ClimbingSensors>& t);

  // One check: a lost wall is still reported for up to 10 checks (counted across gaps) before it lapses.
  void CheckWall(bool& hasWall, bool& shouldClimbToTop);
  // Off for disableTime seconds after a jump off the wall.
  void DisableSensorsForJumpOffTheWall();
  void EnableSensors() { disabled = false; }
  bool Disabled() const { return disabled; }

 private:
  bool Probe(const eng::Transform* from) const;

  bool prevHasWall = false;
  int timer = 0;
  int maxNoWallTick = 10;
  bool disabled = false;
  float lastCheckTime = 0;
};

}  // namespace Game::Character
