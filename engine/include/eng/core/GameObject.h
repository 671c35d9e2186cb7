#pragma once
// Named objects with a tag, a layer, an active flag, a transform and components.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Transform.h"

namespace eng {

class Scene;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class GameObject final : public Object {
  ENG_TYPE(GameObject, void)

 public:
  // Creates an active object at the root of the active scene.
  static GameObject* Create(const std::string& name = "GameObject");
  // Creates an object in the given scene (inactive when the scene is not loaded yet).
  static GameObject* CreateIn(Scene& scene, const std::string& name);
  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }
  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  int layer() const { return layer_; }
  // Bumped by every change of any object's layer.
  static uint64_t layerVersion();
  void SetLayer(int layer);  // this object only, never its children
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs wake, enable or disable at once for every component whose hierarchy activity changes.
  void SetActive(bool value);

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponentRaw(std::make_unique<T>()));
  }
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponentRaw(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* p = Cast<T>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* p = Cast<T>(c.get())) out.push_back(p);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> v;
    GetComponents(v);
    return v;
  }
  // Self first, then depth-first pre-order; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> v;
    GetComponentsInChildren(v, includeInactive);
    return v;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;
  Component* GetComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int ComponentIndex(const Component* c) const;

  void SendMessage(const std::string& method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(const std::string& method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // Lookups over loaded scenes and kept objects: active objects only, load then hierarchy order.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  uint64_t creationOrder() const { return order_; }
  bool IsTemplate() const;  // lives in template storage: never wakes

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend struct SceneLoadContext;
  GameObject();
  template <class T>
  static T* Cast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) return c;
    else return dynamic_cast<T*>(c);
  }
  void RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t order_ = 0;
};

// ---- template bodies ----
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return nullptr;
  if (auto* p = GetComponent<T>()) return p;
  for (Transform* child : transform_->children()) {
    GameObject* go = child->gameObject();
    if (!includeInactive && !go->activeSelf()) continue;
    if (auto* p = go->GetComponentInChildren<T>(includeInactive)) return p;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return;
  GetComponents(out);
  for (Transform* child : transform_->children()) {
    GameObject* go = child->gameObject();
    if (!includeInactive && !go->activeSelf()) continue;
    go->GetComponentsInChildren(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy() && !go->IsTemplate()) continue;
    if (auto* p = go->GetComponent<T>()) return p;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy() && !go->IsTemplate()) continue;
    go->GetComponents(out);
  }
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// ---- walking a hierarchy ----
enum class Walk { Continue, SkipChildren, Stop };

// Visits root and its descendants in pre-order: parents first, children in their order. The visitor
// answers Continue, SkipChildren (leave this object's subtree) or Stop. Each object's children are read
// after its visit, so a visitor may change the hierarchy below the object it is at. False when stopped.
template <class G, class F>
  requires std::is_same_v<std::remove_const_t<G>, GameObject>
bool WalkSubtree(G* root, F&& visit) {
  std::vector<G*> pending{root};
  while (!pending.empty()) {
    G* g = pending.back();
    pending.pop_back();
    Walk w = visit(g);
    if (w == Walk::Stop) return false;
    if (w == Walk::SkipChildren) continue;
    const auto& kids = g->transform()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back((*it)->gameObject());
  }
  return true;
}

// The object and all its descendants, in the order WalkSubtree visits them.
std::vector<GameObject*> Subtree(GameObject* root);
std::vector<const GameObject*> Subtree(const GameObject* root);

}  // namespace eng
