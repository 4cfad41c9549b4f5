#include "base/decimal.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"

namespace cinder {
namespace {

// Beyond these powers of ten a float without a pattern is written with an exponent.
constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = 14;

constexpr int kDefaultDecimals = 2;
constexpr int kGroupSize = 3;

std::string ShortestScientific(auto number) {
    char text[32];
    return {text, std::to_chars(std::begin(text), std::end(text), number, std::chars_format::scientific).ptr};
}

}  // namespace

Decimal::Decimal(uint64_t magnitude, bool isNegative)
    : _digits(std::to_string(magnitude)),
      _point(static_cast<int>(_digits.size())),
      _isNegative(isNegative),
      _isInteger(true) {
    DropTrailingZeros();
}

Decimal::Decimal(float number) {
    ReadScientific(ShortestScientific(number));
}

Decimal::Decimal(double number) {
    ReadScientific(ShortestScientific(number));
}

void Decimal::ReadScientific(std::string_view text) {
    const size_t exponent = text.find('e');
    std::ranges::copy_if(text.substr(0, exponent), std::back_inserter(_digits), IsAsciiDigit);
    _point = ParseInt(text.substr(exponent + 1)).value_or(0) + 1;
    _isNegative = text.starts_with('-');
    DropTrailingZeros();
}

void Decimal::DropTrailingZeros() {
    _digits.erase(_digits.find_last_not_of('0') + 1);
    if (IsZero()) {
        _point = 0;
        _isNegative = false;
    }
}

int Decimal::Decimals() const {
    return std::max(static_cast<int>(_digits.size()) - _point, 0);
}

char Decimal::DigitAt(int position) const {
    return position >= 0 && position < std::ssize(_digits) ? _digits[static_cast<size_t>(position)] : '0';
}

Decimal Decimal::RoundedFor(const Picture& picture) const {
    Decimal rounded = *this;
    rounded._point += picture.isPercentage ? 2 : 0;

    const int kept = rounded._point + picture.maxDecimals;
    std::string& digits = rounded._digits;
    digits = _digits.substr(0, static_cast<size_t>(std::max(kept, 0)));
    if (DigitAt(kept) >= '5') {
        digits.erase(digits.find_last_not_of('9') + 1);
        if (digits.empty()) {
            digits = "1";
            ++rounded._point;
        } else {
            ++digits.back();
        }
    }
    rounded.DropTrailingZeros();
    return rounded;
}

Decimal::Picture Decimal::Picture::Parse(std::string_view section) {
    Picture picture{.hasDigits = false, .minWholeDigits = 0};
    bool isAfterPoint = false;
    for (size_t offset = 0; offset < section.size(); ++offset) {
        const char symbol = section[offset];
        std::string& literal = picture.hasDigits ? picture.suffix : picture.prefix;
        if (symbol == '0' || symbol == '#') {
            picture.hasDigits = true;
            if (isAfterPoint) {
                ++picture.maxDecimals;
                picture.minDecimals = symbol == '0' ? picture.maxDecimals : picture.minDecimals;
            } else if (symbol == '0' || picture.minWholeDigits > 0) {
                ++picture.minWholeDigits;
            }
        } else if (symbol == '.' && !isAfterPoint) {
            isAfterPoint = true;
        } else if (symbol == ',' && picture.hasDigits && !isAfterPoint) {
            picture.isGrouped = true;
        } else if (symbol == '\\') {
            literal += section.substr(++offset, 1);
        } else if (symbol == '\'') {
            const size_t close = std::min(section.find('\'', offset + 1), section.size());
            literal += section.substr(offset + 1, close - offset - 1);
            offset = close;
        } else {
            picture.isPercentage |= symbol == '%';
            literal += symbol;
        }
    }
    return picture;
}

std::string Decimal::ToString(std::string_view pattern, const Culture& culture) const {
    if (pattern.empty() || pattern == "G" || pattern == "R") {
        return WriteGeneral(culture);
    }
    const auto precision = ParseInteger<uint8_t>(pattern.substr(1), IntegerSyntax::DigitsOnly);
    if (precision || pattern.size() == 1) {
        const int decimals = precision.value_or(kDefaultDecimals);
        switch (const char32_t kind = ToUpper(static_cast<char32_t>(pattern.front()))) {
            case 'D': return WriteSigned({.minWholeDigits = std::max<int>(precision.value_or(1), 1)}, culture);
            case 'F':
            case 'N':
            case 'P':
                return WriteSigned({.suffix = kind == 'P' ? " %" : "",
                                    .isGrouped = kind != 'F',
                                    .isPercentage = kind == 'P',
                                    .minDecimals = decimals,
                                    .maxDecimals = decimals},
                                   culture);
            default: break;
        }
    }
    return WriteSections(pattern, culture);
}

std::string Decimal::WriteGeneral(const Culture& culture) const {
    const int exponent = _point - 1;
    if (_isInteger || (exponent >= kSmallestPlainExponent && exponent <= kLargestPlainExponent)) {
        return WriteSigned({.maxDecimals = Decimals()}, culture);
    }
    Decimal mantissa = *this;
    mantissa._point = 1;
    return fmt::format("{}E{:+03}", mantissa.WriteGeneral(culture), exponent);
}

std::string Decimal::WriteSections(std::string_view pattern, const Culture& culture) const {
    enum Section : size_t { kPositive, kNegative, kZero };
    const auto sections = Split(pattern, ';');
    const auto has = [&](Section section) { return section < sections.size() && !sections[section].empty(); };

    const bool hasOwnSign = _isNegative && has(kNegative);
    const Picture picture = Picture::Parse(sections[hasOwnSign ? kNegative : kPositive]);
    const Decimal rounded = RoundedFor(picture);
    if (rounded.IsZero()) {
        return rounded.WriteMagnitude(Picture::Parse(sections[has(kZero) ? kZero : kPositive]), culture);
    }
    return hasOwnSign ? rounded.WriteMagnitude(picture, culture) : WriteSigned(picture, culture);
}

std::string Decimal::WriteSigned(const Picture& picture, const Culture& culture) const {
    const Decimal rounded = RoundedFor(picture);
    return (rounded._isNegative ? "-" : "") + rounded.WriteMagnitude(picture, culture);
}

std::string Decimal::WriteMagnitude(const Picture& picture, const Culture& culture) const {
    std::string text = picture.prefix;
    if (!picture.hasDigits) {
        return text;
    }
    for (int left = std::max(_point, picture.minWholeDigits); left > 0; --left) {
        text += DigitAt(_point - left);
        if (picture.isGrouped && left > 1 && (left - 1) % kGroupSize == 0) {
            text += culture.groupSeparator;
        }
    }
    const int decimals = std::max(Decimals(), picture.minDecimals);
    if (decimals > 0) {
        text += culture.decimalSeparator;
    }
    for (int place = 0; place < decimals; ++place) {
        text += DigitAt(_point + place);
    }
    return text + picture.suffix;
}

}  // namespace cinder
