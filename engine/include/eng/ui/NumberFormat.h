#pragma once
// Numbers as interface texts show them: "." as the decimal point, no grouping, halves rounded away from
// zero. Formats: "F<n>" and "N<n>" (n decimals), "D<n>" (at least n digits), and patterns of "0" (digit
// always shown), "#" (digit when significant) and "." with literal text around them ("00", "0.00",
// "+0.0", "#", "0."). Times: "mm:ss", "mm:ss.f", "hh:mm:ss".
#include <string>
#include <string_view>

namespace eng {

std::string FormatNumber(double value, std::string_view format = {});
std::string FormatInt(long long value);
// Elapsed seconds in a time pattern; minutes and hours do not wrap past their largest field.
std::string FormatTime(double seconds, std::string_view format);
// "{0}" and "{0:format}" replaced by the number.
std::string FormatWith(std::string_view pattern, double value);

}  // namespace eng
