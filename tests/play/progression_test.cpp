#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "client/progression/profile/profile_ui.h"
#include "client/progression/rewards/daily_reward_ui.h"
#include "client/progression/skills/manual_skill_tree.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/achievement_catalog.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/protocol/messages/social/clan.h"
#include "shared/protocol/messages/social/mail.h"
#include "tests/play/screen.h"
#include "tools/standin/features/records.h"

namespace cinder {
namespace {

/// What a player does with his progress in one evening, all of it from the journal and the HUD, with the mouse or by
/// taps on a phone.
class ProgressionJourney : public AreaPlay {
protected:
    static constexpr int32_t kWolf = 1;

    /// Words that find the infected wolf in the bestiary, in the game's language.
    static std::string WolfSearch() { return GetParam().language == "ru" ? "волк зараж" : "wolf inf"; }
    /// Closes what is on top: with Escape, or on a phone with its button `close`.
    void Close(const std::string& close) {
        if (GetParam().touch) {
            player.Tap(close);
        } else {
            player.Press(KeyCode::Escape);
        }
        RunFrames(2);
    }
    /// Opens the journal unless it is open, and then its tab.
    void OpenJournalAt(std::string_view tab) {
        if (!JournalUI::Instance || !JournalUI::Instance->IsOpen()) Press("JournalButton");
        Press(fmt::format("JournalTabs/{}", tab));
    }
    std::string DayStatus(int day) { return player.Read(fmt::format("Day{}/Status", day)); }
};

TEST_P(ProgressionJourney, HeReadsTheBoardsSpendsAPointSendsGoldClaimsHisRewardsPinsAnAchievementAndLooksUpAWolf) {
    server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
    server.TokenFor("Путник");
    const auto tiers = AchievementCatalog::ForCounter(kWolf);
    ASSERT_FALSE(tiers.empty());
    server.accounts.FindCharacter("Путник")->State<standin::CharacterRecords>().killsByKind[kWolf] = tiers[0].threshold;
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());

    // The leaderboard lists him among the others.
    OpenJournalAt("Reiting");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("RatingLevelBoard/List/Row"); }));
    bool listed = false;
    int place = 0;
    for (Object& row : player.Find("RatingLevelBoard/List/Viewport/Content").Children()) {
        ++place;
        const Label* text = row.FindInChildren<Label>();
        listed = listed || (text && text->Text() == L::T("rating.level_row", place, "Путник", "1", "0"));
    }
    EXPECT_TRUE(listed) << "his own line is missing from the level board";
    Look("leaderboard");

    // A skill point goes into the machine gun's damage.
    OpenJournalAt("Navok");
    ASSERT_TRUE(RunUntil([] { return ManualSkillTree::Instance && ManualSkillTree::Instance->HasState(); }));
    EXPECT_EQ(player.Read("SkillPoints"), L::T("skills.points_hud", 10));
    Press("Node101/Upgrade");
    ASSERT_TRUE(RunUntil([&] { return player.Read("Node101/Level") == "1/25"; }, 3s));
    EXPECT_EQ(player.Read("SkillPoints"), L::T("skills.points_hud", 9));
    Look("skills");

    // The day's reward, whose gold pays for the letter below.
    OpenJournalAt("Rewards");
    ASSERT_TRUE(RunUntil([] { return DailyRewardUI::Instance && DailyRewardUI::Instance->CachedRewardDay > 0; }));
    EXPECT_EQ(DayStatus(1), L::T("daily.status.available"));
    Press("DailyRewardClaim");
    ASSERT_TRUE(RunUntil([&] { return DayStatus(1) == L::T("daily.status.claimed"); }));
    Look("daily-reward");

    // A letter with gold to the fox: the sender pays the fee on top.
    OpenJournalAt("Maile");
    Press("MailWrite");
    const int32_t money = server.accounts.FindCharacter("Путник")->money;
    Enter("ComposeReceiver", "Лис");
    Enter("ComposeText", "Держи");
    Enter("ComposeGold", "51");
    EXPECT_EQ(player.Read("ComposeFee"), L::T("mail.transfer_fee_hint", 2, 53));
    Look("letter");
    Press("ComposeSend");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(player.Read("JournalInformationText"), L::T("mail.sent_success"));
    EXPECT_EQ(server.accounts.FindCharacter("Путник")->money, money - 53);
    Press("JournalInformation/Ok");

    // The wolves' achievement is claimed and pinned to his profile's showcase.
    OpenJournalAt("Profile");
    player.WaitFor("ProfileAchievements");
    Press("ProfileAchievements");
    player.WaitFor("Achievement_1");
    Press("Achievement_1/Claim");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Achievement_1/Mark1"); }));
    Look("achievements");
    Press("Achievement_1");
    player.WaitFor("ConfirmationBox/Confirm");
    Press("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([] { return ProfileUi::Instance->IsPinned(ProfilePins::Achievement(kWolf)); }));
    // The journal's information says so over the window; Escape or its button closes it, and then the achievements.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_TRUE(player.Read("JournalInformationText").starts_with(L::T("profile.pin_done", "")));
    Close("JournalInformation/Ok");
    EXPECT_FALSE(player.Finds("JournalInformation"));
    EXPECT_TRUE(player.Finds("AchievementsPanel"));
    Close("AchievementsPanel/Close");
    EXPECT_FALSE(player.Finds("AchievementsPanel"));
    EXPECT_FALSE(player.Sees(L::T("profile.showcase_empty"))) << "the showcase is still empty";
    Look("showcase");

    // The bestiary finds the infected wolf by words of his name.
    OpenJournalAt("Svodca");
    player.WaitFor("NpcCardTemplate");
    Enter("BestiarySearch", WolfSearch());
    RunFrames(2);
    EXPECT_FALSE(player.Sees(L::T("bestiary.nothing_found")));
    ASSERT_TRUE(player.Finds("BestiaryDetails"));
    EXPECT_EQ(player.Read("BestiaryLevel/Value"), L::T("bestiary.level_selector", 1));
    Press("BestiaryLevel/Plus");
    EXPECT_EQ(player.Read("BestiaryLevel/Value"), L::T("bestiary.level_selector", 5));
    Look("bestiary");
    Close("JournalPanel/Sheet/Close");

    // The battle pass opens from its HUD button, and its first free level is claimed.
    Press("BattlePassButton");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Level1/Free/Claim"); }));
    EXPECT_EQ(player.Read("Level1/Free/Claim"), L::T("bp.claim"));
    Press("Level1/Free/Claim");
    ASSERT_TRUE(RunUntil([&] { return player.Read("Level1/Free/Claim") == L::T("bp.claimed"); }));
    Look("battle-pass");
    Close("BattlePassWindow/Close");
}

/// The other side of a letter with gold: another player writes to him, and he reads it among his letters and takes
/// the gold, while the camp's welcome letter waits behind it.
TEST_P(ProgressionJourney, HeReadsALetterWithGoldThatAnotherPlayerSentHimAndTakesTheGold) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    standin::Peer& fox = server.AddBot("Лис", Scenes::Active().BuildIndex(), Here() + Vec2(2, 0));
    fox.character->money = 1000;
    server.Deliver(fox, MailSendRequestMsg{.receiver = "Путник", .body = "На лодку и снасти", .mony = 1500});
    EXPECT_EQ(fox.character->money, 1000) << "a letter beyond his purse went";
    server.Deliver(fox, MailSendRequestMsg{.receiver = "Путник", .body = "На лодку и снасти", .mony = 500});
    ASSERT_LT(fox.character->money, 1000 - 500) << "the letter did not go";

    OpenJournalAt("Maile");
    Press("MailInbox");
    player.WaitFor("MailRows/Viewport/Content/Row");
    Press("MailRows/Лис");
    ASSERT_TRUE(RunUntil([&] { return player.Read("LetterText") == "На лодку и снасти"; }));
    EXPECT_NE(player.Read("LetterHeader").find("Лис"), std::string::npos) << player.Read("LetterHeader");
    EXPECT_TRUE(player.Sees("x500")) << "the gold is not shown on the letter";
    Look("letter-with-gold");

    const int32_t money = server.accounts.FindCharacter("Путник")->money;
    Press("LetterAction");
    ASSERT_TRUE(RunUntil([&] { return server.accounts.FindCharacter("Путник")->money == money + 500; }));
    // The welcome letter opens in its place, and the fox's is gone from the list.
    ASSERT_TRUE(RunUntil([&] { return player.Read("LetterText") != "На лодку и снасти"; }));
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 1);
    Close("JournalPanel/Sheet/Close");
}

/// The clans' two leaderboards, which came empty however many clans there were.
class ClanBoards : public ProgressionJourney {
protected:
    /// The texts of the rows of `board`, top down.
    std::vector<std::string> Rows(std::string_view board) {
        std::vector<std::string> rows;
        for (Object& row : player.Find(fmt::format("{}/List/Viewport/Content", board)).Children()) {
            if (const Label* text = row.FindInChildren<Label>()) rows.push_back(text->Text());
        }
        return rows;
    }
};

TEST_P(ClanBoards, EveryClanStandsOnTheBoardsByLevelAndByCapturePointsAndItsRowOpensItsPage) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    standin::Peer& fox = server.AddBot("Лис", Scenes::Active().BuildIndex(), Here() + Vec2(2, 0));
    fox.character->money = 10'000;
    fox.character->level = 10;
    server.Deliver(fox, CreateClanMsg{.Name = "Полуночники"});

    OpenJournalAt("Reiting");
    Press("RatingTabClan");
    const std::vector<std::string> byLevel{
        fmt::format("1. Северяне - {} 3", L::T("rating.metric_level")),
        fmt::format("2. Полуночники - {} 1", L::T("rating.metric_level")),
    };
    ASSERT_TRUE(RunUntil([&] { return Rows("RatingClanBoard") == byLevel; }))
        << fmt::format("{}", fmt::join(Rows("RatingClanBoard"), " | "));
    Look("clans-by-level");

    Press("RatingTabCapture");
    const std::vector<std::string> byCapture{
        fmt::format("1. Северяне - {} 12", L::T("rating.metric_capture_points")),
        fmt::format("2. Полуночники - {} 0", L::T("rating.metric_capture_points")),
    };
    ASSERT_TRUE(RunUntil([&] { return Rows("RatingCaptureBoard") == byCapture; }))
        << fmt::format("{}", fmt::join(Rows("RatingCaptureBoard"), " | "));
    Look("clans-by-capture-points");

    server.ForgetReceived();
    Press("RatingCaptureBoard/List/Row[1]");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ClanInfoMsg>().empty(); }));
    EXPECT_EQ(server.Received<ClanInfoMsg>().back().Name, "Полуночники");
}

INSTANTIATE_TEST_SUITE_P(, ClanBoards, testing::Values(Screen{"en", 1920, 1080}, Screen{"ru", 1280, 720, true}),
                         ScreenName);

INSTANTIATE_TEST_SUITE_P(, ProgressionJourney,
                         testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"en", 1920, 1080, true}, Screen{"ru", 1920, 1080, true},
                                         Screen{"en", 1280, 720, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"ru", 1920, 1080}),
                         ScreenName);

}  // namespace
}  // namespace cinder
