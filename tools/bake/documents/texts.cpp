/*
 * Turns lines of translations into one table for each language. `BakeTexts` makes a record of each
 * line, `TextTables::Add` merges the records of all areas, and `ToEntries` splits them by
 * language. The checks of code and templates look keys up at once, so all texts must be added
 * before them. A bad line throws, while conflicts and missing keys gather in `_faults`, so that
 * one run can report them all.
 */
#include "tools/bake/documents/texts.h"

#include <set>

#include <fmt/format.h>

#include "base/json_value.h"
#include "base/text.h"
#include "engine/assets/pack/record_io.h"

namespace cinder::bake {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kSpace = " \t\r\n";

/// One key's texts, in the order of `TextTables::kLanguages`.
using Translations = std::vector<std::string>;

/// The columns of a line, trimmed and then unescaped.
std::vector<std::string> SplitColumns(std::string_view line, const Location& where) {
    static const std::map<char, char> kEscapes = {{'n', '\n'}, {'t', '\t'}, {'s', ' '}, {'|', '|'}, {'\\', '\\'}};

    std::vector<std::string> columns(1);
    // White space is held back until a visible character follows it in the same column. This trims
    // both ends but keeps inner spaces: " a b | c" gives "a b" and "c".
    std::string pendingSpace;
    for (size_t at = 0; at < line.size(); ++at) {
        char character = line[at];
        if (character == '|') {
            columns.emplace_back();
        } else if (kSpace.find(character) != kNone) {
            pendingSpace += character;
            continue;
        } else {
            if (character == '\\') {
                // Steps on to the escaped character, so an escaped bar does not end the column and
                // `\s` gives a space that trimming spares. A backslash at the end of the line is
                // refused like an unknown escape.
                const auto escape = ++at < line.size() ? kEscapes.find(line[at]) : kEscapes.end();
                if (escape == kEscapes.end()) throw BakeError(where, R"(the escapes are \n, \t, \s, \| and \\)");
                character = escape->second;
            }
            if (!columns.back().empty()) columns.back() += pendingSpace;
            columns.back() += character;
        }
        pendingSpace.clear();
    }
    return columns;
}

/// The numbers in a text's "{0}" and "{1:N0}".
std::set<std::string_view> Placeholders(std::string_view text) {
    // The views point into `text`, which must outlive the set. Order and repeats do not count, so
    // "{0} of {1}" matches "{1}: {0}".
    std::set<std::string_view> numbers;
    for (size_t open = text.find('{'); open != kNone; open = text.find('{', open + 1)) {
        const std::string_view rest = text.substr(open + 1);
        const std::string_view number = rest.substr(0, rest.find_first_not_of("0123456789"));
        // Skips the second brace of an escaped pair, so "{{0}}" has no placeholder.
        if (rest.starts_with('{')) ++open;
        if (!number.empty()) numbers.insert(number);
    }
    return numbers;
}

bool IsNameCharacter(char character) {
    return character == '_' || std::isalnum(static_cast<unsigned char>(character));
}

bool IsInComment(std::string_view code, size_t offset) {
    // Without an earlier line break, `rfind` gives `npos`, and adding 1 wraps it to 0, the start
    // of the text. Only lines that begin with the slashes count as comments.
    const size_t lineStart = code.rfind('\n', offset) + 1;
    return TrimView(code.substr(lineStart, offset - lineStart)).starts_with("//");
}

}  // namespace

std::vector<Entry> BakeTexts(const Source& source) {
    if (!IsValidUtf8(source.bytes)) throw BakeError({source.path}, "the file is not UTF-8");

    std::vector<Entry> entries;
    Location where{source.path};
    for (const std::string& line : Split(source.bytes, '\n')) {
        // Counted before blank lines and comments are skipped, so that errors name the file's own
        // line.
        ++where.line;
        if (IsBlank(line) || line.starts_with('#')) continue;

        const std::vector<std::string> columns = SplitColumns(line, where);
        // Three columns, none empty: both "key | text" and "key || text" are refused. `ToEntries`
        // relies on this when it indexes the texts by language.
        if (columns.size() != 1 + TextTables::kLanguages.size() || std::ranges::count(columns, "") > 0) {
            throw BakeError(where, "expected: key | Russian text | English text");
        }
        const Translations texts(columns.begin() + 1, columns.end());
        for (const std::string& text : texts) {
            if (Placeholders(text) != Placeholders(texts.front())) {
                throw BakeError(where, fmt::format("the texts of \"{}\" differ in their placeholders", columns[0]));
            }
        }
        entries.push_back({EntryKind::Text, columns[0], where.ToString(), EncodeRecord(texts)});
    }
    return entries;
}

void TextTables::Add(std::vector<Entry> texts) {
    for (Entry& text : texts) {
        // Two areas may both declare a key they share, as long as they agree.
        const auto [known, added] = _texts.try_emplace(text.key, text);
        // On a conflict the first text stays and the later one is only reported.
        if (!added && known->second.bytes != text.bytes) {
            _faults.push_back(
                fmt::format("{}: \"{}\" already has another text at {}", text.origin, text.key, known->second.origin));
        }
    }
}

void TextTables::CheckCode(const std::string& path, std::string_view code) {
    constexpr std::string_view kCall = "L::T(";
    for (size_t call = code.find(kCall); call != kNone; call = code.find(kCall, call + 1)) {
        // A name character in front means that the match is the tail of a longer name, such as
        // `XL::T(`.
        if ((call > 0 && IsNameCharacter(code[call - 1])) || IsInComment(code, call)) continue;
        const size_t open = code.find_first_not_of(kSpace, call + kCall.size());
        // A key that is not a literal cannot be checked here.
        if (open == kNone || code[open] != '"') continue;

        // A literal that something is added to is only the start of a key.
        const size_t close = code.find('"', open + 1);
        const size_t after = close == kNone ? kNone : code.find_first_not_of(kSpace, close + 1);
        // `L::T("a.b", n)` is checked, but `L::T("a." + name)` is not.
        if (after != kNone && (code[after] == ',' || code[after] == ')')) Require(path, code, open + 1, close);
    }
}

void TextTables::CheckTemplate(const std::string& path, std::string_view xml) {
    constexpr std::string_view kMark = "=\"@";
    for (size_t mark = xml.find(kMark); mark != kNone; mark = xml.find(kMark, mark + 1)) {
        const size_t start = mark + kMark.size();
        const size_t end = xml.find('"', start);
        const std::string_view key = xml.substr(start, end - start);
        // Anything else is a widget's parameter, or text that merely begins with the sign.
        const bool literal = std::ranges::all_of(key, [](char c) { return c == '.' || IsNameCharacter(c); });
        // `all_of` is true for an empty range, so a lone "@" has to be ruled out separately.
        if (literal && !key.empty()) Require(path, xml, start, end);
    }
}

std::vector<Entry> TextTables::ToEntries() const {
    std::array<Json::Object, kLanguages.size()> tables;
    // The map is sorted by key, so the tables come out in the same order whichever area was added
    // first.
    for (const auto& [key, entry] : _texts) {
        const auto texts = DecodeRecord<Translations>(entry.bytes);
        for (size_t language = 0; language < tables.size(); ++language) {
            tables[language].push_back({key, texts[language]});
        }
    }

    std::vector<Entry> entries;
    for (size_t language = 0; language < tables.size(); ++language) {
        entries.push_back({EntryKind::Text, fmt::format("Localization/{}", kLanguages[language]), "the .texts files",
                           Json(std::move(tables[language])).ToString()});
    }
    return entries;
}

void TextTables::Require(const std::string& path, std::string_view text, size_t keyStart, size_t keyEnd) {
    const std::string_view key = text.substr(keyStart, keyEnd - keyStart);
    // The map's transparent comparison takes the view without making a string of it.
    if (_texts.contains(key)) return;
    _faults.push_back(
        fmt::format("{}: no .texts file has the key \"{}\"", Location::At(path, text, keyStart).ToString(), key));
}

}  // namespace cinder::bake
