/*
 * Turns JSON text into typed Values and back, keeping shared and circular objects through "$id"
 * and "$ref" entries. Reading has two stages: Parser builds a complete JValue tree, then Reader
 * walks it against a declared Type, making nodes in an Arena and remembering the tracked ones by
 * id. References to ids not yet met wait in a list that ResolveForward must work off after the
 * walk, and only then can DepthCheck measure the linked graph. Writing runs Writer once to learn
 * which objects recur and, if some do, a second time to mark them.
 */
#include "eng/graphjson/Text.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "Internal.h"

namespace eng::graphjson {
namespace {

// Entry names that carry metadata. The reader skips them as dictionary keys and record members,
// and NamedEntries keeps string keys with these names out of the object form, so both directions
// depend on this one list.
constexpr std::string_view kReserved[] = {"$ref", "$id", "$type", "$version", "$content"};

bool IsReserved(std::string_view name) {
  return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
}

// ---- JSON document ----

struct JEntry;

// One parsed JSON value; `t` tells which of the other fields count. The parser fills only what
// differs from the defaults, so it must be handed a fresh JValue: "null" and "false" rely on `t`
// and `b` starting as they do.
struct JValue {
  enum class T : uint8_t { Null, Bool, Int, Double, String, Array, Object };
  T t = T::Null;
  bool b = false;
  bool negative = false;  // Int: sign and magnitude, so every 64-bit integer of either sign fits
  uint64_t magnitude = 0;
  double d = 0;
  std::string s;
  std::vector<JValue> items;
  // Kept in text order, with repeated names left in. Dictionary and record reading walk them in
  // this order, which is how a later duplicate replaces an earlier one.
  std::vector<JEntry> entries;

  const JValue* Find(std::string_view name) const;
};

// Completes the type that JValue refers to: the two are mutually recursive, so JValue can hold
// only a vector of entries until this point.
struct JEntry {
  std::string first;
  JValue second;
};

// Linear search that returns the first entry of that name, so of two "$id" entries the earlier
// counts. Values that are not objects have no entries and give null.
const JValue* JValue::Find(std::string_view name) const {
  for (const auto& [n, v] : entries)
    if (n == name) return &v;
  return nullptr;
}

// Recursive descent over the text with one cursor, `p_`. A method starts with the cursor on the
// first character of its token and leaves it just behind the last; the callers skip white space
// between tokens. After a false return the tree is only partly filled and error() has the reason.
class Parser {
 public:
  Parser(std::string_view text, int maxNesting) : s_(text), maxNesting_(maxNesting) {}

  bool Parse(JValue& out) {
    if (!Skip()) return false;
    if (p_ >= s_.size()) return Fail("empty text");
    // Whatever follows the first complete value is not looked at.
    return ParseValue(out, 0);
  }

  const std::string& error() const { return error_; }

 private:
  std::string_view s_;
  size_t p_ = 0;
  int maxNesting_;
  std::string error_;

  // Keeps only the first message, since the callers up the recursion also return false. The offset
  // is the cursor at the time of the call, which is why Number moves back to its start before
  // failing.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at offset " + std::to_string(p_);
    return false;
  }

  // White space and comments between tokens.
  bool Skip() {
    // A slash that opens no comment ends the loop with success and is left for the next token test
    // to refuse. A line comment stops in front of its newline, which the next round takes as white
    // space.
    while (p_ < s_.size()) {
      char c = s_[p_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++p_;
      } else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '/') {
        while (p_ < s_.size() && s_[p_] != '\n') ++p_;
      } else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '*') {
        size_t end = s_.find("*/", p_ + 2);
        if (end == std::string_view::npos) return Fail("unterminated comment");
        p_ = end + 2;
      } else {
        break;
      }
    }
    return true;
  }

  // Moves the cursor only on a match. Callers must have checked that the cursor is inside the
  // text, because substr throws for a start beyond the end. What follows the word is not examined
  // here.
  bool Literal(std::string_view word) {
    if (s_.substr(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool ParseValue(JValue& out, int nesting) {
    if (p_ >= s_.size()) return Fail("unexpected end of text");
    char c = s_[p_];
    if (c == '{' || c == '[') {
      // `nesting` counts the containers already open around this value. With a limit of 2, "[[1]]"
      // passes at nesting 0 and 1, and a third bracket would arrive with nesting 2 and be refused
      // before recursing further.
      if (nesting >= maxNesting_) return Fail("nested deeper than " + std::to_string(maxNesting_) + " levels");
      return c == '{' ? Object(out, nesting + 1) : Array(out, nesting + 1);
    }
    if (c == '"') {
      out.t = JValue::T::String;
      return String(out.s);
    }
    if (Literal("true")) {
      out.t = JValue::T::Bool;
      out.b = true;
      return true;
    }
    if (Literal("false")) {
      out.t = JValue::T::Bool;
      return true;
    }
    if (Literal("null")) return true;
    // Must come before the test for a number, because "-Infinity" begins with a minus sign and
    // Number would reject it as malformed.
    for (auto [word, d] : {std::pair<std::string_view, double>{"NaN", std::nan("")},
                           {"Infinity", HUGE_VAL}, {"-Infinity", -HUGE_VAL}}) {
      if (Literal(word)) {
        out.t = JValue::T::Double;
        out.d = d;
        return true;
      }
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
    return Fail("unexpected character");
  }

  bool Number(JValue& out) {
    size_t start = p_;
    // First takes the whole run of characters that can occur in a number, then checks its grammar.
    // This way "1-2" is one malformed number and not a 1 followed by stray text.
    while (p_ < s_.size()) {
      char c = s_[p_];
      if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') ++p_;
      else break;
    }
    std::string_view text = s_.substr(start, p_ - start);
    // -?digits(.digits)?([eE][+-]?digits)?
    size_t i = 0;
    // Advances over a run of digits and reports whether there was at least one, so "1." and "1e+"
    // fail at the place where digits are required.
    auto digits = [&] {
      size_t from = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      return i > from;
    };
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    bool ok = digits();
    bool floating = false;
    if (ok && i < text.size() && text[i] == '.') {
      ++i;
      floating = true;
      ok = digits();
    }
    if (ok && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      floating = true;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      ok = digits();
    }
    // The second test catches text left over after a valid beginning: in "1.2.3" the grammar stops
    // at index 3 of 5.
    if (!ok || i != text.size()) {
      p_ = start;
      return Fail("malformed number");
    }
    // A fraction or exponent makes the value a Double even when it is whole, so "1e3" reaches the
    // reader as a Double and "1000" as an Int. Integers avoid the detour through double, which
    // could not hold all 64 bits.
    if (floating) {
      bool overflow = false;
      std::optional<double> d = detail::ParseDouble(text, &overflow);
      if (!d || overflow) {
        p_ = start;
        return Fail("number out of range");
      }
      out.t = JValue::T::Double;
      out.d = *d;
      return true;
    }
    out.t = JValue::T::Int;
    out.negative = negative;
    if (!detail::ParseIntegerText(text, out.negative, out.magnitude)) {
      p_ = start;
      return Fail("number out of range");
    }
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool String(std::string& out) {
    ++p_;  // opening quote
    std::u16string units;
    size_t runStart = p_;
    // Converts the plain characters since `runStart`, up to but excluding the cursor. It has to
    // run before the cursor passes a quote or backslash, or that character would join the run.
    auto flush = [&] {
      if (p_ > runStart) units += ToUtf16(s_.substr(runStart, p_ - runStart));
    };
    while (true) {
      if (p_ >= s_.size()) return Fail("unterminated string");
      char c = s_[p_];
      if (c == '"') {
        flush();
        ++p_;
        out = FromUtf16(units);
        return true;
      }
      if (c != '\\') {
        ++p_;
        continue;
      }
      flush();
      if (p_ + 1 >= s_.size()) return Fail("unterminated string");
      char e = s_[p_ + 1];
      char16_t unit = 0;
      switch (e) {
        case '"': unit = '"'; break;
        case '\\': unit = '\\'; break;
        case '/': unit = '/'; break;
        case '0': unit = 0; break;
        case 'a': unit = 7; break;
        case 'b': unit = 8; break;
        case 't': unit = 9; break;
        case 'n': unit = 10; break;
        case 'f': unit = 12; break;
        case 'r': unit = 13; break;
        case 'u': {
          // An escape of this form takes six characters, backslash and "u" included; the check
          // keeps the four digit reads below within the text.
          if (p_ + 6 > s_.size()) return Fail("invalid escape");
          int v = 0;
          for (size_t k = 2; k < 6; ++k) {
            int h = Hex(s_[p_ + k]);
            if (h < 0) return Fail("invalid escape");
            v = v * 16 + h;
          }
          unit = static_cast<char16_t>(v);
          // Steps over the four digits only; the common step of 2 below covers the backslash and
          // the letter, making 6 in total.
          p_ += 4;
          break;
        }
        default: return Fail("invalid escape");
      }
      units += unit;
      p_ += 2;
      // The next plain run starts behind the escape; without this the escape's own characters
      // would be added again by the next flush.
      runStart = p_;
    }
  }

  bool Array(JValue& out, int nesting) {
    out.t = JValue::T::Array;
    ++p_;
    if (!Skip()) return false;
    if (p_ < s_.size() && s_[p_] == ']') {
      ++p_;
      return true;
    }
    while (true) {
      // The element is built in place to avoid copying a subtree. The reference stays valid during
      // the recursion, since that grows the element's own vectors and not this one.
      out.items.emplace_back();
      if (!ParseValue(out.items.back(), nesting) || !Skip()) return false;
      if (p_ >= s_.size()) return Fail("unexpected end of text");
      if (s_[p_] == ']') {
        ++p_;
        return true;
      }
      if (s_[p_] != ',') return Fail("expected ',' or ']'");
      ++p_;
      // After a comma the loop expects another value, so in "[1,]" the closing bracket reaches
      // ParseValue and is refused as an unexpected character.
      if (!Skip()) return false;
    }
  }

  bool Object(JValue& out, int nesting) {
    out.t = JValue::T::Object;
    ++p_;
    if (!Skip()) return false;
    if (p_ < s_.size() && s_[p_] == '}') {
      ++p_;
      return true;
    }
    while (true) {
      if (p_ >= s_.size()) return Fail("unexpected end of text");
      // Also refuses a trailing comma: in {"a":1,} the closing brace stands where a name is
      // required.
      if (s_[p_] != '"') return Fail("expected a member name");
      out.entries.emplace_back();
      if (!String(out.entries.back().first) || !Skip()) return false;
      if (p_ >= s_.size() || s_[p_] != ':') return Fail("expected ':'");
      ++p_;
      if (!Skip() || !ParseValue(out.entries.back().second, nesting) || !Skip()) return false;
      if (p_ >= s_.size()) return Fail("unexpected end of text");
      if (s_[p_] == '}') {
        ++p_;
        return true;
      }
      if (s_[p_] != ',') return Fail("expected ',' or '}'");
      ++p_;
      if (!Skip()) return false;
    }
  }
};

// ---- reading a document as typed values ----

const char* JsonKindName(const JValue& j) {
  switch (j.t) {
    case JValue::T::Null: return "null";
    case JValue::T::Bool: return "a boolean";
    case JValue::T::Int: return "an integer";
    case JValue::T::Double: return "a floating number";
    case JValue::T::String: return "a string";
    case JValue::T::Array: return "an array";
    default: return "an object";
  }
}

// Canonical text of a scalar key, for finding repeated keys while a dictionary is read.
std::string KeyIndex(const Value& k) {
  const Type* t = k.type();
  if (!t) return "null";
  if (k.IsNode()) return "node:" + std::to_string(reinterpret_cast<uintptr_t>(k.node()));
  std::string prefix = t->fullName + ":";
  switch (t->kind) {
    case Kind::Boolean: return prefix + (k.AsBool() ? "1" : "0");
    case Kind::UInt64: return prefix + std::to_string(k.AsUInt());
    // Floating keys that would be written alike are one key.
    case Kind::Single: return prefix + FormatSingle(k.AsFloat());
    case Kind::Double: return prefix + FormatDouble(k.AsDouble());
    case Kind::String: return prefix + k.AsString();
    default: return prefix + std::to_string(k.AsInt());
  }
}

// Builds Values from a parsed tree. Failures come in two strengths: after Fail a surrounding
// record may drop the member and go on, while Fatal ends the whole read. A forward reference is
// handed from Read to the owner of the slot through `pending_`, so code that reads into a slot
// must call Place, or NoForwardKey for a key, before the next Read.
class Reader {
 public:
  explicit Reader(Arena& arena) : arena_(arena) {}

  // Handles the metadata entries and leaves the content to Form. "$ref" is looked at first, and
  // other entries beside it are ignored. Names are looked up in the finished tree, so "$type" and
  // "$id" may follow the members, which is where the writer puts them.
  bool Read(const JValue& j, const Type& declared, Value& out) {
    if (fatal_) return false;
    // Only an object can carry metadata, so other JSON forms are read as the declared type and
    // without an id.
    if (j.t != JValue::T::Object) return Form(j, declared, nullptr, out);
    if (const JValue* ref = j.Find("$ref")) {
      std::string id;
      if (!IdText(*ref, id)) return Fatal("\"$ref\" is not an id");
      auto it = ids_.find(id);
      if (it == ids_.end()) {
        // Defined later in the text: the container that asked fills the slot once the whole text is read.
        pending_ = Forward{std::move(id), &declared, {}, 0, false};
        hasPending_ = true;
        // Until ResolveForward runs, an array, list or dictionary slot holds this null value.
        out = Value();
        return true;
      }
      if (!declared.CanHold(*it->second.type()))
        return Fail(it->second.type()->fullName + " where " + declared.fullName + " was declared");
      out = it->second;
      return true;
    }
    const Type* type = &declared;
    if (const JValue* tag = j.Find("$type")) {
      if (tag->t != JValue::T::String) return Fail("\"$type\" is not a string");
      const Type* named = FindType(tag->s);
      // An unknown type is fatal, in contrast to a tag that is not a string, so a record cannot
      // quietly drop the member that has it.
      if (!named) return Fatal("\"$type\" names no known type: '" + tag->s + "'");
      // A tag the declared type cannot hold is ignored.
      if (declared.CanHold(*named)) type = named;
    }
    std::string idText;
    const std::string* id = nullptr;
    // An "$id" that is neither a string nor an integer leaves `id` null, and the object is read as
    // one without an id.
    if (const JValue* idValue = j.Find("$id"); idValue && IdText(*idValue, idText)) id = &idText;
    // The wrapper form, used for values that have no entries of their own, such as
    // {"$content":[1,2],"$id":"0"}. Type and id come from the wrapper, the value from its content.
    if (const JValue* content = j.Find("$content")) return Form(*content, *type, id, out);
    return Form(j, *type, id, out);
  }

  const std::string& error() const { return error_; }

  // Fills the slots of references met before their "$id"; false when an id never came.
  bool ResolveForward() {
    // Place and NoForwardKey clear this flag for nested values, so if it is still set the
    // outermost value was itself an unresolved reference and there is no slot to fill.
    if (hasPending_) return Fatal("a \"$ref\" is not inside an array, dictionary or record");
    for (Forward& f : forward_) {
      auto it = ids_.find(f.id);
      if (it == ids_.end()) return Fatal("\"$ref\" to id " + f.id + " that no \"$id\" defines");
      // The type could not be checked when the reference was read, as its target did not exist
      // yet. On a mismatch a record member keeps its value, whereas an element or dictionary value
      // makes the read fail.
      if (!f.declared->CanHold(*it->second.type())) {
        if (f.member) continue;
        return Fail(it->second.type()->fullName + " where " + f.declared->fullName + " was declared");
      }
      f.node.SetItem(f.slot, it->second);
    }
    forward_.clear();
    return true;
  }

 private:
  struct Forward {
    std::string id;
    const Type* declared = nullptr;
    // Node and index are stored instead of a pointer to the slot, because appending further items
    // may move the storage.
    Value node;  // the container or record holding the slot
    size_t slot = 0;
    bool member = false;  // a record member keeps its value when the target does not fit
  };

  Arena& arena_;
  // Holds tracked objects only, entered by Register. Since these are never null, the lookups may
  // use the type of a found value without a check.
  std::unordered_map<std::string, Value> ids_;
  bool fatal_ = false;
  std::string error_;
  std::vector<Forward> forward_;
  Forward pending_;
  bool hasPending_ = false;

  // After a Read into a slot of `node`: a forward reference read there waits for its id.
  void Place(const Value& node, size_t slot, bool member) {
    if (!hasPending_) return;
    hasPending_ = false;
    pending_.node = node;
    pending_.slot = slot;
    pending_.member = member;
    forward_.push_back(std::move(pending_));
  }
  // A key must be known when it is read, because KeyIndex needs it to find duplicates. It cannot
  // be filled in afterwards as a value can.
  bool NoForwardKey() {
    if (!hasPending_) return true;
    hasPending_ = false;
    return Fail("a dictionary key refers to an id defined later");
  }

  // The innermost failure reports first and is kept, as it is the most specific. Record clears the
  // message when it goes on after a failed member.
  bool Fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return false;
  }
  // Overwrites an earlier message and sets the flag that makes later calls of Read return false at
  // once.
  bool Fatal(std::string what) {
    error_ = std::move(what);
    fatal_ = true;
    return false;
  }
  bool Expected(const char* what, const Type& type, const JValue& j) {
    return Fail(std::string("expected ") + what + " for " + type.fullName + ", found " + JsonKindName(j));
  }

  // Brings ids to one text form, so that "$id":1 matches "$ref":"1". A negative zero becomes "0",
  // since the sign is written only with a nonzero magnitude.
  static bool IdText(const JValue& j, std::string& out) {
    if (j.t == JValue::T::String) {
      out = j.s;
      return true;
    }
    if (j.t == JValue::T::Int) {
      out = (j.negative && j.magnitude ? "-" : "") + std::to_string(j.magnitude);
      return true;
    }
    return false;
  }

  // Shared objects become referable as soon as they exist, so that their own members may refer back.
  bool Register(const std::string* id, const Value& v) {
    // Ids on untracked types are accepted but not stored, so a "$ref" to one will not be resolved.
    if (!id || !v.type()->IsTracked()) return true;
    if (!ids_.emplace(*id, v).second) return Fatal("\"$id\" " + *id + " given twice");
    return true;
  }

  // Converts one JSON value to `type`, with metadata already taken off by Read. `id` may be null
  // and is passed on only to the forms that create nodes.
  bool Form(const JValue& j, const Type& type, const std::string* id, Value& out) {
    if (j.t == JValue::T::Null) {
      // Value types have no absent value.
      bool valueType = (type.IsScalar() && type.kind != Kind::String) || (type.kind == Kind::Record && type.isStruct);
      if (valueType) return Expected("a value", type, j);
      out = Value();
      return true;
    }
    switch (type.kind) {
      case Kind::Object: return Untyped(j, id, out);
      case Kind::Boolean:
        if (j.t != JValue::T::Bool) return Expected("a boolean", type, j);
        out = Value::Boolean(j.b);
        return true;
      case Kind::Char: {
        if (j.t != JValue::T::String) return Expected("a one-character string", type, j);
        std::u16string units = ToUtf16(j.s);
        // The length is counted in UTF-16 units, so a character outside the basic plane, which
        // takes two, is refused.
        if (units.size() != 1) return Expected("a one-character string", type, j);
        out = Value::Char(units[0]);
        return true;
      }
      case Kind::SByte:
      case Kind::Byte:
      case Kind::Int16:
      case Kind::UInt16:
      case Kind::Int32:
      case Kind::UInt32:
      case Kind::Int64:
      case Kind::UInt64: {
        std::string why;
        bool ok = false;
        if (j.t == JValue::T::Int) ok = detail::IntegralFromMagnitude(type, j.negative, j.magnitude, out, &why);
        else if (j.t == JValue::T::Double) ok = detail::IntegralFromDouble(type, j.d, out, &why);
        else return Expected("a number", type, j);
        return ok || Fail(why);
      }
      case Kind::Single:
      case Kind::Double: {
        double d = 0;
        // The sign is applied after the conversion, so a zero flagged as negative becomes -0.0.
        // Magnitudes above 2^53 may be rounded to the nearest double.
        if (j.t == JValue::T::Int) d = j.negative ? -static_cast<double>(j.magnitude) : static_cast<double>(j.magnitude);
        else if (j.t == JValue::T::Double) d = j.d;
        else return Expected("a number", type, j);
        out = type.kind == Kind::Single ? Value::Single(static_cast<float>(d)) : Value::Double(d);
        return true;
      }
      case Kind::String:
        if (j.t != JValue::T::String) return Expected("a string", type, j);
        out = Value::String(j.s);
        return true;
      case Kind::Enum: return EnumForm(j, type, out);
      case Kind::Array:
      case Kind::List: return Sequence(j, type, id, out);
      case Kind::Dictionary: return DictionaryForm(j, type, id, out);
      case Kind::Record: return Record(j, type, id, out);
    }
    return Fail("unknown kind");
  }

  // Without a declared type: JSON's own kinds.
  bool Untyped(const JValue& j, const std::string* id, Value& out) {
    switch (j.t) {
      case JValue::T::Bool: out = Value::Boolean(j.b); return true;
      case JValue::T::Int: {
        std::string why;
        // Tries the signed type first and the unsigned one only for values too large for it: 5
        // becomes an Int64, 9223372036854775808 a UInt64, and -9223372036854775809 fits neither
        // and fails.
        return detail::IntegralFromMagnitude(Builtin(Kind::Int64), j.negative, j.magnitude, out, &why) ||
               (!j.negative && detail::IntegralFromMagnitude(Builtin(Kind::UInt64), false, j.magnitude, out, &why)) ||
               Fail(why);
      }
      case JValue::T::Double: out = Value::Double(j.d); return true;
      case JValue::T::String: out = Value::String(j.s); return true;
      case JValue::T::Array: return Sequence(j, ListOf(ObjectType()), id, out);
      // Only objects get here, because Form has dealt with null before calling. They become
      // dictionaries from string to untyped values.
      default: return DictionaryForm(j, DictionaryOf(Builtin(Kind::String), ObjectType()), id, out);
    }
  }

  bool EnumFromNames(std::string_view text, const Type& type, Value& out) {
    int64_t v = 0;
    bool any = false;
    while (true) {
      size_t comma = text.find(',');
      std::string_view name = text.substr(0, comma);
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      const Enumerator* e = type.FindEnumerator(name);
      if (!e) return Fail("'" + std::string(name) + "' is not a member of " + type.fullName);
      // Names are combined bit by bit: with members of value 1 and 4, their two names separated by
      // a comma give 5. Spaces around each name are ignored.
      v |= e->value;
      any = true;
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
    if (!any) return Fail("no member name for " + type.fullName);
    out = Value::Enum(type, v);
    return true;
  }

  bool EnumForm(const JValue& j, const Type& type, Value& out) {
    if (j.t == JValue::T::String) return EnumFromNames(j.s, type, out);
    if (j.t == JValue::T::Int) {
      Value n;
      std::string why;
      // The number must fit the enumeration's underlying type, but it is not compared with the
      // declared members here.
      if (!detail::IntegralFromMagnitude(Builtin(type.underlying), j.negative, j.magnitude, n, &why)) return Fail(why);
      out = Value::Enum(type, n.AsInt());
      return true;
    }
    return Expected("a member name", type, j);
  }

  bool Sequence(const JValue& j, const Type& type, const std::string* id, Value& out) {
    if (j.t != JValue::T::Array) return Expected("an array", type, j);
    Value node = arena_.NewNode(type);
    // Done before the elements are read, so that an element can refer back to this very list.
    if (!Register(id, node)) return false;
    for (const JValue& item : j.items) {
      Value v;
      if (!Read(item, *type.element, v)) return false;
      node.Append(v);
      // The slot is the element just appended, hence the size minus one. This does nothing unless
      // the element was a forward reference.
      Place(node, node.Size() - 1, false);
    }
    out = node;
    return true;
  }

  // A key from an object entry's name.
  bool KeyFromName(const std::string& name, const Type& type, Value& out) {
    std::string why;
    switch (type.kind) {
      case Kind::String:
      case Kind::Object: out = Value::String(name); return true;
      case Kind::Char: {
        std::u16string units = ToUtf16(name);
        if (units.size() != 1) return Fail("key '" + name + "' is not one character");
        out = Value::Char(units[0]);
        return true;
      }
      case Kind::Enum: return EnumFromNames(name, type, out);
      case Kind::Boolean:
        // Case is ignored, so "True" is accepted as a key although the JSON literal itself must be
        // lower case.
        if (detail::EqualsIgnoreCase(name, "true") || detail::EqualsIgnoreCase(name, "false")) {
          out = Value::Boolean(detail::EqualsIgnoreCase(name, "true"));
          return true;
        }
        return Fail("key '" + name + "' is not a boolean");
      case Kind::Single:
      case Kind::Double: {
        bool overflow = false;
        std::optional<double> d = detail::ParseDouble(name, &overflow);
        if (!d || overflow) return Fail("key '" + name + "' is not a number");
        out = type.kind == Kind::Single ? Value::Single(static_cast<float>(*d)) : Value::Double(*d);
        return true;
      }
      default:
        if (type.IsIntegral()) {
          bool negative = false;
          uint64_t magnitude = 0;
          if (!detail::ParseIntegerText(name, negative, magnitude)) return Fail("key '" + name + "' is not an integer");
          return detail::IntegralFromMagnitude(type, negative, magnitude, out, &why) || Fail(why);
        }
        return Fail("keys of " + type.fullName + " cannot be read from names");
    }
  }

  // Accepts both forms the writer produces: an object whose names are the keys, or an array of
  // {"Key","Value"} pairs for keys that do not fit into a name.
  bool DictionaryForm(const JValue& j, const Type& type, const std::string* id, Value& out) {
    if (j.t != JValue::T::Object && j.t != JValue::T::Array) return Expected("an object or an array", type, j);
    Value node = arena_.NewNode(type);
    if (!Register(id, node)) return false;
    // Maps the text from KeyIndex to the slot of that key, which avoids searching the node for
    // each new entry.
    std::unordered_map<std::string, size_t> index;
    // Used only to read the current item count, which is the slot the next appended pair will get.
    Node* raw = const_cast<Node*>(node.node());
    auto put = [&](const Value& k, const Value& v) {
      // A repeated key keeps its first place and takes the last value.
      auto [it, added] = index.emplace(KeyIndex(k), raw->items.size());
      if (added) node.AppendPair(k, v);
      else node.SetItem(it->second, v);
      Place(node, it->second, false);
    };
    if (j.t == JValue::T::Object) {
      for (const auto& [name, value] : j.entries) {
        if (IsReserved(name)) continue;
        Value k, v;
        if (!KeyFromName(name, *type.key, k) || !Read(value, *type.element, v)) return false;
        put(k, v);
      }
    } else {
      for (const JValue& pair : j.items) {
        if (pair.t != JValue::T::Object) return Expected("a {\"Key\",\"Value\"} object", type, pair);
        const JValue* key = pair.Find("Key");
        const JValue* value = pair.Find("Value");
        if (!key || !value) return Fail("a pair of " + type.fullName + " without \"Key\" or \"Value\"");
        Value k, v;
        // The order matters: a forward reference in the key has to be dealt with before the value
        // is read, because the value may set `pending_` itself.
        if (!Read(*key, *type.key, k) || !NoForwardKey() || !Read(*value, *type.element, v)) return false;
        if (k.IsNull()) return Fail("a null key in " + type.fullName);
        put(k, v);
      }
    }
    out = node;
    return true;
  }

  bool Record(const JValue& j, const Type& type, const std::string* id, Value& out) {
    if (j.t != JValue::T::Object) return Expected("an object", type, j);
    Value node = arena_.NewRecord(type);
    // NewRecord reports a type it cannot build with a null value, and Register would look at the
    // type of that value.
    if (node.IsNull()) return Fail(type.fullName + " cannot be built");
    if (!Register(id, node)) return false;
    for (const auto& [name, value] : j.entries) {
      if (IsReserved(name)) continue;
      int i = type.FindMember(name);
      // Unknown members are skipped without an error, so text with additional members can still be
      // read.
      if (i < 0) continue;
      Value v;
      const size_t slot = static_cast<size_t>(i);
      // A member that cannot be read keeps the value a new record has.
      if (Read(value, *type.members[slot].type, v)) {
        // For a forward reference `v` is only a placeholder. It is not stored, so the member keeps
        // its initial value in case the target turns out not to fit.
        if (hasPending_) Place(node, slot, true);
        else node.SetItem(slot, v);
      } else if (fatal_) {
        return false;
      } else {
        // The message must go too; otherwise a later, real failure would report this forgiven one,
        // since Fail keeps the first.
        error_.clear();
      }
    }
    out = node;
    return true;
  }
};

// Nesting of the value in the order the writer walks it, each shared object below its first occurrence.
struct DepthCheck {
  int limit;
  std::unordered_set<const Node*> met;

  bool Within(const Value& v, int depth) {
    const Node* n = v.node();
    if (!n) return true;
    // A tracked object is followed once only, which also ends the walk on cycles. Untracked nodes
    // are counted again wherever they occur, as the writer repeats them in full.
    if (n->type->IsTracked() && !met.insert(n).second) return true;
    if (depth >= limit) return false;
    for (size_t i = 0; i < n->items.size(); ++i) {
      if (i < n->keys.size() && !Within(v.Key(i), depth + 1)) return false;
      if (!Within(v.Item(i), depth + 1)) return false;
    }
    return true;
  }
};

// ---- writing ----

void Hex4(std::string& out, uint32_t u) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\u";
  // Takes four bits at a time from the top: 0x00e9 gives the digits 0, 0, e, 9.
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(u >> shift) & 0xF];
}

void EscapedString(std::string& out, std::string_view text) {
  out += '"';
  // Going through UTF-16 turns a character outside the basic plane into two units and so into two
  // escapes, as JSON requires.
  for (char16_t u : ToUtf16(text)) {
    switch (u) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case 0: out += "\\0"; break;
      case 7: out += "\\a"; break;
      case 8: out += "\\b"; break;
      case 9: out += "\\t"; break;
      case 10: out += "\\n"; break;
      case 12: out += "\\f"; break;
      case 13: out += "\\r"; break;
      default:
        // Units beyond ASCII are escaped, so the output is plain ASCII. Control characters without
        // a case above go out raw, and the parser accepts them in strings.
        if (u > 0x7F) Hex4(out, u);
        else out += static_cast<char>(u);
    }
  }
  out += '"';
}

// Entry names go out as they are; only what would break the text (a quote, a backslash, a lone
// surrogate) is escaped.
void EntryName(std::string& out, std::string_view name) {
  out += '"';
  // Fast path for ordinary names. In UTF-8, 0xED is the first byte of U+D000 to U+DFFF, the range
  // with the surrogates, so a name without that byte cannot contain one.
  if (name.find_first_of("\"\\\xED") == std::string_view::npos) {
    out += name;
  } else {
    std::u16string units = ToUtf16(name);
    for (size_t i = 0; i < units.size(); ++i) {
      char16_t u = units[i];
      bool surrogate = u >= 0xD800 && u <= 0xDFFF;
      // Only meaningful together with `surrogate`: the comparison alone also holds for an ordinary
      // unit followed by a low surrogate.
      bool pair = u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
      if (u == '"') {
        out += "\\\"";
      } else if (u == '\\') {
        out += "\\\\";
      } else if (surrogate && pair) {
        out += FromUtf16(units.substr(i, 2));
        ++i;
      } else if (surrogate) {
        Hex4(out, u);
      } else {
        out += FromUtf16(units.substr(i, 1));
      }
    }
  }
  out += '"';
}

// Writes a graph depth first. Numbers are given in order of first meeting whether or not "$id" is
// written, so two Writers on the same value assign the same numbers, which the two passes rely on.
class Writer {
 public:
  // `referenced` names the objects that get an "$id" and must outlive the Writer; null means that
  // none do.
  explicit Writer(const std::unordered_set<const Node*>* referenced) : referenced_(referenced) {}

  void Write(const Value& v, const Type& declared) {
    if (v.IsNull()) {
      out_ += "null";
      return;
    }
    const Type& type = *v.type();
    const Node* n = v.node();
    bool tracked = n && type.IsTracked();
    std::string number;
    if (tracked) {
      auto it = numbers_.find(n);
      if (it != numbers_.end()) {
        out_ += "{\"$ref\":\"" + std::to_string(it->second) + "\"}";
        seenAgain_.insert(n);
        return;
      }
      // Entered before the contents are written, so an object that contains itself meets its own
      // number and ends as a "$ref" instead of recursing forever.
      numbers_.emplace(n, next_);
      number = std::to_string(next_++);
    }
    // Types are compared by address. The tag is needed only where the declared type leaves open
    // what the value is; elsewhere the reader already knows.
    const bool tag = &type != &declared && declared.IsOpen();
    const bool id = tracked && referenced_ && referenced_->count(n);

    if (type.kind == Kind::Record || (type.kind == Kind::Dictionary && NamedEntries(v))) {
      out_ += '{';
      bool first = true;
      auto comma = [&] {
        if (!first) out_ += ',';
        first = false;
      };
      for (size_t i = 0; i < v.Size(); ++i) {
        comma();
        if (type.kind == Kind::Record) EntryName(out_, type.members[i].name);
        else EntryName(out_, KeyName(v.Key(i)));
        out_ += ':';
        Write(v.Item(i), type.kind == Kind::Record ? *type.members[i].type : *type.element);
      }
      if (tag) {
        comma();
        out_ += "\"$type\":";
        EscapedString(out_, type.fullName);
      }
      if (id) {
        comma();
        out_ += "\"$id\":\"" + number + "\"";
      }
      out_ += '}';
      return;
    }
    const bool wrap = tag || id;
    // Arrays, pair lists and scalars have no entries to hold metadata, so they are wrapped: a list
    // that is referred to again becomes {"$content":[...],"$id":"0"}.
    if (wrap) out_ += "{\"$content\":";
    Form(v, type);
    if (tag) {
      out_ += ",\"$type\":";
      EscapedString(out_, type.fullName);
    }
    if (id) out_ += ",\"$id\":\"" + number + "\"";
    if (wrap) out_ += '}';
  }

  std::string& text() { return out_; }
  const std::unordered_set<const Node*>& seenAgain() const { return seenAgain_; }

 private:
  const std::unordered_set<const Node*>* referenced_;
  std::unordered_map<const Node*, int> numbers_;
  std::unordered_set<const Node*> seenAgain_;
  int next_ = 0;
  std::string out_;

  // The member name of an enumeration value, the flag names, or empty when it has none.
  static std::string EnumName(const Value& v) {
    const Type& t = *v.type();
    int64_t n = v.AsInt();
    // An exact match wins over a combination of flags, and where two members share a value the one
    // listed first is used.
    for (const Enumerator& e : t.enumerators)
      if (e.value == n) return e.name;
    // An empty name tells Form to write the number, and NamedEntries to choose the pair form for
    // the whole dictionary.
    if (!t.isFlags || n == 0) return {};
    std::vector<const Enumerator*> sharing;
    for (const Enumerator& e : t.enumerators)
      if (e.value & n) sharing.push_back(&e);
    std::stable_sort(sharing.begin(), sharing.end(), [](auto* a, auto* b) { return a->value < b->value; });
    std::string names;
    for (const Enumerator* e : sharing) {
      if (!names.empty()) names += ',';
      names += e->name;
    }
    return names;
  }

  // Called only after NamedEntries has approved all keys, so the default case is a string key and
  // an enumeration key has a name.
  static std::string KeyName(const Value& k) {
    switch (k.type()->kind) {
      case Kind::Char: return FromUtf16(std::u16string(1, static_cast<char16_t>(k.AsInt())));
      case Kind::Enum: return EnumName(k);
      default: return k.AsString();
    }
  }

  // Written as one object when every key's text is a string (string, character and named enumeration
  // keys); a key that is a reserved name would be lost on reading, so such a table is written as pairs.
  static bool NamedEntries(const Value& v) {
    const Type& key = *v.type()->key;
    if (key.kind != Kind::String && key.kind != Kind::Char && key.kind != Kind::Enum) return false;
    // One unsuitable key decides for the whole table, as the two forms cannot be mixed. An empty
    // table passes and is written as {}.
    for (size_t i = 0; i < v.Size(); ++i) {
      Value k = v.Key(i);
      if (k.IsNull() || k.type() != &key) return false;
      if (key.kind == Kind::String && IsReserved(k.AsString())) return false;
      if (key.kind == Kind::Enum && EnumName(k).empty()) return false;
    }
    return true;
  }

  // Writes the bare value; Write has already handled null, references and metadata. Elements go
  // back through Write, so each can have its own tag or id.
  void Form(const Value& v, const Type& type) {
    switch (type.kind) {
      case Kind::Boolean: out_ += v.AsBool() ? "true" : "false"; return;
      case Kind::Char: EscapedString(out_, FromUtf16(std::u16string(1, static_cast<char16_t>(v.AsInt())))); return;
      case Kind::UInt64: out_ += std::to_string(v.AsUInt()); return;
      case Kind::Single: out_ += FormatSingle(v.AsFloat()); return;
      case Kind::Double: out_ += FormatDouble(v.AsDouble()); return;
      case Kind::String: EscapedString(out_, v.AsString()); return;
      case Kind::Enum: {
        std::string name = EnumName(v);
        if (name.empty()) out_ += std::to_string(v.AsInt());
        else EscapedString(out_, name);
        return;
      }
      case Kind::Array:
      case Kind::List:
        out_ += '[';
        for (size_t i = 0; i < v.Size(); ++i) {
          if (i) out_ += ',';
          Write(v.Item(i), *type.element);
        }
        out_ += ']';
        return;
      case Kind::Dictionary:
        out_ += '[';
        for (size_t i = 0; i < v.Size(); ++i) {
          if (i) out_ += ',';
          out_ += "{\"Key\":";
          Write(v.Key(i), *type.key);
          out_ += ",\"Value\":";
          Write(v.Item(i), *type.element);
          out_ += '}';
        }
        out_ += ']';
        return;
      default:
        if (type.IsIntegral()) out_ += std::to_string(v.AsInt());
        return;
    }
  }
};

}  // namespace

ReadResult Read(std::string_view text, const Type& declared, const ReadOptions& options) {
  ReadResult result;
  // The upper bound also keeps the parser's limit below within an int: 4 * 1048576 + 8 is 4194312.
  const int maxDepth = std::clamp(options.maxDepth, 1, 1 << 20);
  // The writer nests at most three JSON levels per value level (wrapper, container, key/value pair).
  Parser parser(text, 4 * maxDepth + 8);
  JValue doc;
  if (!parser.Parse(doc)) {
    result.status = ReadStatus::NotJson;
    result.error = parser.error();
    return result;
  }
  std::shared_ptr<Arena> arena = Arena::Create();
  Reader reader(*arena);
  Value v;
  // References can be resolved only after the whole tree has been read, when each "$id" has had
  // its chance to be registered.
  if (!reader.Read(doc, declared, v) || !reader.ResolveForward()) {
    result.status = ReadStatus::Unreadable;
    result.error = reader.error().empty() ? "cannot be read as " + declared.fullName : reader.error();
    return result;
  }
  // Has to follow ResolveForward, since before that the slots of forward references do not yet
  // show their targets.
  if (!DepthCheck{maxDepth, {}}.Within(v, 0)) {
    result.status = ReadStatus::Unreadable;
    result.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return result;
  }
  // Only the failures above assign a status, so success relies on the one a new ReadResult starts
  // with.
  result.value = v;
  return result;
}

std::string Write(const Value& value, const Type& declared) {
  // A first pass finds the shared objects met again, whose first occurrence then carries "$id".
  Writer probe(nullptr);
  probe.Write(value, declared);
  // With nothing met twice the probe has written no "$ref", so its text lacks no "$id" and can be
  // returned without a second pass.
  if (probe.seenAgain().empty()) return std::move(probe.text());
  // The second Writer reads the probe's set through a pointer, so the probe must stay alive until
  // the text is complete.
  Writer writer(&probe.seenAgain());
  writer.Write(value, declared);
  return std::move(writer.text());
}

}  // namespace eng::graphjson
