/*
 * Keeps the list of camera effects and drives them. Create reuses the component already on the
 * manager's object or adds one, registers it and initialises it; playing it is left to the caller.
 * PostUpdate then advances the listed effects whose Playing flag is set, so an effect missing from
 * the list never moves the camera through this manager.
 */
#include "Game/Character/CameraEffects/EffectManager.h"

#include <algorithm>

#include "Game/Character/CameraEffects/Earthquake.h"
#include "Game/Character/CameraEffects/ExplosionCFX.h"
#include "Game/Character/CameraEffects/FireKick.h"
#include "Game/Character/CameraEffects/No.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CameraEffects/Stomp.h"
#include "Game/Character/CameraEffects/Yes.h"

namespace Game::Character::CameraEffects {

EffectManager* EffectManager::Instance() { return Singleton::Get(); }

void EffectManager::Awake() {
  Singleton::Register(this);
  effects.clear();
}

void EffectManager::OnDestroy() {
  Singleton::Unregister(this);
}

CameraEffect* EffectManager::Create(Type effectType) {
  // There is no default case, so a compiler that checks enum switches can point out a new kind
  // without a branch.
  switch (effectType) {
    case Type::Explosion: return Create<ExplosionCFX>();
    case Type::Stomp: return Create<Stomp>();
    case Type::Earthquake: return Create<Earthquake>();
    case Type::Yes: return Create<Yes>();
    case Type::No: return Create<No>();
    case Type::FireKick: return Create<FireKick>();
    case Type::SprintShake: return Create<SprintShake>();
  }
  return nullptr;
}

void EffectManager::Register(CameraEffect* cameraEffect) {
  if (!cameraEffect) return;
  // An effect placed in the scene and also requested through Create stays in the list once.
  for (auto& e : effects)
    if (e.get() == cameraEffect) return;
  effects.emplace_back(cameraEffect);
}

bool EffectManager::Delete(CameraEffect* cameraEffect) {
  auto it = std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e.get() == cameraEffect; });
  if (it == effects.end()) return false;
  effects.erase(it);
  return true;
}

void EffectManager::StopAll() {
  // Idle effects are stopped too, so every OnStop must cope with having no offset to remove.
  for (auto& e : effects)
    if (CameraEffect* effect = e.get()) effect->Stop();
}

void EffectManager::PostUpdate() {
  // The size is read again on each pass and no iterator is held, because an effect's hooks may
  // register or delete effects during the loop.
  for (size_t i = 0; i < effects.size(); ++i)
    if (CameraEffect* effect = effects[i].get(); effect && effect->Playing) effect->PostUpdate();
}

}  // namespace Game::Character::CameraEffects
