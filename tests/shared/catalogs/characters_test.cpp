/*
 * Checks the text form of a player's look, the table of emote animations and the item rule that
 * unlocks an emote. The look tests start from one valid text and LookWith swaps a single field of
 * it, so a refusal can be put down to that field. The emote tests take the entries of the table
 * back through both lookups, by kind and by body state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "shared/catalogs/characters/emote_animations.h"
#include "shared/catalogs/characters/player_look_format.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {
namespace {

using PlayerLookFormat::Parts;
using PlayerLookFormat::TryParse;

const Parts kLook{true, "Голова (2)", "", "Короткая", "a-b_c.d", "F0C8A0", "201008", 1, 15, 0, 7};
constexpr std::string_view kLookText = "2|1|Голова (2)||Короткая|a-b_c.d|F0C8A0|201008|1|15|0|7";

std::string LookWith(size_t field, std::string value) {
    auto fields = Split(kLookText, '|');
    fields[field] = std::move(value);
    return Join(fields, "|");
}

TEST(PlayerLookFormat, RoundTrips) {
    EXPECT_EQ(PlayerLookFormat::Format(kLook), kLookText);
    EXPECT_EQ(TryParse(kLookText), kLook);
    // Format tidies as it writes: colours go to upper case, an unset colour comes out as FFFFFF,
    // and numbers are held to 0 through 15, so -3 gives 0 and 20 gives 15.
    EXPECT_EQ(PlayerLookFormat::Format({.hairColor = "abcdef", .eyes = -3, .mouth = 20}),
              "2|0|||||FFFFFF|ABCDEF|0|0|0|15");
}

TEST(PlayerLookFormat, ReadsLooseAndOlderTexts) {
    for (const auto& text : {LookWith(4, " Короткая "), LookWith(6, "f0c8a0"), LookWith(11, "07 ")}) {
        EXPECT_EQ(TryParse(text), kLook) << text;
    }
    // A text that starts with 1 has no trailing numbers, and those parts keep their defaults.
    EXPECT_EQ(TryParse("1|0|a|b|c|d|000000|FFFFFF"), (Parts{false, "a", "b", "c", "d", "000000", "FFFFFF"}));
}

TEST(PlayerLookFormat, CountsLengthsInCharacters) {
    // In UTF-8 this letter takes two bytes, so a limit counted in bytes would refuse these 40.
    EXPECT_TRUE(TryParse(LookWith(2, Repeat("я", 40))));
    EXPECT_FALSE(TryParse(LookWith(2, Repeat("я", 41))));
    EXPECT_TRUE(TryParse(PadRight(kLookText, 240)));
    EXPECT_FALSE(TryParse(PadRight(kLookText, 241)));
}

TEST(PlayerLookFormat, RefusesABrokenField) {
    const std::pair<size_t, const char*> cases[] = {
        {0, "1"},     {1, " 1"},     {2, "../x"}, {3, "𝐀"},  {5, "a|b"},  {6, "#F0C8A0"},
        {7, "20100"}, {7, "20100G"}, {8, "16"},   {9, "+7"}, {10, "007"}, {11, ""},
    };
    for (const auto& [field, value] : cases) EXPECT_FALSE(TryParse(LookWith(field, value))) << value;
    EXPECT_FALSE(TryParse(""));
    EXPECT_FALSE(TryParse("2|0|a|b|c|d|000000|FFFFFF"));
}

TEST(EmoteAnimations, AreFoundByKindAndByBodyState) {
    EXPECT_EQ(EmoteAnimations::All().size(), 19u);
    for (const auto& emote : EmoteAnimations::All()) {
        EXPECT_EQ(EmoteAnimations::TryGet(emote.Kind), &emote);
        EXPECT_EQ(EmoteAnimations::TryGet(emote.Body), &emote);
    }
    EXPECT_THAT(*EmoteAnimations::TryGet(BodyState{33}), testing::FieldsAre(EmoteKind{16}, BodyState{33}, 21, 27));
    EXPECT_FALSE(EmoteAnimations::TryGet(EmoteKind::None));
    EXPECT_FALSE(EmoteAnimations::TryGet(BodyState::Downed));
}

TEST(EmoteTokenRules, UnlockOnlyKnownEmotes) {
    const auto unlocked = [](int32_t id) {
        return EmoteTokenRules::TryGetEmote({.itemType = ItemTypeOnline::EmoteToken, .emoteId = id});
    };
    EXPECT_EQ(unlocked(12), EmoteKind::Breakdance);
    // 256 + 12 would turn into the valid 12 if the id were cut to a byte before its range is
    // checked.
    for (const int32_t id : {-1, 0, 20, 256 + 12}) EXPECT_FALSE(unlocked(id)) << id;
    EXPECT_FALSE(EmoteTokenRules::TryGetEmote({.emoteId = 12}));
}

}  // namespace
}  // namespace cinder
