#pragma once
// Draws a laser beam for each shot of the ranged weapon on the same object: a pooled line from the muzzle
// to the shot's end with its inner points jittered sideways, emptied a moment after the last shot.
#include <vector>

#include "eng/core/Engine.h"

namespace eng {
class LineRenderer;
}

namespace Game::Weapons {

class RangedWeapon;
class Weapon;

class LaserTracer : public eng::Behaviour {
  ENG_TYPE(LaserTracer, eng::Behaviour)

 public:
  // Length of a beam whose shot ended exactly at the world's origin: taken as a shot into nothing.
  static constexpr float NoEndDistance = 100;

  eng::Ref<eng::GameObject> LaserPrefab;
  float SegmentLength = 5;
  float LaserScatter = 0.2f;
  float LifeTime = 0.5f;

  static void Reflect(eng::TypeBuilder<LaserTracer>& t);

  void Awake() override;
  void OnDisable() override;
  void Update() override;

  void AttackEvent(Weapon* weapon);
  virtual void ShootLaser();
  void LineFromMuzzle(eng::Transform* currMuzzle, eng::Ref<eng::LineRenderer>& laser);

  eng::LineRenderer* CurrentLaser() const { return currentLaser.get(); }

 protected:
  void EmptyAfterLifeTime(eng::LineRenderer* laser) const;
  void ReturnLaser(eng::Ref<eng::LineRenderer>& laser);

  eng::Ref<RangedWeapon> currentRangedWeapon;
  eng::Ref<eng::LineRenderer> currentLaser;
  float lastLaserTime = -1e9f;

 private:
  std::vector<eng::Vector3> points;  // reused between shots
  bool badSegmentWarned = false;
};

}  // namespace Game::Weapons
