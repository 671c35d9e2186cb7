/*
 * Checks that any text which reads as a value survives being written and read again, and makes the
 * material for that check. ValueMaker builds random graphs in one arena and keeps tracked nodes in
 * a pool, from which later picks create shared objects and cycles. Mutate damages existing text
 * with a few random edits. CheckRoundTrip accepts arbitrary text, so mutated input that no longer
 * reads simply passes.
 */
#include "RoundTrip.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace gjtest {

// The string behind why is set only on failure and must not be null then.
bool CheckRoundTrip(std::string_view text, std::string* why) {
  gj::ReadResult first = gj::Read(text, gj::ObjectType());
  if (!first.ok()) return true;
  std::string written = gj::Write(first.value, gj::ObjectType());
  gj::ReadResult again = gj::Read(written, gj::ObjectType());
  if (!again.ok()) {
    *why = "the written text does not read back (" + again.error + "): " + written;
    return false;
  }
  if (!gj::Equivalent(first.value, again.value, true)) {
    *why = "the value read back differs: " + written;
    return false;
  }
  // The second text is compared with the first written one, not with the input, whose spacing or
  // member order may differ from the writer's.
  std::string rewritten = gj::Write(again.value, gj::ObjectType());
  if (rewritten != written) {
    *why = "writing again changed the text: " + written + " -> " + rewritten;
    return false;
  }
  return true;
}

// Joins zero to four fragments, repeats allowed. They mix escapes, reserved names such as $type,
// multi-byte characters and the three-byte form of a lone surrogate.
std::string ValueMaker::Text() {
  static const char* const fragments[] = {"a", "Z", " ", "\"", "\\", "/", "\n", "\x0b", "\x01", "中", "é",
                                       "\xF0\x9F\x98\x80", "$type", "$ref", "Key", "0", "\xED\xA0\x80"};
  std::string s;
  for (int n = Pick(5); n > 0; --n) s += fragments[Pick(static_cast<int>(std::size(fragments)))];
  return s;
}

// Builds a value that fits the declared type, calling itself for elements, keys and members. The
// pool outlives the call, so a later graph may refer to nodes of an earlier one.
gj::Value ValueMaker::Make(const gj::Type& declared, int depth) {
  const gj::Type* type = &declared;
  if (type->kind == gj::Kind::Object) {
    static const gj::Type* const choices[] = {
        &gj::Builtin(gj::Kind::Boolean), &gj::Builtin(gj::Kind::Int32),  &gj::Builtin(gj::Kind::Int64),
        &gj::Builtin(gj::Kind::UInt64),  &gj::Builtin(gj::Kind::Single), &gj::Builtin(gj::Kind::Double),
        &gj::Builtin(gj::Kind::String),  &gj::Builtin(gj::Kind::Char),   &gj::TypeOf<Mood>(),
        &gj::ListOf(gj::ObjectType()),   &gj::DictionaryOf(gj::Builtin(gj::Kind::String), gj::ObjectType()),
        &gj::DictionaryOf(gj::ObjectType(), gj::ObjectType()), &gj::ArrayOf(gj::Builtin(gj::Kind::Int32)),
        &gj::TypeOf<Square>(),           &gj::TypeOf<Link>(),            &gj::TypeOf<Holder>(),
        &gj::TypeOf<Point>(),            &gj::TypeOf<Outer::Inner>(),
    };
    if (Pick(12) == 0) return {};
    type = choices[Pick(static_cast<int>(std::size(choices)))];
  }
  // From depth 4 on, collections stay empty and records leave out members that could nest further,
  // which ends the recursion.
  const bool deep = depth >= 4;
  // The pool mixes types, so a picked node is returned only if the declared type can hold it;
  // otherwise a new value is built below.
  if (type->IsTracked() && !shared_.empty() && Pick(4) == 0) {
    const gj::Value& again = shared_[static_cast<size_t>(Pick(static_cast<int>(shared_.size())))];
    if (declared.CanHold(*again.type())) return again;
  }
  switch (type->kind) {
    case gj::Kind::Boolean: return gj::Value::Boolean(Pick(2) == 1);
    case gj::Kind::Char: return gj::Value::Char(static_cast<char16_t>(Pick(3) ? Pick(128) : rng_()));
    case gj::Kind::Single: {
      uint32_t bits = rng_();
      // Half the values are raw bit patterns, which include NaN, infinities and subnormals; the
      // rest are exact eighths from -125 to 124.875.
      return gj::Value::Single(Pick(2) ? std::bit_cast<float>(bits) : static_cast<float>(Pick(2000) - 1000) / 8.0f);
    }
    case gj::Kind::Double: {
      uint64_t bits = (static_cast<uint64_t>(rng_()) << 32) | rng_();
      return gj::Value::Double(Pick(2) ? std::bit_cast<double>(bits) : (Pick(2000) - 1000) * 0.001);
    }
    case gj::Kind::String: return gj::Value::String(Text());
    case gj::Kind::UInt64: return gj::Value::UInteger((static_cast<uint64_t>(rng_()) << 32) | rng_());
    // Three in four are one of the first three members, so the type needs at least three. The rest
    // are numbers from 0 to 8, which may have no name.
    case gj::Kind::Enum: return gj::Value::Enum(*type, Pick(4) ? type->enumerators[static_cast<size_t>(Pick(3))].value : Pick(9));
    case gj::Kind::Array:
    case gj::Kind::List: {
      gj::Value node = arena_->NewNode(*type);
      // The node enters the pool before its elements are made, so an element can pick its own
      // container and close a cycle.
      if (type->IsTracked()) shared_.push_back(node);
      for (int n = deep ? 0 : Pick(4); n > 0; --n) node.Append(Make(*type->element, depth + 1));
      return node;
    }
    case gj::Kind::Dictionary: {
      gj::Value node = arena_->NewNode(*type);
      shared_.push_back(node);
      // Keys that are written alike are one key.
      std::vector<std::string> keys;
      for (int n = deep ? 0 : Pick(4); n > 0; --n) {
        gj::Value key = Make(*type->key, depth + 1);
        if (key.IsNull() || key.IsNode()) continue;
        // Written under the universal type, the key text includes the type tag, so an Int32 1 and
        // an Int64 1 stay separate keys.
        std::string text = gj::Write(key, gj::ObjectType());
        if (std::find(keys.begin(), keys.end(), text) != keys.end()) continue;
        keys.push_back(text);
        node.AppendPair(key, Make(*type->element, depth + 1));
      }
      return node;
    }
    case gj::Kind::Record: {
      const gj::Type* built = type;
      // Puts a derived Square where a Shape is declared, which makes the writer add a type tag.
      if (type == &gj::TypeOf<Shape>() && Pick(2)) built = &gj::TypeOf<Square>();
      gj::Value node = arena_->NewRecord(*built);
      if (built->IsTracked()) shared_.push_back(node);
      for (size_t i = 0; i < built->members.size(); ++i) {
        const gj::Type& m = *built->members[i].type;
        // Skipped members keep whatever NewRecord gave them.
        if (deep && (m.IsTracked() || m.kind == gj::Kind::Object || m.kind == gj::Kind::Array)) continue;
        node.SetItem(i, Make(m, depth + 1));
      }
      return node;
    }
    default: {
      // Dividing by 65536 keeps the sign and shrinks the number until it fits, at the latest at 0.
      // For Int32, 1099511627776 becomes 16777216 after one step.
      int64_t v = static_cast<int64_t>((static_cast<uint64_t>(rng_()) << 32) | rng_());
      while (!type->FitsUnderlying(v)) v /= 65536;
      return gj::Value::Integer(*type, v);
    }
  }
}

std::string Mutate(const std::string& text, std::mt19937& rng) {
  static const char* const tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", "null", "true", "-", "1e308", "0.5",
                                       "\"$ref\":\"0\"", "\"$ref\":\"1\"", "\"$id\":\"0\"", "\"$id\":\"1\"",
                                       "\"$content\":", "\"$type\":\"Tests.Square\"", "\"$type\":\"Tests.Link\"",
                                       "\"$type\":\"System.Int32\"", "\\u0000", "\\ud800", "//", "/*", "*/", "NaN"};
  std::string s = text;
  auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0; --edits) {
    // The extra position is the end of the text, so an insertion can also append.
    size_t at = pick(s.size() + 1);
    switch (rng() % 5) {
      case 0:
        if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
        break;
      case 1:
        if (!s.empty()) s.erase(pick(s.size()), 1 + pick(4));
        break;
      case 2: s.insert(at, tokens[pick(std::size(tokens))]); break;
      case 3:
        if (!s.empty()) {
          size_t from = pick(s.size());
          // substr makes a copy first, so inserting into the same string is well defined; a range
          // past the end is cut short.
          s.insert(at, s.substr(from, 1 + pick(12)));
        }
        break;
      // Cuts the text at the chosen position, which may empty it; later edits must therefore cope
      // with an empty string.
      default: s.resize(at); break;
    }
  }
  return s;
}

}  // namespace gjtest
