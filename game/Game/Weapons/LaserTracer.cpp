/*
 * Hooks into the weapon's after-attack event and rebuilds the beam's points on each shot. The line
 * is taken from the pool at the first shot and reused for later ones until the tracer is disabled.
 * Update only empties it once LifeTime has passed since the last shot, so the next shot can fill
 * it again.
 */
#include "Game/Weapons/LaserTracer.h"

#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/render/Renderers.h"

namespace Game::Weapons {

void LaserTracer::Reflect(eng::TypeBuilder<LaserTracer>& t) {
  t.Field("LaserPrefab", &LaserTracer::LaserPrefab)
      .Field("SegmentLength", &LaserTracer::SegmentLength)
      .Field("LaserScatter", &LaserTracer::LaserScatter)
      .Field("LifeTime", &LaserTracer::LifeTime);
}

void LaserTracer::Awake() {
  currentRangedWeapon = GetComponent<RangedWeapon>();
  RangedWeapon* weapon = currentRangedWeapon.get();
  if (!weapon) return;
  // Joins whatever already listens to the weapon's shots.
  eng::Ref<LaserTracer> self(this);
  // The earlier handler is moved into the new one and runs first. The event belongs to the weapon,
  // so the tracer is held by a reference that is tested on each shot.
  weapon->AfterAttackEvent = [self, previous = std::move(weapon->AfterAttackEvent)](Weapon* w) {
    if (previous) previous(w);
    if (LaserTracer* tracer = self.get()) tracer->AttackEvent(w);
  };
}

void LaserTracer::AttackEvent(Weapon*) {
  ShootLaser();
  lastLaserTime = eng::Time::time();
}

void LaserTracer::ShootLaser() {
  if (!isActiveAndEnabled()) return;
  if (RangedWeapon* weapon = currentRangedWeapon.get()) LineFromMuzzle(weapon->Muzzle.get(), currentLaser);
}

void LaserTracer::LineFromMuzzle(eng::Transform* currMuzzle, eng::Ref<eng::LineRenderer>& laser) {
  RangedWeapon* weapon = currentRangedWeapon.get();
  if (!weapon || !currMuzzle) return;
  const eng::Vector3 dir = weapon->LastHitDirectionVector.normalized();
  if (!laser) {
    auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
    eng::GameObject* beam = pool && LaserPrefab ? pool->GetFromPool(LaserPrefab.get()) : nullptr;
    laser = beam ? beam->GetComponent<eng::LineRenderer>() : nullptr;
    if (!laser) return;
  }
  const eng::Vector3 from = currMuzzle->position();
  const float distance =
      weapon->LastHitPosition == eng::Vector3::zero() ? NoEndDistance : (weapon->LastHitPosition - from).magnitude();
  float segment = SegmentLength;
  if (segment <= 0) {
    // Would never end: the whole beam is one segment.
    if (!badSegmentWarned) eng::Log::Warning(gameObject()->name() + ": segment length 0 or less, one segment drawn");
    badSegmentWarned = true;
    // One segment as long as the beam gives just the two end points. The 1 keeps a beam of no
    // length from dividing by zero below.
    segment = distance > 0 ? distance : 1;
  }
  points.clear();
  points.push_back(from);
  const eng::Vector3 right = currMuzzle->right(), up = currMuzzle->up();
  // Inner points only; the exact end is added after the loop. A distance of 12 with segments of 5
  // gives points at 0, 5, 10 and 12. A distance of 10 gives 0, 5 and 10, with no doubled end
  // because the comparison is strict.
  for (int c = 1; static_cast<float>(c) < distance / segment; ++c)
    points.push_back(from + dir * (static_cast<float>(c) * segment) +
                     right * eng::Random::Range(-LaserScatter, LaserScatter) +
                     up * eng::Random::Range(-LaserScatter, LaserScatter));
  points.push_back(from + dir * distance);
  laser->SetPositionCount(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) laser->SetPosition(static_cast<int>(i), points[i]);
}

void LaserTracer::EmptyAfterLifeTime(eng::LineRenderer* laser) const {
  if (laser && eng::Time::time() > lastLaserTime + LifeTime) laser->SetPositionCount(0);
}

void LaserTracer::Update() { EmptyAfterLifeTime(currentLaser.get()); }

void LaserTracer::ReturnLaser(eng::Ref<eng::LineRenderer>& laser) {
  if (eng::LineRenderer* line = laser.get()) {
    // Emptied first, so the line does not come out of the pool still showing this beam.
    line->SetPositionCount(0);
    if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(line);
  }
  // Dropped even when there is no pool, so the next shot fetches a new line.
  laser = nullptr;
}

void LaserTracer::OnDisable() { ReturnLaser(currentLaser); }

}  // namespace Game::Weapons
