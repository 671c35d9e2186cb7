#pragma once
// Finds or creates the camera root "GameCamera" and the singleton components that live under it.
#include <string>

#include "eng/core/Engine.h"

namespace Game::Character::Utils {

class CameraInstance {
 public:
  static inline const std::string RootName = "GameCamera";

  // The cached root while it exists; else the active object named "GameCamera"; else a new empty one.
  static eng::GameObject* GetCameraRoot();

  // The first active T on the root or below it; when there is none, a new object of that name under the
  // root carrying a new T.
  template <class T>
  static T* CreateInstance(const std::string& name);

 private:
  static eng::Ref<eng::GameObject> cameraRoot;
};

template <class T>
T* CameraInstance::CreateInstance(const std::string& name) {
  eng::GameObject* root = GetCameraRoot();
  if (T* existing = root->GetComponentInChildren<T>()) return existing;
  eng::GameObject* go = eng::GameObject::Create(name);
  go->transform()->SetParent(root->transform(), false);
  return go->AddComponent<T>();
}

}  // namespace Game::Character::Utils
