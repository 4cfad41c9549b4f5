#include "tools/standin/features/donations.h"

#include <string>

#include <gtest/gtest.h>

#include "client/economy/donations/donation_rules.h"
#include "client/economy/donations/donations_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/desktop.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/seasonal_events.h"

namespace cinder {
namespace {

TEST(DonationRules, PricesAndIdsFollowThePurchaseTable) {
    // One row of the table: a purchase id, its price in chips, and the days of VIP it brings, or
    // nullopt where it brings none.
    struct Case {
        int32_t id;
        int32_t cost;
        std::optional<int32_t> days;
    };
    // A gift's id is 1000 plus its days and its price a tenth above the plain one: 3 days cost 150
    // and the gift 1003 costs 165, 30 days cost 1000 and 1030 costs 1100. Ids with no row in the
    // shop's table, 5 and 1005 here, cost 0 and have no days.
    for (const Case& each : {Case{3, 150, 3}, Case{7, 300, 7}, Case{14, 550, 14}, Case{30, 1000, 30},
                             Case{1003, 165, 3}, Case{1030, 1100, 30}, Case{2001, 550, std::nullopt},
                             Case{2002, 250, std::nullopt}, Case{1005, 0, std::nullopt}, Case{5, 0, std::nullopt}}) {
        EXPECT_EQ(DonationRules::PurchaseCost(each.id), each.cost) << each.id;
        // Ids from 2000 up are not VIP, so their days are not asked for and the nullopt in those
        // rows is not compared.
        if (each.id < 2000) EXPECT_EQ(DonationRules::VipDaysOf(each.id), each.days) << each.id;
    }
}

TEST(DonationRules, ACountdownSplitsIntoDaysHoursMinutesAndSeconds) {
    // 90061 = 86400 + 3600 + 60 + 1, one of each unit, so a wrong divisor or a swapped field shows
    // up.
    const DonationRules::Countdown left = DonationRules::SplitSeconds(90061);
    EXPECT_EQ(left.days, 1);
    EXPECT_EQ(left.hours, 1);
    EXPECT_EQ(left.minutes, 1);
    EXPECT_EQ(left.seconds, 1);
    // The end comes first and the present moment second. An end that has passed gives 0, while a
    // text that is no date gives nullopt, so a caller can tell expired from unreadable.
    EXPECT_EQ(DonationRules::VipSecondsLeft("2026-01-01 00:00:10", "2026-01-01 00:00:00"), 10.0);
    EXPECT_EQ(DonationRules::VipSecondsLeft("2025-01-01 00:00:00", "2026-01-01 00:00:00"), 0.0) << "past is 0";
    EXPECT_EQ(DonationRules::VipSecondsLeft("завтра", "2026-01-01 00:00:00"), std::nullopt);
}

TEST(DonationRules, TheShopLinkCarriesThePlayerIdWhenThereIsOne) {
    EXPECT_EQ(DonationRules::ShopUrlFor("https://site/shop", 42), "https://site/shop?player_id=42");
    // The id is joined with "?" when the address has no query yet and with "&" when it has one.
    // Without an id the address comes back unchanged.
    EXPECT_EQ(DonationRules::ShopUrlFor("https://site/shop.php?lang=ru", 42),
              "https://site/shop.php?lang=ru&player_id=42");
    EXPECT_EQ(DonationRules::ShopUrlFor("https://site/shop", std::nullopt), "https://site/shop");
}

TEST(DonationRules, RefusalsBecomeThePlayersTexts) {
    // Wraps an error in a reply, as the server would send it, and returns the text the player
    // would read.
    const auto said = [](std::string error) {
        const DonationResponse reply{.error = std::move(error)};
        return DonationRules::GetPurchaseErrorMessage(&reply).Make();
    };
    // The shop's own refusals are matched without regard to case, which is why this one is in
    // capitals. A blank error or no reply at all falls back to the default text, and an error that
    // matches nothing is shown as it came.
    EXPECT_EQ(said("NOT ENOUGH DONATIONS"), L::T("donation.not_enough_currency"));
    EXPECT_EQ(said("user not found"), L::T("donation.user_not_found"));
    EXPECT_EQ(said("Invalid purchase"), L::T("donation.invalid_package"));
    EXPECT_EQ(said("  "), L::T("donation.purchase_failed_default"));
    EXPECT_EQ(said("December parcel already purchased"), "Этот персонаж уже купил посылку.");
    EXPECT_EQ(said("december offer closed"), "december offer closed") << "the parcel's three compare exactly";
    EXPECT_EQ(DonationRules::GetPurchaseErrorMessage(nullptr).Make(), L::T("donation.purchase_failed_default"));
    // The nonce's length is fixed at 32 characters, the same length the parcel test below expects
    // in the preferences.
    EXPECT_EQ(DonationRules::NewPurchaseNonce().size(), 32u);
}

/// A player in the world with the journal open on the shop's tab.
class Donations : public Play {
protected:
    // The wallet is filled before the tab is opened, so the first balance reply already carries
    // 1200. Waiting for that number means the opening exchange is over, and forgetting the
    // received messages then lets each test count its own requests from zero.
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        Wallet().balance = 1200;
        player.Click("JournalButton").Click("JournalTabs/Shop");
        ASSERT_TRUE(RunUntil([] { return DonationsUi::Instance && DonationsUi::Instance->IsShopPanelOpened(); }));
        ASSERT_TRUE(RunUntil([] { return DonationsUi::LastKnownDonationBalance() == 1200; }));
        server.ForgetReceived();
    }

    standin::Character& Character() { return *server.accounts.FindCharacter("Путник"); }
    // The server's own wallet, by reference: writing to it changes what the next balance reply or
    // purchase sees, and nothing on the client until then.
    standin::DonationWallet& Wallet() { return standin::WalletOf(Character()); }
    // Looks the instance up on each call and needs one to exist. After a reconnect a test has to
    // wait for Instance before using it.
    DonationsUi& shop() { return *DonationsUi::Instance; }
    std::string Information() { return player.Read("JournalInformationText"); }
};

TEST_F(Donations, TheTabShowsTheBalanceAndPollsItEveryFiveSeconds) {
    EXPECT_EQ(player.Read("ShopBalance"), L::T("store.balance", 1200));
    EXPECT_EQ(player.Read("ShopVipTime"), L::T("donation.vip_not_active"));
    EXPECT_EQ(player.Read("ShopBenefitDescription"), L::T("donation.desc_exp"));
    Wallet().balance = 1500;
    // Four seconds are short of the five-second period, so nothing is asked. With 1.5 more the
    // total is 5.5, past the first poll and well before the second at 10, hence exactly one
    // request.
    RunFor(4s);
    EXPECT_TRUE(server.Received(MessageId::DonationBalanceRequest).empty());
    RunFor(1.5s);
    EXPECT_EQ(server.Received(MessageId::DonationBalanceRequest).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return player.Read("ShopBalance") == L::T("store.balance", 1500); }));

    player.Click("JournalTabs/Mission");
    server.ForgetReceived();
    // Twelve seconds would hold two polls if closing the tab did not stop them.
    RunFor(12s);
    EXPECT_TRUE(server.Received(MessageId::DonationBalanceRequest).empty()) << "no poll while the tab is closed";
}

TEST_F(Donations, SevenDaysOfVipSendTheIdAloneAndStartTheCountdown) {
    player.Click("ShopVip7");
    EXPECT_EQ(player.Read("ConfirmationBox/Title"), L::T("donation.page.confirm_title"));
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("store.confirmVip", 7, 300, 1200));
    EXPECT_EQ(player.Read("ConfirmationBox/Confirm"), L::T("donation.page.buy"));
    player.Click("ConfirmationBox/Confirm");
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "the question goes once the purchase is sent";
    // Both conditions are needed: the request has reached the server, and the reply has come back
    // to end the wait.
    ASSERT_TRUE(
        RunUntil([&] { return !shop().IsAwaitingPurchase() && !server.Received<DonationPurchaseRequest>().empty(); }));
    const auto sent = server.Received<DonationPurchaseRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].purchaseId, 7);
    // A VIP purchase carries no nonce, unlike the parcel, which is sent with one.
    EXPECT_EQ(sent[0].purchaseNonce, "");
    EXPECT_EQ(Wallet().balance, 900);
    ASSERT_TRUE(RunUntil([&] { return Information() == L::T("store.vipPurchased"); }));
    ASSERT_TRUE(RunUntil([&] { return DonationsUi::LastKnownDonationBalance() == 900; }));
    // Builds the whole label for a given time left, so the test compares what the player reads and
    // not its parts.
    const auto line = [](int days, int hours, int minutes, int seconds) {
        return L::T("donation.vip_time_label", L::T("donation.vip_time_value", days, hours, minutes, seconds));
    };
    const std::string first = player.Read("ShopVipTime");
    // Up to a second may pass between the purchase and this reading, so seven full days and one
    // second less are both right.
    EXPECT_TRUE(first == line(7, 0, 0, 0) || first == line(6, 23, 59, 59)) << first;
    RunFor(2s);
    EXPECT_NE(player.Read("ShopVipTime"), first) << "it counts down";
}

// The cards' labels take the noun that agrees with their count of days: this departs from a label that shows its key's
// text with its arguments alone, which read "3 дней". Their prices are grouped in thousands, which departs from the
// price's text with its number as it stands ("1000 чипов").
TEST_F(Donations, TheCardsCountTheirDaysWithTheNounThatAgreesWithTheNumber) {
    // Cards are found by their object names and the text is read from the child called Title. The
    // names of the gift cards are Russian and stay so in English, which is why the same name still
    // finds the card after the language changes.
    const auto title = [&](std::string_view card) { return player.Read(std::string(card) + "/Title"); };
    EXPECT_EQ(title("ShopVip3"), "3 дня");
    EXPECT_EQ(title("ShopVip7"), "7 дней");
    EXPECT_EQ(title("ShopVip30"), "30 дней");
    // A price is grouped in thousands, as amounts are everywhere else.
    EXPECT_EQ(player.Read("ShopVip30/Price"), "1\u202F000 чипов");
    EXPECT_EQ(player.Read("ShopVip3/Price"), "150 чипов");
    player.Click("ShopTabGifts");
    EXPECT_EQ(title("Подарочный VIP 3"), "Подарочный VIP на 3 дня");
    EXPECT_EQ(title("Подарочный VIP 14"), "Подарочный VIP на 14 дней");

    LocalizationManager::SetLanguage("en");
    // The labels take up the new language on the next frame, so one has to run before they are
    // read.
    RunFrames(1);
    EXPECT_EQ(title("Подарочный VIP 3"), "VIP gift for 3 days");
    player.Click("ShopTabVip");
    EXPECT_EQ(title("ShopVip3"), "3 days");
    EXPECT_EQ(player.Read("ShopVip30/Price"), "1,000 chips");
}

TEST_F(Donations, TooFewChipsShowTheShopsTextAndAChoiceWhileWaitingDoesNothing) {
    // Lowered on the server alone. The client was last told 1200, enough for the 1000 of thirty
    // days, so it sends the purchase and the refusal comes from the server.
    Wallet().balance = 100;
    player.Click("ShopVip30").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return Information() == L::T("donation.not_enough_currency"); }));
    EXPECT_FALSE(shop().IsAwaitingPurchase());
    EXPECT_EQ(Wallet().balance, 100);

    server.Replace(MessageId::DonationPurchaseRequest);  // No answer comes.
    player.Click("JournalInformation/Ok").Click("ShopVip3").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(shop().IsAwaitingPurchase());
    // Confirming has already cleared the chosen id, and while a reply is awaited a new choice is
    // ignored, so the id stays 0 and does not become 7.
    shop().PurchaseId_7();
    EXPECT_EQ(shop().PurchaseId(), 0) << "a choice while a reply is awaited";
}

// The question is the one ConfirmationBox, where the shop had a panel of its own, and that departs from it in looks:
// the box has no chip beside its title, is 500 wide rather than 520, and darkens the whole screen, the journal's tabs
// and cross with it, where the panel darkened the shop's page alone; so the journal is left only by an answer.
TEST_F(Donations, ANoBuysNothingAndAYesOfflineKeepsTheQuestionSayingSo) {
    player.Click("ShopTabGifts").Click("Подарочный VIP 14");
    // 605 is the 14-day price of 550 with a tenth added. A gift's question names the days and the
    // price but not the balance, unlike the question for one's own VIP.
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("donation.confirm_gift_vip", 14, 605));
    EXPECT_EQ(shop().PurchaseId(), 1014);
    player.Click("ConfirmationBox/Cancel");
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    EXPECT_EQ(shop().PurchaseId(), 0);
    player.Click("Подарочный боевой пропуск").Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "Escape is a no";
    EXPECT_EQ(shop().PurchaseId(), 0);
    // A few frames give a wrongly sent purchase time to reach the server, since checking at once
    // would prove nothing.
    RunFrames(3);
    EXPECT_TRUE(server.Received<DonationPurchaseRequest>().empty()) << "a no buys nothing";

    player.Click("ShopTabVip").Click("ShopVip3");
    // The connection is cut while the question is open, so the yes finds nobody to send to. The
    // choice of 3 must be kept and no reply awaited, or the player could not simply answer again.
    TcpGameClient::Connected()->DisconnectForReconnect();
    player.Click("ConfirmationBox/Confirm");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("store.offline")) << "the question stays and says why";
    EXPECT_EQ(shop().PurchaseId(), 3);
    EXPECT_FALSE(shop().IsAwaitingPurchase());
    // Closing the journal takes the question with it and drops the choice, so a later visit does
    // not start with an old id.
    JournalUI::Instance->ButtonJournalEx();
    RunFrames(3);
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "the question goes with the shop's page";
    EXPECT_EQ(shop().PurchaseId(), 0);
}

TEST_F(Donations, TheParcelsCardOpensItsConfirmationOverTheShopsPage) {
    server.State<standin::SeasonalEvents>().on.at(12) = true;
    TcpGameClient::SetChristmasParcelAvailability(true);
    player.Click("ShopTabGifts");
    player.WaitFor("ShopGiftsPanel/DecemberParcel");
    player.Click("DecemberParcel");
    EXPECT_TRUE(player.Finds("ShopView/DecemberParcelConfirmation"));
    EXPECT_EQ(shop().PurchaseId(), 2002);
    player.Click("Отмена");
    EXPECT_FALSE(player.Finds("DecemberParcelConfirmation"));
    EXPECT_EQ(shop().PurchaseId(), 0);

    player.Click("DecemberParcel").Click("Купить за 250 чипов");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<DonationPurchaseRequest>().empty(); }));
    EXPECT_EQ(server.Received<DonationPurchaseRequest>().at(0).purchaseId, 2002);
    EXPECT_FALSE(player.Finds("DecemberParcelConfirmation"));
    ASSERT_TRUE(RunUntil([&] { return Information() == DonationRules::ParcelPurchased(); }));
}

TEST_F(Donations, AVipGiftGoesAsItsIdAndSaysSo) {
    // Choosing and buying are called directly, so no question is asked. The gift is 1003 and takes
    // 165 from the wallet.
    shop().PurchaseGiftId_3();
    shop().Purchase();
    ASSERT_TRUE(RunUntil([&] { return !shop().IsAwaitingPurchase(); }));
    ASSERT_TRUE(RunUntil([&] { return Information() == L::T("donation.gift_vip_sent", 3); }));
    EXPECT_EQ(server.Received<DonationPurchaseRequest>().at(0).purchaseId, 1003);
    EXPECT_EQ(Wallet().balance, 1200 - 165);
}

TEST_F(Donations, TheParcelsNonceOutlivesALostReplyAndARestartAndGoesWithSuccess) {
    server.State<standin::SeasonalEvents>().on.at(12) = true;
    TcpGameClient::SetChristmasParcelAvailability(true);
    server.Replace(MessageId::DonationPurchaseRequest);  // The reply is lost.
    ASSERT_TRUE(shop().PurchaseParcelFromLogin());
    RunFrames(3);
    // The nonce is stored under the character's name, so each character keeps a receipt of its
    // own.
    const std::string key = "ChristmasParcel.Receipt.Путник";
    const std::string nonce = Service<Preferences>().GetString(key);
    ASSERT_EQ(nonce.size(), 32u);
    // The stored nonce is the one that was sent. If they differed, the retry after a lost reply
    // would look like a new purchase.
    ASSERT_EQ(server.Received<DonationPurchaseRequest>().at(0).purchaseNonce, nonce);
    EXPECT_FALSE(shop().PurchaseParcelFromLogin()) << "one purchase at a time";

    ASSERT_TRUE(CutAndReconnect());
    // The new connection ends the old wait. Without that the shop would still count a purchase as
    // running and refuse the retry.
    ASSERT_TRUE(RunUntil([] { return DonationsUi::Instance && !DonationsUi::Instance->IsAwaitingPurchase(); }));
    server.Restore(MessageId::DonationPurchaseRequest);
    TcpGameClient::SetChristmasParcelAvailability(true);
    server.ForgetReceived();
    ASSERT_TRUE(DonationsUi::Instance->PurchaseParcelFromLogin());
    // The stored nonce is erased once the purchase succeeds, and this wait doubles as the sign
    // that the reply has come.
    ASSERT_TRUE(RunUntil([&] { return !Service<Preferences>().Has(key); }));
    EXPECT_EQ(server.Received<DonationPurchaseRequest>().at(0).purchaseNonce, nonce);
    // The first request was never handled, so the retry with the same nonce is the one that
    // charges: 1200 - 250 = 950.
    EXPECT_EQ(Wallet().balance, 1200 - 250);
    EXPECT_TRUE(Wallet().parcelBought);
    ASSERT_TRUE(RunUntil([&] { return !server.Received(MessageId::MailCountsRequest).empty(); }))
        << "its items come by mail";
}

TEST_F(Donations, ReturningFromTheWebShopRefreshesTheBalanceEvenWithTheTabClosed) {
    player.Click("ShopTopUp");
    ASSERT_FALSE(Service<Desktop>().OpenedUrls().empty());
    const std::string url = Service<Desktop>().OpenedUrls().back();
    EXPECT_NE(url.find("shop.php?player_id="), std::string::npos) << url;
    player.Click("JournalTabs/Mission");
    // The balance changes while the window is out of focus. Regaining focus is what asks for it,
    // and with the tab closed no regular poll could have sent that single request.
    App().SetFocus(false);
    Wallet().balance += 500;  // Bought on the web shop.
    server.ForgetReceived();
    App().SetFocus(true);
    RunFrames(3);
    EXPECT_EQ(server.Received(MessageId::DonationBalanceRequest).size(), 1u);
    // 1200 from the setup plus the 500 added above.
    ASSERT_TRUE(RunUntil([] { return DonationsUi::LastKnownDonationBalance() == 1700; }));
}

// Departs from the web shop's rule that its page is only handed to the system browser: where none shows it, the player
// is told where the page is, as a document's link tells him.
TEST_F(Donations, TopUpWithoutABrowserSaysWhereTheShopIs) {
    // The launch fails but the address is still recorded, so the test can expect that same address
    // in the message to the player.
    Service<Desktop>().FailLaunches();
    player.Click("ShopTopUp");
    ASSERT_TRUE(
        RunUntil([&] { return player.Sees(L::T("menu.link_not_opened", Service<Desktop>().OpenedUrls().back())); }));
}

// Departs from the shop's rule that the first statistics after the request are taken whoever they belong to.
TEST_F(Donations, AnotherPlayersStatisticsAreNotTakenForTheVipProfit) {
    // Waits until the answer to the shop's first request has been shown, so it cannot arrive later
    // and overwrite the figures given below.
    ASSERT_TRUE(RunUntil([&] { return player.Read("ShopVipProfit") == L::T("donation.vip_profit_empty"); }));
    shop().ButtonVip();  // Asks again.
    PlayerStatistics stranger{.name = "Волк"};
    stranger.counters.vip_bonus_exp = 999;
    // The name decides: statistics for another character leave the text empty although the shop is
    // waiting for some, and the player's own are then still accepted.
    shop().OnStatisticsArrived(stranger);
    EXPECT_EQ(player.Read("ShopVipProfit"), L::T("donation.vip_profit_empty"));
    PlayerStatistics own{.name = "Путник"};
    own.counters.vip_bonus_exp = 1500;
    own.counters.vip_bonus_money = 20000;
    shop().OnStatisticsArrived(own);
    EXPECT_EQ(player.Read("ShopVipProfit"), L::T("donation.vip_profit_summary", 1500, 20000, 0));
}

}  // namespace
}  // namespace cinder
