/*
 * Turns decimal text into doubles, and doubles or 64-bit integers into 16-bit and 32-bit fields.
 * Parse needs the whole trimmed text to be one finite fixed-format number. LeadingNumber reads
 * only a leading number and maps overflow to the double limits. Rounding goes through one template
 * that rounds half to even and clamps to the target range. ParseInt16 chains Parse into that
 * rounding.
 */
#include "engine/globals/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Numbers {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// NaN gives 0. The limits are compared as doubles before the cast, so an out-of-range value clamps
// instead of overflowing: for int16, 2.5 gives 2, 3.5 gives 4 and 40000.2 gives 32767.
template <class Int>
Int RoundHalfEvenSaturated(double value)
{
    if (std::isnan(value))
        return 0;
    double rounded = std::nearbyint(value);  // the default rounding mode is half to even
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<double> Parse(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    // With chars_format::fixed an exponent such as "1e5" is not read, so it fails the full-length
    // check below. The '+' was stripped above because from_chars does not take one.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Trailing text ("12abc"), overflow and "inf" or "nan" all give nothing.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double LeadingNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // On overflow, end still marks the matched digits. A whole part with no nonzero digit means
    // the magnitude is below 1, so the value underflowed to 0. A "-" followed by hundreds of
    // digits gives lowest().
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: the whole part tells which.
        const std::string_view number(text.data(), static_cast<std::size_t>(end - text.data()));
        const std::string_view whole = number.substr(0, number.find('.'));
        if (whole.find_first_of("123456789") == std::string_view::npos)
            return 0.0;
        return number.front() == '-' ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    }
    // from_chars takes "inf", "infinity" and "nan" as numbers: words such as
    // "Info" are no decimal number here.
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

std::int16_t RoundToInt16(double value) { return RoundHalfEvenSaturated<std::int16_t>(value); }

std::int32_t RoundToInt32(double value) { return RoundHalfEvenSaturated<std::int32_t>(value); }

// Flooring first leaves the half-even step nothing to round: -2.5 gives -3.
std::int16_t FloorToInt16(double value) { return RoundHalfEvenSaturated<std::int16_t>(std::floor(value)); }

// 70000 gives 32767; -70000 gives -32768.
std::int16_t SaturateToInt16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

std::int32_t SaturateToInt32(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// " 2.5 " gives 2; "abc" gives fallback.
std::int16_t ParseInt16(std::string_view text, std::int16_t fallback)
{
    auto value = Parse(text);
    return value ? RoundToInt16(*value) : fallback;
}

}  // namespace Numbers
