/*
 * Checks the numbers and texts shown for a character: seconds until a scheduled deletion, played
 * time, row label and description, and the record built from a registration reply. The plain tests
 * call functions with literal input. The two at the end run in the `Play` fixture, because their
 * expected strings are the game's localized ones. Deletion cases share one fixed clock and one
 * builder, so each expected count is a plain subtraction.
 */
#include "client/startup/characters/character_texts.h"

#include <cmath>

#include "base/date_time.h"
#include "base/json.h"
#include "client/startup/characters/server_register_response.h"
#include "client/startup/connection/character_deletion_state.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// 28 December 2026, 10:00 UTC. The tests pass this moment in as the current time, so results do
// not depend on the machine's clock.
const UtcTime kNow = UtcTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28)) + 10h;

// `seconds` is the server's own count. It is zero unless a case sets it, so a result of 90 can
// only have come from the scheduled time.
CharacterDeletionState DeletionAt(std::string scheduled, int64_t seconds = 0) {
    return {.player_id = 7,
            .delete_pending = true,
            .delete_scheduled_at_utc = std::move(scheduled),
            .delete_seconds_remaining = seconds};
}

TEST(CharacterTexts, RemainingSecondsCountToTheScheduledTime) {
    struct Case {
        std::optional<CharacterDeletionState> deletion;
        int64_t expected;
    };
    // A time without a zone is read as UTC: 10:01:30 less 10:00:00 gives 90. With an offset,
    // 13:00+03:00 is 10:00 UTC, exactly now, so 0. A past time and a negative server count both
    // stop at 0. Blank text differs from unreadable text: it means no schedule, and the server's
    // 500 is ignored.
    for (const auto& [deletion, expected] : {
             Case{std::nullopt, 0},
             {DeletionAt("2026-12-28 10:01:30"), 90},
             {DeletionAt("2026-12-28T10:00:00.25Z"), 1},  // Rounded up.
             {DeletionAt("2026-12-28 09:00:00"), 0},
             {DeletionAt("2026-12-28 13:00:00+03:00"), 0},
             {DeletionAt("скоро", 500), 500},  // Unreadable: the server's count, which stands still.
             {DeletionAt("скоро", -5), 0},
             {DeletionAt("  ", 500), 0},
         }) {
        EXPECT_EQ(CharacterTexts::GetRemainingDeletionSeconds(deletion, kNow), expected)
            << (deletion ? deletion->delete_scheduled_at_utc : "none");
    }
}

TEST(CharacterTexts, PlayedTimeIsHoursMinutesAndSeconds) {
    // 3725.9 is 3600 + 120 + 5.9, and the fraction is cut, not rounded to 6.
    EXPECT_EQ(CharacterTexts::FormatPlayedTime(3725.9f), "01:02:05");
    EXPECT_EQ(CharacterTexts::FormatPlayedTime(0), "00:00:00");
    // 360059 seconds are 100 hours and 59 seconds: the hours grow to a third digit and never turn
    // into days.
    EXPECT_EQ(CharacterTexts::FormatPlayedTime(360000 + 59), "100:00:59");
    // NaN has no defined conversion to an integer in C++, so it needs a case of its own ahead of
    // the arithmetic.
    EXPECT_EQ(CharacterTexts::FormatPlayedTime(NAN), "00:00:00");
}

TEST(CreationReply, TheSceneTextBecomesTheRecordsScene) {
    struct Case {
        std::string scene;
        int32_t expected;
    };
    // The whole text, less outer spaces, must be a number: "12a" gives 0, not 12. Unreadable text
    // overwrites the scene with 0, while empty text leaves it alone.
    for (const auto& [scene, expected] : {Case{"12", 12}, {" +7 ", 7}, {"-3", -3}, {"abc", 0}, {"12a", 0}, {"", 5}}) {
        // Starting from 5 tells a scene that was left untouched from one that was reset to 0.
        CharacterData record{.idScene = 5};
        TryAssignSceneToCharacter(record, scene);
        EXPECT_EQ(record.idScene, expected) << scene;
    }
}

TEST(CreationReply, ANewCharacterHasPlayedNothingAndWearsWhatTheServerSays) {
    const auto reply = FromJson<ServerRegisterResponse>(
        R"({"success":true,"message":"Создан","character":{"player_id":41,"name":"Ёж","level":1,"coins":20,"scene":"3"}})");
    ASSERT_TRUE(reply && reply->character);
    const CharacterData record = NewCharacterRecord(*reply->character);
    EXPECT_EQ(record.name, "Ёж");
    EXPECT_EQ(record.player_id, 41);
    EXPECT_EQ(record.coins, 20);
    EXPECT_EQ(record.idScene, 3);
    EXPECT_EQ(record.time_game, 0);
    // A reply without `ammunitions` still yields a list, present but empty. The assertion has to
    // precede the dereference below.
    ASSERT_TRUE(record.ammunitions);
    EXPECT_TRUE(record.ammunitions->empty());

    const auto dressed = FromJson<ServerRegisterResponse>(
        R"({"success":true,"character":{"player_id":42,"ammunitions":[{"slotId":1,"itemname":"Куртка","itemquantities":1}]}})");
    ASSERT_TRUE(dressed && dressed->character);
    const CharacterData kitted = NewCharacterRecord(*dressed->character);
    // The empty fallback turns a missing list into a failed size check, and stopping here protects
    // the two `front()` calls.
    ASSERT_EQ(kitted.ammunitions.value_or(std::vector<std::optional<AmmunitionsData>>()).size(), 1u);
    EXPECT_EQ(kitted.ammunitions->front()->itemname, "Куртка");
    EXPECT_EQ(kitted.ammunitions->front()->slotId, 1);

    // An empty object still parses, so a parsed reply does not imply a character: `character` has
    // to be tested before it is dereferenced.
    const auto empty = FromJson<ServerRegisterResponse>("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->success);
    EXPECT_FALSE(empty->character);
}

/// With the game's own texts.
using CharacterTextsInRussian = Play;

TEST_F(CharacterTextsInRussian, DeletionCountdownsUseTheLargestUnits) {
    RunFrames();
    struct Case {
        int64_t seconds;
        std::string expected;
    };
    // Leading zero units are dropped but inner ones stay: 3605 s reads as 3 h 0 min 5 s. Once days
    // appear the seconds go, so the 9 in the last case is not shown.
    for (const auto& [seconds, expected] : {
             Case{90, "1 мин 30 с"},
             {59, "59 с"},
             {-4, "0 с"},
             {3 * 3600 + 5, "3 ч 0 мин 5 с"},
             {2 * 86400 + 3600 + 120 + 9, "2 д 1 ч 2 мин"},
         }) {
        EXPECT_EQ(CharacterTexts::FormatRemainingDeletionTime(seconds), expected) << seconds;
    }
}

TEST_F(CharacterTextsInRussian, APendingDeletionShowsOnTheRowAndInTheDescription) {
    RunFrames();
    const CharacterData character{.name = "Волк", .level = 4, .coins = 12500, .player_id = 7, .time_game = 3725.9f};
    EXPECT_EQ(CharacterTexts::BuildCharacterButtonLabel(character, std::nullopt, kNow), "Волк");
    // With 90 seconds left the label counts down. At zero it switches to a word instead of "0 с",
    // and the description has a different wording for the same moment.
    EXPECT_EQ(CharacterTexts::BuildCharacterButtonLabel(character, DeletionAt("2026-12-28 10:01:30"), kNow),
              "Волк · удаление: 1 мин 30 с");
    EXPECT_EQ(CharacterTexts::BuildCharacterButtonLabel(character, DeletionAt("2026-12-28 09:00:00"), kNow),
              "Волк · удаление: скоро");
    // 12500 is grouped as 12 and 500 with a narrow no-break space (U+202F); an ordinary space here
    // would fail the comparison.
    EXPECT_EQ(CharacterTexts::BuildCharacterDescription(character, std::nullopt, kNow),
              "Волк\nУровень: 4\nВ игре: 01:02:05\nМонеты: 12\u202F500");
    EXPECT_EQ(CharacterTexts::BuildCharacterDescription(character, DeletionAt("2026-12-28 09:00:00"), kNow),
              "Волк\nУровень: 4\nВ игре: 01:02:05\nМонеты: 12\u202F500\nДо удаления: меньше минуты");
}

}  // namespace
}  // namespace cinder
