/*
 * Init prepares the search and builds its timer, FixedUpdate steps that timer, and isInit gates
 * both stepping and release.
 */
#include "Game/GlobalComponent/SearchProcessing.h"

namespace Game::GlobalComponent {

void SearchProcessing::Init() {
  if (!process) {
    eng::Log::Error("SearchProcessing '" + name() + "': no search to run");
    return;
  }
  isInit = true;
  process->Initialize();
  ISeachProcess* p = process.get();
  // The action keeps a bare pointer, so process must stay in place from here on.
  updateProcess.emplace([p] { p->Processing(); }, UpdatePeriod);
}

void SearchProcessing::FixedUpdate() {
  if (isInit) updateProcess->ProceedOnFixedUpdate();
}

void SearchProcessing::OnDestroy() {
  if (isInit) process->Release();
}

}  // namespace Game::GlobalComponent
