#pragma once
// Runtime descriptions of the types that stored values and data assets are written with: the full name
// a "$type" tag carries, the kind, element and key types, record members in stored order, enumeration
// members. Types live for the whole run; the registry hands out const references only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng::graphjson {

enum class Kind : uint8_t {
  Object,  // the universal declared type: holds every value
  Boolean,
  Char,
  SByte,
  Byte,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Single,
  Double,
  String,
  Enum,
  Array,
  List,
  Dictionary,
  Record,
};

// Display names of the libraries that define types, used inside generic type names.
inline constexpr std::string_view kBaseLibrary = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kGameLibrary = "Overtown, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

class Type;
class Value;
class Arena;
struct CppRecord;

struct Member {
  std::string name;
  const Type* type = nullptr;
};

struct Enumerator {
  std::string name;
  int64_t value = 0;
};

class Type {
 public:
  Kind kind = Kind::Object;
  std::string fullName;
  std::string library{kBaseLibrary};
  const Type* element = nullptr;  // arrays and lists: the item type; dictionaries: the value type
  const Type* key = nullptr;      // dictionaries
  const Type* base = nullptr;     // records: the described base record
  bool isStruct = false;          // records: a value type (never null, never shared, never tagged as a member)
  bool isSealed = false;          // records: no derived types
  bool isAbstract = false;        // records: cannot be built, so cannot be read
  // Records: stored members in stored order (own first, then the base's, up the chain).
  std::vector<Member> members;
  size_t ownMemberCount = 0;
  // Enumerations.
  std::vector<Enumerator> enumerators;
  bool isFlags = false;
  Kind underlying = Kind::Int32;
  // Records bound to a C++ class (Binding.h); null for records described only at run time.
  std::shared_ptr<const CppRecord> cpp;
  // Records: makes a fresh record with the values a newly built one has, inside the arena.
  std::function<Value(Arena&)> make;

  bool IsIntegral() const { return kind >= Kind::SByte && kind <= Kind::UInt64; }
  bool IsFloating() const { return kind == Kind::Single || kind == Kind::Double; }
  bool IsNumber() const { return IsIntegral() || IsFloating(); }
  bool IsScalar() const { return (kind >= Kind::Boolean && kind <= Kind::String) || kind == Kind::Enum; }
  // Written as one JSON value without an object of its own: arrays, lists, dictionaries, records.
  bool IsContainer() const { return kind >= Kind::Array; }
  // Identity-tracked within one text ("$id"/"$ref"): class records, lists and dictionaries.
  bool IsTracked() const {
    return (kind == Kind::Record && !isStruct) || kind == Kind::List || kind == Kind::Dictionary;
  }
  // A declared type that may hold a value of another runtime type, which then carries "$type".
  bool IsOpen() const {
    return kind == Kind::Object || kind == Kind::List || kind == Kind::Dictionary ||
           (kind == Kind::Record && !isStruct && !isSealed);
  }
  bool IsSubclassOf(const Type& other) const {
    for (const Type* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  // Whether a slot declared with this type can hold a value of runtime type `runtime`.
  bool CanHold(const Type& runtime) const {
    if (kind == Kind::Object || this == &runtime) return true;
    return kind == Kind::Record && runtime.kind == Kind::Record && runtime.IsSubclassOf(*this);
  }
  // Index in `members` of the first member with this name, or -1.
  int FindMember(std::string_view name) const;
  // The enumerator named so, or null.
  const Enumerator* FindEnumerator(std::string_view name) const;
  // Range of the underlying integral kind (also for integral kinds themselves).
  bool FitsUnderlying(int64_t v) const;
};

// ---- Registry ----

const Type& ObjectType();
// Boolean ... String and Object.
const Type& Builtin(Kind kind);
const Type& ArrayOf(const Type& element);
const Type& ListOf(const Type& element);
const Type& DictionaryOf(const Type& key, const Type& value);

struct RecordDefinition {
  std::string fullName;
  std::string library{kGameLibrary};
  const Type* base = nullptr;
  bool isStruct = false;
  bool isSealed = false;
  bool isAbstract = false;
  std::vector<Member> ownMembers;
  // Fresh-record maker; when empty, members start at their kind's zero value (null for class types).
  std::function<Value(Arena&)> make;
  std::shared_ptr<const CppRecord> cpp;
  std::type_index cppType{typeid(void)};
};

struct EnumDefinition {
  std::string fullName;
  std::string library{kGameLibrary};
  std::vector<Enumerator> enumerators;
  bool isFlags = false;
  Kind underlying = Kind::Int32;
  std::type_index cppType{typeid(void)};
};

// Registers a record or an enumeration under its full name. Two different definitions of one full
// name are a programming fault (std::logic_error).
const Type& DefineRecord(RecordDefinition definition);
const Type& DefineEnum(EnumDefinition definition);

// Two-step definition for records whose members refer back to the record itself: reserve the type
// first (so members can name it), complete it once every member type is known.
Type& ReserveRecord();
const Type& CompleteRecord(Type& reserved, RecordDefinition definition);

// By full name as a "$type" tag gives it: registered names, element names followed by "[]", and the
// generic list and dictionary names with their bracketed arguments. Null when no type has that name.
const Type* FindType(std::string_view fullName);
// The registered record or enumeration bound to a C++ class; null when none is.
const Type* FindType(std::type_index cppType);

}  // namespace eng::graphjson
