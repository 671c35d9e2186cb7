/*
 * Creates game objects through the current engine, owns their components and keeps their layer and
 * active state. Activity has two parts: a flag set on the object itself, and a value derived from
 * that flag and the parents, which SetActive recomputes for the whole subtree before the engine is
 * told what changed. Messages go by method name to components, through handles because receivers
 * may destroy objects. Lookups by name or tag walk the engine's objects.
 */
#include "eng/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
// Shared by all objects and bumped when a layer really changes, so a result built from layers can
// be checked for staleness against one number.
std::atomic<uint64_t> g_layerCounter{1};
}

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Components go before the object so their destructors can still reach it.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
}

GameObject* GameObject::Create(const std::string& name) {
  Engine& e = Engine::Current();
  Scene* s = e.activeScene();
  if (!s) s = &e.CreateScene("Untitled");
  return e.NewObject(*s, name);
}

GameObject* GameObject::CreateIn(Scene& scene, const std::string& name) { return Engine::Current().NewObject(scene, name); }

bool GameObject::IsTemplate() const { return scene_ && scene_->kind() == Scene::Kind::Templates; }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  if (layer != layer_) ++g_layerCounter;
  layer_ = layer;
}

uint64_t GameObject::layerVersion() { return g_layerCounter.load(); }

// A parent lands in changed before its children. The walk covers the whole subtree, but only
// objects whose value flipped are listed.
void GameObject::RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (Transform* c : transform_->children()) c->gameObject()->RefreshActiveInHierarchy(now, changed);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool parentActive;
  // A root has no parent to ask, so its scene decides: it must be loaded and must not hold
  // templates.
  if (Transform* p = transform_->parent()) parentActive = p->gameObject()->activeInHierarchy();
  else parentActive = scene_ && scene_->isLoaded() && !IsTemplate();
  std::vector<GameObject*> changed;
  RefreshActiveInHierarchy(parentActive, changed);
  // Switching off an object under an inactive parent flips only activeSelf_; changed stays empty
  // and the engine is not called.
  if (!changed.empty() && Engine::CurrentOrNull()) Engine::Current().OnActivationChanged(changed);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("cannot add a component of type " + type.name + ": it is abstract or not a component");
    return nullptr;
  }
  return AddComponentRaw(std::unique_ptr<Component>(type.create()));
}

// c must not be null. The object takes ownership, and gameObject_ is set before the engine is
// told, so code run from there can reach the object.
Component* GameObject::AddComponentRaw(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (Engine::CurrentOrNull()) Engine::Current().OnComponentAdded(*raw);
  return raw;
}

// Matches derived types too; the component added first wins.
Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->GetType().IsSubclassOf(type)) return c.get();
  return nullptr;
}

int GameObject::ComponentIndex(const Component* c) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == c) return static_cast<int>(i);
  return -1;
}

void GameObject::SendMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  bool any = false;
  // Handles: a receiver may add components or destroy them (or this object) at once.
  std::vector<Ref<Component>> comps(components_.size());
  for (size_t i = 0; i < components_.size(); ++i) comps[i].Reset(components_[i].get());
  Ref<GameObject> self(this);
  for (const Ref<Component>& r : comps) {
    if (!self) break;
    Component* c = r.get();
    if (!c) continue;
    const MethodInfo* m = c->GetType().FindMethod(method);
    if (!m) continue;
    // Set before the call: a receiver may destroy this object, and the error below, which reads
    // name_, is then not reached.
    any = true;
    Engine::Current().Guard(c, method.c_str(), [&] { m->call(c, arg); });
  }
  if (!any && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + method + " has no receiver! (object '" + name_ + "')");
}

namespace {
template <class G>
std::vector<G*> CollectSubtree(G* root) {
  std::vector<G*> all;
  WalkSubtree(root, [&](G* g) {
    all.push_back(g);
    return Walk::Continue;
  });
  return all;
}
}  // namespace

std::vector<GameObject*> Subtree(GameObject* root) { return CollectSubtree(root); }
std::vector<const GameObject*> Subtree(const GameObject* root) { return CollectSubtree(root); }

void GameObject::BroadcastMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  std::vector<Ref<GameObject>> all;
  WalkSubtree(this, [&](GameObject* g) {
    // An inactive object cuts off its whole branch, since everything under it is inactive too.
    if (!g->activeInHierarchy()) return Walk::SkipChildren;
    all.emplace_back(g);
    return Walk::Continue;
  });
  bool any = false;
  for (const Ref<GameObject>& r : all) {
    GameObject* g = r.get();
    if (!g || !g->activeInHierarchy()) continue;  // destroyed or deactivated by an earlier receiver
    // SendMessage does not report whether it found a receiver, so that is looked up here; one
    // error below then covers the whole subtree instead of one per object.
    for (auto& c : g->components_)
      if (c->GetType().FindMethod(method)) any = true;
    g->SendMessage(method, arg, SendMessageOptions::DontRequireReceiver);
  }
  if (!any && options == SendMessageOptions::RequireReceiver)
    Log::Error("BroadcastMessage " + method + " has no receiver! (object '" + name_ + "')");
}

// Gives the first match in the engine's order, or null. Returning false ends the walk.
GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  Engine::Current().ForEachObject([&](GameObject& g) {
    if (g.name() == name) {
      found = &g;
      return false;
    }
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  Engine::Current().ForEachObject([&](GameObject& g) {
    if (g.tag() == tag) {
      found = &g;
      return false;
    }
    return true;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  Engine::Current().ForEachObject([&](GameObject& g) {
    if (g.tag() == tag) out.push_back(&g);
    return true;
  });
  return out;
}

}  // namespace eng
