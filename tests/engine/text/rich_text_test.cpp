/*
 * Checks which marks in a text count as tags, how nested colours and bold are read into single
 * characters, and that escaped input stays plain.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace cinder {
namespace {

// A tag needs a partner and a colour of six or eight hex digits; anything else stays visible as
// typed. In the case with two angle brackets in a row, the first stays as text.
TEST(RichText, OnlyWellFormedPairsAreTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>да</b> <i>нет</i>", "да нет"},
        {"<color=#FF0000>a<color=#00FF0080>b</color></color>", "ab"},
        {"<b>open", "<b>open"},
        {"stray</i>", "stray</i>"},
        {"<color=#F00>short</color>", "<color=#F00>short</color>"},
        {"<color=#FF00000000>long</color>", "<color=#FF00000000>long</color>"},
        {"<color=#FF0000", "<color=#FF0000"},
        {"1 < 2 <<b>3</b>", "1 < 2 <3"},
        {"<size=40>big</size>", "<size=40>big</size>"},
    };
    for (const auto& [source, shown] : cases) EXPECT_EQ(StripRichText(source), shown);
}

TEST(RichText, InnerColourEndsInTheOuterOne) {
    std::vector<StyledCharacter> text;
    ReadStyledText("<color=#FF0000>я<color=#00FF0080><b>b</b></color>c</color>d", true, text);
    // One entry for each character, not byte: the first letter takes two bytes in UTF-8.
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text[0].color, (Color32{255, 0, 0, 255}));
    // The last two digits are the alpha: hexadecimal 80 is 128.
    EXPECT_EQ(text[1].color, (Color32{0, 255, 0, 128}));
    EXPECT_TRUE(text[1].bold);
    EXPECT_EQ(text[2].color, text[0].color);
    EXPECT_FALSE(text[2].bold);
    // Outside any colour tag the colour is left empty rather than set to a default.
    EXPECT_FALSE(text[3].color);
}

TEST(RichText, APlayerCannotCloseTheTagAroundHisWords) {
    const std::string typed = "</color><b>admin</b>";
    EXPECT_EQ(StripRichText("<color=#FFFFFF>" + EscapeRichText(typed) + "</color>"), typed);
}

}  // namespace
}  // namespace cinder
