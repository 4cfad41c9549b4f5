#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. Where a rule counts "characters" it means UTF-16 units, because the servers do.
// For exact searches use std::string's own find, starts_with and ends_with.

namespace cinder {

// Encoding ------------------------------------------------------------------------------------------------------------

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Decodes the character at `offset` and steps over it. A damaged sequence reads as `kReplacementCharacter`.
char32_t NextCodePoint(std::string_view text, size_t& offset);
/// Steps back over the character that ends at `offset` and returns it.
char32_t PreviousCodePoint(std::string_view text, size_t& offset);
void AppendCodePoint(std::string& text, char32_t character);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t character);

bool IsValidUtf8(std::string_view bytes);
/// Makes text of bytes from outside: each damaged sequence becomes `kReplacementCharacter`.
std::string RepairUtf8(std::string_view bytes);
std::string_view WithoutByteOrderMark(std::string_view text);

// Length and cutting, in UTF-16 units. A character that a cut would split is left out whole. --------------------------

int Utf16Length(std::string_view text);
/// The first `length` units, or all of a shorter text.
std::string Utf16Left(std::string_view text, int length);
/// The last `length` units, or all of a shorter text.
std::string Utf16Right(std::string_view text, int length);
/// Up to `length` units from `start` on.
std::string Utf16Substring(std::string_view text, int start, int length = INT32_MAX);

std::string PadLeft(std::string_view text, int length, char fill = ' ');
std::string PadRight(std::string_view text, int length, char fill = ' ');

// Classes of characters, by Unicode's rules ---------------------------------------------------------------------------

bool IsWhiteSpace(char32_t character);
bool IsDigit(char32_t character);
bool IsLetterOrDigit(char32_t character);
bool IsUpper(char32_t character);
bool IsControl(char32_t character);

constexpr bool IsAsciiDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

// Trimming ------------------------------------------------------------------------------------------------------------

/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

std::string Trim(std::string_view text);
std::string TrimEnd(std::string_view text);
/// `Trim` without the copy.
std::string_view TrimView(std::string_view text);

/// These remove any of `characters` instead of white space.
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);

// Case: one character for one, and the same in every language ---------------------------------------------------------

char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// Upper-cases the first character only.
std::string Capitalize(std::string_view text);
/// A key that is the same for all texts that differ only in case.
std::string FoldCase(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
/// The byte offset of the first match at or after `from`, or `npos`.
size_t FindIgnoreCase(std::string_view text, std::string_view part, size_t from = 0);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Ordering: negative when `a` comes first, zero when the two rank alike -----------------------------------------------

/// By the codes of the upper-cased characters.
int CompareIgnoreCase(std::string_view a, std::string_view b);
/// As a dictionary in the device's language would, whatever the case: for lists that the player reads.
int CollateIgnoreCase(std::string_view a, std::string_view b);

/// Orders a `std::map` or `std::set` whose keys ignore case.
struct IgnoreCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoreCase(a, b) < 0; }
};

/// With `std::equal_to<>`, lets a hash table keyed by `std::string` be searched with a view.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Splitting, joining and replacing ------------------------------------------------------------------------------------

struct SplitOptions {
    /// Otherwise n separators always give n + 1 pieces, and the empty text gives one.
    bool dropEmpty = false;
    /// Trims each piece, before it is tested for being empty.
    bool trim = false;
    /// The most pieces to give; the last one holds all the rest, separators included.
    size_t limit = SIZE_MAX;
};

/// `Split("a;;b", ';', {.dropEmpty = true})` gives "a" and "b".
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = {});
std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options = {});
/// Splits at each of the ASCII characters in `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options = {});

template <class Pieces = std::initializer_list<std::string_view>>
std::string Join(const Pieces& pieces, std::string_view separator) {
    std::string joined;
    std::string_view gap;
    for (const auto& piece : pieces) {
        joined.append(gap).append(piece);
        gap = separator;
    }
    return joined;
}

/// Replaces every occurrence, left to right; what was put in is not searched again.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Repeat(std::string_view text, int count);
/// `text` with &, <, > and " written as entities, to stand as an element's text or an attribute's value in XML or
/// HTML.
std::string EscapeMarkup(std::string_view text);

}  // namespace cinder
