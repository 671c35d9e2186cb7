/*
 * Tints and scales a station's icon and turns clicks on it into metro commands. The colour methods
 * overwrite one another on the same image, so the last call decides what the mark shows. A click
 * changes the choice in MetroManager and then lets MetroPanel update its selection.
 */
#include "Game/UI/MetroMarkForMiniMap.h"

#include "Game/Vehicle/MetroManager.h"
#include "Game/Vehicle/MetroPanel.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Graphics.h"

namespace Game::UI {

void MetroMarkForMiniMap::Reflect(eng::TypeBuilder<MetroMarkForMiniMap>& t) {
  t.Field("IconScale", &MetroMarkForMiniMap::IconScale)
      .Field("MainMetro", &MetroMarkForMiniMap::MainMetro)
      .Method("MarckOnClick", &MetroMarkForMiniMap::MarckOnClick);
}

void MetroMarkForMiniMap::Awake() {
  // A station set beforehand wins over the one found among the parents.
  if (!MainMetro) MainMetro = GetComponentInParent<GlobalComponent::Metro>();
}

eng::Image* MetroMarkForMiniMap::Icon() { return GetComponent<eng::Image>(); }

void MetroMarkForMiniMap::SetMetroSprite(const std::shared_ptr<eng::Sprite>& sprite) {
  // A null sprite leaves the present icon in place.
  if (eng::Image* i = Icon(); i && sprite) i->sprite = sprite;
}

void MetroMarkForMiniMap::SetNormalSprite(const std::shared_ptr<eng::Sprite>& sprite) {
  if (eng::Image* i = Icon()) {
    if (sprite) i->sprite = sprite;
    i->color = eng::Color::white();
  }
  // Sets the scale from one rather than multiplying the present scale, so repeated calls do not
  // make the mark grow.
  transform()->SetLocalScale(eng::Vector3::one() * IconScale);
}

void MetroMarkForMiniMap::SetCurrent() {
  if (eng::Image* i = Icon()) i->color = eng::Color::yellow() + eng::Color::red();
}

void MetroMarkForMiniMap::Select() {
  if (eng::Image* i = Icon()) i->color = eng::Color::green();
}

void MetroMarkForMiniMap::DisableSelected() {
  if (eng::Image* i = Icon()) i->color = eng::Color::white();
}

void MetroMarkForMiniMap::MarckOnClick() {
  if (!GlobalComponent::MetroManager::InstanceExists()) return;
  GlobalComponent::MetroManager* manager = GlobalComponent::MetroManager::Instance();
  if (!manager->InMetro || !MainMetro) return;
  // The first click on a station makes it the terminus, and a second click on the same one starts
  // the ride.
  if (manager->TerminusMetro.get() == MainMetro.get()) manager->TakeTheSubway();
  else manager->SetTerminus(MainMetro.get());
  if (auto* panel = GlobalComponent::MetroPanel::Instance()) panel->CheckSelected();
}

}  // namespace Game::UI
