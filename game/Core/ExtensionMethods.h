#pragma once
// Helpers on scene objects used across the game.
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"

class ExtensionMethods {
 public:
  // Removes every child: each is detached at once (the child count drops now) and destroyed at the end of the frame.
  static void DestroyChildrens(eng::Transform* transform);
  // Whether the mask has the layer's bit; the layer is taken modulo 32.
  static bool LayerInMask(eng::LayerMask mask, int layer) { return (mask.value >> (layer & 31)) & 1u; }
  // The object's component T, or nullptr when the object or the component is missing or destroyed.
  template <class T>
  static T* MyGetComponent(const eng::GameObject* go) {
    if (eng::IsAbsent(go)) return nullptr;
    T* c = go->GetComponent<T>();
    return (c && !c->IsDestroyed()) ? c : nullptr;
  }
  template <class T>
  static T* MyGetComponent(const eng::Ref<eng::GameObject>& go) {
    return MyGetComponent<T>(go.get());
  }
};
