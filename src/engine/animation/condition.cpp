/*
 * Parses a condition into alternatives of tests and evaluates them against a list of values. Names
 * are resolved to indexes while parsing, so Holds needs values in the same order as the parameters
 * given to Parse.
 */
#include "engine/animation/condition.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"

namespace cinder {

std::optional<size_t> FindParameter(std::span<const AnimationParameter> parameters, std::string_view name) {
    const auto found = std::ranges::find(parameters, name, &AnimationParameter::name);
    return found == parameters.end() ? std::nullopt : std::optional<size_t>(found - parameters.begin());
}

Result<AnimationCondition> AnimationCondition::Parse(std::string_view text,
                                                     std::span<const AnimationParameter> parameters) {
    AnimationCondition condition;
    for (const std::string& alternative : Split(text, '|')) {
        std::vector<Test>& tests = condition._alternatives.emplace_back();
        // Words are cut at spaces first, so a comparison such as "Pose=3,4" must contain none.
        for (const std::string& word : Split(alternative, ' ', {.dropEmpty = true})) {
            auto test = Test::Parse(word, parameters);
            if (!test) return Fail(test.error());
            tests.push_back(*std::move(test));
        }
    }
    return condition;
}

bool AnimationCondition::Holds(std::span<const float> values) const {
    // With no alternatives any_of would be false, so the empty condition needs its own check.
    return _alternatives.empty() || std::ranges::any_of(_alternatives, [&](const std::vector<Test>& tests) {
               return std::ranges::all_of(tests, [&](const Test& test) { return test.Holds(values[test.parameter]); });
           });
}

Result<AnimationCondition::Test> AnimationCondition::Test::Parse(std::string_view word,
                                                                 std::span<const AnimationParameter> parameters) {
    Test test{.negated = word.starts_with('!')};
    if (test.negated) word.remove_prefix(1);
    // For "!Pose=3,4" the mark is already gone, so the sign is at 4, the name is "Pose" and the
    // operands are 3 and 4.
    const size_t sign = word.find_first_of("=<>");
    const auto parameter = FindParameter(parameters, word.substr(0, sign));
    if (!parameter) return Fail(fmt::format("there is no parameter '{}'", word.substr(0, sign)));
    test.parameter = *parameter;

    // A bare name means "not equal to 0", so it is stored as "=0" with the negation flipped:
    // "Running" is negated, "!Running" is not.
    if (sign == std::string_view::npos) return Test{*parameter, '=', {0}, !test.negated};
    test.comparison = word[sign];
    for (const std::string& operand : Split(word.substr(sign + 1), ',')) {
        const auto number = ParseFloat(operand);
        if (!number) return Fail(fmt::format("'{}' is not a number", operand));
        test.operands.push_back(*number);
    }
    return test;
}

bool AnimationCondition::Test::Holds(float value) const {
    // One matching operand is enough, and negation applies to the whole list: "!Pose=3,4" fails
    // for 4 and holds for 5.
    return negated != std::ranges::any_of(operands, [&](float operand) {
               return comparison == '<' ? value < operand : comparison == '>' ? value > operand : value == operand;
           });
}

}  // namespace cinder
