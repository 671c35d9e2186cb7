/*
 * Turns registered cameras, renderers, lights and projectors into draw passes for the device, with
 * post effects and screenshots. Renderers tick after late update. OnRenderBegin then takes the
 * queued screenshots and, camera by camera, builds a pass, draws it and runs the effects;
 * OnRenderEnd draws the GUI, writes the screenshots and ends the frame. The lists hold raw
 * pointers, so whatever registers itself has to leave before it is destroyed. A mutex guards the
 * screenshot queue, but the lists have no lock.
 */
#include "eng/render/RenderSystem.h"
#include "eng/render/PostEffect.h"

#include <algorithm>
#include <mutex>

#include <stb_image_write.h>

#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/render/Screen.h"
#include "eng/render/ScreenCapture.h"
#include "eng/core/Fields.h"
#include "eng/render/AssetFields.h"

namespace eng {

using render::RenderSystem;

namespace {
std::mutex g_captureMutex;
std::vector<std::pair<std::string, int>>& CaptureQueue() {
  static std::vector<std::pair<std::string, int>> q;
  return q;
}

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
  {
    std::lock_guard lock(g_captureMutex);
    CaptureQueue().emplace_back(path, superSize > 0 ? superSize : 1);
  }
  // The render system takes the request; make sure one exists even in a scene with no camera.
  if (Engine::CurrentOrNull()) RenderSystem::Of(Engine::Current());
}

// Counts requests still waiting; those taken by the frame in progress have moved to captures_ and
// are not included.
int ScreenCapture::pending() {
  std::lock_guard lock(g_captureMutex);
  return static_cast<int>(CaptureQueue().size());
}

void PostEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  Graphics::Blit(source, destination, nullptr);
}

void MaterialPostEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  // The values are written into the material itself, not a copy, so other users of the same
  // material see them too.
  if (material) {
    material->SetVector("_ScreenResolution", {static_cast<float>(source->width()), static_cast<float>(source->height()), 0, 0});
    material->SetFloat("_TimeX", Time::time());
  }
  Graphics::Blit(source, destination, material.get());
}

void Graphics::Blit(Texture* source, RenderTexture* destination, const Material* material) {
  render::Device::Current().Blit(source, destination, material);
}

// ---------------------------------------------------------------- registry

RenderSystem& render::RenderSystem::Of(Engine& engine) { return engine.GetOrCreateSubsystem<RenderSystem>(); }

// Unlike Of, this does not create the system. The OnDisable methods use it so that switching a
// component off cannot bring a render system into being.
RenderSystem* render::RenderSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSubsystem<RenderSystem>() : nullptr;
}

void render::RenderSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end()) return;
  // Each addition takes a fresh number, so a camera that is removed and added again counts as the
  // newest.
  c->enableOrder_ = ++enableCounter_;
  cameras_.push_back(c);
}
void render::RenderSystem::Remove(Camera* c) { EraseValue(cameras_, c); }
void render::RenderSystem::Add(Renderer* r) {
  // An index of 0 or more means already registered. ticks() is asked again in Remove, so its
  // answer must hold while registered, or a stale pointer would stay in tickers_.
  if (r->registryIndex_ >= 0) return;
  r->registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
  if (r->ticks()) tickers_.push_back(r);
}

void render::RenderSystem::Remove(Renderer* r) {
  int i = r->registryIndex_;
  if (i < 0 || static_cast<size_t>(i) >= renderers_.size() || renderers_[static_cast<size_t>(i)] != r) return;
  // Swap with the last: culling sorts what it draws, so the list's order does not matter.
  Renderer* last = renderers_.back();
  renderers_[static_cast<size_t>(i)] = last;
  // With five renderers, removing index 1 moves the one at 4 into slot 1 and renumbers it. If r is
  // itself the last, this writes r's own index, so the reset to -1 has to come afterwards.
  last->registryIndex_ = i;
  renderers_.pop_back();
  r->registryIndex_ = -1;
  if (r->ticks()) EraseValue(tickers_, r);
}
void render::RenderSystem::Add(Light* l) {
  if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void render::RenderSystem::Remove(Light* l) { EraseValue(lights_, l); }
void render::RenderSystem::Add(Projector* p) {
  if (std::find(projectors_.begin(), projectors_.end(), p) == projectors_.end()) projectors_.push_back(p);
}
void render::RenderSystem::Remove(Projector* p) { EraseValue(projectors_, p); }

// ---------------------------------------------------------------- frame

void render::RenderSystem::OnAfterLateUpdate() {
  float dt = Time::deltaTime();
  // Ticking may switch renderers on or off, so walk a copy and skip those gone meanwhile.
  std::vector<Renderer*> copy = tickers_;
  // Only pointer values are compared before the call, so an entry that an earlier tick removed and
  // destroyed is not touched.
  for (Renderer* r : copy)
    if (std::find(tickers_.begin(), tickers_.end(), r) != tickers_.end())
      Engine::Current().Guard(r, "render tick", [&] { r->Tick(dt); });
}

render::CameraPass render::RenderSystem::BuildPass(const Camera& cam, int index, float scale) {
  render::CameraPass pass;
  pass.camera = &cam;
  pass.cameraIndex = index;
  pass.view = cam.worldToCameraMatrix();
  pass.proj = cam.projectionMatrix();
  pass.position = cam.transform()->position();
  pass.forward = cam.transform()->forward();
  Rect pr = cam.pixelRect();
  // Screenshot scaling applies to cameras that draw to the screen, not to those with a target
  // texture: at scale 2 a 960 by 540 rect becomes 1920 by 1080.
  float s = cam.targetTexture ? 1.0f : scale;
  pass.x = static_cast<int>(pr.x * s);
  pass.y = static_cast<int>(pr.y * s);
  pass.width = static_cast<int>(pr.width * s);
  pass.height = static_cast<int>(pr.height * s);
  pass.clear = cam.clearFlags;
  pass.background = cam.backgroundColor;
  pass.skybox = RenderSettings::skybox.get();
  pass.target = cam.targetTexture.get();
  pass.ambient = RenderSettings::ambientLight;
  pass.fog = RenderSettings::fog;
  pass.fogColor = RenderSettings::fogColor;
  pass.fogStart = RenderSettings::fogStartDistance;
  pass.fogEnd = RenderSettings::fogEndDistance;
  pass.time = Time::time();

  // Taken from proj * view, so the planes are in world space, as the renderers' boxes are.
  auto planes = GeometryUtility::CalculateFrustumPlanes(pass.proj * pass.view);
  std::vector<DrawItem> items;
  items.reserve(renderers_.size());
  for (Renderer* r : renderers_) {
    GameObject* go = r->gameObject();
    if (!r->enabled() || !go->activeInHierarchy()) continue;
    // Layer 3 tests the bit with value 8. The unsigned casts let layer 31 use the top bit without
    // a signed shift.
    if (!(static_cast<uint32_t>(cam.cullingMask) & (1u << static_cast<unsigned>(go->layer())))) continue;
    if (!GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
    size_t before = items.size();
    // Collect may hand out pointers to the renderer's own mesh or material. It must not add or
    // remove renderers, since the live list is being walked.
    r->Collect(items, cam);
    if (items.size() > before) r->visibleFrame_ = frame_;
  }
  for (DrawItem& d : items) {
    if (!d.mesh || !d.material) continue;
    d.distance = Vector3::SqrDistance(d.model.MultiplyPoint3x4(d.mesh->bounds().center), pass.position);
    const Shader* sh = d.material->shader().get();
    bool transparent = d.material->renderQueue() >= 2500 || (sh && sh->blend != BlendMode::Opaque);
    (transparent ? pass.transparent : pass.opaque).push_back(d);
  }
  // Opaque: by queue, then grouped by material (fewer state changes), near to far within a material.
  std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue() != b.material->renderQueue()) return a.material->renderQueue() < b.material->renderQueue();
    // std::less gives a total order over unrelated pointers, which plain < does not promise and
    // the sort needs.
    if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
    return a.distance < b.distance;
  });
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    int sa = a.renderer ? a.renderer->sortingOrder : 0, sb = b.renderer ? b.renderer->sortingOrder : 0;
    if (sa != sb) return sa < sb;
    if (a.material->renderQueue() != b.material->renderQueue()) return a.material->renderQueue() < b.material->renderQueue();
    // Far to near, so that nearer surfaces blend over what lies behind them.
    return a.distance > b.distance;
  });

  for (Projector* pr : projectors_) {
    if (!pr->isActiveAndEnabled() || !pr->material) continue;
    render::ProjectorPass pp;
    pp.worldToClip = pr->worldToProjectorClip();
    pp.direction = pr->transform()->forward();
    pp.material = pr->material.get();
    auto reach = GeometryUtility::CalculateFrustumPlanes(pp.worldToClip);
    // Receivers are stored as indices into pass.opaque, so this has to run after the sort;
    // reordering the list later would point them at other items.
    for (size_t i = 0; i < pass.opaque.size(); ++i) {
      const DrawItem& d = pass.opaque[i];
      if (static_cast<uint32_t>(pr->ignoreLayers) & (1u << static_cast<unsigned>(d.layer))) continue;
      Bounds b = d.renderer ? d.renderer->bounds() : Bounds(d.model.MultiplyPoint3x4(d.mesh->bounds().center), Vector3::zero());
      if (GeometryUtility::TestPlanesAABB(reach, b)) pp.receivers.push_back(static_cast<int>(i));
    }
    if (!pp.receivers.empty()) pass.projectors.push_back(std::move(pp));
  }

  // Directional lights first, then the nearest others; four in all.
  std::vector<Light*> lights;
  for (Light* l : lights_)
    if (l->isActiveAndEnabled() &&
        (static_cast<uint32_t>(l->cullingMask) & static_cast<uint32_t>(cam.cullingMask)) != 0)
      lights.push_back(l);
  // With two directional lights and five point lights, both directional ones and the two nearest
  // point lights survive the cut below.
  std::stable_sort(lights.begin(), lights.end(), [&](Light* a, Light* b) {
    bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
    if (da != db) return da;
    return Vector3::SqrDistance(a->transform()->position(), pass.position) <
           Vector3::SqrDistance(b->transform()->position(), pass.position);
  });
  for (Light* l : lights) {
    if (pass.lights.size() >= 4) break;
    render::LightInfo li;
    li.type = l->type;
    li.position = l->transform()->position();
    li.direction = l->transform()->forward();
    li.color = l->color;
    li.intensity = l->intensity;
    li.range = l->range;
    li.spotAngle = l->spotAngle;
    pass.lights.push_back(li);
  }
  return pass;
}

void render::RenderSystem::OnRenderBegin() {
  ++frame_;
  // Stamped on the whole registry before culling. BuildPass then sets visibleFrame_ on renderers
  // that gave a camera something to draw, so equal values mean the renderer was in view this
  // frame.
  for (Renderer* r : renderers_) r->renderedFrame_ = frame_;
  {
    std::lock_guard lock(g_captureMutex);
    captures_ = std::move(CaptureQueue());
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    CaptureQueue().clear();
  }
  frameScale_ = 1;
  // One frame serves all requests at the largest scale asked for, capped at 8: requests for 2 and
  // 4 both come out at 4.
  for (auto& c : captures_) frameScale_ = std::max(frameScale_, std::min(c.second, 8));
  offscreen_ = !captures_.empty();
  render::IRenderer& dev = render::Device::Current();
  int w = render::Display::width() * frameScale_, h = render::Display::height() * frameScale_;
  dev.BeginFrame(w, h, offscreen_);

  std::vector<Camera*> cams = Camera::allCameras();
  int index = 0;
  for (Camera* cam : cams) {
    // Building and drawing go camera by camera because strips and particle quads are rebuilt to
    // face the current camera; building all passes first would leave them facing the last one.
    render::CameraPass pass = BuildPass(*cam, index, static_cast<float>(frameScale_));
    std::vector<PostEffect*> effects;
    for (PostEffect* e : cam->gameObject()->GetComponents<PostEffect>())
      if (e->isActiveAndEnabled()) effects.push_back(e);
    if (effects.empty() || pass.width <= 0 || pass.height <= 0) {
      dev.DrawCamera(pass);
    } else {
      // The camera draws into a picture of its own, and each effect passes it on to the next.
      while (postTargets_.size() < 2) postTargets_.push_back(std::make_shared<RenderTexture>(pass.width, pass.height));
      for (auto& t : postTargets_)
        if (t->width() != pass.width || t->height() != pass.height) t->Resize(pass.width, pass.height);
      RenderTexture* dest = pass.target;
      pass.target = postTargets_[0].get();
      pass.x = pass.y = 0;
      dev.DrawCamera(pass);
      RenderTexture* src = postTargets_[0].get();
      // The two pictures swap roles. Three effects go from 0 to 1, from 1 to 0, then from 0 to
      // dest, so an effect does not read the pool picture it is writing.
      for (size_t i = 0; i < effects.size(); ++i) {
        bool last = i + 1 == effects.size();
        RenderTexture* dst = last ? dest : postTargets_[(i + 1) % 2].get();
        Engine::Current().Guard(effects[i], "OnRenderImage", [&] { effects[i]->OnRenderImage(src, dst); });
        src = dst;
      }
    }
    ++index;
  }
}

void render::RenderSystem::OnRenderEnd() {
  render::IRenderer& dev = render::Device::Current();
  // Drawn before ReadFrame, so screenshots include the GUI. The pointer is dropped afterwards, so
  // the GUI has to be handed over again for the next frame.
  dev.DrawGui(gui_, static_cast<float>(frameScale_));
  gui_ = nullptr;
  if (offscreen_) {
    std::vector<Color32> px;
    int w = 0, h = 0;
    if (dev.ReadFrame(px, w, h)) {
      for (auto& [path, size] : captures_) {
        std::error_code ec;
        std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        // The image has four channels and rows of w * 4 bytes, so Color32 has to be exactly four
        // packed bytes.
        if (stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4))
          Log::Info("screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
        else
          Log::Error("screenshot " + path + " could not be written");
      }
    } else {
      Log::Error("screenshot: the frame could not be read back");
    }
    // Cleared after a failure too, so a failed request is logged but not tried again.
    captures_.clear();
  }
  dev.EndFrame();
  offscreen_ = false;
  frameScale_ = 1;
}

void MaterialPostEffect::Reflect(TypeBuilder<MaterialPostEffect>& t) {
  t.Field("material", &MaterialPostEffect::material);
}

}  // namespace eng
