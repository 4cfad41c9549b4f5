#include <string>
#include <vector>

#include "base/text.h"
#include "client/progression/ranks/rank_client.h"
#include "client/progression/rating/rating_board_text.h"
#include "client/progression/rating/rating_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/rank_catalog.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

// Keeps just the text of the rows, so that one comparison covers their number, order and wording.
Strings Texts(const std::vector<RatingRow>& rows) {
    Strings texts;
    for (const RatingRow& row : rows) texts.push_back(row.text);
    return texts;
}

class RatingText : public EngineTest {};

TEST_F(RatingText, TheOwnLineComesLastOnlyWhenItIsBelowTheShownRows) {
    // The blank line takes no place, so the third name is second, and its missing last value reads
    // as 0. The own line stands in the middle of the input, yet it comes last and keeps its stated
    // place 57.
    const auto level = ParseRatingBoard(RatingBoard::Level, "Волк 12 3400\n#SELF 57 Путник 3 250\n\nЛис 9\n");
    EXPECT_EQ(Texts(level),
              (Strings{L::T("rating.level_row", 1, "Волк", "12", "3400"), L::T("rating.level_row", 2, "Лис", "9", "0"),
                       "57. Путник - " + L::T("rating.level_self", "3", "250")}));
    EXPECT_TRUE(level.back().isOwn);
    EXPECT_EQ(level.back().name, "Путник");
    // Place 2 is already among the three rows shown, so the own line adds no fourth.
    EXPECT_EQ(ParseRatingBoard(RatingBoard::Level, "А 1\nБ 2\nВ 3\n#SELF 2 Б 2 10").size(), 3u);
}

TEST_F(RatingText, EachBoardReadsItsOwnLines) {
    // Each case pairs a board and its raw text with the rows expected. An own line needs a place,
    // a name and a value after its mark, and \"#SELF 4 Путник\" has only two of them. The clan
    // board knows no own line at all, so even a complete one is read there as a name and its
    // value.
    const struct {
        RatingBoard board;
        std::string_view text;
        Strings rows;
    } cases[] = {
        // A value keeps its inner space; a line without a space takes no place.
        {RatingBoard::Power, "Волк 12 000\nодиночка\nЛис 900", {"1. Волк - мощь 12 000", "2. Лис - мощь 900"}},
        // A malformed own line is an ordinary one.
        {RatingBoard::Power, "#SELF 4 Путник", {"1. #SELF - мощь 4 Путник"}},
        {RatingBoard::Power, "#SELF 4 Путник 70", {"4. Путник - мощь 70"}},
        {RatingBoard::Defense,
         "Волк 500\n#SELF 9 Путник 20",
         {L::T("rating.damage_row", 1, "Волк", "500"), "9. Путник - " + L::T("rating.damage_dealt", "20")}},
        {RatingBoard::Clan, "Стая 7\n#SELF 1 Х 2", {"1. Стая - мощь 7", "2. #SELF - мощь 1 Х 2"}},
        // A rank id that is no number skips the line; a fourth token is ignored.
        {RatingBoard::Rank,
         "Волк 950 4\nЛис 100 x\nЁж 10 0 лишнее",
         {L::T("rating.rank_row", 1, "Волк", "Старший сержант", 950), L::T("rating.rank_row", 2, "Ёж", "Рядовой", 10)}},
    };
    // The last argument is the word put before the value in the power and clan rows. The input
    // text is printed on failure, as the cases have no names.
    for (const auto& each : cases)
        EXPECT_EQ(Texts(ParseRatingBoard(each.board, each.text, "мощь")), each.rows) << each.text;
}

TEST_F(RatingText, TheRankSummaryTellsPlaceProgressAndTheWeeklyReward) {
    // The values disagree on purpose: the rank held is below the rank earned, and the place is
    // beyond the number of players.
    RankClient::OnSnapshot({.points = 950,
                            .rankId = 3,
                            .earnedRankId = 4,
                            .place = 12,
                            .totalPlayers = 10,
                            .decayPerDay = 19,
                            .earnedToday = 40});
    const auto lines = Split(RankSummaryText(), '\n');
    // Guards the indexing below. Six lines are compared, and at least one more has to follow them.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], L::T("rank.my_title", "Сержант", 950));
    // The total is raised to the place, giving 12 of 12 where the snapshot says 12 of 10.
    EXPECT_EQ(lines[1], L::T("rank.place", 12, 12));
    EXPECT_EQ(lines[2], L::T("rank.max"));  // 950 is past the next rank's 900 already.
    // Rank 4 is earned but rank 3 is held, so a line names the rank that is being withheld.
    EXPECT_EQ(lines[3], L::T("rank.limit_blocked", "Старший сержант", 0));
    // The second number is the decay as a percentage of the points: 19 of 950 is 2.0.
    EXPECT_EQ(lines[4], L::T("rank.decay", 19, 2.0));
    EXPECT_EQ(lines[5], L::T("rank.daily_earned", 40));

    // The place is left at 0, which reads as not ranked.
    RankClient::OnSnapshot({.points = 10000, .rankId = RankCatalog::MaxRankId(), .earnedRankId = 17});
    const auto top = Split(RankSummaryText(), '\n');
    EXPECT_EQ(top[1], L::T("rank.not_ranked"));
    EXPECT_EQ(top[2], L::T("rank.max"));
}

/// The rating tab of the journal, against the stand-in.
class Rating : public Play {
protected:
    // Leaves the tab on the level board, which is the one shown before any board's own tab is
    // clicked.
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        player.Click("JournalButton").Click("JournalTabs/Reiting");
    }
};

TEST_F(Rating, TheLevelBoardListsThePlayersAndARowOpensAProfile) {
    // The rows come with the server's answer, some frames after the tab opens.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("RatingLevelBoard/List/Row"); }));
    // The stand-in's passers-by stand in the list too.
    Object* own = nullptr;
    int place = 0;
    for (Object& row : player.Find("RatingLevelBoard/List/Viewport/Content").Children()) {
        ++place;
        const std::string& text = row.FindInChildren<Label>()->Text();
        // The row's text begins with its place, so the expected text is built anew for each
        // position. This finds the player's row wherever the other names push it.
        if (text == L::T("rating.level_row", place, "Путник", "1", "0")) own = &row;
    }
    ASSERT_TRUE(own);
    player.Click(*own);
    ASSERT_TRUE(RunUntil([&] { return !server.Received<PlayerInfoRequest>().empty(); }));
    EXPECT_EQ(server.Received<PlayerInfoRequest>().back().playerName, "Путник");
}

class EnglishRating : public Rating {
protected:
    // The language and the extra character have to be there before the base SetUp, which enters
    // the world and opens the tab, so that the first list already reflects both.
    void SetUp() override {
        Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, "en");
        // A player who chose the name of one of the stand-in's clan members.
        server.accounts.AddCharacter(server.accounts.AddAccount("raven", "password"), "Ворон");
        Rating::SetUp();
    }
};

TEST_F(EnglishRating, TheStandInsOwnPeopleAreListedByTheirEnglishNamesAndOpenTheirProfiles) {
    ASSERT_TRUE(RunUntil([&] { return player.Finds("RatingLevelBoard/List/Row"); }));
    // Waits for the translated name and not just for a row. The tree of objects is printed if it
    // never appears.
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Passer-by"); })) << player.Tree();
    Object* passerBy = nullptr;
    for (Object& row : player.Find("RatingLevelBoard/List/Viewport/Content").Children()) {
        const std::string& text = row.FindInChildren<Label>()->Text();
        EXPECT_FALSE(Contains(text, "Прохожая") || Contains(text, "Раненый")) << text;
        EXPECT_FALSE(Contains(text, "Raven")) << "a player's own name stays as he wrote it";
        if (Contains(text, "Passer-by")) passerBy = &row;
    }
    ASSERT_TRUE(passerBy);
    // Drops earlier requests, so that the wait below can only be ended by this click.
    server.ForgetReceived();
    player.Click(*passerBy);
    ASSERT_TRUE(RunUntil([&] { return !server.Received<PlayerInfoRequest>().empty(); }));
    // The request carries the name as the row shows it, in English, and the server has to find the
    // person by it.
    EXPECT_EQ(server.Received<PlayerInfoRequest>().back().playerName, "Passer-by");
    EXPECT_TRUE(RunUntil([&] { return player.Finds("ProfileName") && player.Read("ProfileName") == "Passer-by"; }))
        << "her profile opens, under the name that he knows her by";
}

TEST_F(Rating, TheRankTabAsksForTheRankFirstAndShowsItsInsignia) {
    // Without this, a request sent while the tab was opening could be taken for one caused by the
    // click.
    server.ForgetReceived();
    player.Click("RatingTabRank");
    ASSERT_TRUE(RunUntil([&] { return !server.Received(MessageId::GetLeaderReatingPlayerRankMsg).empty(); }));
    const auto& received = server.AllReceived();
    // Both searches give the first arrival of their kind, so comparing the positions compares the
    // order of sending. A rank request that never came would give the end of the list and fail the
    // comparison.
    const auto rankAt = std::ranges::find(received, MessageId::RankSnapshotRequest, &standin::Arrival::id);
    const auto boardAt = std::ranges::find(received, MessageId::GetLeaderReatingPlayerRankMsg, &standin::Arrival::id);
    EXPECT_LT(rankAt, boardAt);
    // The snapshot can arrive before the row is redrawn, so both are waited for.
    ASSERT_TRUE(
        RunUntil([&] { return RankClient::HasSnapshot() && player.Sees(L::T("rank.my_title", "Рядовой", 0)); }));
    Object& summary = player.Find("RatingRankBoard/List/Row");
    const Image& insignia = summary.Find("RatingRankIcon")->Require<Image>();
    ASSERT_TRUE(insignia.GetSprite());
    // The sprite's name ends in the rank id, and a new character holds rank 0.
    EXPECT_EQ(insignia.GetSprite()->Name(), "RankInsignia_0");
}

}  // namespace
}  // namespace cinder
