#pragma once
// An item of the shop, the loadout and the rewards: a component below the item database's object. So far
// the kinds the ability slots need: the base item, the skins abilities bring along, and abilities.
#include <vector>

#include "eng/core/Component.h"

namespace Game::Items {

class GameItem : public eng::Behaviour {
  ENG_TYPE(GameItem, eng::Behaviour)

 public:
  int ID = 0;  // 0 stands for no item in the loadout, so no item uses it

  static void Reflect(eng::TypeBuilder<GameItem>& t);
};

class GameItemSkin : public GameItem {
  ENG_TYPE(GameItemSkin, GameItem)

 public:
  static void Reflect(eng::TypeBuilder<GameItemSkin>&) {}
};

class GameItemAbility : public GameItem {
  ENG_TYPE(GameItemAbility, GameItem)

 public:
  bool IsActive = false;  // an active ability goes into the active slots, a passive one into the passive slots
  std::vector<eng::Ref<GameItemSkin>> RelatedSkins;  // equipped together with the ability

  static void Reflect(eng::TypeBuilder<GameItemAbility>& t);

  // What the ability switches on the player; the kinds fill them in.
  virtual void Enable() {}
  virtual void Disable() {}
};

}  // namespace Game::Items
