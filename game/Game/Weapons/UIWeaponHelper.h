#pragma once
// The HUD button of one weapon slot of the player: it shows the slot's weapon, the empty-slot icon or the
// locked icon, and chooses the slot (or offers the slot's purchase) when pressed. On the desktop a button
// name (digit keys) presses it too.
#include <memory>
#include <string>

#include "eng/core/Engine.h"

namespace eng {
class Button;
class Image;
class Sprite;
}  // namespace eng

namespace Game::Weapons {

struct WeaponSlot;

class UIWeaponHelper : public eng::Behaviour {
  ENG_TYPE(UIWeaponHelper, eng::Behaviour)

 public:
  int RelatedSlotIndex = 0;
  eng::Ref<eng::Button> Button;    // the one on this object when unset
  eng::Ref<eng::Image> ButtonIcon;  // the one on this object when unset
  eng::Ref<eng::Image> WeaponIcon;
  std::shared_ptr<eng::Sprite> EmptySlotIcon;
  eng::Ref<eng::GameObject> WaterMark;  // optional, shown over an empty slot
  std::string HotkeyButton;             // a virtual button that presses it; empty: none

  static void Reflect(eng::TypeBuilder<UIWeaponHelper>& t);

  // The slot of the player's weapon set, or nullptr.
  WeaponSlot* RelatedSlot() const;
  bool SlotIsLocked() const;
  void UpdateImage();
  void OnClick();

  void Start() override;
  void OnEnable() override { UpdateImage(); }
  void Update() override;
};

}  // namespace Game::Weapons
