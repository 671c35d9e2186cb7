// The core module's types that scene data may name: objects and components.
#include "eng/core/Registration.h"

#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"

namespace eng {

void RegisterCoreTypes() {
  TypeRegistry::Register<Component>();
  TypeRegistry::Register<Behaviour>();
  TypeRegistry::Register<GameObject>();
  TypeRegistry::Register<Transform>();
}

}  // namespace eng
