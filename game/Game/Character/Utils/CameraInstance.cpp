/*
 * Looks the root up by name only when the cached reference is empty, then caches whichever object
 * it found or made.
 */
#include "Game/Character/Utils/CameraInstance.h"

namespace Game::Character::Utils {

eng::Ref<eng::GameObject> CameraInstance::cameraRoot;

eng::GameObject* CameraInstance::GetCameraRoot() {
  if (eng::GameObject* root = cameraRoot.get()) return root;
  eng::GameObject* root = eng::GameObject::Find(RootName);
  if (!root) root = eng::GameObject::Create(RootName);
  cameraRoot = root;
  return root;
}

}  // namespace Game::Character::Utils
