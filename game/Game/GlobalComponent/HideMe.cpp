/*
 * Compares the player's seated state with isHiden on every update and switches the models only
 * when the two differ; without an interactions manager the player counts as not seated.
 */
#include "Game/GlobalComponent/HideMe.h"

#include "Game/Character/PlayerInteractionsManager.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"

void HideMe::Reflect(eng::TypeBuilder<HideMe>& t) {
  t.Field("Models", &HideMe::Models).Field("isHiden", &HideMe::isHiden);
}

void HideMe::Update() {
  auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
  const bool seated = interactions && interactions->sitInVehicle;
  if (seated == isHiden) return;
  for (const auto& model : Models)
    if (eng::GameObject* m = model.get()) m->SetActive(!seated);
  isHiden = seated;
}
