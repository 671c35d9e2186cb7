/*
 * Empties a transform by detaching and destroying its children, looping over a copied list because
 * detaching changes the original.
 */
#include "Core/ExtensionMethods.h"

#include <vector>

void ExtensionMethods::DestroyChildrens(eng::Transform* transform) {
  if (!transform) return;
  std::vector<eng::Transform*> children = transform->children();
  for (eng::Transform* child : children) {
    child->SetParent(nullptr, true);
    eng::Destroy(child->gameObject());
  }
}
