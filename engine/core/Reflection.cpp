#include "eng/core/Reflection.h"

#include <mutex>

#include "eng/core/Log.h"

namespace eng {
namespace {
struct Registry {
  std::recursive_mutex mutex;
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::map<std::string, TypeInfo*, std::less<>> byName;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  TypeInfo& ref = *info;
  auto [it, inserted] = r.byName.emplace(ref.name, &ref);
  if (!inserted) Log::Error("type name registered twice: " + ref.name + " (scene files reach the first)");
  r.types.push_back(std::move(info));
  return ref;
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
  std::vector<const TypeInfo*> out;
  for (auto& t : r.types) out.push_back(t.get());
  return out;
}

}  // namespace eng
