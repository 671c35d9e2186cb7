/*
 * Converts text between UTF-8 and UTF-16 without ever rejecting it. Malformed UTF-8 turns into
 * replacement characters, while unpaired surrogates are carried through in both directions as
 * three-byte sequences. Decoding checks each sequence byte by byte, and encoding first joins
 * surrogate pairs and then writes one code point at a time.
 */
#include "eng/graphjson/Text.h"

namespace eng::graphjson {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// U+20AC takes the three-byte branch and gives E2 82 AC. Surrogate values are not filtered out and
// take that branch too.
void Put(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  // Enough for any input, as no sequence yields more units than it has bytes.
  out.reserve(s.size());
  size_t i = 0;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < s.size()) {
    unsigned char b = byte(i);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    int length = 0;
    uint32_t cp = 0;
    // Bounds of the second byte, which rule out overlong forms and code points above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms. They end up in the last
    // branch, as do stray continuation bytes and F5 to FF, and are replaced one by one.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    // The longest valid beginning of a broken sequence counts as one replacement.
    size_t k = 1;
    for (; k < static_cast<size_t>(length); ++k) {
      if (i + k >= s.size()) break;
      unsigned char c = byte(i + k);
      if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    // In E2 82 41 the third byte does not fit, so two bytes become one replacement and decoding
    // resumes at 41, which is kept as "A".
    if (k < static_cast<size_t>(length)) {
      out += kReplacement;
      i += k;
      continue;
    }
    i += static_cast<size_t>(length);
    // U+1F600 leaves F600 after the subtraction, which splits into D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      // Three-byte surrogates are kept as the lone units they stand for.
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string FromUtf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t u = units[i];
    // A high surrogate without a low one after it, or a low one on its own, is written as it
    // stands by the other branch.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      Put(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
      ++i;
    } else {
      Put(out, u);
    }
  }
  return out;
}

}  // namespace eng::graphjson
