/*
 * Subscribes to the level manager's level-up action on waking and switches the effect object on
 * when it fires. The subscription token links Awake to OnDestroy, which uses it to unsubscribe.
 */
#include "Game/Character/OnLevelUpEffectEnabler.h"

#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "eng/core/Fields.h"

namespace Game::Character {

void OnLevelUpEffectEnabler::Reflect(eng::TypeBuilder<OnLevelUpEffectEnabler>& t) {
  t.Field("Effect", &OnLevelUpEffectEnabler::Effect);
}

namespace {

Stats::LevelManager* Levels() {
  if (Stats::LevelManager* levels = Stats::LevelManager::InstanceOrNull()) return levels;
  // The level manager may wake after this component in the same scene.
  return eng::FindObjectOfType<Stats::LevelManager>();
}

}  // namespace

void OnLevelUpEffectEnabler::Awake() {
  // Hidden at the start, so that it first appears with a level-up.
  if (eng::GameObject* effect = Effect.get()) effect->SetActive(false);
  levels = Levels();
  if (Stats::LevelManager* manager = levels.get()) {
    // The callback goes through a reference and checks it, rather than relying on a raw pointer to
    // this component.
    eng::Ref<OnLevelUpEffectEnabler> self(this);
    token = manager->OnLevelUpAction.Add([self] {
      if (OnLevelUpEffectEnabler* me = self.get()) me->OnLevelUp();
    });
  }
}

void OnLevelUpEffectEnabler::OnDestroy() {
  // Zero means nothing was subscribed, for example because Awake found no level manager.
  if (token == 0) return;
  if (Stats::LevelManager* manager = levels.get()) manager->OnLevelUpAction.Remove(token);
  token = 0;
}

void OnLevelUpEffectEnabler::OnLevelUp() {
  PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
  if (interactions && interactions->inVehicle) return;
  if (eng::GameObject* effect = Effect.get()) effect->SetActive(true);
}

}  // namespace Game::Character
