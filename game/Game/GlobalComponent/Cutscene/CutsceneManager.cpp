/*
 * Runs the frames as a small state machine. Init opens the panel and starts frame 0; a part that
 * finishes reports through CheckFrame, which may call StopFrame to move on to the next frame or,
 * after the last, to StopScene. Update and the player's death lead instead to StopAllFrame, which
 * abandons the remaining frames. The init flag is the gate: once it is cleared, late reports and
 * repeated stops do nothing.
 */
#include "Game/GlobalComponent/Cutscene/CutsceneManager.h"

#include <utility>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/UI/MenuPanelManager.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::GlobalComponent {

void Cutscene::Reflect(eng::TypeBuilder<Cutscene>& t) {
  t.Field("Name", &Cutscene::Name).Field("IsMainAction", &Cutscene::IsMainAction);
}

void Cutscene::EndScene(bool isCheck) {
  // Cleared before the manager is asked, as CheckFrame would otherwise find this very part still
  // playing and keep the frame open.
  IsPlaying = false;
  if (isCheck)
    if (CutsceneManager* m = mainManager.get()) m->CheckFrame(this);
}

void CutscenePanel::Reflect(eng::TypeBuilder<CutscenePanel>& t) {
  t.Field("CutsceneAnimator", &CutscenePanel::CutsceneAnimator)
      .Field("mainAnimator", &CutscenePanel::mainAnimator)
      .Field("MenuManager", &CutscenePanel::MenuManager);
}

void CutscenePanel::Open() {
  if (MenuManager) MenuManager->OpenPanel(CutsceneAnimator.get());
}

void CutscenePanel::Close() {
  if (MenuManager) MenuManager->OpenPanel(mainAnimator.get());
}

void CutsceneManager::Frame::DescribeFields(eng::RecordFields<Frame>& d) {
  d.Member("Name", &Frame::Name).Member("Scenes", &Frame::Scenes).Member("Time", &Frame::Time).Member("EndMainAction", &Frame::EndMainAction);
}

void CutsceneManager::Reflect(eng::TypeBuilder<CutsceneManager>& t) {
  t.Field("Scenes", &CutsceneManager::Scenes).Field("DebugLog", &CutsceneManager::DebugLog);
}

void CutsceneManager::Init(Callback cb, Callback forcedCallback) {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  player = players ? players->Player.get() : nullptr;
  if (CutscenePanel* panel = CutscenePanel::Instance()) panel->Open();
  sceneIndex = 0;
  callback = std::move(cb);
  fCallback = std::move(forcedCallback);
  init = true;
  if (DebugLog) eng::Log::Info("Cutscene " + gameObject()->name() + " starts");
  // Drops the subscription of an earlier Init, so a restart does not leave two death handlers
  // behind.
  ForgetDeath();
  // The player's death is told by the die manager, not by the entity's own died event.
  if (auto* deaths = Character::CharacterController::PlayerDieManager::Instance()) {
    eng::Ref<CutsceneManager> me(this);
    deathToken = deaths->PlayerDiedEvent.Add([me](float) {
      if (CutsceneManager* m = me.get()) m->StopAllFrame();
    });
  }
  if (Scenes.empty()) {
    // With no frames the normal callback runs inside Init. StopScene needs init to be true
    // already, or it would return without closing the panel.
    StopScene();
    return;
  }
  StartMove();
}

// A deathToken of -1 means not subscribed, so repeated calls are harmless.
void CutsceneManager::ForgetDeath() {
  if (deathToken >= 0)
    if (auto* deaths = Character::CharacterController::PlayerDieManager::Instance()) deaths->PlayerDiedEvent.Remove(deathToken);
  deathToken = -1;
}

void CutsceneManager::OnDestroy() { ForgetDeath(); }

void CutsceneManager::StartMove() {
  Frame& frame = Scenes[static_cast<size_t>(sceneIndex)];
  timer = frame.Time;
  for (auto& part : frame.Scenes)
    if (Cutscene* c = part.get()) {
      c->Init(this);
      c->StartScene();
    }
}

void CutsceneManager::Update() {
  if (!init) return;
  timer -= eng::Time::deltaTime();
  // Running out of time in one frame breaks off the whole cutscene, not just that frame: with Time
  // 10, parts still playing after 10 seconds of game time lead to the forced callback.
  if (timer <= 0) StopAllFrame();
}

void CutsceneManager::CheckFrame(Cutscene* scene) {
  if (!init || Scenes.empty()) return;
  Frame& frame = Scenes[static_cast<size_t>(sceneIndex)];
  // With EndMainAction set, the main part's end closes the frame even while others play. In other
  // cases the frame waits until none of its parts is playing.
  if (scene && scene->IsMainAction && frame.EndMainAction) {
    StopFrame();
    return;
  }
  for (auto& part : frame.Scenes)
    if (part && part->IsPlaying) return;
  StopFrame();
}

void CutsceneManager::StopFrame() {
  if (!init) return;
  // Passing false keeps these parts from calling CheckFrame, which would re-enter StopFrame and
  // could skip a frame.
  for (auto& part : Scenes[static_cast<size_t>(sceneIndex)].Scenes)
    if (part && part->IsPlaying) part->EndScene(false);
  // With 3 frames, index 1 moves on to 2; at index 2 the test 3 < 3 fails and the cutscene ends
  // normally.
  if (sceneIndex + 1 < static_cast<int>(Scenes.size())) {
    ++sceneIndex;
    StartMove();
  } else {
    StopScene();
  }
}

// Does not end parts itself; StopFrame has done that before coming here.
void CutsceneManager::StopScene() {
  if (!init) return;
  if (CutscenePanel* panel = CutscenePanel::Instance()) panel->Close();
  ForgetDeath();
  if (DebugLog) eng::Log::Info("Cutscene " + gameObject()->name() + " ends");
  // The callback may start another cutscene on this manager.
  init = false;
  // Moved to a local first, so a new Init made from inside the callback can store its own without
  // it being wiped here.
  Callback done = std::move(callback);
  callback = nullptr;
  if (done) done();
}

void CutsceneManager::StopAllFrame() {
  if (!init) return;
  if (CutscenePanel* panel = CutscenePanel::Instance()) panel->Close();
  init = false;
  ForgetDeath();
  if (DebugLog) eng::Log::Info("Cutscene " + gameObject()->name() + " is broken off");
  Callback forced = std::move(fCallback);
  fCallback = nullptr;
  if (forced) forced();
  for (auto& frame : Scenes)
    for (auto& part : frame.Scenes)
      if (part && part->IsPlaying) part->EndScene(false);
}

}  // namespace Game::GlobalComponent
