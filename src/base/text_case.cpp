/*
 * Changes the case of UTF-8 text and compares, searches and orders texts whatever their case.
 * Matching and plain ordering decode both texts side by side and compare the upper-cased
 * characters, so they need no converted copies. Ordering for readers goes to a collator of the
 * Unicode library instead, and falls back to the plain order when there is none.
 */
#include <memory>
#include <optional>

#include <unicode/coll.h>
#include <unicode/uchar.h>

#include "base/text.h"

namespace cinder {
namespace {

// Only Turkish pairs these with the Latin "i" and "I".
constexpr char32_t kDottedCapitalI = U'\u0130';
constexpr char32_t kDotlessSmallI = U'\u0131';

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string mapped;
    // A first guess, as a mapped character may take more or fewer bytes.
    mapped.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        AppendCodePoint(mapped, map(NextCodePoint(text, offset)));
    }
    return mapped;
}

/// Where `part` ends if it occurs at `offset`. The two cases of a letter may differ in their byte counts.
std::optional<size_t> MatchIgnoreCase(std::string_view text, size_t offset, std::string_view part) {
    for (size_t partOffset = 0; partOffset < part.size();) {
        // The end of `text` is tested first, since the decoder needs a byte to read. An empty
        // `part` matches at once and ends where it began.
        if (offset == text.size() || ToUpper(NextCodePoint(text, offset)) != ToUpper(NextCodePoint(part, partOffset))) {
            return std::nullopt;
        }
    }
    return offset;
}

std::unique_ptr<const icu::Collator> MakeCollator(icu::Collator::ECollationStrength strength) {
    // A device without a language would otherwise sort by character codes.
    const icu::Locale& device = icu::Locale::getDefault();
    // The Unicode library reports the plain C locale as "en_US_POSIX", whose variant is the one
    // tested here.
    const bool hasLanguage = std::string_view(device.getVariant()) != "POSIX";

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(hasLanguage ? device : icu::Locale::getRoot(), status));
    if (collator) {
        collator->setStrength(strength);
    }
    return collator;
}

int CollateWith(const icu::Collator* collator, std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    return collator != nullptr ? collator->compareUTF8(a, b, status) : CompareIgnoreCase(a, b);
}

}  // namespace

char32_t ToLower(char32_t character) {
    // The library would give a plain "i" here, and a plain "I" for the dotless letter in
    // `ToUpper`.
    return character == kDottedCapitalI ? character : static_cast<char32_t>(u_tolower(static_cast<UChar32>(character)));
}

char32_t ToUpper(char32_t character) {
    if (character < 0x80) {
        return character >= 'a' && character <= 'z' ? character - ('a' - 'A') : character;
    }
    return character == kDotlessSmallI ? character : static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, ToLower);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, ToUpper);
}

std::string Capitalize(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    size_t offset = 0;
    const char32_t first = NextCodePoint(text, offset);
    // The rest is copied byte for byte, so damaged sequences there stay as they are, unlike in
    // `ToUpper`.
    return ToUtf8(ToUpper(first)).append(text.substr(offset));
}

std::string FoldCase(std::string_view text) {
    // Upper case comes first because letters with two small forms meet there: "σ" and "ς" both
    // become "Σ", then "σ".
    return MapCharacters(text, [](char32_t character) { return ToLower(ToUpper(character)); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The match must also reach the end of `a`: "abc" against "AB" ends at 2, not 3. A failed
    // match equals no size.
    return MatchIgnoreCase(a, 0, b) == a.size();
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return MatchIgnoreCase(text, 0, prefix).has_value();
}

size_t FindIgnoreCase(std::string_view text, std::string_view part, size_t from) {
    for (size_t offset = from; offset < text.size(); NextCodePoint(text, offset)) {
        if (MatchIgnoreCase(text, offset, part)) {
            return offset;
        }
    }
    // The loop does not run at the very end of the text, where an empty `part` still matches. A
    // `from` beyond the end gives `npos`.
    return part.empty() && from == text.size() ? from : std::string_view::npos;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return FindIgnoreCase(text, part) != std::string_view::npos;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    size_t offsetA = 0;
    size_t offsetB = 0;
    while (offsetA < a.size() && offsetB < b.size()) {
        const char32_t characterA = ToUpper(NextCodePoint(a, offsetA));
        const char32_t characterB = ToUpper(NextCodePoint(b, offsetB));
        if (characterA != characterB) {
            return characterA < characterB ? -1 : 1;
        }
    }
    // Here one text begins with the other or they are alike: "ab" against "abc" gives 0 - 1 = -1.
    return int{offsetA < a.size()} - int{offsetB < b.size()};
}

int CollateIgnoreCase(std::string_view a, std::string_view b) {
    // Secondary strength tells accents apart but not case. The collator is made at the first call
    // and kept, so a later change of the device's language has no effect.
    static const auto collator = MakeCollator(icu::Collator::SECONDARY);
    return CollateWith(collator.get(), a, b);
}

}  // namespace cinder
