/*
 * Plays the battle pass window from the HUD's button to the server's reply and back to the rows.
 * SetUp opens the window and waits for a season id, so that each test starts with the season
 * known. The tests then click widgets by path, wait with RunUntil for a message to arrive or for
 * the window to change, and compare texts, interactability and accent colour. The language is set
 * through a static call, so the tests that switch to English set Russian again at their end.
 */
#include "shared/protocol/messages/progression/battle_pass.h"

#include <string>

#include "client/net/tcp_game_client.h"
#include "client/progression/battle_pass/battle_pass_text.h"
#include "client/progression/battle_pass/battle_pass_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/rewards/battle_pass_catalog.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The battle pass from the HUD's button, against the stand-in, which starts a character at 300 season XP.
class BattlePass : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        player.Click("BattlePassButton");
        ASSERT_TRUE(BattlePassUI::Instance && BattlePassUI::Instance->IsShown());
        // The window is shown before its season is known, and 0 stands for no season yet. The wait
        // matters because claims and purchases carry the season id.
        ASSERT_TRUE(RunUntil([&] { return BattlePassUI::Instance->SeasonId() != 0; }));
    }

    static BattlePassUI& Pass() { return *BattlePassUI::Instance; }
    bool IsLive(std::string_view button) { return player.Find(button).Require<Button>().IsInteractable(); }
    bool Leads(std::string_view button) {
        return UIThemeCatalog::SameRgb(player.Find(button).Require<Image>().GetColor(),
                                       UIThemeCatalog::ColorFor(UIThemeColor::Accent));
    }
};

TEST_F(BattlePass, AClaimCarriesTheSeasonAndTheRowFollowsTheReply) {
    // Level 1 asks for 88 XP and the character has 300, so the counter stops at the level's own
    // figure and does not read 300 / 88.
    EXPECT_EQ(player.Read("Level1/Xp"), "88 / 88");
    EXPECT_EQ(player.Read("Level1/Free/Claim"), L::T("bp.claim"));
    EXPECT_FALSE(IsLive("Level1/Premium/Claim"));
    EXPECT_EQ(player.Read("Level1/Premium/Claim"), L::T("bp.premium_plus"));
    EXPECT_TRUE(player.Finds("Level1/Premium/Locked"));
    EXPECT_FALSE(IsLive("Level5/Free/Claim"));  // 524 XP is beyond 300.
    EXPECT_EQ(player.Read("Level5/Free/Claim"), L::T("bp.locked"));
    // Only the reward that can be taken now wears the accent, the premium one shut to him does not.
    EXPECT_TRUE(Leads("Level1/Free/Claim"));
    EXPECT_FALSE(Leads("Level1/Premium/Claim"));
    EXPECT_FALSE(Leads("Level5/Free/Claim"));

    player.Click("Level1/Free/Claim");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<BattlePassClaimRequestMessage>().empty(); }));
    // back() needs a list that is not empty, which the wait above ensures.
    const auto claim = server.Received<BattlePassClaimRequestMessage>().back();
    EXPECT_EQ(claim.level, 1);
    EXPECT_FALSE(claim.premium);
    EXPECT_EQ(claim.expectedSeasonId, Pass().SeasonId());
    // The row changes with the server's reply and not with the click, so the text is waited for;
    // the checks after it can then read at once.
    ASSERT_TRUE(RunUntil([&] { return player.Read("Level1/Free/Claim") == L::T("bp.claimed"); }));
    EXPECT_FALSE(IsLive("Level1/Free/Claim"));
    EXPECT_TRUE(player.Finds("Level1/Free/Claimed"));
    EXPECT_FALSE(Leads("Level1/Free/Claim"));
}

TEST_F(BattlePass, AnEnglishPassNamesItsRewardsAndWhatWasClaimedInEnglish) {
    LocalizationManager::SetLanguage("en");
    // The open rows keep their texts until they are built again, so the window is closed and
    // reopened after the change of language.
    Pass().Close();
    player.Click("BattlePassButton");
    EXPECT_EQ(player.Read("Level1/Free/Reward"), "Battle pass x1");
    player.Click("Level1/Free/Claim");
    ASSERT_TRUE(RunUntil([&] { return player.Read("Level1/Free/Claim") == L::T("bp.claimed"); }));
    EXPECT_NE(player.Read("BattlePassStatus").find("Battle pass x1"), std::string::npos)
        << player.Read("BattlePassStatus");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(BattlePass, PremiumIsBoughtWithTheNegatedSeasonAndARefusalSaysWhy) {
    // This handler refuses every purchase with a message of its own, which the window has to show
    // as it came.
    server.Replace(MessageId::BattlePassPurchaseRequest, [&](standin::Peer& peer, auto) {
        peer.Send(BattlePassPurchaseResultMessage{.message = "Недостаточно доната"});
    });
    player.Click("BattlePassBuy");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Недостаточно доната"); }));
    EXPECT_FALSE(Pass().HasPremium());
    // The season travels negated in `reserved`: a pass of season 12 would be asked for with -12.
    EXPECT_EQ(server.Received<BattlePassPurchaseRequestMessage>().back().reserved, -Pass().SeasonId());

    server.Restore(MessageId::BattlePassPurchaseRequest);
    player.Click("BattlePassBuy");
    ASSERT_TRUE(RunUntil([&] { return Pass().HasPremium(); }));
    EXPECT_FALSE(player.Finds("BattlePassPurchase"));
    Pass().Close();
    player.Click("BattlePassButton");  // The rows follow at the next rebuild.
    ASSERT_TRUE(RunUntil([&] { return IsLive("Level1/Premium/Claim"); }));
    EXPECT_TRUE(Leads("Level1/Premium/Claim"));

    // A purchase of another season's pass changes nothing here.
    server.Client().Send(BattlePassPurchaseResultMessage{.success = true, .purchasedSeasonId = 1});
}

// The premium pass is paid in the shop's chips, and its button says so, as the shop's prices do.
TEST_F(BattlePass, ThePremiumPassesPriceNamesTheChipsItIsPaidIn) {
    EXPECT_EQ(player.Read("BattlePassBuy"), "Купить за 500 чипов");
    LocalizationManager::SetLanguage("en");
    // The open window takes one frame to follow the language; unlike the rows, this button needs
    // no reopening.
    RunFrames(1);
    EXPECT_EQ(player.Read("BattlePassBuy"), "Buy for 500 chips");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(BattlePass, WithoutAConnectionAClaimSaysSo) {
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Connected(); }));
    // Claim is called directly, for level 1 and the free reward. The status is read without a
    // wait, so the window has to set it within the call.
    Pass().Claim(1, false);
    EXPECT_EQ(player.Read("BattlePassStatus"), L::T("bp.no_connection"));
    server.MainServer().Resume();

    // The texts of time left and of rewards.
    EXPECT_EQ(BattlePassText::FormatRemaining(90'061, false), L::T("bp.dhm", 1, 1, 1));
    // 90'061 seconds are 86'400 + 3'600 + 60 + 1: one day, one hour, one minute and a second that
    // is dropped. With true as the second argument the minutes go too.
    EXPECT_EQ(BattlePassText::FormatRemaining(90'061, true), L::T("bp.dh", 1, 1));
    // 3'725 seconds are 1 hour, 2 minutes and 5 seconds. Under a day the short form turns into a
    // clock.
    EXPECT_EQ(BattlePassText::FormatRemaining(3'725, true), "01:02:05");
    EXPECT_EQ(BattlePassText::FormatRemaining(0, true), L::T("bp.less_minute"));
    // The arguments are gold, item id and item count. An id without a known item still gives a
    // text with its count, and neither gold nor item gives an empty one.
    EXPECT_EQ(BattlePassText::BuildRewardText(0, 999'999, 2), L::T("bp.unknown_item") + " x2");
    EXPECT_EQ(BattlePassText::BuildRewardText(1500, 0, 0), L::T("bp.reward_gold", 1500));
    EXPECT_EQ(BattlePassText::BuildRewardText(0, 0, 0), "");
}

}  // namespace
}  // namespace cinder
