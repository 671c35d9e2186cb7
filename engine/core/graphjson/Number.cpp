/*
 * Converts between numbers and their text form with fixed rules for digits, exponents and special
 * values. FormatDouble and FormatSingle build on FormatSignificant, and singles first pass through
 * RoundSingle, which itself prints and parses again.
 */
#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Internal.h"
#include "eng/graphjson/Text.h"

namespace eng::graphjson {
namespace detail {

std::string FormatSignificant(double v, int digits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Negative zero also compares equal to 0, so it loses its sign here.
  if (v == 0) return "0";
  // printf rounds the exact binary value to the requested digits; its exponent is that of the first
  // significant digit after rounding.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  const char* p = buf;
  std::string out;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  std::string sig;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') sig += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (sig.size() > 1 && sig.back() == '0') sig.pop_back();
  const int n = static_cast<int>(sig.size());
  // With 15 digits, 1234.5 has digits "12345" and exponent 3, so four digits go before the point.
  // 0.0001 has exponent -4 and gets three zeros after "0.", while 1e15 falls through to "1E+15".
  if (exponent > -5 && exponent < digits) {
    if (exponent >= 0) {
      if (n <= exponent + 1) {
        out += sig;
        out.append(static_cast<size_t>(exponent + 1 - n), '0');
      } else {
        out.append(sig, 0, static_cast<size_t>(exponent + 1));
        out += '.';
        out.append(sig, static_cast<size_t>(exponent + 1), std::string::npos);
      }
    } else {
      out += "0.";
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += sig;
    }
    return out;
  }
  out += sig[0];
  if (n > 1) {
    out += '.';
    out.append(sig, 1, std::string::npos);
  }
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

double RoundSingle(float v) {
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(v));
  // The float nearest 0.1 widens to about 0.10000000149; printing seven digits and parsing them
  // gives the double 0.1.
  return *ParseDouble(buf);
}

std::optional<double> ParseDouble(std::string_view text, bool* overflow) {
  if (overflow) *overflow = false;
  if (text == "NaN") return std::nan("");
  if (text == "Infinity") return HUGE_VAL;
  if (text == "-Infinity") return -HUGE_VAL;
  // Only plain decimal forms: strtod would also take hexadecimal, "inf" and "nan(...)".
  if (text.empty() || text.size() > 1024) return std::nullopt;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return std::nullopt;
  // Created once and kept for the process, so the decimal point is "." whatever locale the program
  // sets.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  double v = strtod_l(copy.c_str(), &end, cLocale);
  // The parse must consume everything: for "1.5e" strtod stops before the "e", so the text is
  // rejected.
  if (end != copy.c_str() + copy.size() || end == copy.c_str()) return std::nullopt;
  // ERANGE can also report underflow, so only an infinite result counts as overflow.
  if (errno == ERANGE && std::isinf(v) && overflow) *overflow = true;
  return v;
}

std::optional<double> RoundHalfEven(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  double low = std::floor(v);
  double diff = v - low;
  if (diff > 0.5) return low + 1;
  if (diff < 0.5) return low;
  // On a tie the even neighbour wins: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3, which
  // is odd, so the result is -2.
  return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace detail

std::string FormatDouble(double v) {
  std::string s = detail::FormatSignificant(v, 15);
  // Whole numbers in plain form gain a suffix, so 3 becomes "3.0"; text with a point or exponent,
  // such as "1E+15", already reads as a floating value.
  if (std::isfinite(v) && s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

std::string FormatSingle(float v) {
  // The largest finite floats keep their exact double so that they read back as themselves.
  if (v == FLT_MAX || v == -FLT_MAX) return FormatDouble(static_cast<double>(v));
  return FormatDouble(detail::RoundSingle(v));
}

}  // namespace eng::graphjson
