#pragma once
// The physics world of an engine: Bullet's dynamics world stepped once per fixed step, the components'
// registry, contact bookkeeping and the queries behind eng::Physics.
#include <memory>
#include <vector>

#include "eng/core/Engine.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng::physics {

class WorldImpl;

struct WorldStats {
  int bodies = 0;        // rigid bodies in the world
  int staticObjects = 0; // static colliders and triggers
  int touchingPairs = 0; // after the last step
  int steps = 0;
};

class World final : public Subsystem {
 public:
  World();
  ~World() override;
  // The engine's world, made on first use; Current() gives the current engine's, or null.
  static World& Of(Engine& engine);
  static World* Current();

  int Order() const override { return -100; }
  void OnPhysicsStep() override;

  // One step of dt seconds (the engine calls this with the fixed step).
  void Step(float dt);
  // Pushes pending component changes and moved transforms to Bullet (done before steps and queries).
  void Sync(bool force = false);

  // Outlines of every collider in the world, wheels and joints included.
  void CollectDebugLines(std::vector<DebugLine>& out);
  const WorldStats& stats() const;

  WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<WorldImpl> impl_;
};

}  // namespace eng::physics
