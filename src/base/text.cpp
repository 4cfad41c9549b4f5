/*
 * Trims, splits, replaces and escapes UTF-8 text, while the Unicode library decides the classes of
 * characters. Trimming narrows a view by whole characters and copies it where a string is
 * returned. Splitting runs through one loop that is told how to find a separator, and replacing is
 * a split followed by a join, so both take their edge cases from that loop.
 */
#include "base/text.h"

#include <unicode/uchar.h>

namespace cinder {
namespace {

std::string_view SkipLeading(std::string_view text, auto isSkipped) {
    size_t begin = 0;
    // `next` runs one character ahead, and `begin` follows once that character is accepted: with
    // two spaces before an "a", `begin` stops at 2 while `next` is 3.
    for (size_t next = 0; next < text.size() && isSkipped(NextCodePoint(text, next));) {
        begin = next;
    }
    return text.substr(begin);
}

std::string_view SkipTrailing(std::string_view text, auto isSkipped) {
    size_t end = text.size();
    for (size_t previous = end; previous > 0 && isSkipped(PreviousCodePoint(text, previous));) {
        end = previous;
    }
    return text.substr(0, end);
}

auto IsOneOf(std::string_view characters) {
    // Decoded first, so that a character of several bytes is compared whole; the lambda owns the
    // set.
    return [set = ToUtf32(characters)](char32_t character) { return set.find(character) != std::u32string::npos; };
}

/// `findSeparator` gives the offset of the first separator in a text, or `npos`.
std::vector<std::string> SplitAt(std::string_view rest, auto findSeparator, size_t separatorSize,
                                 SplitOptions options) {
    std::vector<std::string> pieces;
    // A limit of 0 gives no pieces, and dropped empty pieces do not count towards the limit.
    while (pieces.size() < options.limit) {
        const auto cut = [&](size_t size) {
            return options.trim ? TrimView(rest.substr(0, size)) : rest.substr(0, size);
        };

        size_t end = findSeparator(rest);
        if (!options.dropEmpty || !cut(end).empty()) {
            // The last piece allowed takes all the rest: "a;b;c" with a limit of 2 gives "a" and
            // "b;c".
            if (pieces.size() + 1 == options.limit) {
                end = std::string_view::npos;
            }
            pieces.emplace_back(cut(end));
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + separatorSize);
    }
    return pieces;
}

}  // namespace

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

bool IsDigit(char32_t character) {
    return u_isdigit(static_cast<UChar32>(character));
}

bool IsLetterOrDigit(char32_t character) {
    return u_isalnum(static_cast<UChar32>(character));
}

bool IsUpper(char32_t character) {
    return u_isupper(static_cast<UChar32>(character));
}

bool IsControl(char32_t character) {
    return u_isISOControl(static_cast<UChar32>(character));
}

bool IsBlank(std::string_view text) {
    return SkipLeading(text, IsWhiteSpace).empty();
}

std::string_view TrimView(std::string_view text) {
    return SkipTrailing(SkipLeading(text, IsWhiteSpace), IsWhiteSpace);
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string TrimEnd(std::string_view text) {
    return std::string(SkipTrailing(text, IsWhiteSpace));
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(SkipLeading(text, IsOneOf(characters)), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(SkipLeading(text, IsOneOf(characters)));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    return std::string(SkipTrailing(text, IsOneOf(characters)));
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    const auto find = [&](std::string_view rest) {
        // An empty separator would be found at 0 again and again without shortening `rest`. The
        // text stays one piece instead, so `Replace` with an empty `from` changes nothing.
        return separator.empty() ? std::string_view::npos : rest.find(separator);
    };
    return SplitAt(text, find, separator.size(), options);
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
    return SplitAt(text, [&](std::string_view rest) { return rest.find_first_of(separators); }, 1, options);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    // A count of zero or below gives the empty text, which padding relies on when a text is long
    // enough already.
    for (int done = 0; done < count; ++done) {
        repeated += text;
    }
    return repeated;
}

std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    // Single bytes suffice, since no byte of a longer UTF-8 sequence equals one of these four. An
    // apostrophe passes unchanged, so an attribute needs double quotes around the result.
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace cinder
