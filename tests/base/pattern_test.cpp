/*
 * Checks regular expressions on Cyrillic text: named groups, replacement, refusal of bad syntax,
 * and bounded work on long or heavily backtracking input.
 */
#include "base/pattern.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace cinder {
namespace {

TEST(Pattern, ReadsTheArgumentsBackOutOfASentence) {
    const Pattern sentence("^" + Pattern::Escape("[Клан] (+") + "(?<g0>.+?)" + Pattern::Escape(") ") + "(?<g1>.+?)$",
                           {.dotMatchesLineBreaks = true});
    // The lazy g0 stops at the first ") ", so the later one, after "Волк", stays inside g1.
    const auto match = sentence.Find("[Клан] (+5) Волк) и\nЛис");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Group("g0"), "5");
    EXPECT_EQ(match->Group("g1"), "Волк) и\nЛис");
    EXPECT_EQ(match->Group("g2"), std::nullopt);
    EXPECT_FALSE(sentence.IsMatch("К (+5) Волк"));
}

TEST(Pattern, ReplacesWithGroups) {
    const Pattern secret(R"((пароль|token)(=)?\w+)", {.ignoreCase = true});
    EXPECT_EQ(secret.Replace("ПАРОЛЬ=ёж1, tokenX.", "$1$2***$$"), "ПАРОЛЬ=***$, token***$.");
    // Begin counts bytes: "Г" follows three letters of two bytes each.
    EXPECT_EQ(Pattern(R"(\p{Lu})").FindAll("аБвГ").at(1).Begin(), 6u);
}

TEST(Pattern, RefusesAFaultyExpression) {
    EXPECT_FALSE(Pattern::TryCompile("(a"));
    EXPECT_THROW(Pattern("(a"), std::invalid_argument);
}

TEST(Pattern, SurvivesLongAndHostileTexts) {
    EXPECT_TRUE(Pattern("^(?<g0>.+?)!$").IsMatch(Repeat("я", 200'000) + "!"));
    EXPECT_FALSE(Pattern("^(a+)+$").IsMatch(Repeat("a", 64) + "!"));
    // A finished search would keep the run of "a" and mask the word; one that gives up returns
    // nothing, so no unmasked text gets through.
    EXPECT_EQ(Pattern("(a+)+b|secret").Replace(Repeat("a", 64) + " secret", "***"), "");
}

}  // namespace
}  // namespace cinder
