#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/culture.h"

namespace cinder {

/// A finite number as decimal digits, for writing it under the patterns of "base/format.h".
/// Rounding works on the digits that a person sees, so 2.675 becomes 2.68 although its binary value is a little less.
class Decimal {
public:
    Decimal(uint64_t magnitude, bool isNegative);
    explicit Decimal(float number);
    explicit Decimal(double number);

    std::string ToString(std::string_view pattern, const Culture& culture) const;

private:
    /// What a pattern asks for.
    struct Picture {
        std::string prefix{};
        std::string suffix{};
        bool hasDigits = true;
        bool isGrouped = false;
        bool isPercentage = false;
        int minWholeDigits = 1;
        int minDecimals = 0;
        int maxDecimals = 0;

        static Picture Parse(std::string_view section);
    };

    void ReadScientific(std::string_view text);
    void DropTrailingZeros();
    bool IsZero() const { return _digits.empty(); }
    int Decimals() const;
    /// Position 0 is the first digit; there are zeros on both sides.
    char DigitAt(int position) const;

    Decimal RoundedFor(const Picture& picture) const;
    std::string WriteGeneral(const Culture& culture) const;
    std::string WriteSections(std::string_view pattern, const Culture& culture) const;
    std::string WriteSigned(const Picture& picture, const Culture& culture) const;
    std::string WriteMagnitude(const Picture& picture, const Culture& culture) const;

    /// Without leading or trailing zeros.
    std::string _digits;
    /// How many digits stand before the point; negative when zeros follow the point.
    int _point = 0;
    bool _isNegative = false;
    bool _isInteger = false;
};

}  // namespace cinder
