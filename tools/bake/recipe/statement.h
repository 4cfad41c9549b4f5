#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/math.h"
#include "tools/bake/source.h"

namespace cinder::bake {

using Options = std::map<std::string, std::string, std::less<>>;

/// One line of the recipe language: `verb word "quoted word" name=value,value`. Whatever reads a wrong or missing
/// value from it throws a `BakeError` that names its line.
struct Statement {
    Location where;
    bool indented = false;
    std::string verb;
    std::vector<std::string> words;
    Options options;
    std::vector<std::string> rows;  ///< The lines beginning with '|' that follow it: a pixel grid.
    Mat4 placement{1.0f};           ///< From the `use` and `repeat` statements that it was reached through.

    template <class... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) const {
        throw BakeError(where, fmt::format(format, std::forward<Args>(args)...));
    }

    void ExpectWords(size_t count) const { ExpectWords(count, count); }
    void ExpectWords(size_t least, size_t most) const;
    /// Fails on any option that is in neither list and is not a `$variable`.
    void AllowOptions(std::initializer_list<std::string_view> names, std::span<const std::string_view> more = {}) const;

    float ToNumber(std::string_view text) const;

    // Words, counted from 0 after the verb.
    const std::string& Word(size_t index) const;
    float Number(size_t index) const { return ToNumber(Word(index)); }
    Vec2 Point(size_t first) const { return {Number(first), Number(first + 1)}; }
    Vec3 Vector(size_t first) const { return {Point(first), Number(first + 2)}; }
    /// The pairs of numbers from `first` to the end.
    std::vector<Vec2> Points(size_t first) const;

    // Options.
    bool Has(std::string_view name) const { return options.contains(name); }
    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    float Number(std::string_view name, float fallback) const;
    /// A whole number from `least` to `most`.
    int Integer(std::string_view name, int fallback, int least, int most) const;
    bool Flag(std::string_view name, bool fallback = false) const { return Number(name, fallback) != 0; }
    /// The values between the commas; none for an absent option.
    std::vector<std::string> List(std::string_view name) const;
    std::vector<float> Numbers(std::string_view name) const;
    /// Two numbers, or one that stands for both.
    Vec2 Pair(std::string_view name, Vec2 fallback) const;
};

/// Splits a file into statements, which end at a line's end or at ';'. Comments run from a word that begins with '#'.
std::vector<Statement> ParseStatements(const std::string& path, std::string_view text);

}  // namespace cinder::bake
