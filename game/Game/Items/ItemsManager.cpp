/*
 * Builds the ID table from the item components under the database's object and answers lookups
 * from it. Init guards the build with a flag, AssembleGameitems collects the components, and
 * AddItem settles each ID before storing the item. An item's own Init runs only after it was
 * accepted.
 */
#include "Game/Items/ItemsManager.h"

#include <string>
#include <vector>

#include "Game/Items/GameItem.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Items {

void ItemsManager::Reflect(eng::TypeBuilder<ItemsManager>& t) {
  t.Field("ShowDebug", &ItemsManager::ShowDebug).Method("Init", &ItemsManager::Init);
}

ItemsManager* ItemsManager::Instance() { return Singleton::Get(); }

void ItemsManager::Awake() { Singleton::Register(this); }
void ItemsManager::OnDestroy() { Singleton::Unregister(this); }

void ItemsManager::Init() {
  if (inited) return;
  // Init may be called before Awake, so it registers the instance itself.
  Singleton::Register(this);
  AssembleGameitems();
  inited = true;
}

const std::map<int, eng::Ref<GameItem>>& ItemsManager::AssembleGameitems() {
  // Starting from an empty table keeps a repeated call from seeing its own earlier entries as
  // clashes.
  Items.clear();
  std::vector<GameItem*> found;
  gameObject()->GetComponentsInChildren(found);
  for (GameItem* item : found)
    if (AddItem(item)) item->Init();
  return Items;
}

bool ItemsManager::AddItem(GameItem* item) {
  if (!item) return false;
  const std::string& name = item->gameObject()->name();
  // The first item found keeps a shared ID: of two items with ID 7, the second is renumbered.
  // ShowDebug affects the messages only, not the renumbering.
  if (Items.contains(item->ID)) {
    if (ShowDebug) eng::Log::Warning(name + " - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.");
    GenerateID(item);
  }
  if (Items.contains(item->ID)) {
    if (ShowDebug) eng::Log::Error(name + " не добавлен. Предмет с таким ID уже сеществует.");
    return false;
  }
  Items[item->ID] = eng::Ref<GameItem>(item);
  if (ShowDebug) eng::Log::Debug(std::to_string(item->ID) + " Added item name : " + name);
  return true;
}

int ItemsManager::GenerateID(GameItem* item) {
  // The new number is written into the item, so its ID and its table key stay equal.
  item->ID = item->gameObject()->GetInstanceID();
  return item->ID;
}

GameItem* ItemsManager::GetItem(int id) const {
  auto it = Items.find(id);
  return it == Items.end() ? nullptr : it->second.get();
}

}  // namespace Game::Items
