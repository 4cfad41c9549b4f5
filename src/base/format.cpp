#include "base/format.h"

#include <cmath>

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/parse.h"
#include "base/text.h"

namespace cinder {
namespace {

/// Fills in the part of a placeholder between its braces.
std::optional<std::string> FillPlaceholder(std::string_view placeholder, std::span<const FormatArg> arguments,
                                           const Culture& culture) {
    const size_t colon = placeholder.find(':');
    const std::string_view pattern = colon == std::string_view::npos ? "" : placeholder.substr(colon + 1);
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = head.find(',');

    const auto index = ParseInteger<uint16_t>(TrimEnd(head.substr(0, comma)), IntegerSyntax::DigitsOnly);
    const auto width = ParseInteger<int16_t>(comma == std::string_view::npos ? "0" : head.substr(comma + 1));
    if (!index || *index >= arguments.size() || !width) {
        return std::nullopt;
    }
    const std::string text = arguments[*index].ToString(pattern, culture);
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

/// Nothing unless `pattern` is "X" or "x", with an optional number of digits.
std::optional<std::string> WriteHexadecimal(uint64_t bits, std::string_view pattern) {
    if (!StartsWithIgnoreCase(pattern, "x")) {
        return std::nullopt;
    }
    const auto width = ParseInteger<uint8_t>(pattern.size() == 1 ? "0" : pattern.substr(1), IntegerSyntax::DigitsOnly);
    if (!width) {
        return std::nullopt;
    }
    return PadLeft(pattern.front() == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits), *width, '0');
}

/// An integer of `size` bytes, which `bits` holds sign-extended where it is signed.
std::string WriteInteger(uint64_t bits, uint8_t size, bool isSigned, std::string_view pattern, const Culture& culture) {
    const uint64_t ownBits = bits & (UINT64_MAX >> (64 - 8 * size));
    if (auto hexadecimal = WriteHexadecimal(ownBits, pattern)) {
        return *std::move(hexadecimal);
    }
    const bool isNegative = isSigned && static_cast<int64_t>(bits) < 0;
    return Decimal(isNegative ? -bits : bits, isNegative).ToString(pattern, culture);
}

template <std::floating_point T>
std::string WriteReal(T value, std::string_view pattern, const Culture& culture) {
    if (std::isfinite(value)) {
        return Decimal(value).ToString(pattern, culture);
    }
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

std::string FormatArg::ToString(std::string_view pattern, const Culture& culture) const {
    const auto write = [&]<class T>(const T& value) -> std::string {
        if constexpr (std::same_as<T, Integer>) {
            return WriteInteger(value.bits, value.size, value.isSigned, pattern, culture);
        } else if constexpr (std::floating_point<T>) {
            return WriteReal(value, pattern, culture);
        } else if constexpr (std::same_as<T, DateTime>) {
            return pattern.empty() ? value.ToString() : value.ToString(pattern);
        } else {
            return std::string{value};
        }
    };
    return std::visit(write, _value);
}

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> arguments,
                                     const Culture& culture) {
    std::string text;
    while (true) {
        const size_t brace = format.find_first_of("{}");
        text += format.substr(0, brace);
        if (brace == std::string_view::npos) {
            return text;
        }
        format.remove_prefix(brace);

        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const size_t close = format.find('}');
        if (close == 0 || close == std::string_view::npos) {
            return std::nullopt;
        }
        const auto filled = FillPlaceholder(format.substr(1, close - 1), arguments, culture);
        if (!filled) {
            return std::nullopt;
        }
        text += *filled;
        format.remove_prefix(close + 1);
    }
}

}  // namespace cinder
