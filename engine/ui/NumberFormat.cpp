/*
 * Formats numbers and times for display from short patterns. FormatNumber picks the path: empty or
 * "G" for the general form, a known letter with optional digits for Standard, anything else for
 * Custom. Those two get their digits from Digits and decide on the minus sign by its result.
 * FormatWith fills placeholders in a longer text through FormatNumber, while FormatTime reads a
 * pattern language of its own.
 */
#include "eng/ui/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// |v| rounded to `decimals` places, halves away from zero, as digit strings.
void Digits(double v, int decimals, std::string& whole, std::string& frac) {
  // Rounds the scaled value as one integer and splits the digits afterwards, so carries work out:
  // 1.999 with two decimals becomes 200, then "2" and "00".
  long double scale = std::pow(10.0L, decimals);
  long double r = std::round(std::fabs(static_cast<long double>(v)) * scale);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0Lf", r);
  std::string all = buf;
  // Pads so that at least one whole digit remains: 0.05 with two decimals is "5", padded to "005"
  // and split into "0" and "05".
  if (static_cast<int>(all.size()) <= decimals) all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
  whole = all.substr(0, all.size() - static_cast<size_t>(decimals));
  frac = all.substr(all.size() - static_cast<size_t>(decimals));
}

// An empty string counts as zero too, which covers a fraction with no decimals.
bool IsZeroDigits(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

std::string Standard(double value, char kind, int n) {
  std::string whole, frac;
  if (kind == 'D') {
    // Whole-number formats cut the fraction off instead of rounding. The sign goes on after the
    // padding, so n counts digits only: -7.9 with n = 3 gives "-007".
    Digits(std::trunc(value), 0, whole, frac);
    if (static_cast<int>(whole.size()) < n) whole.insert(0, static_cast<size_t>(n) - whole.size(), '0');
    return (value < 0 && !IsZeroDigits(whole) ? "-" : "") + whole;
  }
  Digits(value, n, whole, frac);
  // A negative value that rounds to zero loses its sign: -0.004 with two decimals is "0.00".
  bool neg = value < 0 && !(IsZeroDigits(whole) && IsZeroDigits(frac));
  return (neg ? "-" : "") + whole + (n > 0 ? "." + frac : "");
}

std::string Custom(double value, std::string_view f) {
  // prefix literals, integer placeholders, optional ".", decimal placeholders, suffix literals
  size_t first = f.find_first_of("0#."), last = f.find_last_of("0#.");
  if (first == std::string_view::npos) return std::string(f);
  std::string_view prefix = f.substr(0, first), suffix = f.substr(last + 1), body = f.substr(first, last - first + 1);
  size_t dot = body.find('.');
  std::string_view ip = body.substr(0, dot), dp = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
  int minInt = 0, decimals = 0, minDec = 0;
  for (char c : ip) minInt += c == '0';
  // '#' allows a decimal, while the last '0' sets how many must stay. "0.0#" allows 2 and keeps 1,
  // so 1.5 stays "1.5" and 1.25 stays "1.25".
  for (char c : dp) {
    if (c == '0' || c == '#') ++decimals;
    if (c == '0') minDec = decimals;
  }
  std::string whole, frac;
  Digits(value, decimals, whole, frac);
  bool zero = IsZeroDigits(whole) && IsZeroDigits(frac);
  // A zero whole part shows only if the pattern asks for it: 0.5 is ".5" with "#.0" but "0.5" with
  // "0.0".
  if (IsZeroDigits(whole)) whole.clear();
  if (static_cast<int>(whole.size()) < minInt) whole.insert(0, static_cast<size_t>(minInt) - whole.size(), '0');
  while (static_cast<int>(frac.size()) > minDec && !frac.empty() && frac.back() == '0') frac.pop_back();
  std::string out = whole;
  if (!frac.empty()) out += "." + frac;
  // The sign goes on before the prefix is added, so it stands between prefix and digits.
  if (value < 0 && !zero) out.insert(0, "-");
  return std::string(prefix) + out + std::string(suffix);
}

}  // namespace

std::string FormatInt(long long value) { return std::to_string(value); }

std::string FormatNumber(double value, std::string_view format) {
  if (format.empty() || format == "G") {
    // Whole values skip "%.7g", which would turn 12345678 into 1.234568e+07. The limit also keeps
    // the cast within range and sends infinity to the printf path.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return FormatInt(static_cast<long long>(value));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
  }
  char k = format[0];
  if ((k == 'F' || k == 'f' || k == 'N' || k == 'n' || k == 'D' || k == 'd') &&
      format.find_first_not_of("0123456789", 1) == std::string_view::npos) {
    // A bare letter means two decimals, or no minimum width for D.
    int n = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : (k == 'D' || k == 'd' ? 0 : 2);
    char kind = (k == 'D' || k == 'd') ? 'D' : 'F';
    return Standard(value, kind, n);
  }
  return Custom(value, format);
}

std::string FormatTime(double seconds, std::string_view format) {
  if (seconds < 0) seconds = 0;
  // Time is cut to tenths, not rounded, so 59.96 shows as 59.9 and never as 60. The tiny addend
  // catches products that land just below a whole tenth.
  long long tenths = static_cast<long long>(std::floor(seconds * 10.0 + 1e-9));
  long long total = tenths / 10;
  bool hasHours = format.find("hh") != std::string_view::npos;
  long long h = hasHours ? total / 3600 : 0;
  // Without "hh" the minutes run past 59: 3725 seconds is "62:05" as mm:ss and "01:02:05" with
  // hours.
  long long m = hasHours ? (total / 60) % 60 : total / 60;
  long long s = total % 60;
  std::string out;
  for (size_t i = 0; i < format.size();) {
    auto two = [&](long long v) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%02lld", v);
      out += buf;
      i += 2;
    };
    std::string_view rest = format.substr(i);
    if (rest.substr(0, 2) == "hh") two(h);
    else if (rest.substr(0, 2) == "mm") two(m);
    else if (rest.substr(0, 2) == "ss") two(s);
    else if (rest[0] == 'f') {
      out += static_cast<char>('0' + tenths % 10);
      ++i;
    } else {
      out += rest[0];
      ++i;
    }
  }
  return out;
}

std::string FormatWith(std::string_view pattern, double value) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] == '0') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        // Text after "0:" is the number format, so "{0:F1}" with 2.25 gives "2.3"; "{0}" uses the
        // general form. An unclosed brace is copied as it stands.
        std::string_view inner = pattern.substr(i + 2, close - i - 2);
        out += FormatNumber(value, !inner.empty() && inner[0] == ':' ? inner.substr(1) : std::string_view());
        i = close;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace eng
