/*
 * Runs ICU regular expressions directly over UTF-8 text, with a limit on the work spent. A
 * `Pattern` shares one immutable compiled expression among its copies, and each query makes its
 * own `Search` with its own matcher. `Advance` must succeed before `Current` is asked for the
 * occurrence. Running out of work also makes `Advance` return false, so a caller that must tell
 * this from the end of the text asks `HasGivenUp`.
 */
#include "base/pattern.h"

#include <stdexcept>

#include <unicode/regex.h>
#include <unicode/utext.h>

#include "base/text.h"

namespace cinder {
namespace {

/// In the matcher's own units of 10,000 steps, which do not depend on the machine's speed.
constexpr int32_t kWorkLimit = 500;

}  // namespace

struct Pattern::Compiled {
    std::unique_ptr<const icu::RegexPattern> expression;
};

/// One walk over the occurrences of a pattern in a text.
class Pattern::Search {
public:
    // Neither the view nor the ICU text copies the characters, so `text` must outlive the search.
    Search(const Pattern& pattern, std::string_view text)
        : _pattern(pattern._compiled),
          _text(text),
          _input(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &_status)),
          _matcher(_pattern->expression->matcher(_status)) {
        // After a failure the matcher may be null, so it must not be touched before this check.
        if (!HasGivenUp()) {
            _matcher->reset(_input.getAlias());
            _matcher->setTimeLimit(kWorkLimit, _status);
        }
    }

    bool Advance() { return !HasGivenUp() && _matcher->find(_status); }
    bool HasGivenUp() const { return U_FAILURE(_status); }

    // Offsets come back in bytes, because the matcher reads UTF-8 through a `UText`. The groups
    // are copied into strings, so the result may outlive the text.
    Match Current() {
        Match match;
        match._pattern = _pattern;
        match._begin = static_cast<size_t>(_matcher->start64(_status));
        match._end = static_cast<size_t>(_matcher->end64(_status));
        // `groupCount` leaves out group 0, the whole match, hence `<=`. A group that took no part
        // starts at -1 and stays empty, unlike one that matched "".
        for (int32_t group = 0; group <= _matcher->groupCount(); ++group) {
            auto& captured = match._groups.emplace_back();
            if (const int64_t begin = _matcher->start64(group, _status); begin >= 0) {
                const int64_t size = _matcher->end64(group, _status) - begin;
                captured = _text.substr(static_cast<size_t>(begin), static_cast<size_t>(size));
            }
        }
        return match;
    }

private:
    // Comes first because the initializers of `_input` and `_matcher` write to it. A failure stays
    // here and ends the search for good.
    UErrorCode _status = U_ZERO_ERROR;
    std::shared_ptr<const Compiled> _pattern;
    std::string_view _text;
    icu::LocalUTextPointer _input;
    std::unique_ptr<icu::RegexMatcher> _matcher;
};

std::optional<std::string> Pattern::Match::Group(int number) const {
    return number >= 0 && number < std::ssize(_groups) ? _groups[static_cast<size_t>(number)] : std::nullopt;
}

// An unknown name sets `status` to a failure and so gives nothing, like a number out of range.
std::optional<std::string> Pattern::Match::Group(std::string_view name) const {
    UErrorCode status = U_ZERO_ERROR;
    const int number = _pattern->expression->groupNumberFromName(icu::UnicodeString::fromUTF8(name), status);
    return U_SUCCESS(status) ? Group(number) : std::nullopt;
}

Pattern::Pattern(std::string_view expression, PatternOptions options) {
    auto pattern = TryCompile(expression, options);
    if (!pattern) {
        throw std::invalid_argument("Faulty pattern: " + std::string(expression));
    }
    *this = *std::move(pattern);
}

std::optional<Pattern> Pattern::TryCompile(std::string_view expression, PatternOptions options) {
    // With `UREGEX_UNIX_LINES` only "\n" ends a line for ".", "^" and "$", so "." also matches
    // "\r".
    const uint32_t flags = UREGEX_UNIX_LINES | (options.ignoreCase ? UREGEX_CASE_INSENSITIVE : 0) |
                           (options.dotMatchesLineBreaks ? UREGEX_DOTALL : 0) |
                           (options.multiline ? UREGEX_MULTILINE : 0);
    UErrorCode status = U_ZERO_ERROR;
    auto compiled = std::make_shared<Compiled>();
    compiled->expression.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(expression), flags, status));
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return Pattern(std::move(compiled));
}

std::string Pattern::Escape(std::string_view literal) {
    std::string escaped;
    for (const char character : literal) {
        // The bytes of a multi-byte UTF-8 character are never in this ASCII set, so they pass
        // through whole: "é.b" becomes "é\.b".
        if (Contains(R"(\^$.|?*+()[]{}-#&)", {&character, 1})) {
            escaped += '\\';
        }
        escaped += character;
    }
    return escaped;
}

bool Pattern::IsMatch(std::string_view text) const {
    return Search(*this, text).Advance();
}

std::optional<Pattern::Match> Pattern::Find(std::string_view text) const {
    Search search(*this, text);
    return search.Advance() ? std::optional(search.Current()) : std::nullopt;
}

std::vector<Pattern::Match> Pattern::FindAll(std::string_view text) const {
    std::vector<Match> matches;
    // If the work limit is reached midway, the occurrences found so far are returned.
    for (Search search(*this, text); search.Advance();) {
        matches.push_back(search.Current());
    }
    return matches;
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [replacement](const Match& match) {
        std::string expanded;
        for (size_t offset = 0; offset < replacement.size(); ++offset) {
            // The character after a dollar sign, or '\0' if there is none to consider. One digit
            // is read, so "$12" is group 1 followed by "2", and "$$1" gives a literal "$1". Any
            // other dollar sign stays as it is.
            const char escaped =
                replacement[offset] == '$' && offset + 1 < replacement.size() ? replacement[offset + 1] : '\0';
            if (IsAsciiDigit(escaped)) {
                expanded += match.Group(escaped - '0').value_or("");
                ++offset;
            } else {
                expanded += replacement[offset];
                offset += escaped == '$' ? 1 : 0;
            }
        }
        return expanded;
    });
}

// `copied` marks the end of the last occurrence. Replacing digits by "#" in "a1b2" appends "a#"
// and moves it to 2, then appends "b#" and moves it to 4.
std::string Pattern::Replace(std::string_view text, const std::function<std::string(const Match&)>& replacement) const {
    std::string replaced;
    size_t copied = 0;
    Search search(*this, text);
    while (search.Advance()) {
        const Match match = search.Current();
        replaced.append(text.substr(copied, match.Begin() - copied)).append(replacement(match));
        copied = match.End();
    }
    // The loop ends the same way at the end of the text and at the work limit; only after the
    // former may the unmatched tail be added.
    if (!search.HasGivenUp()) {
        replaced += text.substr(copied);
    }
    return replaced;
}

}  // namespace cinder
