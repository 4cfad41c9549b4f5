#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/culture.h"
#include "base/date_time.h"

// The "{0}" formats of translated texts. A placeholder is {index[,width][:pattern]}; a negative width aligns left,
// and "{{" and "}}" are braces. Number patterns:
//
//   none           all digits; for a float the fewest that read back as the same value
//   D2  X8  x2     an integer with at least so many decimal or hexadecimal digits
//   F1  N0  P0     so many decimals: plain, in groups of thousands, as a percentage
//   00  0.#  #,0   a picture: 0 is a digit, # a digit unless it is a needless zero, a comma turns groups on
//   +0.0;-0.0;0    pictures for positive numbers, negative numbers and zero
//
// Patterns round halves away from zero. For date patterns see `DateTime::ToString`.

namespace cinder {

/// One argument of a format. It refers to a text argument without copying it.
class FormatArg {
public:
    FormatArg(std::string_view text) : _value(text) {}
    FormatArg(const std::string& text) : _value(std::string_view(text)) {}
    FormatArg(const char* text) : _value(std::string_view(text)) {}
    FormatArg(char character) : _value(character) {}
    FormatArg(float number) : _value(number) {}
    FormatArg(double number) : _value(number) {}
    FormatArg(DateTime moment) : _value(moment) {}

    template <std::integral T>
    FormatArg(T number) {
        if constexpr (std::same_as<T, bool>) {
            _value = std::string_view(number ? "True" : "False");
        } else {
            _value = Integer{.bits = static_cast<uint64_t>(number), .size = sizeof(T), .isSigned = std::is_signed_v<T>};
        }
    }

    /// An enumeration is written as its number.
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}

    /// A missing value is written as nothing.
    template <class T>
    FormatArg(const std::optional<T>& value) : FormatArg(value ? FormatArg(*value) : FormatArg("")) {}

    std::string ToString(std::string_view pattern, const Culture& culture) const;

private:
    struct Integer {
        uint64_t bits;
        uint8_t size;
        bool isSigned;
    };

    std::variant<std::string_view, char, Integer, float, double, DateTime> _value;
};

/// Nothing when `format` is malformed or names an argument that is not there.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> arguments,
                                     const Culture& culture = Culture::Current());

/// `Format("{0}:{1:00}", 3, 7)` gives "3:07". A faulty format comes back as it is.
template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... arguments) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(arguments)...};
    auto text = TryFormat(format, list, culture);
    return text ? *std::move(text) : std::string(format);
}

/// Formats for the player, with the device's separators.
template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return Format(Culture::Current(), format, arguments...);
}

/// Formats the same on every device.
template <class... Args>
std::string FormatInvariant(std::string_view format, const Args&... arguments) {
    return Format(Culture::Invariant(), format, arguments...);
}

/// `FormatNumber(1234.56, "N1")` gives "1,234.6", or "1 234,6" on a Russian device.
inline std::string FormatNumber(FormatArg number, std::string_view pattern = {},
                                const Culture& culture = Culture::Current()) {
    return number.ToString(pattern, culture);
}

/// An amount that the player reads, such as gold or a price, in groups of thousands: "200,000", or "200 000" where
/// the current culture is Russian. The "{0:N0}" of a text does the same.
inline std::string FormatAmount(int64_t amount) {
    return FormatNumber(amount, "N0");
}

/// Without a pattern, the shortest text that reads back as the same value: 0.1f gives "0.1", 1e-5f "1E-05".
inline std::string FormatNumberInvariant(FormatArg number, std::string_view pattern = {}) {
    return number.ToString(pattern, Culture::Invariant());
}

}  // namespace cinder
