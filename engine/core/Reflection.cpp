/*
 * Keeps one process-wide table of type descriptions: Add takes ownership of a description,
 * Register makes it and its bases findable by name, and Find and All read the result. A
 * description that was added but not registered is not found.
 */
#include "eng/core/Reflection.h"

#include <mutex>

#include "eng/core/Log.h"

namespace eng {
namespace {
struct Registry {
  std::recursive_mutex mutex;
  std::vector<std::unique_ptr<TypeInfo>> types;  // every description made
  std::map<std::string, const TypeInfo*, std::less<>> byName;
  std::vector<const TypeInfo*> registered;
};
Registry& Reg() {
  // Built on first use, so types can register from static initialisers in other source files
  // whatever their order.
  static Registry r;
  return r;
}
}  // namespace

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  TypeInfo& ref = *info;
  r.types.push_back(std::move(info));
  return ref;
}

void detail::KeepTypeOf(TypeInfo& (*)()) {}

const TypeInfo& TypeRegistry::Register(const TypeInfo& type) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  // Bases first, so the order of All() reads from the roots down.
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
  for (const TypeInfo* t : chain) {
    // emplace keeps the first holder of a name, so registering a type again, or a base shared by
    // several types, adds nothing.
    auto [it, inserted] = r.byName.emplace(t->name, t);
    if (inserted) r.registered.push_back(t);
    else if (it->second != t) Log::Error("type name registered twice: " + t->name + " (scene files reach the first)");
  }
  return type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  return r.registered;
}

}  // namespace eng
