/*
 * Keeps the table of type descriptions that graph values point to. Built-in types are created
 * together with the table, records and enumerations are added by the calls that define them, and
 * arrays, lists and dictionaries are composed on demand. Types are compared by address elsewhere,
 * so composing the same arguments twice has to give back the same object. Looking a type up by
 * text runs a recursive parser, which ends in those same compose calls and may therefore add new
 * types.
 */
#include "eng/graphjson/Type.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "eng/graphjson/Value.h"

namespace eng::graphjson {
namespace {

constexpr int kMaxNameNesting = 16;
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2";

struct Registry {
  // Own() and Register() do not lock, so their callers must hold this. The constructor needs no
  // lock, as it runs inside the one-time initialization in Reg().
  std::recursive_mutex mutex;
  // Holding each type by pointer keeps its address fixed while the vector grows; the maps below
  // and other types store that address.
  std::vector<std::unique_ptr<Type>> owned;
  std::unordered_map<std::string, const Type*> byName;
  std::unordered_map<std::type_index, const Type*> byCpp;
  // Keyed by the addresses of the argument types, with a null second argument for arrays and
  // lists.
  std::map<std::tuple<Kind, const Type*, const Type*>, const Type*> composed;
  // Indexed by kind, so the built-in kinds must be numbered no higher than String. Only the
  // constructor writes it, which is why Builtin() can read it without the lock.
  const Type* builtins[static_cast<int>(Kind::String) + 1] = {};

  Registry() {
    static constexpr std::pair<Kind, const char*> kNames[] = {
        {Kind::Object, "System.Object"}, {Kind::Boolean, "System.Boolean"}, {Kind::Char, "System.Char"},
        {Kind::SByte, "System.SByte"},   {Kind::Byte, "System.Byte"},       {Kind::Int16, "System.Int16"},
        {Kind::UInt16, "System.UInt16"}, {Kind::Int32, "System.Int32"},     {Kind::UInt32, "System.UInt32"},
        {Kind::Int64, "System.Int64"},   {Kind::UInt64, "System.UInt64"},   {Kind::Single, "System.Single"},
        {Kind::Double, "System.Double"}, {Kind::String, "System.String"},
    };
    for (auto [kind, name] : kNames) {
      Type& t = Own();
      t.kind = kind;
      t.fullName = name;
      t.isSealed = kind != Kind::Object;
      builtins[static_cast<int>(kind)] = &t;
      byName.emplace(t.fullName, &t);
    }
  }

  Type& Own() {
    owned.push_back(std::make_unique<Type>());
    return *owned.back();
  }

  // Adding the same type again under its name is harmless, while a different type with that name
  // throws. A C++ type of void means that there is none to map.
  void Register(const Type& t, std::type_index cpp) {
    auto [it, added] = byName.emplace(t.fullName, &t);
    if (!added && it->second != &t)
      throw std::logic_error("graphjson: two types are named '" + t.fullName + "'");
    if (cpp != std::type_index(typeid(void))) byCpp[cpp] = &t;
  }

  const Type& Compose(Kind kind, const Type* a, const Type* b) {
    std::lock_guard lock(mutex);
    auto k = std::make_tuple(kind, a, b);
    if (auto it = composed.find(k); it != composed.end()) return *it->second;
    Type& t = Own();
    t.kind = kind;
    auto arg = [](const Type* x) { return "[" + x->fullName + ", " + x->library + "]"; };
    if (kind == Kind::Array) {
      t.fullName = a->fullName + "[]";
      t.library = a->library;
      t.element = a;
    } else if (kind == Kind::List) {
      // With an element A from library lib, the name ends in "List`1[[A, lib]]": the outer
      // brackets enclose the argument list, the inner ones a single argument.
      t.fullName = std::string(kListPrefix) + "[" + arg(a) + "]";
      t.element = a;
    } else {
      t.fullName = std::string(kDictionaryPrefix) + "[" + arg(a) + "," + arg(b) + "]";
      t.key = a;
      t.element = b;
    }
    composed.emplace(k, &t);
    // Lets a later lookup of this exact spelling succeed without parsing. Other spellings are
    // parsed and still reach the same object through the composed map.
    byName.emplace(t.fullName, &t);
    return t;
  }
};

Registry& Reg() {
  // Never destroyed: types are referred to by static objects of other translation units.
  static Registry* registry = new Registry();
  return *registry;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

const Type* Parse(std::string_view name, int nesting);

// "[[A, lib],[B, lib]]" or "[A,B]" into the argument types.
bool ParseArguments(std::string_view s, size_t count, const Type** out, int nesting) {
  if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
  s = s.substr(1, s.size() - 2);
  size_t found = 0;
  while (!s.empty()) {
    // One argument runs to the next comma outside brackets.
    int depth = 0;
    // For "[A, lib],[B, lib]" the comma at index 2 is at depth 1 and is passed over; the scan
    // stops at index 8, between the two arguments.
    size_t end = 0;
    for (; end < s.size(); ++end) {
      if (s[end] == '[') ++depth;
      else if (s[end] == ']' && --depth < 0) return false;
      else if (s[end] == ',' && depth == 0) break;
    }
    if (depth != 0) return false;
    std::string_view arg = Trim(s.substr(0, end));
    // Both ends are tested because a bare "A[]" also ends in a bracket, yet must stay whole.
    if (arg.size() >= 2 && arg.front() == '[' && arg.back() == ']') {
      // "[Name, library]": the name ends at the first comma outside brackets.
      arg = arg.substr(1, arg.size() - 2);
      int d = 0;
      size_t comma = 0;
      for (; comma < arg.size(); ++comma) {
        if (arg[comma] == '[') ++d;
        else if (arg[comma] == ']') --d;
        else if (arg[comma] == ',' && d == 0) break;
      }
      arg = arg.substr(0, comma);
    }
    // Checked before the write below, since the caller's array has room for only the expected
    // arguments.
    if (found == count) return false;
    const Type* t = Parse(Trim(arg), nesting + 1);
    if (!t) return false;
    out[found++] = t;
    s = end < s.size() ? s.substr(end + 1) : std::string_view{};
  }
  return found == count;
}

const Type* Parse(std::string_view name, int nesting) {
  // The limit bounds the recursion for deeply nested names. Each array suffix and each generic
  // argument uses up one level.
  if (nesting > kMaxNameNesting || name.empty()) return nullptr;
  Registry& r = Reg();
  {
    // Held for the lookup only. If two threads both miss here, Compose() searches again under the
    // lock, so they still get one shared type.
    std::lock_guard lock(r.mutex);
    if (auto it = r.byName.find(std::string(name)); it != r.byName.end()) return it->second;
  }
  // The array suffix has to be tested before the prefixes: "List`1[[A, lib]][]" starts like a
  // list, but its brackets would fail the argument parser.
  if (name.size() > 2 && name.substr(name.size() - 2) == "[]") {
    const Type* element = Parse(name.substr(0, name.size() - 2), nesting + 1);
    return element ? &ArrayOf(*element) : nullptr;
  }
  const Type* args[2] = {};
  if (name.substr(0, kListPrefix.size()) == kListPrefix) {
    if (!ParseArguments(name.substr(kListPrefix.size()), 1, args, nesting)) return nullptr;
    return &ListOf(*args[0]);
  }
  if (name.substr(0, kDictionaryPrefix.size()) == kDictionaryPrefix) {
    if (!ParseArguments(name.substr(kDictionaryPrefix.size()), 2, args, nesting)) return nullptr;
    return &DictionaryOf(*args[0], *args[1]);
  }
  return nullptr;
}

}  // namespace

// The first match wins. A record's own members come before those of its base, so an own member
// hides an inherited one of the same name. The index is also the member's slot in a record node.
int Type::FindMember(std::string_view name) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].name == name) return static_cast<int>(i);
  return -1;
}

const Enumerator* Type::FindEnumerator(std::string_view name) const {
  for (const Enumerator& e : enumerators)
    if (e.name == name) return &e;
  return nullptr;
}

// An enumeration is judged by its underlying kind. The argument is signed, so for UInt64 only the
// lower half of the range can be tested here; IntegralFromMagnitude() handles that kind before it
// gets this far.
bool Type::FitsUnderlying(int64_t v) const {
  switch (kind == Kind::Enum ? underlying : kind) {
    case Kind::SByte: return v >= INT8_MIN && v <= INT8_MAX;
    case Kind::Byte: return v >= 0 && v <= UINT8_MAX;
    case Kind::Int16: return v >= INT16_MIN && v <= INT16_MAX;
    case Kind::UInt16:
    case Kind::Char: return v >= 0 && v <= UINT16_MAX;
    case Kind::Int32: return v >= INT32_MIN && v <= INT32_MAX;
    case Kind::UInt32: return v >= 0 && v <= UINT32_MAX;
    case Kind::Int64: return true;
    case Kind::UInt64: return v >= 0;
    default: return false;
  }
}

const Type& ObjectType() { return Builtin(Kind::Object); }

const Type& Builtin(Kind kind) {
  int i = static_cast<int>(kind);
  if (i > static_cast<int>(Kind::String)) throw std::logic_error("graphjson: no built-in type of that kind");
  return *Reg().builtins[i];
}

const Type& ArrayOf(const Type& element) { return Reg().Compose(Kind::Array, &element, nullptr); }
const Type& ListOf(const Type& element) { return Reg().Compose(Kind::List, &element, nullptr); }
const Type& DictionaryOf(const Type& key, const Type& value) {
  return Reg().Compose(Kind::Dictionary, &key, &value);
}

// Hands out the address of a record before its contents are known, so that member types can refer
// to it. Lookup by name cannot find it until CompleteRecord() has registered it.
Type& ReserveRecord() {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  Type& t = r.Own();
  t.kind = Kind::Record;
  return t;
}

const Type& CompleteRecord(Type& t, RecordDefinition definition) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  t.kind = Kind::Record;
  t.fullName = std::move(definition.fullName);
  t.library = std::move(definition.library);
  t.base = definition.base;
  t.isStruct = definition.isStruct;
  t.isSealed = definition.isSealed || definition.isStruct;
  t.isAbstract = definition.isAbstract;
  // Must be read before the next line moves the vector away.
  t.ownMemberCount = definition.ownMembers.size();
  t.members = std::move(definition.ownMembers);
  // Copies the base's members as they are now, so the base must be completed first. One own member
  // and two inherited ones give three members and an own count of 1.
  if (t.base) t.members.insert(t.members.end(), t.base->members.begin(), t.base->members.end());
  t.make = std::move(definition.make);
  t.cpp = std::move(definition.cpp);
  r.Register(t, definition.cppType);
  return t;
}

const Type& DefineRecord(RecordDefinition definition) { return CompleteRecord(ReserveRecord(), std::move(definition)); }

const Type& DefineEnum(EnumDefinition definition) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  Type& t = r.Own();
  t.kind = Kind::Enum;
  t.fullName = std::move(definition.fullName);
  t.library = std::move(definition.library);
  t.enumerators = std::move(definition.enumerators);
  t.isFlags = definition.isFlags;
  t.underlying = definition.underlying;
  t.isSealed = true;
  r.Register(t, definition.cppType);
  return t;
}

// Spaces around the name are ignored. An unknown or malformed name gives null.
const Type* FindType(std::string_view fullName) { return Parse(Trim(fullName), 0); }

// Finds only records and enumerations that were defined with a C++ type; built-in and composed
// types are not in this map and give null.
const Type* FindType(std::type_index cppType) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byCpp.find(cppType);
  return it == r.byCpp.end() ? nullptr : it->second;
}

}  // namespace eng::graphjson
