#include "Game/Character/CollisionSystem/TransparencyManager.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/render/Material.h"
#include "eng/render/Renderers.h"
#include "Game/Character/Utils/CameraInstance.h"

namespace Game::Character::CollisionSystem {

ENG_REGISTER_TYPE(TransparencyManager);

eng::Ref<TransparencyManager> TransparencyManager::instance;

namespace {
constexpr float kSettledAlpha = 1e-4f;
}  // namespace

void TransparencyManager::Reflect(eng::TypeBuilder<TransparencyManager>& t) {
  t.Field("TransparencyMax", &TransparencyManager::TransparencyMax)
      .Field("TransparencyFadeOut", &TransparencyManager::TransparencyFadeOut)
      .Field("TransparencyFadeIn", &TransparencyManager::TransparencyFadeIn);
}

TransparencyManager* TransparencyManager::Instance() {
  if (TransparencyManager* m = instance.get()) return m;
  TransparencyManager* m = Utils::CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
  if (!instance && m) instance = m;
  return instance.get();
}

void TransparencyManager::Awake() {
  instance = this;
  objects.clear();
}

void TransparencyManager::UpdateObject(eng::GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  for (Entry& e : objects)
    if (e.object.get() == obj) {
      e.state.fadeIn = true;
      e.state.fadeoutTimer = 0;
      return;
    }
  Entry e;
  e.object = obj;
  e.state.originalAlpha = GetAlpha(obj);
  e.state.fadeIn = true;
  e.state.fadeoutTimer = 0;
  objects.push_back(e);
}

namespace {
eng::Material* SharedMaterial(eng::GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return nullptr;
  auto* r = obj->GetComponent<eng::MeshRenderer>();
  return r ? r->sharedMaterial().get() : nullptr;
}
}  // namespace

float TransparencyManager::GetAlpha(eng::GameObject* obj) {
  eng::Material* m = SharedMaterial(obj);
  return m ? m->color().a : 1.0f;
}

void TransparencyManager::SetAlpha(eng::GameObject* obj, float alpha) {
  eng::Material* m = SharedMaterial(obj);
  if (!m) return;
  eng::Color c = m->color();
  c.a = alpha;
  m->SetColor(c);
}

const TransparencyManager::TransObject* TransparencyManager::Find(const eng::GameObject* obj) const {
  for (const Entry& e : objects)
    if (e.object.get() == obj) return &e.state;
  return nullptr;
}

size_t TransparencyManager::Count() const { return objects.size(); }

void TransparencyManager::Update() {
  float dt = eng::Time::deltaTime();
  for (size_t i = 0; i < objects.size();) {
    Entry& e = objects[i];
    eng::GameObject* obj = e.object.get();
    // A destroyed occluder has nothing left to fade.
    if (!obj) {
      objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    TransObject& s = e.state;
    s.fadeoutTimer += dt;
    if (s.fadeoutTimer > fadeoutTimerMax) s.fadeIn = false;
    float current = GetAlpha(obj);
    float alpha;
    if (s.fadeIn) {
      alpha = eng::Mathf::SmoothDamp(current, TransparencyMax, s.fadeVelocity, TransparencyFadeIn, dt);
    } else {
      alpha = eng::Mathf::SmoothDamp(current, s.originalAlpha, s.fadeVelocity, TransparencyFadeOut, dt);
      // The smoothing settles a few float steps short of its target and never lands exactly, so the fade
      // ends once the rest is far below anything a colour can show.
      if (std::fabs(alpha - s.originalAlpha) < kSettledAlpha) {
        SetAlpha(obj, s.originalAlpha);
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        return;  // the rest wait for the next frame
      }
    }
    SetAlpha(obj, alpha);
    ++i;
  }
}

void TransparencyManager::OnApplicationQuit() {
  for (Entry& e : objects)
    if (eng::GameObject* obj = e.object.get()) SetAlpha(obj, e.state.originalAlpha);
}

void TransparencyManager::OnDestroy() {
  // Shared materials outlive the scene: never leave them half faded.
  OnApplicationQuit();
  objects.clear();
  if (instance.get() == this) instance.Reset();
}

}  // namespace Game::Character::CollisionSystem
