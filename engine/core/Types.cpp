// The core module's types that scene data may name: objects and components.
// Registering makes each description here, so every library carries its own types' descriptions.
#include "eng/core/Registration.h"

#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/core/Fields.h"

namespace eng {

void RegisterCoreTypes() {
  TypeRegistry::Register<Component>();
  TypeRegistry::Register<Behaviour>();
  TypeRegistry::Register<GameObject>();
  TypeRegistry::Register<Transform>();
}

}  // namespace eng
