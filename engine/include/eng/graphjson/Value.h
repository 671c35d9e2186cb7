#pragma once
// An in-memory object graph of typed values: what a text reads as and what the writer turns into text.
//
// Scalars are held inline. Arrays, lists, dictionaries and records are nodes owned by an arena; a Value
// that refers to a node keeps its arena alive. References between nodes of one arena do not own, so a
// graph with cycles (objects that refer back through "$ref") is freed with its last outside Value.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "eng/graphjson/Type.h"

namespace eng::graphjson {

struct Node;

class Value {
 public:
  Value() = default;  // the absent value (null)

  static Value Boolean(bool v);
  static Value Char(char16_t v);
  // Any integral kind up to Int64 (UInt64 takes UInteger).
  static Value Integer(const Type& type, int64_t v);
  static Value Int32(int32_t v) { return Integer(Builtin(Kind::Int32), v); }
  static Value Int64(int64_t v) { return Integer(Builtin(Kind::Int64), v); }
  static Value UInteger(uint64_t v);
  static Value Single(float v);
  static Value Double(double v);
  static Value String(std::string utf8);
  static Value Enum(const Type& type, int64_t v);

  // Absent values have no type.
  const Type* type() const { return type_; }
  bool IsNull() const { return type_ == nullptr; }
  bool IsScalar() const { return type_ && type_->IsScalar(); }
  bool IsNode() const { return std::holds_alternative<Node*>(data_); }

  bool AsBool() const;
  // Integral kinds, Char and enumerations (UInt64 above the Int64 range wraps: use AsUInt).
  int64_t AsInt() const;
  uint64_t AsUInt() const;
  // Single and Double.
  double AsDouble() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  const std::string& AsString() const;

  // ---- nodes: arrays, lists, dictionaries (values), records (members in stored order) ----
  size_t Size() const;
  Value Item(size_t i) const;
  void SetItem(size_t i, const Value& v);
  void Append(const Value& v);
  // Dictionaries.
  Value Key(size_t i) const;
  void AppendPair(const Value& key, const Value& value);
  // Dictionary lookup by key (scalar keys compared by kind and value); null when absent.
  Value Find(const Value& key) const;
  // Records, by member name; null for a name the record lacks.
  Value Member(std::string_view name) const;
  bool SetMember(std::string_view name, const Value& v);
  // The node's identity (null for scalars).
  const Node* node() const;
  const std::shared_ptr<Arena>& arena() const { return owner_; }

 private:
  friend class Arena;
  friend struct Node;
  const Type* type_ = nullptr;
  std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Node*> data_;
  // Set for a node held from outside its arena; empty inside the arena that holds the node.
  std::shared_ptr<Arena> owner_;

  Node* MutableNode() const;
  Value Outside(const Value& inner) const;
  Value Inside(const Value& v) const;
};

struct Node {
  const Type* type = nullptr;
  Arena* arena = nullptr;
  std::vector<Value> items;
  std::vector<Value> keys;  // dictionaries only
};

// Owner of the nodes of one graph. Made by a read, a conversion from C++ values, or by hand.
class Arena : public std::enable_shared_from_this<Arena> {
 public:
  static std::shared_ptr<Arena> Create();
  // An empty array, list or dictionary, or a record with every member at its zero value.
  Value NewNode(const Type& type);
  // A record with the values a freshly built one has (the type's maker); null when it cannot be built.
  Value NewRecord(const Type& type);
  size_t NodeCount() const { return nodes_.size(); }

 private:
  std::vector<std::unique_ptr<Node>> nodes_;
};

// The value a member has before anything sets it: false, 0 (also for characters and enumerations),
// a zero record for structs, and absent for strings and every class type.
Value ZeroValue(const Type& type, Arena& arena);

// Makes a copy of a value graph inside the arena, keeping the sharing within it.
Value DeepCopy(const Value& v, Arena& arena);

// Same types and same values, with shared objects shared alike. With `asWritten`, numbers count as equal
// when the writer gives them the same text (floats to 7 and doubles to 15 significant digits).
bool Equivalent(const Value& a, const Value& b, bool asWritten = false);

// Scalar conversion in the manner of a general scalar converter: numbers to numbers (floating to integral
// rounds half to even, out of range fails), booleans to and from numbers, numbers and booleans to and
// from text, enumerations to their number or name, and an enumeration only to the same enumeration.
// Fails (returns false, with the reason) when the value cannot be converted.
bool ConvertScalar(const Value& from, const Type& to, Value& out, std::string* why = nullptr);

}  // namespace eng::graphjson
