#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/recipe/statement.h"
#include "tools/bake/sound/amount.h"

namespace cinder::bake {

/// The values that make sense for a figure.
struct Limits {
    float low, high;
};

namespace limits {
inline constexpr Limits kTime{0, 600};
inline constexpr Limits kDuration{0.001f, 600};
inline constexpr Limits kGain{-96, 48};
inline constexpr Limits kShare{0, 1};
inline constexpr Limits kCount{1, 1000};
}  // namespace limits

/// A statement of a sound recipe. Reading takes its words, the verb first, and its options off it, so that what is left
/// at the end is a mistake. Whatever is wrong throws a `BakeError` that names the line.
class SoundLine {
public:
    /// The unindented lines of a recipe, each with the indented ones below it as its body.
    static std::vector<SoundLine> ReadAll(const Source& source);

    std::vector<SoundLine> body;

    bool AtEnd() const { return _rest.words.empty(); }
    std::string Word(std::string_view what);
    Amount Figure(Limits limits) { return FigureOf(Word("a number"), limits); }
    float Number(Limits limits) { return Fixed(Figure(limits)); }
    /// The pitch of the note played, when no frequency comes next.
    Frequency FrequencyOrNote();

    bool Flag(std::string_view name);
    std::optional<Amount> Option(std::string_view name, Limits limits);
    /// For an option that cannot be left to chance.
    std::optional<float> FixedOption(std::string_view name, Limits limits);

    /// Fails when a word or an option is left that nobody took.
    void Finish() const;
    [[noreturn]] void Fail(const std::string& message) const { throw BakeError(_rest.where, message); }

private:
    Amount FigureOf(const std::string& word, Limits limits) const;
    float Fixed(Amount amount) const;

    Statement _rest;
};

}  // namespace cinder::bake
