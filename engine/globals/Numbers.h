#pragma once
// The number rules of the data files: decimal text, rounded half to even into
// 16-bit or 32-bit fields, except the description file's numbers, which are
// rounded down. Values outside a field's range saturate instead of failing.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Numbers {

// The value of a decimal text (blanks around it allowed), or nothing when the
// text is not a number.
std::optional<double> Parse(std::string_view text);

// The decimal number at the start of a text, after any blanks: "12abc" gives
// 12, "-2.5 m" -2.5, "abc", "Info", "nan" and "" 0. Settings lines are read this way, so a
// note after the number does not spoil it.
double LeadingNumber(std::string_view text);

std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);
std::int16_t FloorToInt16(double value);
std::int16_t SaturateToInt16(std::int64_t value);
std::int32_t SaturateToInt32(std::int64_t value);

// Parse then round; a text that is not a number gives fallback.
std::int16_t ParseInt16(std::string_view text, std::int16_t fallback = 0);

}  // namespace Numbers
