#pragma once
// The purchase dialog of a weapon slot's unlock item. Until the shop's dialogs exist it only runs the
// action that follows the dialog.
#include <functional>

#include "eng/core/Component.h"

namespace Game::Items {
class GameItem;
}

namespace Game::Shop {

class WeaponDialogPanel : public eng::Behaviour {
  ENG_TYPE(WeaponDialogPanel, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<WeaponDialogPanel>&) {}

  static void BuyWeaponSlot(Items::GameItem* slotItem, const std::function<void()>& action) {
    (void)slotItem;
    if (action) action();
  }
};

}  // namespace Game::Shop
