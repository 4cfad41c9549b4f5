/*
 * Converts between UTF-8, UTF-16 and UTF-32, and measures and cuts UTF-8 text in UTF-16 units.
 * Forward reading rests on one decoder that reports damage as a negative number; callers either
 * turn that into the replacement character or, when validating, stop at it. Offsets count bytes,
 * while lengths and positions count units.
 */
#include <algorithm>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "base/text.h"

namespace cinder {
namespace {

constexpr size_t kLongestSequence = 4;

/// Negative for a damaged sequence.
UChar32 Decode(std::string_view text, size_t& offset) {
    UChar32 character = 0;
    // The library's macro steps the offset within its own conditions.
    U8_NEXT(text.data(), offset, text.size(), character);  // NOLINT(bugprone-inc-dec-in-conditions)
    return character;
}

int Utf16Units(char32_t character) {
    return U16_LENGTH(character);
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& offset) {
    const UChar32 character = Decode(text, offset);
    return character < 0 ? kReplacementCharacter : static_cast<char32_t>(character);
}

char32_t PreviousCodePoint(std::string_view text, size_t& offset) {
    // The library steps back with 32-bit indexes, so it gets a window of at most four bytes. From
    // offset 10 the window starts at 6 and `position` is 4; a two-byte character leaves 2, which
    // makes the offset 8.
    const size_t windowStart = offset - std::min(offset, kLongestSequence);
    const auto* window = reinterpret_cast<const uint8_t*>(text.data()) + windowStart;
    auto position = static_cast<int32_t>(offset - windowStart);
    UChar32 character = 0;
    U8_PREV_OR_FFFD(window, 0, position, character);
    offset = windowStart + static_cast<size_t>(position);
    return static_cast<char32_t>(character);
}

void AppendCodePoint(std::string& text, char32_t character) {
    // The macro below checks nothing, so values that UTF-8 cannot hold are replaced first; what
    // remains fits in four bytes.
    if (character > 0x10FFFF || U_IS_SURROGATE(character)) {
        character = kReplacementCharacter;
    }
    char bytes[kLongestSequence];
    size_t size = 0;
    U8_APPEND_UNSAFE(bytes, size, character);
    text.append(bytes, size);
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    for (size_t offset = 0; offset < text.size();) {
        characters += NextCodePoint(text, offset);
    }
    return characters;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t character = NextCodePoint(text, offset);
        if (Utf16Units(character) == 1) {
            units += static_cast<char16_t>(character);
        } else {
            // Beyond U+FFFF a character takes two units: U+1F600 becomes D83D DE00.
            units += {U16_LEAD(character), U16_TRAIL(character)};
        }
    }
    return units;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) {
        AppendCodePoint(bytes, character);
    }
    return bytes;
}

std::string ToUtf8(char32_t character) {
    return ToUtf8(std::u32string_view(&character, 1));
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t offset = 0; offset < bytes.size();) {
        // Tests the raw result, because a replacement character that is properly encoded in the
        // input is valid.
        if (Decode(bytes, offset) < 0) {
            return false;
        }
    }
    return true;
}

std::string RepairUtf8(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : ToUtf8(ToUtf32(bytes));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\uFEFF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    for (size_t offset = 0; offset < text.size();) {
        length += Utf16Units(NextCodePoint(text, offset));
    }
    return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
    size_t begin = 0;
    int64_t position = 0;
    // A pair that straddles `start` is passed over whole, which leaves `position` one beyond
    // `start`.
    while (begin < text.size() && position < start) {
        position += Utf16Units(NextCodePoint(text, begin));
    }
    // Counted from `start`, not from `position`, so a pair left out there still uses up one unit
    // of the length. A negative `start` counts as 0, and 64 bits keep the default length from
    // overflowing.
    const int64_t limit = int64_t{std::max(start, 0)} + length;
    size_t end = begin;
    for (size_t next = begin; next < text.size(); end = next) {
        position += Utf16Units(NextCodePoint(text, next));
        // `end` moves only after a character has fitted: for "a" and U+1F600 with a length of 2,
        // the position reaches 3 and just "a" is kept.
        if (position > limit) {
            break;
        }
    }
    return std::string(text.substr(begin, end - begin));
}

std::string Utf16Left(std::string_view text, int length) {
    return Utf16Substring(text, 0, length);
}

std::string Utf16Right(std::string_view text, int length) {
    // A `length` beyond the text makes the start negative, which gives the whole text.
    return Utf16Substring(text, Utf16Length(text) - std::max(length, 0));
}

std::string PadLeft(std::string_view text, int length, char fill) {
    // A text that is too long makes the count negative, so nothing is added and nothing is cut:
    // "7" padded to 3 with "0" gives "007".
    return Repeat({&fill, 1}, length - Utf16Length(text)).append(text);
}

std::string PadRight(std::string_view text, int length, char fill) {
    return std::string(text) + Repeat({&fill, 1}, length - Utf16Length(text));
}

}  // namespace cinder
