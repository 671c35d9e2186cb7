#pragma once
// The item database: the items placed below its object, by ID. Built once by Init (the shop's start-up);
// empty until then.
#include <map>

#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace Game::Items {

class GameItem;

class ItemsManager : public eng::Behaviour {
  ENG_TYPE(ItemsManager, eng::Behaviour)

 public:
  bool ShowDebug = false;
  std::map<int, eng::Ref<GameItem>> Items;

  static void Reflect(eng::TypeBuilder<ItemsManager>& t);

  // The registered database; before one registers, the first in the loaded scenes (nullptr when none).
  static ItemsManager* Instance();

  // Once per instance: registers it and builds the table.
  void Init();
  // Every active item at or below this object, depth first, each set up (Init) as it joins; a clashing ID
  // is replaced by the object's instance number, and an item whose number clashes too stays out.
  const std::map<int, eng::Ref<GameItem>>& AssembleGameitems();
  bool AddItem(GameItem* item);
  static int GenerateID(GameItem* item);
  // The item of that ID, or nullptr (also for 0 and for a destroyed item).
  GameItem* GetItem(int id) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<ItemsManager, SingletonRegistration::FirstWins, SingletonMissing::Search>;
  bool inited = false;
};

}  // namespace Game::Items
