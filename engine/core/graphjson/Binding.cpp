/*
 * Copies data between C++ records and graph values by walking a type's base chain, reading or
 * writing through each level's accessors. A record's own members come first and its base's follow,
 * and toBase adjusts the object pointer at each step up. The integer helpers check range before
 * narrowing.
 */
#include "eng/graphjson/Binding.h"

#include <limits>

namespace eng::graphjson {

void FillRecord(const Type& type, const void* object, Value& node, ToContext& c) {
  size_t index = 0;
  const void* p = object;
  for (const Type* t = &type; t && t->cpp; t = t->base) {
    for (const CppRecord::Access& a : t->cpp->own) node.SetItem(index++, a.get(p, c));
    if (!t->base || !t->cpp->toBase) break;
    p = t->cpp->toBase(p);
  }
}

void AssignRecord(const Type& type, void* object, const Value& node, FromContext& c) {
  // The node's members end with those of `type`, in the same order.
  size_t index = node.type()->members.size() - type.members.size();
  void* p = object;
  for (const Type* t = &type; t && t->cpp; t = t->base) {
    for (const CppRecord::Access& a : t->cpp->own) a.set(p, node.Item(index++), c);
    if (!t->base || !t->cpp->toBase) break;
    p = const_cast<void*>(t->cpp->toBase(p));
  }
}

void* UpcastRecord(void* object, const Type& from, const Type& to) {
  void* p = object;
  for (const Type* t = &from; t && t != &to; t = t->base) {
    // Without a toBase link the address of the base part cannot be found, so the result is null.
    if (!t->cpp || !t->cpp->toBase) return nullptr;
    p = const_cast<void*>(t->cpp->toBase(p));
  }
  return p;
}

std::recursive_mutex& DescribeMutex() {
  // Deliberately never freed, so it stays usable while other statics are being destroyed.
  static std::recursive_mutex* m = new std::recursive_mutex();
  return *m;
}

namespace detail {

bool IntegralIn(const Value& v, Kind kind, int64_t& out) {
  if (!v.type() || !v.type()->IsIntegral()) return false;
  if (v.type()->kind == Kind::UInt64) {
    // Larger values would turn negative in the signed result.
    if (v.AsUInt() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(v.AsUInt());
  } else {
    out = v.AsInt();
  }
  return Builtin(kind).FitsUnderlying(out);
}

bool UnsignedIn(const Value& v, uint64_t& out) {
  if (!v.type() || !v.type()->IsIntegral()) return false;
  if (v.type()->kind == Kind::UInt64) {
    out = v.AsUInt();
    return true;
  }
  if (v.AsInt() < 0) return false;
  out = static_cast<uint64_t>(v.AsInt());
  return true;
}

}  // namespace detail

}  // namespace eng::graphjson
