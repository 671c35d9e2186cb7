#include "eng/core/Engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Prefs.h"
#include "eng/core/Time.h"

namespace eng {

namespace {
Engine* g_current = nullptr;

uint64_t SortKey(const Component* c) {
  // Objects in creation order, components in their order on the object.
  GameObject* go = c->gameObject();
  return (go->creationOrder() << 16) | static_cast<uint64_t>(go->ComponentIndex(c) & 0xFFFF);
}
}  // namespace

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }
void Engine::SetCurrent(Engine* e) { g_current = e; }

Engine::Engine() : prefs_(std::make_unique<Prefs>()) {
  kept_ = std::make_unique<Scene>();
  kept_->name_ = "DontDestroyOnLoad";
  kept_->kind_ = Scene::Kind::Kept;
  kept_->loaded_ = true;
  kept_->handle_ = nextSceneHandle_++;
  templates_ = std::make_unique<Scene>();
  templates_->name_ = "Templates";
  templates_->kind_ = Scene::Kind::Templates;
  templates_->handle_ = nextSceneHandle_++;
  dataDir_ = Assets::DefaultDataDir();
  if (!g_current) g_current = this;
}

Engine::~Engine() {
  Engine* prev = g_current;
  g_current = this;
  if (!shutDown_) Shutdown();
  g_current = (prev == this) ? nullptr : prev;
}

void Engine::AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s) {
  Subsystem* raw = s.get();
  subsystems_[t] = std::move(s);
  ordered_.push_back(raw);
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
}

void Engine::LogCallbackError(const Object* o, const char* callback, const char* what) {
  std::string who = "?";
  std::string type = "?";
  if (o) {
    type = o->GetType().name;
    if (auto* c = dynamic_cast<const Component*>(o)) who = c->gameObject() ? c->gameObject()->name() : "?";
    else who = o->name();
  }
  Log::Exception(type + " on '" + who + "' in " + callback + ": " + what);
}

// ---------------------------------------------------------------- frame loop

void Engine::Frame(float realDt) {
  if (shutDown_) return;
  Engine* prev = g_current;
  g_current = this;
  TimeState& t = time_;
  if (realDt < 0) realDt = 0;
  t.timeScale = t.pendingTimeScale;
  t.frameCount++;
  t.realtime += realDt;
  t.unscaledDeltaTime = realDt;
  t.unscaledTime += realDt;
  float clamped = std::min(realDt, t.maximumDeltaTime);
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;

  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "frame begin", [&] { s->OnFrameBegin(); });
  AdvanceAsyncLoads();
  RunStartPoint();
  RunPhysicsSteps();
  RunStartPoint();
  RunList(updateList_, &Behaviour::Update, "Update");
  RunInvokes();
  RunRoutineSet(0);
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "animation", [&] { s->OnAfterRoutines(); });
  RunStartPoint();
  RunList(lateList_, &Behaviour::LateUpdate, "LateUpdate");
  DrainHostMessages();
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "after late update", [&] { s->OnAfterLateUpdate(); });
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "render", [&] { s->OnRenderBegin(); });
  RunList(guiList_, &Behaviour::OnGUI, "OnGUI");
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "render end", [&] { s->OnRenderEnd(); });
  RunRoutineSet(2);
  for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "frame end", [&] { s->OnFrameEnd(); });
  ProcessDestroys();
  ProcessSceneSwitch();
  ProcessDestroys();
  prefs_->RetryFailedSave();
  g_current = prev ? prev : this;
}

void Engine::RunPhysicsSteps() {
  TimeState& t = time_;
  stats_.physicsSteps = 0;
  // The step clock catches up with the frame clock and never passes it (both exact sums of floats).
  while (t.fixedDeltaTime > 0 && t.fixedTime + static_cast<double>(t.fixedDeltaTime) <= t.time) {
    t.fixedTime += t.fixedDeltaTime;
    t.stepCount++;
    stats_.physicsSteps++;
    t.inFixedStep = true;
    RunStartPoint();
    RunList(fixedList_, &Behaviour::FixedUpdate, "FixedUpdate");
    RunRoutineSet(1);
    for (Subsystem* s : std::vector<Subsystem*>(ordered_)) Guard(nullptr, "physics step", [&] { s->OnPhysicsStep(); });
    t.inFixedStep = false;
  }
}

Engine::CallbackList& Engine::List(uint32_t bit) {
  switch (bit) {
    case kCbFixedUpdate: return fixedList_;
    case kCbUpdate: return updateList_;
    case kCbLateUpdate: return lateList_;
    default: return guiList_;
  }
}

void Engine::ListAdd(Behaviour* b, uint32_t bits) {
  for (uint32_t bit : {kCbFixedUpdate, kCbUpdate, kCbLateUpdate, kCbOnGUI}) {
    if (!(bits & bit) || (b->listed_ & bit)) continue;
    b->listed_ |= bit;
    CallbackList& l = List(bit);
    if (l.iterating) {
      l.pending.push_back(b);
      continue;
    }
    uint64_t key = SortKey(b);
    if (l.items.empty() || SortKey(l.items.back()) < key) {
      l.items.push_back(b);
    } else {
      auto it = std::lower_bound(l.items.begin(), l.items.end(), key, [](Behaviour* x, uint64_t k) {
        return x == nullptr || SortKey(x) < k;
      });
      l.items.insert(it, b);
    }
  }
}

void Engine::ListRemove(Behaviour* b, uint32_t bits) {
  for (uint32_t bit : {kCbFixedUpdate, kCbUpdate, kCbLateUpdate, kCbOnGUI}) {
    if (!(bits & bit) || !(b->listed_ & bit)) continue;
    b->listed_ &= ~bit;
    CallbackList& l = List(bit);
    auto pit = std::find(l.pending.begin(), l.pending.end(), b);
    if (pit != l.pending.end()) {
      l.pending.erase(pit);
      continue;
    }
    auto it = std::find(l.items.begin(), l.items.end(), b);
    if (it == l.items.end()) continue;
    if (l.iterating) {
      *it = nullptr;
      l.holes = true;
    } else {
      l.items.erase(it);
    }
  }
}

void Engine::RunList(CallbackList& l, void (Behaviour::*fn)(), const char* name) {
  l.iterating = true;
  size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = l.items[i];
    if (!b) continue;
    Guard(b, name, [&] { (b->*fn)(); });
  }
  l.iterating = false;
  if (l.holes) {
    l.items.erase(std::remove(l.items.begin(), l.items.end(), nullptr), l.items.end());
    l.holes = false;
  }
  if (!l.pending.empty()) {
    auto pending = std::move(l.pending);
    l.pending.clear();
    for (Behaviour* b : pending) {
      b->listed_ &= ~l.bit;
      ListAdd(b, l.bit);
    }
  }
}

void Engine::RunStartPoint() {
  while (!startQueue_.empty()) {
    Ref<Component> r = std::move(startQueue_.front());
    startQueue_.pop_front();
    Component* c = r.get();
    if (!c) continue;
    c->startQueued_ = false;
    if (!c->enabledCalled_) continue;
    if (!c->started_) {
      c->started_ = true;
      Guard(c, "Start", [&] { c->Start(); });
    }
    if (r && c->enabledCalled_)
      if (auto* b = dynamic_cast<Behaviour*>(c)) ListAdd(b, b->GetType().callbacks);
  }
}

// ---------------------------------------------------------------- lifecycle

GameObject* Engine::NewObject(Scene& scene, const std::string& name) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name_ = name;
  raw->scene_ = &scene;
  raw->order_ = nextObjectOrder_++;
  auto tr = std::make_unique<Transform>();
  tr->gameObject_ = raw;
  raw->transform_ = tr.get();
  raw->components_.push_back(std::move(tr));
  raw->activeInHierarchy_ = scene.isLoaded() && scene.kind() != Scene::Kind::Templates;
  raw->transform_->awoken_ = true;
  scene.objects_.push_back(std::move(go));
  return raw;
}

void Engine::OnComponentAdded(Component& c) {
  if (!c.gameObject()->activeInHierarchy()) return;
  ComponentBecameActive(c);
}

void Engine::ComponentBecameActive(Component& c) {
  GameObject* go = c.gameObject();
  if (&c == go->transform_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Ref<Component> self(&c);
    Ref<GameObject> owner(go);
    Guard(&c, "Awake", [&] { c.Awake(); });
    // A wake may destroy its component or object at once: the memory is gone then.
    if (!self || !owner || !go->activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.enabledCalled_) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  c.enabledCalled_ = true;
  Ref<Component> self(&c);
  Guard(&c, "OnEnable", [&] { c.OnEnable(); });
  if (!self || !c.enabledCalled_) return;
  if (c.started_) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) ListAdd(b, b->GetType().callbacks);
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
  }
}

void Engine::DisableComponent(Component& c) {
  if (!c.enabledCalled_ || &c == c.gameObject()->transform_) return;
  c.enabledCalled_ = false;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) ListRemove(b, ~0u);
  Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::OnEnabledChanged(Component& c) {
  if (!c.gameObject()->activeInHierarchy() || c.IsDestroyed()) return;
  if (c.enabled_) {
    if (!c.awoken_) ComponentBecameActive(c);
    else if (!c.enabledCalled_) EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void Engine::OnActivationChanged(const std::vector<GameObject*>& changed) {
  std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
  for (auto& r : refs) {
    GameObject* go = r.get();
    if (!go) continue;
    // Handles: a wake or enable may destroy a sibling (or the object) at once.
    std::vector<Ref<Component>> comps(go->components_.size());
    for (size_t i = 0; i < go->components_.size(); ++i) comps[i].Reset(go->components_[i].get());
    if (go->activeInHierarchy()) {
      for (const Ref<Component>& cr : comps) {
        if (!r || !go->activeInHierarchy()) break;
        Component* c = cr.get();
        if (!c || c->destroyQueued_) continue;
        ComponentBecameActive(*c);
      }
    } else {
      for (const Ref<Component>& cr : comps) {
        if (!r || go->activeInHierarchy()) break;
        Component* c = cr.get();
        if (!c) continue;
        DisableComponent(*c);
        if (!cr) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(*b);
      }
    }
  }
}

// ---------------------------------------------------------------- instantiate

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return InstantiateInto(original, parent, worldPositionStays, nullptr);
}

GameObject* Engine::InstantiateInto(const GameObject& original, Transform* parent, bool worldPositionStays,
                                    Scene* scene) {
  Scene* target = parent ? parent->gameObject()->scene() : scene ? scene : activeScene_;
  if (!target) target = &CreateScene("Untitled");
  std::vector<const GameObject*> src;
  std::function<void(const GameObject*)> walk = [&](const GameObject* g) {
    src.push_back(g);
    for (Transform* t : g->transform()->children()) walk(t->gameObject());
  };
  walk(&original);

  CloneMap map;
  std::vector<GameObject*> dst;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Made outside any loaded scene first, so nothing wakes before every field is copied.
  Scene limbo;
  limbo.kind_ = Scene::Kind::Loading;
  for (const GameObject* s : src) {
    GameObject* d = NewObject(limbo, s->name_);
    d->tag_ = s->tag_;
    d->layer_ = s->layer_;
    d->activeSelf_ = s->activeSelf_;
    d->transform_->localPosition_ = s->transform_->localPosition_;
    d->transform_->localRotation_ = s->transform_->localRotation_;
    d->transform_->localScale_ = s->transform_->localScale_;
    map[s] = d;
    map[s->transform_] = d->transform_;
    for (auto& c : s->components_) {
      if (c.get() == s->transform_) continue;
      const TypeInfo& type = c->GetType();
      if (!type.create) {
        Log::Error("Instantiate: " + type.name + " cannot be copied (no factory)");
        continue;
      }
      Component* nc = type.create();
      nc->gameObject_ = d;
      nc->enabled_ = c->enabled_;
      d->components_.emplace_back(nc);
      map[c.get()] = nc;
      pairs.emplace_back(c.get(), nc);
    }
    dst.push_back(d);
  }
  for (size_t i = 1; i < src.size(); ++i) {
    Transform* p = src[i]->transform_->parent();
    auto it = map.find(p);
    if (it != map.end()) dst[i]->transform_->AttachTo(static_cast<Transform*>(it->second), -1);
  }
  for (auto& [s, d] : pairs) {
    s->GetType().ForEachField([&](const FieldInfo& f) { f.copy(s, d, map); });
  }
  GameObject* root = dst[0];
  root->name_ = original.name_ + "(Clone)";
  if (parent && worldPositionStays) {
    Vector3 wp = original.transform_->position();
    Quaternion wr = original.transform_->rotation();
    root->transform_->AttachTo(parent, -1);
    root->transform_->SetPosition(wp);
    root->transform_->SetRotation(wr);
  } else if (parent) {
    root->transform_->AttachTo(parent, -1);
  }
  // Move into the target scene, then wake.
  for (auto& up : limbo.objects_) {
    up->scene_ = target;
    target->objects_.push_back(std::move(up));
  }
  limbo.objects_.clear();
  for (GameObject* d : dst) d->order_ = nextObjectOrder_++;
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy()
                             : (target->isLoaded() && target->kind() != Scene::Kind::Templates);
  std::vector<GameObject*> changed;
  root->RefreshActiveInHierarchy(parentActive, changed);
  if (!changed.empty()) OnActivationChanged(changed);
  return root;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  // Pose first, then wake: an enable hook reads the position.
  Scene* target = parent ? parent->gameObject()->scene() : activeScene_;
  if (!target) target = &CreateScene("Untitled");
  Scene limbo;
  limbo.kind_ = Scene::Kind::Loading;
  GameObject* holder = NewObject(limbo, "");
  holder->activeSelf_ = false;
  GameObject* copy = Instantiate(original, holder->transform(), false);
  copy->transform_->DetachFromParent();
  if (parent) copy->transform_->AttachTo(parent, -1);
  copy->transform_->SetPosition(position);
  copy->transform_->SetRotation(rotation);
  // Instantiate put it in the holder's scene (limbo): bring it to the target.
  MoveToScene(copy, *target);
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy()
                             : (target->isLoaded() && target->kind() != Scene::Kind::Templates);
  std::vector<GameObject*> changed;
  copy->RefreshActiveInHierarchy(parentActive, changed);
  if (!changed.empty()) OnActivationChanged(changed);
  limbo.objects_.clear();
  return copy;
}

void Engine::MoveToScene(GameObject* root, Scene& target) {
  std::vector<GameObject*> all;
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    all.push_back(g);
    for (Transform* t : g->transform()->children()) walk(t->gameObject());
  };
  walk(root);
  for (GameObject* g : all) {
    Scene* from = g->scene_;
    if (from == &target) continue;
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
    if (it == from->objects_.end()) continue;
    target.objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    g->scene_ = &target;
  }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go->transform()->root()->gameObject();
  if (root != go) Log::Warning("DontDestroyOnLoad only works for root objects: keeping the root of '" + go->name() + "'");
  MoveToScene(root, *kept_);
}

// ---------------------------------------------------------------- destroy

void Engine::Destroy(Object* o, float delay) {
  if (!o || o->IsDestroyed()) return;
  if (delay > 0) {
    delayedDestroys_.push_back({o, o->Liveness(), time_.Now() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    if (!go->destroyQueued_) {
      go->destroyQueued_ = true;
      destroyObjects_.push_back(go);
    }
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c == c->gameObject()->transform()) {
      Log::Error("Can't destroy Transform component of '" + c->gameObject()->name() + "'. Destroy the game object instead.");
      return;
    }
    if (!c->destroyQueued_) {
      c->destroyQueued_ = true;
      destroyComponents_.push_back(c);
    }
  }
}

void Engine::DestroyImmediate(Object* o) {
  if (!o || o->IsDestroyed()) return;
  if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(go, true);
  else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c != c->gameObject()->transform()) DestroyComponentNow(c);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->IsDestroyed()) return;
  Ref<Component> self(c);
  DisableComponent(*c);
  if (!self) return;  // its disable hook destroyed it already
  if (c->awoken_ && c->gameObject()->scene_ && c->gameObject()->scene_->kind() != Scene::Kind::Templates)
    Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  if (!self) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    StopRoutinesOf(*b);
    CancelInvokes(*b, nullptr);
    ListRemove(b, ~0u);
  }
  c->MarkDestroyed();
  auto& v = c->gameObject()->components_;
  auto it = std::find_if(v.begin(), v.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != v.end()) v.erase(it);
}

void Engine::DestroyObjectNow(GameObject* go, bool notify) {
  if (go->IsDestroyed()) return;
  std::vector<GameObject*> all;
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    all.push_back(g);
    for (Transform* t : g->transform()->children()) walk(t->gameObject());
  };
  walk(go);
  std::vector<Ref<GameObject>> refs(all.begin(), all.end());
  if (notify) {
    for (auto& r : refs)
      if (GameObject* g = r.get())
        for (size_t i = 0; i < g->components_.size(); ++i) DisableComponent(*g->components_[i]);
    for (auto& r : refs)
      if (GameObject* g = r.get())
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component* c = g->components_[i].get();
          if (c->awoken_ && c != g->transform_ && !g->IsTemplate()) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
  }
  // A callback may already have destroyed part of the tree.
  all.clear();
  for (auto& r : refs)
    if (r) all.push_back(r.get());
  for (GameObject* g : all) {
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        StopRoutinesOf(*b);
        CancelInvokes(*b, nullptr);
        ListRemove(b, ~0u);
      }
      c->MarkDestroyed();
    }
    g->MarkDestroyed();
  }
  if (!all.empty() && all[0] == go) go->transform_->DetachFromParent();
  // Children first so no parent pointer dangles while objects go.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* g = *it;
    for (auto& dq : destroyObjects_)
      if (dq == g) dq = nullptr;
    Scene* s = g->scene_;
    auto pos = std::find_if(s->objects_.begin(), s->objects_.end(),
                            [&](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
    if (pos != s->objects_.end()) {
      std::unique_ptr<GameObject> owned = std::move(*pos);
      s->objects_.erase(pos);
      owned.reset();
    }
  }
}

void Engine::ProcessDestroys() {
  double now = time_.time;
  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& d = delayedDestroys_[i];
    if (!d.live->alive) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      continue;
    }
    if (d.due <= now) {
      Object* o = d.o;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      Destroy(o, 0);
      continue;
    }
    ++i;
  }
  while (!destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : comps)
      if (!c->IsDestroyed()) DestroyComponentNow(c);
  }
  while (!destroyObjects_.empty()) {
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (GameObject* g : objs)
      if (g && !g->IsDestroyed()) DestroyObjectNow(g, true);
  }
}

void Engine::ForEachObject(const std::function<bool(GameObject&)>& f, bool includeInactive) const {
  std::function<bool(GameObject*)> walk = [&](GameObject* g) {
    if (g->IsDestroyed()) return true;
    if (!includeInactive && !g->activeInHierarchy()) return true;
    if (!f(*g)) return false;
    for (Transform* t : std::vector<Transform*>(g->transform()->children()))
      if (!walk(t->gameObject())) return false;
    return true;
  };
  auto visitScene = [&](const Scene& s) {
    std::vector<GameObject*> roots;
    for (auto& o : s.objects_)
      if (!o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots)
      if (!walk(r)) return false;
    return true;
  };
  for (auto& s : scenes_)
    if (s->isLoaded() && !visitScene(*s)) return;
  visitScene(*kept_);
}

// ---------------------------------------------------------------- delayed calls

bool Engine::ScheduleInvoke(Behaviour& b, const std::string& method, float delay, float period) {
  if (!b.GetType().FindMethod(method)) {
    Log::Error("Trying to Invoke method: " + b.GetType().name + "." + method + " couldn't be called.");
    return false;
  }
  InvokeEntry e{&b, b.Liveness(), method, time_.Now() + std::max(0.f, delay), period,
                time_.frameCount, invokeSeq_++};
  invokes_.push_back(std::move(e));
  return true;
}

void Engine::CancelInvokes(const Behaviour& b, const std::string* method) {
  for (auto& e : invokes_)
    if (e.owner == &b && (!method || e.method == *method)) e.cancelled = true;
}

bool Engine::HasInvoke(const Behaviour& b, const std::string* method) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.live->alive && e.owner == &b && (!method || e.method == *method)) return true;
  return false;
}

void Engine::RunInvokes() {
  const double now = time_.time;
  const int frame = time_.frameCount;
  std::vector<long> firedZeroPeriod;
  for (;;) {
    InvokeEntry* next = nullptr;
    for (auto& e : invokes_) {
      if (e.cancelled || !e.live->alive || e.frame >= frame || e.due > now) continue;
      if (e.period == 0 && std::find(firedZeroPeriod.begin(), firedZeroPeriod.end(), e.seq) != firedZeroPeriod.end())
        continue;
      if (!next || e.due < next->due || (e.due == next->due && e.seq < next->seq)) next = &e;
    }
    if (!next) break;
    Behaviour* owner = next->owner;
    std::string method = next->method;
    if (next->period < 0) {
      next->cancelled = true;
    } else if (next->period == 0) {
      firedZeroPeriod.push_back(next->seq);
      next->due = now;
    } else {
      next->due += next->period;
    }
    const MethodInfo* m = owner->GetType().FindMethod(method);
    if (m) Guard(owner, method.c_str(), [&] { m->call(owner, {}); });
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const InvokeEntry& e) { return e.cancelled || !e.live->alive; }),
                 invokes_.end());
}

// ---------------------------------------------------------------- routines

void detail::SetWait(RoutineState& s, WaitKind w) {
  Engine& e = Engine::Current();
  s.waitFrame = e.time().frameCount;
  s.due = 0;
  if (auto* ws = std::get_if<WaitForSeconds>(&w)) s.due = e.time().Now() + ws->seconds;
  if (auto* wr = std::get_if<WaitForSecondsRealtime>(&w)) s.due = e.time().realtime + wr->seconds;
  if (std::holds_alternative<WaitForFixedUpdate>(w)) s.waitFrame = e.time().stepCount;
  s.wait = std::move(w);
}

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine r) {
  if (!r.valid()) return {};
  if (owner.IsDestroyed() || !owner.gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + owner.gameObject()->name() +
               "' is inactive!");
    return {};
  }
  auto state = std::make_shared<detail::RoutineState>();
  auto h = r.Release();
  h.promise().state = state.get();
  state->top = h;
  state->current = h;
  state->owner = &owner;
  state->id = routineSeq_++;
  routines_.push_back(state);
  ResumeRoutine(state);
  return RoutineHandle(state);
}

void Engine::ResumeRoutine(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->done || s->stopRequested) return;
  s->wait = std::monostate{};
  s->running = true;
  Ref<Behaviour> owner(s->owner);
  s->current.resume();
  s->running = false;
  if (s->error) {
    try {
      std::rethrow_exception(s->error);
    } catch (const std::exception& e) {
      LogCallbackError(owner.get(), "routine", e.what());
    } catch (...) {
      LogCallbackError(owner.get(), "routine", "unknown exception");
    }
    s->error = nullptr;
    s->done = true;
  }
  if (s->done || s->stopRequested) FinishRoutine(s);
}

void Engine::FinishRoutine(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->running) {
    s->stopRequested = true;  // destroyed once its body returns control
    return;
  }
  s->done = true;
  auto it = std::find(routines_.begin(), routines_.end(), s);
  if (it != routines_.end()) routines_.erase(it);
  if (s->top) {
    auto top = std::exchange(s->top, {});
    top.destroy();
  }
}

void Engine::StopRoutine(const RoutineHandle& h) {
  if (h.state() && !h.state()->done) FinishRoutine(h.state());
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
  std::vector<std::shared_ptr<detail::RoutineState>> mine;
  for (auto& s : routines_)
    if (s->owner == &owner) mine.push_back(s);
  for (auto& s : mine) FinishRoutine(s);
}

void Engine::RunRoutineSet(int which) {
  auto snapshot = routines_;
  const int frame = time_.frameCount;
  const int pass = time_.stepCount;
  for (auto& s : snapshot) {
    if (s->done || s->stopRequested || s->running) continue;
    bool ready = false;
    std::visit(
        [&](auto& w) {
          using W = std::decay_t<decltype(w)>;
          if constexpr (std::is_same_v<W, EndOfFrame>) ready = which == 2;
          else if constexpr (std::is_same_v<W, WaitForFixedUpdate>) ready = which == 1 && s->waitFrame < pass;
          else if (which != 0) ready = false;
          else if constexpr (std::is_same_v<W, NextFrame> || std::is_same_v<W, std::monostate>)
            ready = s->waitFrame < frame;
          else if constexpr (std::is_same_v<W, WaitForSeconds>)
            ready = s->waitFrame < frame && time_.time >= s->due;
          else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>)
            ready = s->waitFrame < frame && time_.realtime >= s->due;
          else if constexpr (std::is_same_v<W, WaitUntil>) {
            if (s->waitFrame < frame) {
              Guard(s->owner, "routine predicate", [&] { ready = !w.predicate || w.predicate(); });
            }
          } else if constexpr (std::is_same_v<W, WaitWhile>) {
            if (s->waitFrame < frame) {
              Guard(s->owner, "routine predicate", [&] { ready = !w.predicate || !w.predicate(); });
            }
          } else if constexpr (std::is_same_v<W, detail::WaitRoutineDone>)
            ready = !w.other || w.other->done;
        },
        s->wait);
    if (ready) ResumeRoutine(s);
  }
}

// ---------------------------------------------------------------- host messages

void Engine::PostHostMessage(const std::string& objectName, const std::string& method, const std::string& value) {
  std::lock_guard lock(hostMutex_);
  hostMessages_.push_back({objectName, method, value});
}

bool Engine::DeliverMessage(const std::string& objectName, const std::string& method, const MessageArg& arg) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) {
    Log::Warning("message " + method + " for '" + objectName + "' dropped: no active object has that name");
    return false;
  }
  go->SendMessage(method, arg, SendMessageOptions::RequireReceiver);
  return true;
}

void Engine::DrainHostMessages() {
  std::vector<HostMessage> msgs;
  {
    std::lock_guard lock(hostMutex_);
    msgs.swap(hostMessages_);
  }
  for (auto& m : msgs) DeliverMessage(m.object, m.method, m.value);
}

// ---------------------------------------------------------------- application

void Engine::NotifyAll(const char* callback, const std::function<void(Behaviour&)>& call) {
  // Handles: a receiver may destroy others.
  std::vector<Ref<Behaviour>> all;
  ForEachObject([&](GameObject& g) {
    for (auto& c : g.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b);
    return true;
  });
  for (auto& r : all)
    if (Behaviour* b = r.get()) Guard(b, callback, [&] { call(*b); });
}

void Engine::SetApplicationFocus(bool focused) {
  NotifyAll("OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::SetApplicationPause(bool paused) {
  NotifyAll("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::Shutdown() {
  if (shutDown_) return;
  Engine* prev = g_current;
  g_current = this;
  // Quit reaches every component before anything is disabled or destroyed.
  NotifyAll("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
  for (auto& s : scenes_) UnloadScene(*s);
  scenes_.clear();
  UnloadScene(*kept_);
  std::vector<GameObject*> roots = templates_->GetRootGameObjects();
  for (GameObject* r : roots) DestroyObjectNow(r, false);
  routines_.clear();
  invokes_.clear();
  activeScene_ = nullptr;
  shutDown_ = true;
  ordered_.clear();
  subsystems_.clear();
  g_current = prev;
}

}  // namespace eng
