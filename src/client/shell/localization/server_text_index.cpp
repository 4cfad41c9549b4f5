/*
 * Recognises which Russian table text a server's sentence was made from and recovers the values
 * put into it. The constructor sorts the server texts into plain ones, found by equality, and ones
 * with markers, each turned into a pattern. Find returns the key with the captured values, and
 * Match::Fill puts these into the translation of that key.
 */
#include "client/shell/localization/server_text_index.h"

#include <algorithm>

#include "base/text.h"

namespace cinder {
namespace {

constexpr std::string_view kServerKeyPrefix = "srv.";

const Pattern& Placeholder() {
    static const Pattern placeholder(R"(\{(\d+)\})");
    return placeholder;
}

std::string GroupName(const Pattern::Match& placeholder) {
    // A group name may not begin with a digit, hence the letter: "{0}" is captured as g0. Fill
    // builds the same name to fetch the value.
    return 'g' + *placeholder.Group(1);
}

std::string ExpressionFor(std::string_view text) {
    std::string expression = "^";
    std::vector<std::string> groups;
    size_t literalStart = 0;
    // For example, "Выдано: {0}." becomes the escaped "Выдано: ", a group g0 of at least one
    // character and an escaped full stop, anchored at both ends.
    for (const Pattern::Match& placeholder : Placeholder().FindAll(text)) {
        expression += Pattern::Escape(text.substr(literalStart, placeholder.Begin() - literalStart));
        literalStart = placeholder.End();

        // A name may be declared only once, so a value that the text repeats is captured at its first place.
        const std::string name = GroupName(placeholder);
        expression += std::ranges::count(groups, name) > 0 ? ".+?" : fmt::format("(?<{}>.+?)", name);
        groups.push_back(name);
    }
    return expression + Pattern::Escape(text.substr(literalStart)) + '$';
}

}  // namespace

std::string ServerTextIndex::Match::Fill(
    std::string_view translation,
    const std::function<std::string(std::string_view number, std::string value)>& retell) const {
    if (!values) return std::string(translation);
    return Placeholder().Replace(translation, [&](const Pattern::Match& placeholder) {
        std::optional<std::string> value = values->Group(GroupName(placeholder));
        // A marker whose number the Russian text lacks stays visible in the result.
        if (!value) return placeholder.Text();
        return retell ? retell(*placeholder.Group(1), *std::move(value)) : *std::move(value);
    });
}

ServerTextIndex::ServerTextIndex(const OrderedMap<std::string, std::string>& russianTable) {
    for (const auto& [key, text] : russianTable) {
        if (!key.starts_with(kServerKeyPrefix) || text.empty()) continue;
        if (!Contains(text, "{")) {
            // Of two keys with the same text the later one wins.
            _srvExact[text] = key;
            continue;
        }
        const std::string expression = ExpressionFor(text);
        if (auto pattern = Pattern::TryCompile(expression, {.dotMatchesLineBreaks = true})) {
            _srvPatterns.push_back({*std::move(pattern), Utf16Length(expression), key});
        }
    }
    // Longer expressions are tried first, so that a text with more fixed wording is preferred to a
    // general one that would also match. Equal lengths keep the table's order.
    std::ranges::stable_sort(_srvPatterns, std::greater(), &KeyedPattern::length);
}

std::optional<ServerTextIndex::Match> ServerTextIndex::Find(std::string_view text) const {
    // A plain text that equals the sentence wins over any pattern, and it carries no values, so
    // Fill returns its translation untouched.
    if (const auto exact = _srvExact.find(text); exact != _srvExact.end()) return Match{exact->second, std::nullopt};
    for (const KeyedPattern& candidate : _srvPatterns) {
        if (auto values = candidate.pattern.Find(text)) return Match{candidate.key, std::move(values)};
    }
    return std::nullopt;
}

}  // namespace cinder
