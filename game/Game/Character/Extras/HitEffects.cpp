#include "Game/Character/Extras/HitEffects.h"

#include "eng/core/Transform.h"

namespace Game::Character::Extras {

namespace {
eng::Ref<BloodHitEffect> g_blood;
eng::Ref<SparksHitEffect> g_sparks;
}  // namespace

BloodHitEffect* BloodHitEffect::Instance() { return g_blood.get(); }
void BloodHitEffect::Awake() { g_blood = this; }
void BloodHitEffect::OnDestroy() {
  if (g_blood.get() == this) g_blood.Reset();
}
// The particle emitters and pooled blood templates join when the effects are built; the placement is what hits rely on.
void BloodHitEffect::Emit(const eng::Vector3& point) {
  transform()->SetPosition(point);
  ++emitted;
}

SparksHitEffect* SparksHitEffect::Instance() { return g_sparks.get(); }
void SparksHitEffect::Awake() { g_sparks = this; }
void SparksHitEffect::OnDestroy() {
  if (g_sparks.get() == this) g_sparks.Reset();
}
void SparksHitEffect::Emit(const eng::Vector3& point) {
  transform()->SetPosition(point);
  ++emitted;
}

}  // namespace Game::Character::Extras
