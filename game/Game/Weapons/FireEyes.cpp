/*
 * Draws the second beam with the routine that draws the first, so both follow the same shot and
 * lifetime, while each has its own pooled line and its own random jitter.
 */
#include "Game/Weapons/FireEyes.h"

#include "eng/core/Fields.h"
#include "eng/render/Renderers.h"

void FireEyes::Reflect(eng::TypeBuilder<FireEyes>& t) { t.Field("SecondMuzzle", &FireEyes::SecondMuzzle); }

void FireEyesTracer::ShootLaser() {
  if (!isActiveAndEnabled()) return;
  LaserTracer::ShootLaser();
  if (auto* eyes = dynamic_cast<FireEyes*>(currentRangedWeapon.get())) LineFromMuzzle(eyes->SecondMuzzle.get(), secondLaser);
}

void FireEyesTracer::Update() {
  if (!secondLaser) return;
  LaserTracer::Update();
  EmptyAfterLifeTime(secondLaser.get());
}

void FireEyesTracer::OnDisable() {
  if (!secondLaser) return;
  LaserTracer::OnDisable();
  ReturnLaser(secondLaser);
}
