/*
 * Decides once, at start, by looking for a player among the ancestors.
 */
#include "Game/GlobalComponent/TieInit.h"

#include "Game/Character/CharacterController/Player.h"
#include "eng/core/Engine.h"
#include "eng/physics/Cloth.h"

void TieInit::Start() {
  eng::Cloth* cloth = GetComponent<eng::Cloth>();
  if (!cloth) return;
  // The lookup begins at the parent; an object without one keeps its cloth setting.
  const eng::Transform* parent = transform()->parent();
  if (parent && parent->GetComponentInParent<Game::Character::CharacterController::Player>()) cloth->SetEnabled(true);
}
