/*
 * Shows the metro map and follows the panel's visibility. Open asks the menu manager for the
 * panel, and Update compares PanelActive with wasActive to run Opened or Closed once per change,
 * however the panel came to be shown or hidden. Opened pauses the game and swaps the station
 * icons, and Closed reverses both. While the panel is visible, Pulse animates the mark of the
 * manager's TerminusMetro.
 */
#include "Game/Vehicle/MetroPanel.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/UI/MenuPanelManager.h"
#include "Game/UI/MetroMarkForMiniMap.h"
#include "Game/UI/MiniMap.h"
#include "Game/UI/UIGame.h"
#include "Game/Vehicle/MetroManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Time.h"
#include "eng/render/AssetFields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Graphics.h"

namespace Game::GlobalComponent {

void MetroPanel::AnimationSetup::DescribeFields(eng::RecordFields<AnimationSetup>& d) {
  d.Member("Scale", &AnimationSetup::Scale)
      .Member("StartColor", &AnimationSetup::StartColor)
      .Member("EndColor", &AnimationSetup::EndColor)
      .Member("timePerFrame", &AnimationSetup::timePerFrame);
}

void MetroPanel::Reflect(eng::TypeBuilder<MetroPanel>& t) {
  t.Field("MenuMapSprite", &MetroPanel::MenuMapSprite)
      .Field("MetroMapSprite", &MetroPanel::MetroMapSprite)
      .Field("NormalScale", &MetroPanel::NormalScale)
      .Field("MetroPaneleAnimator", &MetroPanel::MetroPaneleAnimator)
      .Field("MenuManager", &MetroPanel::MenuManager)
      .Field("AnimationSettings", &MetroPanel::AnimationSettings);
}

MetroManager* MetroPanel::Manager() {
  // Instance logs an error when no manager has registered, so existence is tested first. The
  // lookup is repeated if the kept reference becomes empty.
  if (!manager && MetroManager::InstanceExists()) manager = MetroManager::Instance();
  return manager.get();
}

bool MetroPanel::PanelActive() const {
  return MetroPaneleAnimator && MetroPaneleAnimator->gameObject()->activeInHierarchy();
}

void MetroPanel::Open() {
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  auto* player = interactions ? interactions->Player() : nullptr;
  if (player && player->IsDead()) return;
  if (MenuManager) MenuManager->OpenPanel(MetroPaneleAnimator.get());
  // The switch is seen at once rather than a frame later, so a tap in the same frame counts.
  if (PanelActive() && !wasActive) Opened();
}

void MetroPanel::Opened() {
  // Set before anything else, so that after a direct call from Open the next Update does not open
  // the panel a second time.
  wasActive = true;
  if (auto* ui = UI::UIGame::Instance()) ui->Pause();
  if (MetroManager* m = Manager())
    for (auto& metro : m->Metros)
      if (metro && metro->MetroMark) metro->MetroMark->SetMetroSprite(MetroMapSprite);
  CheckSelected();
}

void MetroPanel::Closed() {
  wasActive = false;
  if (auto* ui = UI::UIGame::Instance()) ui->Resume();
  if (MetroManager* m = Manager())
    for (auto& metro : m->Metros)
      if (metro && metro->MetroMark) metro->MetroMark->SetNormalSprite(MenuMapSprite);
  // Undoes the ChangeMapSize(1) made by the manager when the enter cutscene ended.
  if (auto* map = UI::MiniMap::Instance()) map->ChangeMapSize(0);
  animatedMetro.Reset();
}

void MetroPanel::CheckSelected() {
  MetroManager* m = Manager();
  if (!m || !PanelActive()) return;
  for (auto& metro : m->Metros) {
    UI::MetroMarkForMiniMap* mark = metro ? metro->MetroMark.get() : nullptr;
    if (!mark) continue;
    // The current station is tested first, so it keeps its own look even when it is also the
    // chosen destination.
    if (metro.get() == m->CurrentMetro.get()) mark->SetCurrent();
    else if (metro.get() == m->TerminusMetro.get()) mark->Select();
    else mark->DisableSelected();
  }
}

void MetroPanel::Update() {
  const bool active = PanelActive();
  if (active && !wasActive) Opened();
  else if (!active && wasActive) Closed();
  if (active) Pulse();
}

// Eases the destination's icon towards one of two targets, chosen by the half of the cycle the
// timer is in. With timePerFrame 2, NormalScale 1 and Scale 2, the first second heads for
// StartColor at size 2 and the rest for EndColor at size 1.
void MetroPanel::Pulse() {
  MetroManager* m = Manager();
  if (!m || !m->TerminusMetro) return;
  if (!animatedMetro) animatedMetro = m->TerminusMetro;
  UI::MetroMarkForMiniMap* mark = animatedMetro->MetroMark.get();
  // When another destination is chosen, this frame only puts the old mark back to its normal size;
  // the next call takes up the new one.
  if (animatedMetro.get() != m->TerminusMetro.get()) {
    if (mark) mark->transform()->SetLocalScale(eng::Vector3::one() * NormalScale);
    animatedMetro.Reset();
    return;
  }
  if (!mark) return;
  const float step = eng::Time::fixedDeltaTime();
  timer += step;
  eng::Image* icon = mark->Icon();
  eng::Transform* t = mark->transform();
  const bool firstHalf = timer < AnimationSettings.timePerFrame * 0.5f;
  const eng::Color toColor = firstHalf ? AnimationSettings.StartColor : AnimationSettings.EndColor;
  const float toScale = firstHalf ? NormalScale * AnimationSettings.Scale : NormalScale;
  if (icon) icon->color = eng::Color::Lerp(icon->color, toColor, step * 8);
  // Moves a share of the remaining distance. A step of 0.02 gives 0.04, so a scale of 1 heading
  // for 2 becomes 1.04, then 1.0784.
  const float scale = t->localScale().x + (toScale - t->localScale().x) * eng::Mathf::Clamp01(step * 2);
  t->SetLocalScale(eng::Vector3::one() * scale);
  if (timer > AnimationSettings.timePerFrame) timer = 0;
}

}  // namespace Game::GlobalComponent
