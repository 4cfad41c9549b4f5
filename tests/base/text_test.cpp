/*
 * Checks the UTF-8 text helpers on Russian, Kazakh and emoji input, from cutting and repair to
 * comparison, splitting and escaping. Cuts count UTF-16 units, whereas search offsets count bytes.
 */
#include "base/text.h"

#include <algorithm>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cinder {
namespace {

using testing::ElementsAre;

TEST(Text, CutsCountUtf16UnitsAndNeverSplitACharacter) {
    constexpr std::string_view kText = "яa😀z";
    EXPECT_EQ(Utf16Length(kText), 5);
    // The emoji fills units 2 and 3, so a cut after three units would halve it and leaves it out
    // whole; Utf16Right with 2 drops it likewise.
    EXPECT_EQ(Utf16Left(kText, 3), "яa");
    EXPECT_EQ(Utf16Left(kText, 4), "яa😀");
    EXPECT_EQ(Utf16Left(kText, 99), kText);
    EXPECT_EQ(Utf16Left(kText, -1), "");
    EXPECT_EQ(Utf16Right(kText, 2), "z");
    EXPECT_EQ(Utf16Right(kText, 99), kText);
    EXPECT_EQ(Utf16Substring(kText, 1, 3), "a😀");
    EXPECT_EQ(Utf16Substring(kText, 9), "");
    EXPECT_EQ(PadLeft("яя", 4, '.'), "..яя");
}

TEST(Text, DamagedSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(RepairUtf8("да\xD0"), "да\uFFFD");
    // C0 and 80 can each begin no sequence and are replaced one by one, while F0 9F 98 is the
    // start of a valid sequence cut short and gets a single replacement.
    EXPECT_EQ(RepairUtf8("\xC0\x80|\xF0\x9F\x98|"), "\uFFFD\uFFFD|\uFFFD|");
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_TRUE(IsValidUtf8("\uFFFD"));
    EXPECT_EQ(ToUtf16("я😀"), u"я😀");
}

TEST(Text, TrimsUnicodeWhiteSpaceOrGivenCharacters) {
    EXPECT_EQ(Trim("\u00A0\t да нет\u2003\r\n"), "да нет");
    EXPECT_TRUE(IsBlank("\u00A0 \n"));
    EXPECT_FALSE(IsBlank(" х "));
    EXPECT_EQ(Trim("««Бар»/", "«»/"), "Бар");
    EXPECT_EQ(TrimEnd("л", "»"), "л") << "the two share their last byte";
}

TEST(Text, IgnoresCaseInRussianAndKazakh) {
    EXPECT_EQ(ToLower("ЁЖ ҚІ I"), "ёж қі i");
    EXPECT_EQ(Capitalize("ёж ёж"), "Ёж ёж");
    EXPECT_TRUE(EqualsIgnoreCase("Ящик", "яЩИК"));
    EXPECT_FALSE(EqualsIgnoreCase("Ящик", "ящи"));
    // The dotless "ı" is a letter of its own, not another case of "i".
    EXPECT_FALSE(EqualsIgnoreCase("admın", "admin"));
    // Two letters of two bytes and one space come before the match, hence 5.
    EXPECT_EQ(FindIgnoreCase("Вы ОТКЛЮЧЕНЫ", "отключ"), 5u);

    const std::map<std::string, int, IgnoreCaseLess> ordered{{"Волк", 1}, {"ВОЛК", 2}, {"волки", 3}};
    EXPECT_EQ(ordered.size(), 2u);
}

TEST(Text, CollatesLikeADictionary) {
    std::vector<std::string> words{"Яма", "ёж", "жук", "еда", "Аист"};
    // Plain code point order would put "ё" after "я" and capitals before small letters.
    std::ranges::sort(words, [](auto& a, auto& b) { return CollateIgnoreCase(a, b) < 0; });
    EXPECT_THAT(words, ElementsAre("Аист", "еда", "ёж", "жук", "Яма"));
    EXPECT_LT(CollateIgnoreCase("apple", "Banana"), 0);
    EXPECT_EQ(CollateIgnoreCase("Жук", "жУК"), 0);
}

TEST(Text, Splits) {
    EXPECT_THAT(Split("", ','), ElementsAre(""));
    EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    // Pieces are trimmed before empty ones are dropped, so the lone space goes too.
    EXPECT_THAT(Split("a, ,b ,", ',', {.dropEmpty = true, .trim = true}), ElementsAre("a", "b"));
    EXPECT_THAT(Split("a=b=c", '=', {.limit = 2}), ElementsAre("a", "b=c"));
    // The limit counts kept pieces only, and the last takes the rest unsplit: the dropped empties
    // leave room for "a" and "b c".
    EXPECT_THAT(Split("  a   b c", ' ', {.dropEmpty = true, .limit = 2}), ElementsAre("a", "b c"));
    EXPECT_THAT(Split("a||b|c", "||"), ElementsAre("a", "b|c"));
    EXPECT_THAT(SplitAny("a\r\nb", "\r\n", {.dropEmpty = true}), ElementsAre("a", "b"));
    EXPECT_EQ(Join({"", "a", ""}, ";"), ";a;");
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "-"), "abc");
}

TEST(Text, EscapesMarkupOnceAndLeavesTheRestAsItIs) {
    // An "&" that already begins an entity is escaped like any other, so "&amp;" becomes
    // "&amp;amp;".
    EXPECT_EQ(EscapeMarkup(R"(<a title="Лес & луг">&amp;</a>)"),
              "&lt;a title=&quot;Лес &amp; луг&quot;&gt;&amp;amp;&lt;/a&gt;");
    EXPECT_EQ(EscapeMarkup("'Путник'"), "'Путник'");
    EXPECT_EQ(EscapeMarkup(""), "");
}

}  // namespace
}  // namespace cinder
