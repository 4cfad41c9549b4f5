#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

// Each parser takes the whole text or nothing, whatever the device's language. Overflow is a failure.

namespace cinder {

enum class IntegerSyntax {
    /// Digits, with an optional sign and surrounding white space: " +07 ".
    Lenient,
    /// Digits and nothing else: "07".
    DigitsOnly,
    /// Exactly what writing the number gives: "7" or "-7", but not "07", "+7" or "-0".
    Canonical,
};

/// For the signed and unsigned integers of 8 to 64 bits.
template <std::integral T>
std::optional<T> ParseInteger(std::string_view text, IntegerSyntax syntax = IntegerSyntax::Lenient);

inline std::optional<int32_t> ParseInt(std::string_view text, IntegerSyntax syntax = IntegerSyntax::Lenient) {
    return ParseInteger<int32_t>(text, syntax);
}

inline std::optional<int64_t> ParseInt64(std::string_view text, IntegerSyntax syntax = IntegerSyntax::Lenient) {
    return ParseInteger<int64_t>(text, syntax);
}

/// A decimal number with optional sign, point, exponent and surrounding white space; also "NaN" and "Infinity".
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// "true" or "false" in any case, with optional surrounding white space.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace cinder
