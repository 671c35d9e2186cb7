#include "Game/Character/Extras/HitEffects.h"

#include "eng/core/Transform.h"

namespace Game::Character::Extras {

namespace {
}  // namespace

BloodHitEffect* BloodHitEffect::Instance() { return Singleton::Get(); }
void BloodHitEffect::Awake() { Singleton::Register(this); }
void BloodHitEffect::OnDestroy() {
  Singleton::Unregister(this);
}
// The particle emitters and pooled blood templates join when the effects are built; the placement is what hits rely on.
void BloodHitEffect::Emit(const eng::Vector3& point) {
  transform()->SetPosition(point);
  ++emitted;
}

SparksHitEffect* SparksHitEffect::Instance() { return Singleton::Get(); }
void SparksHitEffect::Awake() { Singleton::Register(this); }
void SparksHitEffect::OnDestroy() {
  Singleton::Unregister(this);
}
void SparksHitEffect::Emit(const eng::Vector3& point) {
  transform()->SetPosition(point);
  ++emitted;
}

}  // namespace Game::Character::Extras
