/*
 * Start schedules Advance after Delay to load NextScene, unless that is empty.
 */
#include "SceneAdvance.h"

#include "eng/core/Scene.h"

ENG_REGISTER_TYPE(SceneAdvance);

void SceneAdvance::Start() {
  if (!NextScene.empty()) Invoke("Advance", Delay);
}

void SceneAdvance::Advance() { eng::SceneManager::LoadScene(NextScene); }
