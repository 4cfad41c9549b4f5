/*
 * Checks the text form of a CharacterLook and the tables its values index. FromNetString yields an
 * empty optional for a malformed text, and ToNetString writes the form that it reads back. The
 * last test pins the face variants and palettes.
 */
#include "shared/catalogs/characters/character_look.h"

#include <string>

#include <gtest/gtest.h>

#include "base/random.h"
#include "client/player/look/character_parts.h"

namespace cinder {
namespace {

using CharacterParts::FacePart;

TEST(CharacterLookText, AcceptsOnlyWellFormedTexts) {
    const std::string v2 = "2|1|Лысая|Женское|Каре||ffeedd|66303A|3|1|4|6";
    // The leading number fixes the field count: 1 goes with eight fields, 2 with twelve, the last
    // four being face indices. Refused rows include a second field of 2, a G among the hex digits,
    // a semicolon in a name, and face indices of 16 and -1.
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {"1|0|Лысая||Короткая||FFFFFF|66303A", true},
        {"1|0|Лысая||Короткая||FFFFFF|66303A|0|0|0|0", false},
        {"2|0|Лысая||Короткая||FFFFFF|66303A", false},
        {v2, true},
        {"2|2|Лысая||||FFFFFF|66303A|0|0|0|0", false},
        {"2|0|" + std::string(41, 'a') + "|||||FFFFFF|66303A|0|0|0|0", false},
        {"2|0|Лысая||||FFFFFG|66303A|0|0|0|0", false},
        {"2|0|Лысая||||FFFFFF|66303A|16|0|0|0", false},
        {"2|0|Лысая||||FFFFFF|66303A|-1|0|0|0", false},
        {"2|0|Лысая;||||FFFFFF|66303A|0|0|0|0", false},
        {"", false},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(CharacterLook::FromNetString(text).has_value(), accepted) << text;

    // 241 characters refuse a text whose fields are all valid.
    std::string longest = "2|0|" + std::string(40, 'a') + "|" + std::string(40, 'b') + "|" + std::string(40, 'c') +
                          "|" + std::string(40, 'd') + "|FFFFFF|66303A|0|0|0|0";
    // The text is 189 characters long, so 52 spaces go in at index 4, right after "2|0|", to reach
    // 241.
    longest.insert(4, std::string(241 - longest.size(), ' '));
    ASSERT_EQ(longest.size(), 241u);
    EXPECT_FALSE(CharacterLook::FromNetString(longest));
}

TEST(CharacterLookText, RoundTripsWithoutClothesAndToEightBits) {
    CharacterLook look{.female = true, .head = "Лысая", .face = "Женское", .hair = "Каре", .beard = ""};
    look.skinColor = CharacterParts::Palette(true)[5];
    // The text has no room for alpha or clothes, so the 0.5 comes back as 1 and torso 12 as 0.
    // Mouth 99 is written as 15, the highest index the parser lets through.
    look.hairColor = {0.8f, 0.36f, 0.14f, 0.5f};
    look.torso = 12;
    look.eyes = 3;
    look.mouth = 99;
    const auto back = CharacterLook::FromNetString(look.ToNetString());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->female);
    EXPECT_EQ(back->hair, "Каре");
    EXPECT_EQ(back->eyes, 3);
    EXPECT_EQ(back->mouth, 15);
    EXPECT_EQ(back->torso, 0);
    EXPECT_FLOAT_EQ(back->hairColor.a, 1);
    for (const float channel : {back->skinColor.r - look.skinColor.r, back->skinColor.g - look.skinColor.g,
                                back->skinColor.b - look.skinColor.b}) {
        // Rounding to 255 steps moves a channel by at most half a step, about 0.002; the 1e-6
        // allows for float error.
        EXPECT_LE(std::abs(channel), 0.5f / 255 + 1e-6f) << "the editor still marks the same swatch";
    }
    const auto lower = CharacterLook::FromNetString("2|0|||||aabbcc|66303a|0|0|0|0");
    ASSERT_TRUE(lower);
    EXPECT_NE(lower->ToNetString().find("|AABBCC|66303A|"), std::string::npos);
}

TEST(CharacterParts, FaceVariantsAndPalettes) {
    EXPECT_EQ(CharacterParts::FaceVariantCount(FacePart::Eyes), 6);
    EXPECT_EQ(CharacterParts::FaceVariantCount(FacePart::Brows), 8);
    EXPECT_EQ(CharacterParts::FaceVariantCount(FacePart::Nose), 5);
    EXPECT_EQ(CharacterParts::FaceVariantCount(FacePart::Mouth), 7);
    // A parsed look may hold any index up to 15 although there are only seven mouths, so a name
    // must come back for indices outside the list too.
    EXPECT_EQ(CharacterParts::FaceVariantName(FacePart::Mouth, 99), "Пухлые");
    EXPECT_EQ(CharacterParts::FaceVariantName(FacePart::Eyes, -2), "Обычные");
    // "Нет" erases the brows with an empty stamp; the first variant of each part keeps the head's drawing.
    EXPECT_EQ(CharacterParts::FaceVariantsByPart(FacePart::Brows)[1].stamp, std::optional<std::string_view>(""));
    EXPECT_FALSE(CharacterParts::FaceVariantsByPart(FacePart::Nose)[0].stamp);

    EXPECT_EQ(CharacterParts::Palette(true).size(), 28u);
    EXPECT_EQ(CharacterParts::Palette(false).size(), 41u);
    EXPECT_EQ(CharacterParts::Palette(false).back(), Color(0.08f, 0.08f, 0.08f));
}

}  // namespace
}  // namespace cinder
