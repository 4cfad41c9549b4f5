#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/economy/cases/case_rules.h"
#include "client/economy/cases/case_ui.h"
#include "client/economy/donations/donations_ui.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "engine/platform/platform.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

// The limit of ten picks the number of decimals before rounding, and trailing zeros are dropped.
// So 9.999 is rounded at two decimals to 10.00 and reads "10%", while 12.345 keeps one decimal.
TEST(CaseRules, ChancesShowUpToOneDecimalFromTenAndTwoBelow) {
    const struct {
        float chance;
        const char* shown;
    } cases[] = {{12.345f, "12.3%"}, {10, "10%"}, {9.999f, "10%"}, {0.5f, "0.5%"}, {0.257f, "0.26%"}};
    for (const auto& each : cases) EXPECT_EQ(CaseRules::ChanceText(each.chance), each.shown) << each.chance;
}

TEST(CaseRules, TheReelStopsWithTheWinningCellAtTheViewportsCentre) {
    // 300 - (108 x 30 + 50) = -2990, and the jitter moves it 28 either way.
    EXPECT_FLOAT_EQ(CaseRules::ReelTargetX(30, 100, 8, 600, 0), -2990);
    // The arguments are the winning index, cell width, gap, viewport width and jitter. A jitter of
    // 28 on a cell 100 wide keeps the viewport's centre inside the winning cell, whose half width
    // is 50.
    EXPECT_FLOAT_EQ(CaseRules::ReelTargetX(30, 100, 8, 600, 28), -2962);
    EXPECT_FLOAT_EQ(CaseRules::EaseOut(0, 5), 0);
    // The easing is cubic: halfway through, 1 - (1 - 0.5)^3 = 0.875. A time past the end is held
    // at 1, so the reel cannot overshoot.
    EXPECT_FLOAT_EQ(CaseRules::EaseOut(2.5, 5), 0.875f);
    EXPECT_FLOAT_EQ(CaseRules::EaseOut(9, 5), 1);
}

// Rarity counts before chance: "d" is the least likely at 1 but common, so the choice falls
// between the rare "b" at 20 and "c" at 5. The index returned refers to the sorted list, not to
// the one passed in.
TEST(CaseRules, TheRarestLeastLikelyItemIsHighlightedFirst) {
    const std::vector<CaseItemInfo> items = {{"a", 1, 50}, {"b", 1, 20}, {"c", 1, 5}, {"d", 1, 1}};
    const auto rarity = [](const std::string& key) {
        return key == "b" || key == "c" ? ItemRarity::Rare : ItemRarity::Common;
    };
    const std::vector<CaseItemInfo> sorted = CaseRules::SortedByChance(items);
    EXPECT_EQ(sorted[CaseRules::FirstHighlight(sorted, rarity)].itemName, "c");
}

/// A player with chips and the journal open on the shop's cases.
class Cases : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        // The balance is set before the shop opens, and 1000 covers the first case's price of 120.
        standin::WalletOf(Character()).balance = 1000;
        player.Click("JournalButton").Click("JournalTabs/Shop").Click("ShopTabCases");
        ASSERT_TRUE(RunUntil([] { return CaseUI::Instance && CaseUI::Instance->Cases().size() == 7; }));
        // Drops the messages of entering and opening the shop, so that later counts of requests
        // hold only what the test itself caused.
        server.ForgetReceived();
    }

    standin::Character& Character() { return *server.accounts.FindCharacter("Путник"); }
    CaseUI& cases() { return *CaseUI::Instance; }
    /// The reply to the next opening, whatever the request.
    void AnswerNextOpening(CaseOpenResponseMsg reply) {
        // The reply is captured by value because the handler runs later, after this function's
        // parameter is gone.
        server.Replace(MessageId::CaseOpenRequest, [reply](standin::Peer& peer, PayloadView) { peer.Send(reply); });
    }
    // The reel has 40 cells with the prize at winIndex alone, so the index must lie from 0 to 39
    // for the prize to be on it. The balance of 880 is the 1000 of the set-up less the price of
    // 120.
    static CaseOpenResponseMsg Prize(int32_t winIndex) {
        CaseOpenResponseMsg reply{
            .ok = true, .winIndex = winIndex, .wonItemName = "Бинт", .wonAmount = 5, .donateBalance = 880};
        for (int i = 0; i < 40; ++i) reply.reel.push_back(i == winIndex ? "Бинт" : "Тушёнка");
        return reply;
    }
};

TEST_F(Cases, APurchasedCaseSpinsFiveSecondsAndStopsOnThePrize) {
    EXPECT_EQ(player.Read("CaseName"), L::T("store.case1"));
    EXPECT_EQ(player.Read("CaseOpen"), L::T("store.openPrice", 120));
    player.Click("CaseOpen");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("store.caseConfirm", L::T("store.case1"), 120));
    AnswerNextOpening(Prize(30));
    player.Click("ConfirmationBox/Confirm");
    const auto sent = server.Received<CaseOpenRequestMsg>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].caseId, 1);
    EXPECT_FALSE(sent[0].fromItem);
    ASSERT_TRUE(RunUntil([&] { return cases().IsSpinning(); }));
    // The new balance is already known while the reel still turns; it does not wait for the result
    // to show.
    EXPECT_EQ(DonationsUi::LastKnownDonationBalance(), 880) << "the reply's balance";
    EXPECT_EQ(player.Read("CaseOpen"), L::T("store.skip"));
    const float target = cases().ReelTargetX();
    const float cell = cases().CellWidth();
    // Where the reel would stop without jitter: the centre of cell 30, each cell taking its width
    // plus a gap of 8, brought to the middle of the viewport.
    const float centred = cases().viewport->Width() / 2 - ((cell + 8) * 30 + cell / 2);
    // The jitter may shift the stop by up to 0.28 of a cell, and 0.01 allows for float rounding.
    EXPECT_LE(std::abs(target - centred), 0.28f * cell + 0.01f);
    RunFor(4s);
    EXPECT_TRUE(cases().IsSpinning());
    EXPECT_FALSE(player.Finds("CaseResultText"));
    // Together with the 4 seconds before, this makes 5.2, just past the five-second spin.
    RunFor(1.2s);
    EXPECT_FALSE(cases().IsSpinning());
    EXPECT_FLOAT_EQ(cases().ReelX(), target);
    EXPECT_EQ(player.Read("CaseResultText"), "Бинт x5");
    // The window may stay busy for a while after the reel has stopped, so this is waited for
    // rather than checked at once.
    ASSERT_TRUE(RunUntil([&] { return !cases().IsBusy(); }));
}

TEST_F(Cases, ANoBuysNothingAYesOfflineKeepsTheQuestionAndTheShopTakesItAway) {
    player.Click("CaseOpen").Click("ConfirmationBox/Cancel");
    RunFrames(3);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    EXPECT_TRUE(server.Received<CaseOpenRequestMsg>().empty()) << "a no buys nothing";

    // The button asks again after a no, so cancelling leaves the case ready to be bought.
    player.Click("CaseOpen");
    TcpGameClient::Connected()->DisconnectForReconnect();
    player.Click("ConfirmationBox/Confirm");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("store.offline")) << "the question stays and says why";
    EXPECT_EQ(player.Read("CaseStatus"), L::T("store.offline"));
    // The journal is open here, so this call closes it, and the shop's page with it.
    JournalUI::Instance->ButtonJournalEx();
    RunFrames(3);
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "the question goes with the shop's page";
}

TEST_F(Cases, ASkipStopsTheReelAtOnce) {
    AnswerNextOpening(Prize(12));
    player.Click("CaseOpen").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return cases().IsSpinning(); }));
    player.Click("CaseOpen");  // Now the skip button.
    // The limit of one second is far below the five of a full spin, so a reel that merely ran to
    // its end would fail here.
    ASSERT_TRUE(RunUntil([&] { return !cases().IsSpinning(); }, 1s));
    EXPECT_FLOAT_EQ(cases().ReelX(), cases().ReelTargetX());
    EXPECT_EQ(player.Read("CaseResultText"), "Бинт x5");
}

// Departs from the reel's rule that only its routine ends a spin: hiding the cases mid-spin finishes it.
TEST_F(Cases, ADisabledPanelFinishesItsSpinAndUnlocksTheCases) {
    AnswerNextOpening(Prize(20));
    player.Click("CaseOpen").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return cases().IsSpinning(); }));
    cases().SetEnabled(false);
    // No frame runs between the disabling and these checks, so the spin has to be finished within
    // SetEnabled itself.
    EXPECT_FALSE(cases().IsBusy());
    EXPECT_EQ(cases().ReelX(), cases().ReelTargetX());
    cases().SetEnabled(true);
    EXPECT_EQ(player.Read("CaseResultText"), "Бинт x5");
}

TEST_F(Cases, ASilentServerIsSlowAndADeadOneLost) {
    // Without a handler the request gets no answer, which leaves the window waiting.
    server.Replace(MessageId::CaseOpenRequest);
    player.Click("CaseOpen").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(cases().IsAwaitingServer());
    EXPECT_EQ(player.Read("CaseOpen"), L::T("store.waiting"));
    RunFor(9s);
    EXPECT_EQ(cases().Status(), L::T("case.opening"));
    // Brings the wait to 10.5 seconds. The slow notice therefore comes somewhere between 9 and
    // 10.5, and it changes only the status: the opening goes on waiting until the connection
    // closes.
    RunFor(1.5s);
    EXPECT_EQ(cases().Status(), L::T("store.slowResponse"));
    EXPECT_TRUE(cases().IsAwaitingServer()) << "no time-out";
    server.Client().Close();
    ASSERT_TRUE(RunUntil([&] { return !cases().IsAwaitingServer(); }));
    EXPECT_EQ(cases().Status(), L::T("store.connectionLost"));
}

TEST_F(Cases, AListKeepsTheSelectedCaseWhereverItMovesAndIsIgnoredWhileAnOpeningWaits) {
    player.Click("CaseTab5");
    // Sends an unasked-for list with cases in the given order. The cost is above zero so that the
    // selected case can still be bought from the shop.
    const auto list = [&](std::vector<int32_t> ids) {
        CaseListResponseMsg reply;
        for (const int32_t id : ids)
            reply.cases.push_back({.id = id, .name = "x", .cost = 10, .items = {{"Бинт", 1, 100}}});
        server.Client().Send(reply);
        RunFrames(3);
    };
    list({7, 5, 1});
    EXPECT_EQ(cases().SelectedCase()->id, 5) << "at its new place";
    list({2, 3});
    EXPECT_EQ(cases().SelectedCase()->id, 2) << "gone, so the first";
    // Tabs belong to case ids, not to places in the list, so tab 5 stays and says that its case is
    // gone.
    EXPECT_EQ(player.Read("CaseTab5Text"), L::T("store.unavailable"));

    server.Replace(MessageId::CaseOpenRequest);
    player.Click("CaseOpen").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(cases().IsAwaitingServer());
    // A list of one would change the size from 2 to 1, so the unchanged size shows that it was
    // dropped.
    list({4});
    EXPECT_EQ(cases().Cases().size(), 2u) << "ignored while busy";
}

TEST_F(Cases, ARefusalShowsTheServersWords) {
    AnswerNextOpening({.ok = false, .error = "Не хватает чипов"});
    player.Click("CaseOpen").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return !cases().IsAwaitingServer(); }));
    EXPECT_EQ(player.Read("CaseStatus"), "Не хватает чипов");
    EXPECT_FALSE(cases().IsSpinning());
}

TEST_F(Cases, ARefusalForWantOfChipsGoesOnceTheBalanceRisesAndStaysWhileItDoesNot) {
    standin::WalletOf(Character()).balance = 0;
    player.Click("CaseOpen").Click("ConfirmationBox/Confirm");
    // Waits for the text as well as for the reply, since the refusal read next is compared with
    // later.
    ASSERT_TRUE(RunUntil([&] { return !cases().IsAwaitingServer() && !player.Read("CaseStatus").empty(); }));
    const std::string refusal = player.Read("CaseStatus");
    // The shop asks for the balance every five seconds while it is open.
    const size_t asked = server.Received(MessageId::DonationBalanceRequest).size();
    // Counts requests from this point on, so a poll made before the refusal does not satisfy the
    // wait. The second that follows leaves time for the reply with the unchanged balance to
    // arrive.
    ASSERT_TRUE(RunUntil([&] { return server.Received(MessageId::DonationBalanceRequest).size() > asked; }, 15s));
    RunFor(1s);
    EXPECT_EQ(player.Read("CaseStatus"), refusal) << "the same balance";
    standin::WalletOf(Character()).balance = 500;  // A top-up.
    EXPECT_TRUE(RunUntil([&] { return player.Read("CaseStatus").empty(); }, 15s)) << player.Read("CaseStatus");
}

class CasesInEnglish : public Cases {
protected:
    void SetUp() override {
        // The language is chosen before the base set-up, so that the session is in English from
        // the moment the player enters the world.
        Service<Platform>().language = "en";
        Cases::SetUp();
    }
};

TEST_F(CasesInEnglish, TheServersRefusalReadsInEnglish) {
    standin::WalletOf(Character()).balance = 0;
    player.Click("CaseOpen").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return !cases().IsAwaitingServer(); }));
    // An empty status has no Cyrillic either, so this check keeps the next one from passing on
    // nothing.
    EXPECT_FALSE(player.Read("CaseStatus").empty());
    EXPECT_FALSE(HasCyrillic(player.Read("CaseStatus"))) << player.Read("CaseStatus");
}

TEST_F(Cases, ACaseThatTheBagHoldsShowsOnItsTabTheIconOfItsItem) {
    int tokens = 0;
    for (const auto& [id, item] : ClientItemsBootstrap::ById()) {
        // Items without a positive case id open no case and are skipped.
        if (item->itemInfo.caseId <= 0) continue;
        ++tokens;
        const Object* tab = Scenes::FindObject("CaseTab" + std::to_string(item->itemInfo.caseId));
        ASSERT_NE(tab, nullptr) << item->itemName;
        const Image* icon = nullptr;
        // Keeps the first child that has an image and passes over later ones.
        for (const Object& part : tab->Children()) icon = icon ? icon : part.Get<Image>();
        ASSERT_TRUE(icon && icon->GetSprite() && item->icon.Get()) << item->itemName;
        EXPECT_EQ(icon->GetSprite()->Name(), item->icon.Get()->Name()) << item->itemName;
    }
    // Guards the loop, which would pass without checking anything if the catalogue named no
    // tokens.
    EXPECT_EQ(tokens, 4);
}

// The shop's button of a case without a price says that it opens from the backpack, which departs from its caption,
// the case's name, that gave no reason why it could not be pressed. Its tab names it without the price, which departs
// from the tab's caption of a name and a cost: "· 0" told of a case given free.
TEST_F(Cases, ACaseWithoutAPriceOpensOnlyFromItsToken) {
    player.Click("CaseTab3");
    EXPECT_EQ(player.Read("CaseOpen"), L::T("store.openFromBag"));
    EXPECT_EQ(player.Read("CaseTab3Text"), "Новогодний кейс");
    EXPECT_FALSE(player.Find("CaseOpen").Require<Button>().IsInteractable());
    // Calls the opening directly, past the disabled button, to show that the window itself refuses
    // a case without a price.
    cases().PrepareOpen();
    EXPECT_FALSE(player.Finds("ConfirmationBox/Question"));
    EXPECT_TRUE(server.Received<CaseOpenRequestMsg>().empty());

    // A token in the bag, used from the inventory.
    ASSERT_TRUE(standin::GiveItems(server, server.Client(), "Новогодний кейс", 1));
    // A reference to the server's own bag, so the last check sees it as it stands after the
    // opening.
    const auto& bag = standin::BelongingsOf(Character()).inventory;
    // The token's index in the bag serves both as the number of the slot to click and as the slot
    // id expected in the request.
    const int slot = static_cast<int>(
        std::ranges::find(bag, std::string("Новогодний кейс"), &standin::StoredSlot::item) - bag.begin());
    RunFrames(3);
    player.Press(KeyCode::Escape).Press(KeyCode::I);
    player.Click("InventoryWindow/Slot" + std::to_string(slot)).Click("ItemButtons/Use");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<CaseOpenRequestMsg>().empty(); }));
    const CaseOpenRequestMsg sent = server.Received<CaseOpenRequestMsg>().at(0);
    EXPECT_EQ(sent.caseId, 3);
    // For an opening from the bag the request also carries the slot type and id, which point out
    // the token to spend.
    EXPECT_TRUE(sent.fromItem);
    EXPECT_EQ(sent.slotType, SlotType::Inventory);
    EXPECT_EQ(sent.slotId, slot);
    // Ten seconds leave room for the reply and a full five-second spin.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("CaseResultText"); }, 10s));
    // Either outcome proves the token gone: the slot is empty, or it now holds something else,
    // such as a prize.
    EXPECT_TRUE(bag.at(slot).item != "Новогодний кейс" || bag.at(slot).IsEmpty()) << "the token was spent";
}

}  // namespace
}  // namespace cinder
