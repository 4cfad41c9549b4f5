/*
 * Pictures the windows of a player's standing: skills, rating, reputation, battle pass, daily
 * rewards and mail. Each Show method is a whole scenario that enters the world, opens its window,
 * waits for the server's first answer and then puts chosen data over it, so that the pictures do
 * not depend on what the server holds. The tests only pair these scenarios with a desktop or a
 * phone, and the suite runs each of them in two languages.
 */
#include "client/progression/battle_pass/battle_pass_ui.h"
#include "client/progression/ranks/rank_client.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/progression/reputation/reputation_ui.h"
#include "client/progression/rewards/daily_reward_ui.h"
#include "client/progression/skills/manual_skill_tree.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/progression/battle_pass.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "shared/protocol/messages/social/mail.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// Each window of the player's standing, drawn on a desktop and again on a phone.
class ProgressionGallery : public Gallery {
protected:
    /// A phone held sideways: controls sized for a finger.
    void OnPhone() {
        // To be called before a Show method: that one enters the world, and whatever is built on
        // entering should already find a phone and its screen size.
        Service<Platform>().isMobile = true;
        player.Resize(960, 440);
    }

    // Each of these enters the world itself, so a test calls just one of them. They use fatal
    // assertions and therefore return void.
    void ShowSkills();
    void ShowRating();
    void ShowReputation();
    void ShowBattlePass();
    void ShowDailyRewards();
    void ShowMail();
};

void ProgressionGallery::ShowSkills() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    player.Click("JournalButton").Click("JournalTabs/Navok");
    ASSERT_TRUE(RunUntil([] { return ManualSkillTree::Instance && ManualSkillTree::Instance->HasState(); }));
    RunFor(8s);  // Past the greetings, and every tree state that the opening asked for.
    // Sent only after the server's own states have come in, since a later one would replace it.
    // The nodes are pairs of an id and a number, split by semicolons, and the 6 points serve as
    // the sign that this state has arrived.
    server.Client().Send(SkillTreeStateResponse{.skillPoints = 6, .skillNodes = "101:25;102:7;103:3;104:1;107:2"});
    ASSERT_TRUE(RunUntil([] { return ManualSkillTree::Instance->Points() == 6; }));
    player.Click("Node104/Inspect");
    Picture("machine-gun");
    // Node205 is on another tab, which has to be opened first. It has no entry in the nodes sent
    // above, so it is pictured as one the player has not learned.
    player.Click("Tab_sn").Click("Node205/Inspect");
    Picture("sniper-gated");
    player.Click("ResetSkills");
    Picture("reset");
}

void ProgressionGallery::ShowRating() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    player.Click("JournalButton").Click("JournalTabs/Reiting");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("RatingLevelBoard/List/Viewport/Content/Row"); }));
    Picture("level");
    player.Click("RatingTabRank");
    // The server's snapshot must be in before the one given by hand, or it would arrive later and
    // wipe it out.
    ASSERT_TRUE(RunUntil([&] { return RankClient::HasSnapshot(); }));
    // A general with his weekly reward, holding a rank below what his points earn.
    RankClient::OnSnapshot({.points = 9500,
                            .rankId = 15,
                            .earnedRankId = 16,
                            .place = 12,
                            .totalPlayers = 480,
                            .decayPerDay = 190,
                            .earnedToday = 35});
    // A line of the board is name, points and rank, while the #SELF line puts the place before
    // them. Its 12, 9500 and 15 repeat the place, points and rankId of the snapshot above, so the
    // player's own row and his rank agree.
    server.Client().Send(GetLeaderReatingPlayerRankResponse{
        .Information = "Маршал 10400 17\nГенерал 9600 16\nВолк 2200 7\nЛис 640 3\n#SELF 12 Путник 9500 15"});
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Маршал"); }));
    Picture("rank");
}

void ProgressionGallery::ShowReputation() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    player.Click("JournalButton").Click("JournalTabs/Profile").Click("ProfileReputation");
    ASSERT_TRUE(RunUntil([] { return ReputationClient::HasSnapshot(); }));
    // The region is taken from the catalog rather than written as a number, so the test holds when
    // ids change; it needs at least two regions.
    const auto regions = ReputationCatalog::Regions();
    server.Client().Send(
        ReputationUpdateMessage{.regionId = regions[1].Id, .points = 7200, .delta = 30, .reason = 1, .killToday = 120});
    // points in the message is the new total, not the change, so the client must hold exactly
    // 7200, without the 30 of delta added.
    ASSERT_TRUE(RunUntil([&] { return ReputationClient::Points(regions[1].Id) == 7200; }));
    Picture("all");
    ReputationUI::OpenCurrentCamp();
    RunFrames(2);
    Picture("camp");
}

void ProgressionGallery::ShowBattlePass() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    player.Click("BattlePassButton");
    // The season id is 0 until the client has been told of a season, and before that there is no
    // level to claim.
    ASSERT_TRUE(RunUntil([] { return BattlePassUI::Instance && BattlePassUI::Instance->SeasonId() != 0; }));
    player.Click("Level1/Free/Claim");
    // Compared with the localized string, not a literal, because the suite runs in more than one
    // language.
    ASSERT_TRUE(RunUntil([&] { return player.Read("Level1/Free/Claim") == L::T("bp.claimed"); }));
    Picture("standard");
    // December's convoy goes on past the last level with a gift for every thousand.
    server.Client().Send(BattlePassSnapshotMessage{.seasonId = 202612,
                                                   .xp = 26'400,
                                                   .level = 60,
                                                   .hasPremium = true,
                                                   .claimedFreeLevels = {1, 2, 3},
                                                   .claimedPremiumLevels = {1},
                                                   .secondsRemaining = 90'061,
                                                   .seasonMonth = 12,
                                                   .nextGiftLevel = 62});
    // Waits for a value that only the sent snapshot has, as the row scrolled to next lies beyond
    // its level 60. The remaining 90'061 seconds are 86'400 + 3'600 + 60 + 1, one day, hour,
    // minute and second, so no unit of the time left is zero.
    ASSERT_TRUE(RunUntil([] { return BattlePassUI::Instance->NextGiftLevel() == 62; }));
    player.ScrollTo("Level62");
    Picture("december");
}

void ProgressionGallery::ShowDailyRewards() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    player.Click("JournalButton").Click("JournalTabs/Rewards");
    // The server's own answer is let in first, and only then is its handler replaced. In the other
    // order the wait would never end; without the replacement, a later request could put the
    // server's day back over day 4.
    ASSERT_TRUE(RunUntil([] { return DailyRewardUI::Instance && DailyRewardUI::Instance->CachedRewardDay > 0; }));
    server.Replace(MessageId::GetRewardsMsg);
    server.Client().Send(GetRewardsResponse{.currentDay = 4, .canClaim = true});
    player.WaitFor("DailyRewardAdvert");
    Picture("day-4");
    player.Click("DailyRewardAdvert").WaitFor("StandInAdvert/Close");
    RunFor(2s);
    Picture("advert");
}

void ProgressionGallery::ShowMail() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    player.Click("JournalButton").Click("JournalTabs/Maile");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("MailInbox/Badge"); }));
    Picture("folders");
    // Put in place before the inbox is opened, so that its request is answered with these letters.
    // The list travels as JSON inside a string field. The first letter alone brings gold and an
    // item; the other two set give_mony and carry nothing.
    server.Replace(MessageId::MailIncomingListRequest, [](standin::Peer& peer, auto) {
        peer.Send(MailIncomingListResponseMsg{.info = R"({"mails": [
            {"id": 1, "sender": "Лагерь", "body": "Добро пожаловать в лагерь! Здесь немного золота и две аптечки.",
             "mony": 500, "give_mony": 0, "items": [{"item_name": "Аптечка", "item_count": 2}],
             "timestamp": "2027-01-01 09:30"},
            {"id": 2, "sender": "Лис", "body": "Встретимся у костра", "give_mony": 1, "timestamp": "2027-01-01 10:05"},
            {"id": 3, "sender": "Волк", "body": "Спасибо за патроны!", "give_mony": 1, "timestamp": "2027-01-01 11:40"}
        ]})"});
    });
    player.Click("MailInbox").WaitFor("MailRows/Viewport/Content/Row");
    Picture("inbox");  // The unread letters' marks in the accent.
    player.Click("MailRows/Viewport/Content/Row");
    Picture("letter");
    // The folders are reached again through the Back button of the open one. Nothing has been sent
    // in this test, so the empty notice is what shows that the folder has loaded.
    player.Click("MailInboxBar/Back").Click("MailSent").WaitFor("MailEmpty");
    Picture("sent-empty");
    player.Click("MailSentBar/Back").Click("MailWrite");
    player.Fill("ComposeReceiver", "Лис").Fill("ComposeText", "Держи золото на патроны").Fill("ComposeGold", "51");
    Picture("compose");
}

TEST_P(ProgressionGallery, ProgressionSkills) {
    ShowSkills();
}

TEST_P(ProgressionGallery, ProgressionSkillsPhone) {
    OnPhone();
    ShowSkills();
}

TEST_P(ProgressionGallery, ProgressionRating) {
    ShowRating();
}

TEST_P(ProgressionGallery, ProgressionRatingPhone) {
    OnPhone();
    ShowRating();
}

TEST_P(ProgressionGallery, ProgressionReputation) {
    ShowReputation();
}

TEST_P(ProgressionGallery, ProgressionReputationPhone) {
    OnPhone();
    ShowReputation();
}

TEST_P(ProgressionGallery, ProgressionBattlePass) {
    ShowBattlePass();
}

TEST_P(ProgressionGallery, ProgressionBattlePassPhone) {
    OnPhone();
    ShowBattlePass();
}

TEST_P(ProgressionGallery, ProgressionDailyRewards) {
    ShowDailyRewards();
}

TEST_P(ProgressionGallery, ProgressionDailyRewardsPhone) {
    OnPhone();
    ShowDailyRewards();
}

TEST_P(ProgressionGallery, ProgressionMail) {
    ShowMail();
}

TEST_P(ProgressionGallery, ProgressionMailPhone) {
    OnPhone();
    ShowMail();
}

// Twelve tests in two languages make 24 runs. The lambda ends each name with the language instead
// of an index, so pictures and failures can be told apart; GoogleTest accepts only letters, digits
// and underscores there, so a language code with a hyphen would not do.
INSTANTIATE_TEST_SUITE_P(, ProgressionGallery,
                         testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
