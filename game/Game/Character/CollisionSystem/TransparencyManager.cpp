#include "Game/Character/CollisionSystem/TransparencyManager.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/render/Material.h"
#include "eng/render/Renderers.h"
#include "Game/Character/Utils/CameraInstance.h"
#include "eng/core/Fields.h"

namespace Game::Character::CollisionSystem {

namespace {
constexpr float kSettledAlpha = 1e-4f;
}  // namespace

void TransparencyManager::Reflect(eng::TypeBuilder<TransparencyManager>& t) {
  t.Field("TransparencyMax", &TransparencyManager::TransparencyMax)
      .Field("TransparencyFadeOut", &TransparencyManager::TransparencyFadeOut)
      .Field("TransparencyFadeIn", &TransparencyManager::TransparencyFadeIn);
}

TransparencyManager* TransparencyManager::Instance() {
  return Singleton::Get();
}

TransparencyManager* TransparencyManager::MakeInstance() {
  return Utils::CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::Awake() {
  Singleton::Register(this);
  fades.clear();
}

namespace {
std::shared_ptr<eng::Material> SharedMaterial(eng::GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return nullptr;
  auto* r = obj->GetComponent<eng::MeshRenderer>();
  return r ? r->sharedMaterial() : nullptr;
}
// Keeps red, green and blue.
void SetMaterialAlpha(eng::Material* m, float alpha) {
  if (!m) return;
  eng::Color c = m->color();
  c.a = alpha;
  m->SetColor(c);
}
}  // namespace

void TransparencyManager::UpdateObject(eng::GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  for (Fade& f : fades)
    for (Entry& e : f.objects)
      if (e.object.get() == obj) {
        e.state.fadeIn = true;
        e.state.fadeoutTimer = 0;
        return;
      }
  Entry e;
  e.object = obj;
  e.state.fadeIn = true;
  e.state.fadeoutTimer = 0;
  std::shared_ptr<eng::Material> m = SharedMaterial(obj);
  // A material another occluder is fading already: its alpha now is not the material's own.
  if (m)
    for (Fade& f : fades)
      if (f.material == m) {
        e.state.originalAlpha = f.originalAlpha;
        f.objects.push_back(e);
        return;
      }
  Fade f;
  f.material = m;
  f.originalAlpha = m ? m->color().a : 1.0f;
  e.state.originalAlpha = f.originalAlpha;
  f.objects.push_back(e);
  fades.push_back(std::move(f));
}

float TransparencyManager::GetAlpha(eng::GameObject* obj) {
  std::shared_ptr<eng::Material> m = SharedMaterial(obj);
  return m ? m->color().a : 1.0f;
}

void TransparencyManager::SetAlpha(eng::GameObject* obj, float alpha) { SetMaterialAlpha(SharedMaterial(obj).get(), alpha); }

const TransparencyManager::TransObject* TransparencyManager::Find(const eng::GameObject* obj) const {
  for (const Fade& f : fades)
    for (const Entry& e : f.objects)
      if (e.object.get() == obj) return &e.state;
  return nullptr;
}

size_t TransparencyManager::Count() const {
  size_t n = 0;
  for (const Fade& f : fades) n += f.objects.size();
  return n;
}

void TransparencyManager::Restore(const Fade& f) { SetMaterialAlpha(f.material.get(), f.originalAlpha); }

void TransparencyManager::Update() {
  float dt = eng::Time::deltaTime();
  for (size_t i = 0; i < fades.size();) {
    Fade& f = fades[i];
    bool inTheWay = false;
    for (size_t k = 0; k < f.objects.size();) {
      TransObject& s = f.objects[k].state;
      // A destroyed occluder has nothing left to fade.
      if (!f.objects[k].object) {
        f.objects.erase(f.objects.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      s.fadeoutTimer += dt;
      if (s.fadeoutTimer > fadeoutTimerMax) s.fadeIn = false;
      inTheWay = inTheWay || s.fadeIn;
      ++k;
    }
    if (f.objects.empty()) {
      // Its occluders are gone, the material may be shown elsewhere: never leave it faded.
      Restore(f);
      fades.erase(fades.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    float current = f.material ? f.material->color().a : 1.0f;
    float alpha;
    if (inTheWay) {
      alpha = eng::Mathf::SmoothDamp(current, TransparencyMax, f.velocity, TransparencyFadeIn, dt);
    } else {
      alpha = eng::Mathf::SmoothDamp(current, f.originalAlpha, f.velocity, TransparencyFadeOut, dt);
      // The smoothing settles a few float steps short of its target and never lands exactly, so the fade
      // ends once the rest is far below anything a colour can show.
      if (std::fabs(alpha - f.originalAlpha) < kSettledAlpha) {
        Restore(f);
        fades.erase(fades.begin() + static_cast<std::ptrdiff_t>(i));
        return;  // the rest wait for the next frame
      }
    }
    SetMaterialAlpha(f.material.get(), alpha);
    ++i;
  }
}

void TransparencyManager::OnApplicationQuit() {
  for (const Fade& f : fades) Restore(f);
}

void TransparencyManager::OnDestroy() {
  // Shared materials outlive the scene: never leave them half faded.
  OnApplicationQuit();
  fades.clear();
  Singleton::Unregister(this);
}

}  // namespace Game::Character::CollisionSystem
