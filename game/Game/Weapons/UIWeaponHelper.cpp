/*
 * Shows the state of one weapon slot and turns a press into choosing the slot or offering its
 * purchase. The slot is not cached: it is looked up again through the player's WeaponController,
 * and without one both drawing and pressing do nothing. UpdateImage sets the button's interactable
 * flag, which Update then reads before letting the hotkey act.
 */
#include "Game/Weapons/UIWeaponHelper.h"

#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Shop/ShopManager.h"
#include "Game/Shop/WeaponDialogPanel.h"
#include "Game/UI/Controls.h"
#include "Game/Weapons/WeaponController.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/core/Fields.h"
#include "eng/render/AssetFields.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/Widgets.h"

namespace Game::Weapons {

void UIWeaponHelper::Reflect(eng::TypeBuilder<UIWeaponHelper>& t) {
  t.Field("RelatedSlotIndex", &UIWeaponHelper::RelatedSlotIndex)
      .Field("Button", &UIWeaponHelper::Button)
      .Field("ButtonIcon", &UIWeaponHelper::ButtonIcon)
      .Field("WeaponIcon", &UIWeaponHelper::WeaponIcon)
      .Field("EmptySlotIcon", &UIWeaponHelper::EmptySlotIcon)
      .Field("WaterMark", &UIWeaponHelper::WaterMark)
      .Field("HotkeyButton", &UIWeaponHelper::HotkeyButton)
      .Method("OnClick", &UIWeaponHelper::OnClick)
      .Method("UpdateImage", &UIWeaponHelper::UpdateImage);
}

static WeaponController* PlayerWeapons() {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  return players ? players->WeaponController.get() : nullptr;
}

WeaponSlot* UIWeaponHelper::RelatedSlot() const {
  WeaponController* weapons = PlayerWeapons();
  // Contains must pass before the index is cast and used on Slots.
  if (!weapons || !weapons->WeaponSet.Contains(RelatedSlotIndex)) return nullptr;
  return &weapons->WeaponSet.Slots[static_cast<size_t>(RelatedSlotIndex)];
}

// A slot without a BuyToUnlock item counts as unlocked, and so does a missing slot.
bool UIWeaponHelper::SlotIsLocked() const {
  const WeaponSlot* slot = RelatedSlot();
  return slot && slot->BuyToUnlock && !Shop::ShopManager::BoughtAlredy(slot->BuyToUnlock.get());
}

void UIWeaponHelper::Start() {
  if (!Button) Button = GetComponent<eng::Button>();
  if (!ButtonIcon) ButtonIcon = GetComponent<eng::Image>();
  UpdateImage();
}

void UIWeaponHelper::UpdateImage() {
  const WeaponSlot* slot = RelatedSlot();
  if (!slot) return;
  eng::Button* button = Button.get();
  eng::Image* icon = WeaponIcon.get();
  if (Weapon* weapon = slot->WeaponPrefab.get()) {
    if (button) button->interactable = true;
    if (icon) icon->sprite = weapon->image;
    if (eng::GameObject* mark = WaterMark.get()) mark->SetActive(false);
    return;
  }
  const bool locked = SlotIsLocked();
  // A locked slot without a weapon stays pressable because the press opens its purchase; an
  // unlocked empty one has nothing to choose and is disabled.
  if (button) button->interactable = locked;
  if (icon) {
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    icon->sprite = locked ? (shop ? shop->ShopIcons.LockedSlotSprite : nullptr) : EmptySlotIcon;
  }
  if (eng::GameObject* mark = WaterMark.get()) mark->SetActive(true);
}

void UIWeaponHelper::OnClick() {
  const WeaponSlot* slot = RelatedSlot();
  if (!slot) return;
  if (SlotIsLocked()) {
    // The purchase may finish after this button is gone, so the callback holds a Ref and tests it
    // instead of capturing the raw pointer.
    eng::Ref<UIWeaponHelper> self(this);
    Shop::WeaponDialogPanel::BuyWeaponSlot(slot->BuyToUnlock.get(), [self] {
      if (UIWeaponHelper* h = self.get()) h->UpdateImage();
    });
    return;
  }
  // The controller needs no null test here, since RelatedSlot found the slot through it.
  PlayerWeapons()->ChooseSlot(RelatedSlotIndex);
  if (WeaponManager* weapons = WeaponManager::Instance()) weapons->CloseWeaponPanel();
}

void UIWeaponHelper::Update() {
  if (HotkeyButton.empty() || !UI::Controls::GetButtonDown(HotkeyButton)) return;
  const eng::Button* button = Button.get();
  // The hotkey obeys the same flag as the button, and still works when there is no button at all.
  if (!button || button->interactable) OnClick();
}

}  // namespace Game::Weapons
