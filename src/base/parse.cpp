/*
 * Turns text into numbers and truth values by peeling off white space and sign, then handing the
 * bare magnitude to `std::from_chars`. Both integer and floating-point parsing go through
 * `ReadWhole`, which insists that every character is used. Sign, range and spelling are checked
 * around it, and any failure comes back as an empty optional.
 */
#include "base/parse.h"

#include <charconv>
#include <limits>
#include <string>

#include "base/text.h"

namespace cinder {
namespace {

std::string_view TrimAscii(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const size_t begin = text.find_first_not_of(kWhiteSpace);
    return begin == std::string_view::npos ? "" : text.substr(begin, text.find_last_not_of(kWhiteSpace) + 1 - begin);
}

/// Removes a leading sign and says whether it was a minus.
bool TakeSign(std::string_view& text) {
    const bool isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return isNegative;
}

// Empty text, trailing characters and values out of range all give nothing: "12x" stops at the
// "x", before `end`.
template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    T value{};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

template <std::floating_point T>
std::optional<T> ParseFloating(std::string_view text) {
    text = TrimAscii(text);
    const T sign = TakeSign(text) ? -1 : 1;
    if (text == "NaN") {
        return std::numeric_limits<T>::quiet_NaN();
    }
    if (text == "Infinity") {
        return sign * std::numeric_limits<T>::infinity();
    }
    // `from_chars` would itself take a minus, "inf" or "nan" here, so "--1" and "inf" have to be
    // turned away first.
    if (text.empty() || !(IsAsciiDigit(text.front()) || text.front() == '.')) {
        return std::nullopt;
    }
    if (const auto magnitude = ReadWhole<T>(text)) {
        return sign * *magnitude;
    }
    // `from_chars` reports the same error for too large and too small, so a wider type tells them
    // apart. As a float, "1e-50" reads as 0 and "1e50" as nothing.
    const auto wide = ReadWhole<long double>(text);
    const bool isVanishinglySmall = wide && *wide < 1;
    return isVanishinglySmall ? std::optional<T>(0) : std::nullopt;
}

}  // namespace

template <std::integral T>
std::optional<T> ParseInteger(std::string_view text, IntegerSyntax syntax) {
    std::string_view digits = syntax == IntegerSyntax::Lenient ? TrimAscii(text) : text;
    // A sign left in place makes the unsigned read below fail, which is how `DigitsOnly` rejects
    // "-7" and the other forms reject "+-7".
    const bool isNegative = syntax != IntegerSyntax::DigitsOnly && TakeSign(digits);
    const auto magnitude = ReadWhole<uint64_t>(digits);
    if (!magnitude) {
        return std::nullopt;
    }
    // 128 bits hold any 64-bit magnitude with either sign. A narrowing that changes the number
    // shows it did not fit: for `uint8_t`, 300 becomes 44 and -1 becomes 255.
    const __int128 wide = isNegative ? -static_cast<__int128>(*magnitude) : *magnitude;
    const auto value = static_cast<T>(wide);
    if (value != wide || (syntax == IntegerSyntax::Canonical && std::to_string(value) != text)) {
        return std::nullopt;
    }
    return value;
}

// The template's body is visible only in this file, so each integer type that callers use needs
// its line here.
template std::optional<int8_t> ParseInteger(std::string_view, IntegerSyntax);
template std::optional<uint8_t> ParseInteger(std::string_view, IntegerSyntax);
template std::optional<int16_t> ParseInteger(std::string_view, IntegerSyntax);
template std::optional<uint16_t> ParseInteger(std::string_view, IntegerSyntax);
template std::optional<int32_t> ParseInteger(std::string_view, IntegerSyntax);
template std::optional<uint32_t> ParseInteger(std::string_view, IntegerSyntax);
template std::optional<int64_t> ParseInteger(std::string_view, IntegerSyntax);
template std::optional<uint64_t> ParseInteger(std::string_view, IntegerSyntax);

std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimView(text);
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    return EqualsIgnoreCase(text, "false") ? std::optional(false) : std::nullopt;
}

}  // namespace cinder
