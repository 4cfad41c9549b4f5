/*
 * Splits recipe text into statements and gives checked access to their words and options.
 * `ParseStatements` feeds the lines in turn to `ParseLine`, which appends to one shared list; that
 * is how a row of pixels finds the statement above it. Values stay text until an accessor converts
 * them, which leaves room to fill in variables first. Each statement carries its location, so a
 * late error can still point to its line.
 */
#include "tools/bake/recipe/statement.h"

#include <algorithm>

#include "base/text.h"
#include "tools/bake/recipe/expression.h"

namespace cinder::bake {
namespace {

/// Takes one word or option off the front of `line` and adds it to the statement.
void TakeToken(std::string_view& line, Statement& statement) {
    std::string name;
    std::string value;
    bool quoted = false;
    // A '#' does not end a token, so color=#fff keeps its value; it starts a comment only where a
    // new token would begin.
    for (; !line.empty() && (quoted || !Contains(" \t\r;", line.substr(0, 1))); line.remove_prefix(1)) {
        if (line.front() == '"') {
            // Quotes are dropped and may open inside a token: at="1, 2" gives the option `at` with
            // the value "1, 2".
            quoted = !quoted;
        } else if (line.front() == '=' && !quoted && name.empty() && !value.empty()) {
            // Only the first '=' outside quotes splits, so a=b=c is the option `a` with "b=c".
            // With nothing before it, '=' is part of a plain word.
            name = std::exchange(value, {});
        } else {
            value += line.front();
        }
    }
    if (quoted) statement.Fail("a quote is not closed");

    if (!name.empty()) {
        if (!statement.options.emplace(name, value).second) statement.Fail("{} is given twice", name);
    } else if (statement.verb.empty()) {
        statement.verb = value;
    } else {
        statement.words.push_back(value);
    }
}

void ParseLine(std::string_view line, const Location& where, std::vector<Statement>& statements) {
    bool indented = line.starts_with(' ') || line.starts_with('\t');
    line = TrimView(line);
    // Rows are handled before comments and ';', so both signs can serve as pixels. "| ab cd" adds
    // two rows.
    if (line.starts_with('|')) {
        if (statements.empty()) throw BakeError(where, "a row of pixels must follow a statement");
        for (std::string& row : Split(line.substr(1), ' ', {.dropEmpty = true})) {
            statements.back().rows.push_back(std::move(row));
        }
        return;
    }

    // Blank lines and comments give no statement, and a ';' at the end of a line is harmless.
    while (!line.empty() && !line.starts_with('#')) {
        Statement statement{where, indented};
        // The line is trimmed before each token, so `TakeToken` always has a character to take and
        // the loop moves on.
        for (; !line.empty() && !line.starts_with(';') && !line.starts_with('#'); line = TrimView(line)) {
            TakeToken(line, statement);
        }
        if (statement.verb.empty()) statement.Fail("a statement must begin with a verb");
        statements.push_back(std::move(statement));
        if (line.starts_with(';')) line = TrimView(line.substr(1));
        // What follows a ';' counts as indented, so a recipe and its body can share one line.
        indented = true;
    }
}

}  // namespace

void Statement::ExpectWords(size_t least, size_t most) const {
    if (words.size() < least) Fail("{} needs {} values, not {}", verb, least, words.size());
    if (words.size() > most) Fail("{} takes {} values, not {}", verb, most, words.size());
}

void Statement::AllowOptions(std::initializer_list<std::string_view> names,
                             std::span<const std::string_view> more) const {
    std::vector<std::string_view> allowed(names);
    allowed.insert(allowed.end(), more.begin(), more.end());
    for (const auto& [name, value] : options) {
        // Variables pass unchecked, because any statement may set its own.
        if (!name.starts_with('$') && std::ranges::count(allowed, name) == 0) {
            Fail("{} has no option \"{}\"; it has: {}", verb, name, Join(allowed, " "));
        }
    }
}

float Statement::ToNumber(std::string_view text) const {
    const auto value = Evaluate(text);
    if (!value) Fail("\"{}\" is not a number", text);
    return *value;
}

const std::string& Statement::Word(size_t index) const {
    ExpectWords(index + 1, SIZE_MAX);
    return words[index];
}

// Takes two words for a point up to the last word: with `first` at 1 and five words, the points
// start at words 1 and 3.
std::vector<Vec2> Statement::Points(size_t first) const {
    std::vector<Vec2> points = {Point(first)};
    for (size_t index = first + 2; index < words.size(); index += 2) points.push_back(Point(index));
    return points;
}

std::string Statement::Text(std::string_view name, std::string_view fallback) const {
    const auto found = options.find(name);
    return found != options.end() ? found->second : std::string(fallback);
}

// The fallback is for a missing option only; one that is present but not a number fails.
float Statement::Number(std::string_view name, float fallback) const {
    return Has(name) ? ToNumber(Text(name)) : fallback;
}

int Statement::Integer(std::string_view name, int fallback, int least, int most) const {
    // Rounding comes before the range check, and the fallback is checked as well.
    const int value = RoundToInt(Number(name, static_cast<float>(fallback)));
    if (value < least || value > most) Fail("{} must be from {} to {}", name, least, most);
    return value;
}

// Empty items vanish, so "a,,b" gives two.
std::vector<std::string> Statement::List(std::string_view name) const {
    return Split(Text(name), ',', {.dropEmpty = true});
}

std::vector<float> Statement::Numbers(std::string_view name) const {
    std::vector<float> numbers;
    for (const std::string& text : List(name)) numbers.push_back(ToNumber(text));
    return numbers;
}

Vec2 Statement::Pair(std::string_view name, Vec2 fallback) const {
    const std::vector<float> numbers = Numbers(name);
    if (numbers.size() > 2) Fail("{} takes one number or two", name);
    // A single number fills both halves, as it is front and back at once: "3" gives (3,3) and
    // "2,5" gives (2,5).
    return numbers.empty() ? fallback : Vec2(numbers.front(), numbers.back());
}

std::vector<Statement> ParseStatements(const std::string& path, std::string_view text) {
    if (!IsValidUtf8(text)) throw BakeError({path}, "the file is not UTF-8");
    std::vector<Statement> statements;
    Location where{path};
    for (const std::string& line : Split(text, '\n')) {
        // Counts every line, also those that give no statement, before the location is copied into
        // what the line holds.
        ++where.line;
        ParseLine(line, where, statements);
    }
    return statements;
}

}  // namespace cinder::bake
