/*
 * Implements typed values, the arenas that own their nodes, and the copying, comparison and scalar
 * conversion built on them. A value pairs a type address with either a scalar or a pointer to a
 * node, so copies of a container value share one node. Values handed to callers also hold a
 * reference that keeps the arena alive, whereas values stored within a node of the same arena do
 * not. Accessors go through Outside() when reading and Inside() when writing to maintain that
 * difference. Conversions report failure by returning false with an optional reason, while asking
 * a value for the wrong kind of content throws.
 */
#include "eng/graphjson/Value.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "Internal.h"
#include "eng/graphjson/Text.h"

namespace eng::graphjson {
namespace {

[[noreturn]] void WrongKind(const char* what) { throw std::logic_error(std::string("graphjson: value is not ") + what); }

// Values of different types are never the same, so an Int32 1 differs from an Int64 1. Two nulls
// are the same, and so are two NaNs, which == alone would deny.
bool SameScalar(const Value& a, const Value& b) {
  if (a.type() != b.type()) return false;
  if (!a.type()) return true;
  switch (a.type()->kind) {
    case Kind::Boolean: return a.AsBool() == b.AsBool();
    case Kind::UInt64: return a.AsUInt() == b.AsUInt();
    case Kind::Single:
    case Kind::Double: {
      double x = a.AsDouble(), y = b.AsDouble();
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case Kind::String: return a.AsString() == b.AsString();
    default: return a.AsInt() == b.AsInt();
  }
}

}  // namespace

// ---- Value ----

Value Value::Boolean(bool v) {
  Value r;
  r.type_ = &Builtin(Kind::Boolean);
  r.data_ = v;
  return r;
}

Value Value::Char(char16_t v) {
  Value r;
  r.type_ = &Builtin(Kind::Char);
  r.data_ = static_cast<int64_t>(v);
  return r;
}

// Does not check that the number fits the type; IntegralFromMagnitude() does so before it calls
// this. Char is admitted because conversions to it end here as well.
Value Value::Integer(const Type& type, int64_t v) {
  if (!type.IsIntegral() && type.kind != Kind::Char) WrongKind("integral");
  // Keeps UInt64 values in the unsigned alternative, where -1 becomes 18446744073709551615.
  if (type.kind == Kind::UInt64) return UInteger(static_cast<uint64_t>(v));
  Value r;
  r.type_ = &type;
  r.data_ = v;
  return r;
}

Value Value::UInteger(uint64_t v) {
  Value r;
  r.type_ = &Builtin(Kind::UInt64);
  r.data_ = v;
  return r;
}

Value Value::Single(float v) {
  Value r;
  r.type_ = &Builtin(Kind::Single);
  // Widening is exact, and it lets AsDouble() serve both floating kinds.
  r.data_ = static_cast<double>(v);
  return r;
}

Value Value::Double(double v) {
  Value r;
  r.type_ = &Builtin(Kind::Double);
  r.data_ = v;
  return r;
}

Value Value::String(std::string utf8) {
  Value r;
  r.type_ = &Builtin(Kind::String);
  r.data_ = std::move(utf8);
  return r;
}

// The number need not match any enumerator; EnumText() then falls back to digits.
Value Value::Enum(const Type& type, int64_t v) {
  if (type.kind != Kind::Enum) WrongKind("an enumeration");
  Value r;
  r.type_ = &type;
  r.data_ = v;
  return r;
}

bool Value::AsBool() const {
  if (const bool* b = std::get_if<bool>(&data_)) return *b;
  WrongKind("a boolean");
}

// An unsigned value above the signed maximum comes out negative, so code that can meet UInt64
// tests for that kind first and uses AsUInt().
int64_t Value::AsInt() const {
  if (const int64_t* i = std::get_if<int64_t>(&data_)) return *i;
  if (const uint64_t* u = std::get_if<uint64_t>(&data_)) return static_cast<int64_t>(*u);
  WrongKind("integral");
}

uint64_t Value::AsUInt() const {
  if (const uint64_t* u = std::get_if<uint64_t>(&data_)) return *u;
  if (const int64_t* i = std::get_if<int64_t>(&data_)) return static_cast<uint64_t>(*i);
  WrongKind("integral");
}

double Value::AsDouble() const {
  if (const double* d = std::get_if<double>(&data_)) return *d;
  WrongKind("floating");
}

const std::string& Value::AsString() const {
  if (const std::string* s = std::get_if<std::string>(&data_)) return *s;
  WrongKind("a string");
}

// Const applies to the handle and not to the node, so a change made through one value is seen by
// every value that shares the node. Throws for scalars and null, where node() returns null
// instead.
Node* Value::MutableNode() const {
  if (Node* const* n = std::get_if<Node*>(&data_)) return *n;
  WrongKind("an array, list, dictionary or record");
}

const Node* Value::node() const {
  Node* const* n = std::get_if<Node*>(&data_);
  return n ? *n : nullptr;
}

// An item stored without an owner borrows this value's owner, so it stays usable after the caller
// drops the container. An item from another arena already has its own owner and keeps it.
Value Value::Outside(const Value& inner) const {
  if (!inner.IsNode() || inner.owner_) return inner;
  Value r = inner;
  r.owner_ = owner_;
  return r;
}

// A node that held an owning reference to its own arena would form a cycle, and the arena would
// never be freed. The owner is therefore dropped when both nodes share an arena, and kept
// otherwise, so that the foreign arena stays alive.
Value Value::Inside(const Value& v) const {
  const Node* mine = node();
  const Node* theirs = v.node();
  if (!theirs || !mine || theirs->arena != mine->arena) return v;
  Value r = v;
  r.owner_.reset();
  return r;
}

size_t Value::Size() const { return MutableNode()->items.size(); }

// An index past the end throws std::out_of_range, here and in SetItem() and Key().
Value Value::Item(size_t i) const { return Outside(MutableNode()->items.at(i)); }

void Value::SetItem(size_t i, const Value& v) { MutableNode()->items.at(i) = Inside(v); }

void Value::Append(const Value& v) { MutableNode()->items.push_back(Inside(v)); }

Value Value::Key(size_t i) const { return Outside(MutableNode()->keys.at(i)); }

// Keys and items are parallel arrays, so both must grow together. Duplicate keys are not looked
// for.
void Value::AppendPair(const Value& key, const Value& value) {
  Node* n = MutableNode();
  n->keys.push_back(Inside(key));
  n->items.push_back(Inside(value));
}

Value Value::Find(const Value& key) const {
  Node* n = MutableNode();
  for (size_t i = 0; i < n->keys.size(); ++i) {
    const Value& k = n->keys[i];
    // Containers match by node identity and not by content; if only one side is a container, its
    // node is compared with null and differs.
    bool same = k.IsNode() || key.IsNode() ? k.node() == key.node() : SameScalar(k, key);
    if (same) return Outside(n->items[i]);
  }
  // A missing key looks the same as a key whose stored value is null.
  return {};
}

Value Value::Member(std::string_view name) const {
  Node* n = MutableNode();
  int i = n->type->FindMember(name);
  return i < 0 ? Value() : Outside(n->items[static_cast<size_t>(i)]);
}

// The value is stored without being converted to, or checked against, the member's declared type.
bool Value::SetMember(std::string_view name, const Value& v) {
  Node* n = MutableNode();
  int i = n->type->FindMember(name);
  if (i < 0) return false;
  n->items[static_cast<size_t>(i)] = Inside(v);
  return true;
}

// ---- Arena ----

std::shared_ptr<Arena> Arena::Create() { return std::make_shared<Arena>(); }

// The arena must be held by a shared pointer, as Create() arranges, because the returned value
// takes a share in it.
Value Arena::NewNode(const Type& type) {
  if (!type.IsContainer()) throw std::logic_error("graphjson: '" + type.fullName + "' is not a container type");
  auto node = std::make_unique<Node>();
  node->type = &type;
  node->arena = this;
  Node* raw = node.get();
  nodes_.push_back(std::move(node));
  Value r;
  r.type_ = &type;
  r.data_ = raw;
  r.owner_ = shared_from_this();
  if (type.kind == Kind::Record) {
    raw->items.reserve(type.members.size());
    // The new value must already point to its node here, since Inside() compares arenas to strip
    // the owner. Nested structs add more nodes to the arena meanwhile, but the raw pointer stays
    // valid because nodes are allocated separately.
    for (const Member& m : type.members) raw->items.push_back(r.Inside(ZeroValue(*m.type, *this)));
  }
  return r;
}

// Gives null for abstract types and for anything other than a record. A type's own make function
// replaces the plain zero-filled node.
Value Arena::NewRecord(const Type& type) {
  if (type.kind != Kind::Record || type.isAbstract) return {};
  if (type.make) return type.make(*this);
  return NewNode(type);
}

// Strings, arrays, lists, dictionaries and records that are not structs start as null; a struct
// needs a node of its own, which is allocated in the arena.
Value ZeroValue(const Type& type, Arena& arena) {
  switch (type.kind) {
    case Kind::Boolean: return Value::Boolean(false);
    case Kind::Single: return Value::Single(0);
    case Kind::Double: return Value::Double(0);
    case Kind::Enum: return Value::Enum(type, 0);
    case Kind::Record: return type.isStruct ? arena.NewRecord(type) : Value();
    default: return type.IsIntegral() || type.kind == Kind::Char ? Value::Integer(type, 0) : Value();
  }
}

// ---- copies and comparison ----

namespace {

struct Copier {
  Arena& arena;
  std::unordered_map<const Node*, Value> done;

  Value Copy(const Value& v) {
    const Node* n = v.node();
    if (!n) return v;
    if (auto it = done.find(n); it != done.end()) return it->second;
    Value c = arena.NewNode(*n->type);
    Node* target = const_cast<Node*>(c.node());
    // NewNode() has already filled a record's slots with zero values, and appending to those would
    // double the item count.
    target->items.clear();
    // Recorded before the children are copied, so that a cycle leads back to this copy and shared
    // nodes stay shared. Untracked nodes are copied anew at each place they appear.
    if (n->type->IsTracked()) done.emplace(n, c);
    for (size_t i = 0; i < n->items.size(); ++i) {
      if (i < n->keys.size()) c.AppendPair(Copy(v.Key(i)), Copy(v.Item(i)));
      else c.Append(Copy(v.Item(i)));
    }
    return c;
  }
};

struct Comparer {
  bool asWritten;
  // Together these pair tracked nodes one to one across the two graphs.
  std::unordered_map<const Node*, const Node*> left, right;
  int depth = 0;

  // Numbers count as equal when they format to the same text, even if their bits differ.
  bool Numbers(const Value& a, const Value& b) {
    if (a.type()->kind == Kind::Single) return FormatSingle(a.AsFloat()) == FormatSingle(b.AsFloat());
    return FormatDouble(a.AsDouble()) == FormatDouble(b.AsDouble());
  }

  bool Same(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    const Node* x = a.node();
    const Node* y = b.node();
    if (!x || !y) {
      if (x || y) return false;
      if (asWritten && a.type() && a.type()->IsFloating()) return Numbers(a, b);
      return SameScalar(a, b);
    }
    if (x->type->IsTracked()) {
      auto l = left.find(x);
      auto r = right.find(y);
      // If one graph holds the same node twice and the other holds two equal nodes, the second
      // visit finds a partner on one side only and the graphs differ. A pair met before is
      // accepted at once, which also ends cycles.
      if (l != left.end() || r != right.end()) return l != left.end() && r != right.end() && l->second == y;
      left.emplace(x, y);
      right.emplace(y, x);
    }
    // Untracked nodes cannot refer back to themselves; the bound only guards hand-made graphs.
    if (++depth > 100000) return false;
    // Sizes are compared first because reading past the end of the shorter side would throw.
    bool same = x->items.size() == y->items.size() && x->keys.size() == y->keys.size();
    for (size_t i = 0; same && i < x->keys.size(); ++i) same = Same(a.Key(i), b.Key(i));
    for (size_t i = 0; same && i < x->items.size(); ++i) same = Same(a.Item(i), b.Item(i));
    // The depth bound returns without reaching this, which does no harm: a false result stops all
    // the enclosing loops.
    --depth;
    return same;
  }
};

}  // namespace

Value DeepCopy(const Value& v, Arena& arena) { return Copier{arena, {}}.Copy(v); }

bool Equivalent(const Value& a, const Value& b, bool asWritten) { return Comparer{asWritten, {}, {}}.Same(a, b); }

// ---- scalar conversion ----

namespace {

// Lets callers set the reason and return in one statement; the reason may be null.
bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// Stored text in a message: a short prefix, as such text may be huge.
std::string Quoted(const std::string& text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return "'" + text + "'";
  // Moves the cut back to the start of a UTF-8 character. If a three-byte character begins at byte
  // 39, byte 40 is a continuation byte and the prefix ends up 39 bytes long.
  size_t n = kShown;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return "'" + text.substr(0, n) + "...' (" + std::to_string(text.size()) + " bytes)";
}

std::string_view TrimSpace(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

namespace detail {

// Decimal integer text with an optional sign, as a signed magnitude.
bool ParseIntegerText(std::string_view s, bool& negative, uint64_t& magnitude) {
  s = TrimSpace(s);
  negative = false;
  // "-0" gives a negative sign with magnitude 0, which IntegralFromMagnitude() accepts even for
  // UInt64.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  magnitude = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests for overflow before it can happen. After 1844674407370955161 a digit 5 is still
    // accepted and gives the 64-bit maximum, while a 6 is refused.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  return true;
}

// With flags A=1 and B=2, the number 3 becomes "A, B". The number 9 becomes "9", because the bit
// worth 8 has no name and a partial list would lose it.
std::string EnumText(const Value& v) {
  const Type& t = *v.type();
  int64_t n = v.AsInt();
  for (const Enumerator& e : t.enumerators)
    if (e.value == n) return e.name;
  if (t.isFlags && n != 0) {
    std::string names;
    int64_t covered = 0;
    for (const Enumerator& e : t.enumerators) {
      // An enumerator worth zero would match any number, so it is skipped.
      if (e.value != 0 && (e.value & n) == e.value) {
        if (!names.empty()) names += ", ";
        names += e.name;
        covered |= e.value;
      }
    }
    if (covered == n) return names;
  }
  return std::to_string(n);
}

// Integral target from a signed magnitude.
bool IntegralFromMagnitude(const Type& to, bool negative, uint64_t magnitude, Value& out, std::string* why) {
  // Comes first because the upper half of this range does not fit the signed number used below.
  if (to.kind == Kind::UInt64) {
    if (negative && magnitude != 0) return Fail(why, "value is negative");
    out = Value::UInteger(magnitude);
    return true;
  }
  // Negative numbers may be one larger in magnitude: 9223372036854775808 is valid only with a
  // minus sign.
  if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1u : 0u))
    return Fail(why, "value out of range for " + to.fullName);
  // Subtracting in unsigned arithmetic yields the smallest 64-bit number without signed overflow.
  int64_t v = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  if (!to.FitsUnderlying(v)) return Fail(why, "value out of range for " + to.fullName);
  out = Value::Integer(to, v);
  return true;
}

bool IntegralFromDouble(const Type& to, double d, Value& out, std::string* why) {
  std::optional<double> r = detail::RoundHalfEven(d);
  if (!r) return Fail(why, "value out of range for " + to.fullName);
  // The limits are 2^64 and -2^63, both exact as doubles. They must be tested before the cast
  // below, since casting a double outside the integer's range is undefined. The target's narrower
  // range is checked afterwards.
  if (*r >= 18446744073709551616.0 || *r < -9223372036854775808.0)
    return Fail(why, "value out of range for " + to.fullName);
  bool negative = *r < 0;
  uint64_t magnitude = static_cast<uint64_t>(negative ? -*r : *r);
  return IntegralFromMagnitude(to, negative, magnitude, out, why);
}

}  // namespace detail

using detail::EnumText;
using detail::IntegralFromDouble;
using detail::IntegralFromMagnitude;
using detail::ParseIntegerText;

// Writes the result only on success, so a failed conversion leaves the output as it was.
bool ConvertScalar(const Value& from, const Type& to, Value& out, std::string* why) {
  if (from.IsNull()) return Fail(why, "no value");
  const Type& src = *from.type();
  // Must come before the scalar test, as this is the way containers pass unchanged to Object or to
  // their own type.
  if (&src == &to || to.kind == Kind::Object) {
    out = from;
    return true;
  }
  if (!src.IsScalar() || !to.IsScalar()) return Fail(why, "cannot convert " + src.fullName + " to " + to.fullName);
  const Kind s = src.kind;
  const bool srcIntegral = src.IsIntegral() || s == Kind::Enum;

  switch (to.kind) {
    case Kind::Boolean:
      if (s == Kind::String) {
        std::string_view text = TrimSpace(from.AsString());
        if (detail::EqualsIgnoreCase(text, "true")) out = Value::Boolean(true);
        else if (detail::EqualsIgnoreCase(text, "false")) out = Value::Boolean(false);
        else return Fail(why, Quoted(from.AsString()) + " is not a boolean");
        return true;
      }
      if (s == Kind::Char) return Fail(why, "cannot convert System.Char to System.Boolean");
      // Any nonzero number is true, and so is NaN, because it compares unequal to 0.
      if (src.IsFloating()) out = Value::Boolean(from.AsDouble() != 0);
      else if (s == Kind::UInt64) out = Value::Boolean(from.AsUInt() != 0);
      else out = Value::Boolean(from.AsInt() != 0);
      return true;

    case Kind::Char:
      // Text is taken as the character itself, so "7" gives the character 7 and not code 7. A
      // character above U+FFFF takes two units and is refused.
      if (s == Kind::String) {
        std::u16string units = ToUtf16(from.AsString());
        if (units.size() != 1) return Fail(why, "text is not one character");
        out = Value::Char(units[0]);
        return true;
      }
      // Integers go on to the shared code below and are read as character codes: 65 becomes "A",
      // and 65536 is out of range.
      if (!srcIntegral || s == Kind::Enum) return Fail(why, "cannot convert " + src.fullName + " to System.Char");
      [[fallthrough]];
    case Kind::SByte:
    case Kind::Byte:
    case Kind::Int16:
    case Kind::UInt16:
    case Kind::Int32:
    case Kind::UInt32:
    case Kind::Int64:
    case Kind::UInt64: {
      if (s == Kind::Boolean) return IntegralFromMagnitude(to, false, from.AsBool() ? 1 : 0, out, why);
      if (src.IsFloating()) return IntegralFromDouble(to, from.AsDouble(), out, why);
      if (s == Kind::UInt64) return IntegralFromMagnitude(to, false, from.AsUInt(), out, why);
      if (s == Kind::String) {
        bool negative = false;
        uint64_t magnitude = 0;
        if (!ParseIntegerText(from.AsString(), negative, magnitude))
          return Fail(why, Quoted(from.AsString()) + " is not an integer");
        return IntegralFromMagnitude(to, negative, magnitude, out, why);
      }
      // What remains are signed and smaller unsigned integers, characters and enumerations, all of
      // which fit a signed 64-bit number.
      int64_t v = from.AsInt();
      bool negative = v < 0;
      uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
      return IntegralFromMagnitude(to, negative, magnitude, out, why);
    }

    case Kind::Single:
    case Kind::Double: {
      double d = 0;
      if (s == Kind::Boolean) d = from.AsBool() ? 1 : 0;
      else if (src.IsFloating()) d = from.AsDouble();
      else if (s == Kind::UInt64) d = static_cast<double>(from.AsUInt());
      else if (s == Kind::Char) return Fail(why, "cannot convert System.Char to " + to.fullName);
      else if (s == Kind::String) {
        bool overflow = false;
        std::optional<double> parsed = detail::ParseDouble(TrimSpace(from.AsString()), &overflow);
        if (!parsed || overflow) return Fail(why, Quoted(from.AsString()) + " is not a number");
        d = *parsed;
      } else d = static_cast<double>(from.AsInt());
      out = to.kind == Kind::Single ? Value::Single(static_cast<float>(d)) : Value::Double(d);
      return true;
    }

    case Kind::String:
      switch (s) {
        case Kind::Boolean: out = Value::String(from.AsBool() ? "True" : "False"); break;
        case Kind::Char: out = Value::String(FromUtf16(std::u16string(1, static_cast<char16_t>(from.AsInt())))); break;
        // Seven digits for Single and fifteen for Double may be too few to get the exact number
        // back from the text.
        case Kind::Single: out = Value::String(detail::FormatSignificant(from.AsDouble(), 7)); break;
        case Kind::Double: out = Value::String(detail::FormatSignificant(from.AsDouble(), 15)); break;
        case Kind::UInt64: out = Value::String(std::to_string(from.AsUInt())); break;
        case Kind::Enum: out = Value::String(EnumText(from)); break;
        default: out = Value::String(std::to_string(from.AsInt())); break;
      }
      return true;

    default:
      // Enumerations take only values of their own type (handled above).
      return Fail(why, "cannot convert " + src.fullName + " to " + to.fullName);
  }
}

}  // namespace eng::graphjson
