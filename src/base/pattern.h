#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

struct PatternOptions {
    bool ignoreCase = false;
    bool dotMatchesLineBreaks = false;
    /// "^" and "$" match at every line.
    bool multiline = false;
};

/// A compiled regular expression with Unicode classes, lazy quantifiers and named groups.
/// Matching is bounded in stack and in steps, so any text is safe; one that exceeds the bounds does not match.
/// Cheap to copy, and usable from several threads.
class Pattern {
    struct Compiled;

public:
    /// One occurrence of a pattern. It keeps its own copy of the matched texts.
    class Match {
    public:
        /// Byte offsets into the searched text.
        size_t Begin() const { return _begin; }
        size_t End() const { return _end; }

        const std::string& Text() const { return *_groups.front(); }
        /// Nothing for a group that does not exist or took no part. Group 0 is the whole match.
        std::optional<std::string> Group(int number) const;
        std::optional<std::string> Group(std::string_view name) const;

    private:
        friend class Pattern;

        std::shared_ptr<const Compiled> _pattern;
        std::vector<std::optional<std::string>> _groups;
        size_t _begin = 0;
        size_t _end = 0;
    };

    /// For expressions written in the code: throws `std::invalid_argument` for a faulty one.
    explicit Pattern(std::string_view expression, PatternOptions options = {});
    /// For expressions built from data.
    static std::optional<Pattern> TryCompile(std::string_view expression, PatternOptions options = {});

    /// The expression that matches exactly `literal`.
    static std::string Escape(std::string_view literal);

    /// Whether the pattern occurs anywhere in `text`.
    bool IsMatch(std::string_view text) const;
    std::optional<Match> Find(std::string_view text) const;
    std::vector<Match> FindAll(std::string_view text) const;

    /// Replaces every occurrence. "$1" to "$9" in `replacement` stand for groups, and "$$" for a dollar sign.
    /// When the bounds are exceeded the rest of the text is dropped, so that a mask never lets anything through.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const std::function<std::string(const Match&)>& replacement) const;

private:
    class Search;

    explicit Pattern(std::shared_ptr<const Compiled> compiled) : _compiled(std::move(compiled)) {}

    std::shared_ptr<const Compiled> _compiled;
};

}  // namespace cinder
