// The engine's object lifecycle: making objects, waking, enabling and disabling components as their
// objects' activity changes, instantiation, and destroying (now, at the end of the frame, or later).
#include <algorithm>

#include "eng/core/Engine.h"
#include "eng/core/Log.h"

namespace eng {

// ---------------------------------------------------------------- lifecycle

GameObject* Engine::NewObject(Scene& scene, const std::string& name) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name_ = name;
  raw->scene_ = &scene;
  // Creation numbers only grow; SortKey uses them to order callbacks across objects.
  raw->order_ = nextObjectOrder_++;
  auto tr = std::make_unique<Transform>();
  tr->gameObject_ = raw;
  raw->transform_ = tr.get();
  raw->components_.push_back(std::move(tr));
  // In a scene that is still loading or holds templates, the object starts inactive, so components
  // added to it don't wake.
  raw->activeInHierarchy_ = scene.isLoaded() && scene.kind() != Scene::Kind::Templates;
  raw->transform_->awoken_ = true;
  scene.objects_.push_back(std::move(go));
  return raw;
}

void Engine::OnComponentAdded(Component& c) {
  // On an inactive object the component stays asleep until OnActivationChanged reaches it.
  if (!c.gameObject()->activeInHierarchy()) return;
  ComponentBecameActive(c);
}

// Wakes a component once, then enables it if its flag is on. A disabled component on an active
// object still gets Awake, but not OnEnable or Start. The transform is left out of all this.
void Engine::ComponentBecameActive(Component& c) {
  GameObject* go = c.gameObject();
  if (&c == go->transform_) return;
  if (!c.awoken_) {
    // Set before the call, so an activation change made inside Awake can't run Awake a second
    // time.
    c.awoken_ = true;
    Ref<Component> self(&c);
    Ref<GameObject> owner(go);
    Guard(&c, "Awake", [&] { c.Awake(); });
    // A wake may destroy its component or object at once: the memory is gone then.
    if (!self || !owner || !go->activeInHierarchy()) return;
  }
  // Awake may have switched the component off and on, in which case OnEnable has already run.
  if (c.enabled_ && !c.enabledCalled_) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  // Set before the hook, so an OnEnable that disables its own component gets the matching
  // OnDisable. The check after the hook then stops the rest.
  c.enabledCalled_ = true;
  Ref<Component> self(&c);
  Guard(&c, "OnEnable", [&] { c.OnEnable(); });
  if (!self || !c.enabledCalled_) return;
  // A component that has had its Start goes straight back to the callback lists; a new one must
  // pass through the start queue first.
  if (c.started_) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) ListAdd(b, b->GetType().callbacks);
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
  }
}

void Engine::DisableComponent(Component& c) {
  // enabledCalled_ pairs every OnDisable with an earlier OnEnable, so a repeated disable does
  // nothing.
  if (!c.enabledCalled_ || &c == c.gameObject()->transform_) return;
  c.enabledCalled_ = false;
  // All list bits are cleared at once. An entry in the start queue is left there, and
  // RunStartPoint skips it.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) ListRemove(b, ~0u);
  Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::OnEnabledChanged(Component& c) {
  // While the object is inactive only the flag changes; it is read when the object becomes active.
  if (!c.gameObject()->activeInHierarchy() || c.IsDestroyed()) return;
  if (c.enabled_) {
    if (!c.awoken_) ComponentBecameActive(c);
    else if (!c.enabledCalled_) EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void Engine::OnActivationChanged(const std::vector<GameObject*>& changed) {
  // Hooks run for one object may destroy others further down the list, so the raw pointers are
  // turned into handles first.
  std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
  for (auto& r : refs) {
    GameObject* go = r.get();
    if (!go) continue;
    // Handles: a wake or enable may destroy a sibling (or the object) at once.
    std::vector<Ref<Component>> comps(go->components_.size());
    for (size_t i = 0; i < go->components_.size(); ++i) comps[i].Reset(go->components_[i].get());
    if (go->activeInHierarchy()) {
      for (const Ref<Component>& cr : comps) {
        // A hook may have destroyed the object or switched it off again; the remaining components
        // must not wake then.
        if (!r || !go->activeInHierarchy()) break;
        Component* c = cr.get();
        // A component already waiting to be destroyed is not woken for the rest of the frame.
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
        // Deactivating the object stops its routines. Disabling just the component, through
        // OnEnabledChanged, leaves them running.
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(*b);
      }
    }
  }
}

// ---------------------------------------------------------------- instantiate

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return InstantiateInto(original, parent, worldPositionStays, nullptr);
}

// Copies a whole subtree in passes: objects and components, parent links, fields, the move to the
// target scene, and last the wake. The target is the parent's scene, else the given scene, else
// the active one, else a new scene.
GameObject* Engine::InstantiateInto(const GameObject& original, Transform* parent, bool worldPositionStays,
                                    Scene* scene) {
  Scene* target = parent ? parent->gameObject()->scene() : scene ? scene : activeScene_;
  if (!target) target = &CreateScene("Untitled");
  const std::vector<const GameObject*> src = Subtree(&original);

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
    // Originals are paired with their copies here. The map finds each copy's parent below and is
    // handed to every field copy, so references within the subtree can be matched to the new
    // objects.
    map[s] = d;
    map[s->transform_] = d->transform_;
    for (auto& c : s->components_) {
      if (c.get() == s->transform_) continue;
      const TypeInfo& type = c->GetType();
      if (!type.create) {
        Log::Error("Instantiate: " + type.name + " cannot be copied (no factory)");
        // Only this component is left out; the rest of the object is still copied.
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
  // Index 0 is the root, whose own parent lies outside the copied subtree.
  for (size_t i = 1; i < src.size(); ++i) {
    Transform* p = src[i]->transform_->parent();
    auto it = map.find(p);
    if (it != map.end()) dst[i]->transform_->AttachTo(static_cast<Transform*>(it->second), -1);
  }
  // Fields wait until all copies exist, because a field may refer to an object or component that
  // comes later in the subtree.
  for (auto& [s, d] : pairs) {
    s->GetType().ForEachField([&](const FieldInfo& f) { f.copy(s, d, map); });
  }
  GameObject* root = dst[0];
  root->name_ = original.name_ + "(Clone)";
  if (parent && worldPositionStays) {
    // Without rotation or scaling, take an original at world x 1 with no parent and a new parent
    // at x 10. Keeping the world pose leaves the copy at 1; otherwise its copied local position
    // puts it at 11.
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
  // Only empty pointers remain here after the move.
  limbo.objects_.clear();
  for (GameObject* d : dst) d->order_ = nextObjectOrder_++;
  // A copy without a parent is active only if its scene is loaded and isn't the template scene.
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy()
                             : (target->isLoaded() && target->kind() != Scene::Kind::Templates);
  std::vector<GameObject*> changed;
  // Activity is settled for the tree first and the changed objects are collected; hooks run only
  // afterwards.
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
  // Under an inactive holder the copy stays inactive too, so the nested Instantiate wakes nothing.
  holder->activeSelf_ = false;
  GameObject* copy = Instantiate(original, holder->transform(), false);
  copy->transform_->DetachFromParent();
  if (parent) copy->transform_->AttachTo(parent, -1);
  copy->transform_->SetPosition(position);
  copy->transform_->SetRotation(rotation);
  // Instantiate put it in the holder's scene (limbo): bring it to the target.
  MoveToScene(copy, *target);
  // The copy has its final parent, pose and scene now, so this is where its hooks may run.
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy()
                             : (target->isLoaded() && target->kind() != Scene::Kind::Templates);
  std::vector<GameObject*> changed;
  copy->RefreshActiveInHierarchy(parentActive, changed);
  if (!changed.empty()) OnActivationChanged(changed);
  // Only the holder is left in limbo, as the copy was moved out above.
  limbo.objects_.clear();
  return copy;
}

void Engine::MoveToScene(GameObject* root, Scene& target) {
  for (GameObject* g : Subtree(root)) {
    Scene* from = g->scene_;
    if (from == &target) continue;
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
    if (it == from->objects_.end()) continue;
    // Ownership moves to the target before the empty slot is erased, so the object stays at the
    // same address and raw pointers to it remain valid.
    target.objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    g->scene_ = &target;
  }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // A child can't be kept alone: its root is moved, with everything below it.
  GameObject* root = go->transform()->root()->gameObject();
  if (root != go) Log::Warning("DontDestroyOnLoad only works for root objects: keeping the root of '" + go->name() + "'");
  MoveToScene(root, *kept_);
}

// ---------------------------------------------------------------- destroy

void Engine::Destroy(Object* o, float delay) {
  if (!o || o->IsDestroyed()) return;
  if (delay > 0) {
    // A delay of 2 requested at time 5 is due at 7, and goes at the end of the first frame whose
    // time has reached 7. The liveness record shows whether the object has gone by then.
    delayedDestroys_.push_back({o, o->Liveness(), time_.Now() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    // The flag keeps an object from being queued twice.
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
    // A transform can't go without its object, so the request is ignored.
    if (c != c->gameObject()->transform()) DestroyComponentNow(c);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->IsDestroyed()) return;
  // Each hook below may destroy this component itself, so the handle is checked after every one.
  Ref<Component> self(c);
  DisableComponent(*c);
  if (!self) return;  // its disable hook destroyed it already
  // OnDestroy is paired with Awake: a component that never woke doesn't get it.
  if (c->awoken_ && c->gameObject()->scene_ && c->gameObject()->scene_->kind() != Scene::Kind::Templates)
    Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  if (!self) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    StopRoutinesOf(*b);
    CancelInvokes(*b, nullptr);
    // DisableComponent took it off the lists, but a hook since then may have enabled it again.
    ListRemove(b, ~0u);
  }
  c->MarkDestroyed();
  auto& v = c->gameObject()->components_;
  auto it = std::find_if(v.begin(), v.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  // Erasing the owning pointer frees the component; c must not be used after this.
  if (it != v.end()) v.erase(it);
}

void Engine::DestroyObjectNow(GameObject* go, bool notify) {
  if (go->IsDestroyed()) return;
  std::vector<GameObject*> all = Subtree(go);
  std::vector<Ref<GameObject>> refs(all.begin(), all.end());
  if (notify) {
    // The whole subtree gets OnDisable before the first OnDestroy. Components are visited by index
    // because a hook may change the vector, which would invalidate iterators.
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
  // All objects and components are marked before the first is freed, so code run by a destructor
  // sees the whole subtree as destroyed.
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
  // The parent outside the subtree survives, so it must let go of this child.
  if (!all.empty() && all[0] == go) go->transform_->DetachFromParent();
  // Children first so no parent pointer dangles while objects go.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* g = *it;
    // Entries still in the queue are blanked, since the object's memory goes below.
    for (auto& dq : destroyObjects_)
      if (dq == g) dq = nullptr;
    Scene* s = g->scene_;
    auto pos = std::find_if(s->objects_.begin(), s->objects_.end(),
                            [&](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
    if (pos != s->objects_.end()) {
      // The object leaves the vector before its destructor runs, so the scene's list is already
      // consistent by then.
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
    // Something else destroyed the object first. After an erase the next entry slides into slot i,
    // so i stays put.
    if (!d.live->alive) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      continue;
    }
    if (d.due <= now) {
      // d refers into the vector, so the pointer is taken out before the erase. Destroy with no
      // delay only queues the object, and the loops below take it in this same call.
      Object* o = d.o;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      Destroy(o, 0);
      continue;
    }
    ++i;
  }
  while (!destroyComponents_.empty()) {
    // Hooks may queue more components, so each batch is moved out and the loop repeats until none
    // are left.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : comps)
      if (!c->IsDestroyed()) DestroyComponentNow(c);
  }
  while (!destroyObjects_.empty()) {
    // Objects queued by a hook go in a further round here, but components queued at this stage
    // wait for the next ProcessDestroys.
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (GameObject* g : objs)
      if (g && !g->IsDestroyed()) DestroyObjectNow(g, true);
  }
}

void Engine::ForEachObject(const std::function<bool(GameObject&)>& f, bool includeInactive) const {
  auto walk = [&](GameObject* root) {
    return WalkSubtree(root, [&](GameObject* g) {
      // Children of an inactive object are inactive as well, so the whole branch is skipped.
      if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy())) return Walk::SkipChildren;
      return f(*g) ? Walk::Continue : Walk::Stop;
    });
  };
  auto visitScene = [&](const Scene& s) {
    // Roots are collected before any call to f, so objects that f adds don't disturb the loop over
    // the scene.
    std::vector<GameObject*> roots;
    for (auto& o : s.objects_)
      if (!o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots)
      if (!walk(r)) return false;
    return true;
  };
  // Loaded scenes come first and the kept scene last; templates are not visited. Once f returns
  // false, nothing further is visited.
  for (auto& s : scenes_)
    if (s->isLoaded() && !visitScene(*s)) return;
  visitScene(*kept_);
}

}  // namespace eng
