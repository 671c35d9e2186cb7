#pragma once
// Helpers shared by the value, reader and writer sources; not part of the public interface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::graphjson {
class Type;
class Value;
}  // namespace eng::graphjson

namespace eng::graphjson::detail {

// Number text with `digits` significant digits (15 for doubles): plain for exponents -5 < e < 15,
// else d.dddE+XX. No ".0" suffix; NaN and the infinities as NaN, Infinity, -Infinity.
std::string FormatSignificant(double v, int digits);
// A float rounded to 7 significant digits, as the double those digits denote.
double RoundSingle(float v);
// Locale-independent parse of the whole text as a double; empty on a syntax error. `overflow` is set
// when the magnitude is beyond the double range (the result is then infinite).
std::optional<double> ParseDouble(std::string_view text, bool* overflow = nullptr);
// Rounds half to even; empty for NaN and the infinities.
std::optional<double> RoundHalfEven(double v);
// Decimal integer text with optional surrounding white space and sign, as a signed magnitude.
bool ParseIntegerText(std::string_view s, bool& negative, uint64_t& magnitude);
// An integral value of kind `to` (also Char) from a signed magnitude; false when out of its range.
bool IntegralFromMagnitude(const Type& to, bool negative, uint64_t magnitude, Value& out, std::string* why);
// Rounded half to even first.
bool IntegralFromDouble(const Type& to, double d, Value& out, std::string* why);
// An enumeration value as text: its member name, flag names joined by ", ", or its number.
std::string EnumText(const Value& v);
// ASCII-case-insensitive comparison.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace eng::graphjson::detail
