/*
 * Fills in a weapon's missing numbers, finds its owner, times its attacks and plays its sounds.
 * Set-up runs once, from whichever of Start and Init comes first, so a weapon taken up early
 * already has a usable range, damage and delay. The cooldown is one timestamp that MarkAttack
 * writes and IsOnCooldown compares with the clock.
 */
#include "Game/Weapons/Weapon.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "eng/audio/AudioFields.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/AssetFields.h"
#include "eng/render/Camera.h"

namespace Game::Weapons {

void Weapon::SetUpOnce() {
  if (setUp) return;
  // Raised before SetUp runs, so a nested call from an override returns at once.
  setUp = true;
  SetUp();
}

void Weapon::SetUp() {
  if (AttackDistance <= 0) {
    AttackDistance = 1;
    if (Archetype != WeaponArchetype::Melee) {
      Character::CameraManager* cameras = Character::CameraManager::Instance();
      eng::Camera* camera = cameras ? cameras->ViewCamera.get() : nullptr;
      AttackDistance = camera ? camera->farClipPlane : 1000.0f;
    }
  }
  if (Damage <= 0) Damage = 1;
  if (AttackDelay <= 0) AttackDelay = 1;
}

void Weapon::Init() {
  SetUpOnce();
  HitEntity* owner = GetComponentInParent<HitEntity>();
  // A body part stands in for a whole character, so the owner becomes the entity it reroutes to,
  // and hits are credited to that one.
  if (auto* part = dynamic_cast<Enemy::BodyPartDamageReciever*>(owner)) owner = part->RerouteEntity.get();
  weaponOwner = owner;
}

Weapon::HitEntity* Weapon::WeaponOwner() const { return weaponOwner.get(); }
void Weapon::SetWeaponOwner(HitEntity* newOwner) { weaponOwner = newOwner; }

// With a delay of 0.5 and an attack at 10.0, 10.4 is still on cooldown and 10.5 is not. The
// initial -1e9 lets the first attack through.
bool Weapon::IsOnCooldown() const { return eng::Time::time() - lastAttackTime < AttackDelay; }

void Weapon::MarkAttack() { lastAttackTime = eng::Time::time(); }

void Weapon::PlayHitSound(const eng::Vector3& hitPosition) const {
  if (!SoundHit) return;
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance()) sounds->Play3DSoundOnPoint(hitPosition, SoundHit);
}

void Weapon::PlaySound(eng::AudioSource* audioSource, const eng::AudioClipPtr& audioClip) {
  // A missing source or clip is normal here and just means silence.
  if (!audioSource || !audioClip || !audioSource->isActiveAndEnabled()) return;
  audioSource->PlayOneShot(audioClip);
}

void Weapon::Reflect(eng::TypeBuilder<Weapon>& t) {
  t.Field("DebugLog", &Weapon::DebugLog)
      .Field("Archetype", &Weapon::Archetype)
      .Field("Type", &Weapon::Type)
      .Field("AmmoType", &Weapon::AmmoType)
      .Field("WeaponNameInList", &Weapon::WeaponNameInList)
      .Field("AttackDistance", &Weapon::AttackDistance)
      .Field("Damage", &Weapon::Damage)
      .Field("WeaponDamageType", &Weapon::WeaponDamageType)
      .Field("DefenceIgnorence", &Weapon::DefenceIgnorence)
      .Field("AttackDelay", &Weapon::AttackDelay)
      .Field("AimOffset", &Weapon::AimOffset)
      .Field("SoundAttack", &Weapon::SoundAttack)
      .Field("SoundHit", &Weapon::SoundHit)
      .Field("image", &Weapon::image)
      .Field("WeaponObjects", &Weapon::WeaponObjects);
}

}  // namespace Game::Weapons
