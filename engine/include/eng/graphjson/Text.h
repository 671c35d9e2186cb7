#pragma once
// The text form of value graphs: compact JSON with "$type" tags, "$content" wrappers and "$id"/"$ref"
// for shared objects, and a tolerant reader (comments, text after the first value, numbers crossing
// between integral and floating).
#include <stdexcept>
#include <string>
#include <string_view>

#include "eng/graphjson/Value.h"

namespace eng::graphjson {

// Text that is empty or not JSON.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReadOptions {
  // Deepest nesting of arrays, lists, dictionaries and records a text may hold. Each level costs stack in
  // the reader and the writer; stored settings keep the default, long linked data assets may raise it.
  int maxDepth = 64;
};

enum class ReadStatus {
  Ok,
  NotJson,     // empty text, not JSON, truncated, bad escape, number out of range, nested too deep
  Unreadable,  // JSON, but not a value of the declared type (also: unknown "$type", "$ref" to no "$id")
};

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  Value value;        // absent unless Ok (and absent when the text is null)
  std::string error;  // why, when not Ok
  bool ok() const { return status == ReadStatus::Ok; }
};

// Reads the first JSON value of the text as a value of the declared type. Never throws.
ReadResult Read(std::string_view text, const Type& declared, const ReadOptions& options = {});

// Writes a value with a declared type: tags where the runtime type differs from an open declared type,
// shared objects numbered in the order they are first met and written once.
std::string Write(const Value& value, const Type& declared);

// Number text: 15 significant digits, plain between 1E-05 and 1E+15, ".0" on integral plain numbers.
std::string FormatDouble(double v);
// Rounded to 7 significant digits first, then written as a double.
std::string FormatSingle(float v);

// Text units: stored strings are UTF-8, with lone UTF-16 surrogates kept as their three-byte forms so
// that any escaped text reads back unchanged. Invalid bytes decode as U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view units);

}  // namespace eng::graphjson
