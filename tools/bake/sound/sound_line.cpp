/*
 * Groups the statements of a recipe into lines with bodies and lets readers take them apart piece
 * by piece. Each successful read removes what it used, so Finish can refuse whatever remains.
 * Numbers pass through FigureOf, which checks them against the caller's limits.
 */
#include "tools/bake/sound/sound_line.h"

#include <fmt/format.h>

namespace cinder::bake {

std::vector<SoundLine> SoundLine::ReadAll(const Source& source) {
    std::vector<SoundLine> lines;
    for (Statement& statement : ParseStatements(source.path, source.bytes)) {
        if (!statement.rows.empty()) statement.Fail("the line below begins with a bar line");
        if (statement.indented && lines.empty()) statement.Fail("an indented line needs an unindented one above it");
        // Indented lines join the body of the latest unindented one, so bodies go one level deep.
        SoundLine& line = (statement.indented ? lines.back().body : lines).emplace_back();
        statement.words.insert(statement.words.begin(), statement.verb);
        line._rest = std::move(statement);
    }
    return lines;
}

std::string SoundLine::Word(std::string_view what) {
    if (AtEnd()) Fail(fmt::format("{} is missing", what));
    std::string word = std::move(_rest.words.front());
    _rest.words.erase(_rest.words.begin());
    return word;
}

// A word that does not parse stays where it is, for Flag to take or Finish to reject.
Frequency SoundLine::FrequencyOrNote() {
    const auto frequency = AtEnd() ? std::nullopt : Frequency::Parse(_rest.words.front());
    if (frequency) _rest.words.erase(_rest.words.begin());
    return frequency.value_or(Frequency());
}

bool SoundLine::Flag(std::string_view name) {
    // Removes every repeat of the word, wherever it stands among those left.
    return std::erase(_rest.words, name) > 0;
}

std::optional<Amount> SoundLine::Option(std::string_view name, Limits limits) {
    const auto found = _rest.options.find(name);
    if (found == _rest.options.end()) return std::nullopt;
    const Amount amount = FigureOf(found->second, limits);
    _rest.options.erase(found);
    return amount;
}

std::optional<float> SoundLine::FixedOption(std::string_view name, Limits limits) {
    const auto amount = Option(name, limits);
    return amount ? std::optional(Fixed(*amount)) : std::nullopt;
}

void SoundLine::Finish() const {
    if (!AtEnd()) Fail(fmt::format("'{}' means nothing here", _rest.words.front()));
    if (!_rest.options.empty()) Fail(fmt::format("there is no option '{}' here", _rest.options.begin()->first));
}

Amount SoundLine::FigureOf(const std::string& word, Limits limits) const {
    const auto amount = Amount::Parse(word);
    // Both ends of a range must fit, limits included: 10 to 20 fails where 1 to 16 is allowed.
    if (!amount || amount->low < limits.low || amount->high > limits.high) {
        Fail(fmt::format("'{}' is not a number from {} to {}", word, limits.low, limits.high));
    }
    return *amount;
}

float SoundLine::Fixed(Amount amount) const {
    if (amount.low != amount.high) Fail("this number cannot be a range");
    return amount.low;
}

}  // namespace cinder::bake
