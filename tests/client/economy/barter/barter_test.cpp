#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

// Keeps each notice as finished text, made when it is shown and so in the language of that moment.
struct Notices final : NotificationOutlet {
    void ShowNotification(const NoticeText& text) override { shown.push_back(text.Make()); }
    Strings shown;
};

// Item 80 is asked for as 3 and again as 2, which gives one row of 5 at the place where it was
// first named, ahead of item 85.
TEST(BarterRequirements, OneItemNamedTwiceIsOneRowWithTheSum) {
    const ItemDef def{
        .requirements = {{.itemId = 80, .quantity = 3}, {.itemId = 85, .quantity = 1}, {.itemId = 80, .quantity = 2}}};
    EXPECT_EQ(BarterUI::GetTradeRequirements(def),
              (std::vector<RequirementDef>{{.itemId = 80, .quantity = 5}, {.itemId = 85, .quantity = 1}}));
    EXPECT_TRUE(BarterUI::GetTradeRequirements(ItemDef{}).empty());
}

/// The barter window with an offer slot of its own, beside a player in the world.
class Barter : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        // Put in place after entering the world, so the notices of the arrival are not recorded.
        // The pointer only refers to the service and is not owned here.
        notices = &ProvideService<NotificationOutlet, Notices>();
        window = BarterUI::Instance.Get();
        ASSERT_TRUE(window);
        window->panel_barter_en();
        Object& slotObject = Object::Create("Slot", window->panelCompanions.Get());
        slot = &slotObject.Add<Barter_slot>();
        // From here on Requests counts only what the test itself causes.
        server.ForgetReceived();
    }

    void Select(std::string_view name) {
        slot->Init(ClientItemsBootstrap::GetItemByName(name));
        window->vibor_item(slot);
    }
    // Tells only the client's inventory; the server's belongings stay as they were. It is a full
    // state, with the boards as its single stack.
    void Carry(int32_t boards) {
        InventoryUI::Instance->OnFullStateMessage(
            {.inventory = {{.slotId = 0, .itemName = "Доски", .amount = boards}}});
    }
    std::vector<BarterRequest> Requests() {
        // Gives a sent request time to reach the server. The result holds every request since
        // SetUp, not just the newest.
        RunFrames(3);
        return server.Received<BarterRequest>();
    }

    Notices* notices = nullptr;
    BarterUI* window = nullptr;
    Barter_slot* slot = nullptr;
};

TEST_F(Barter, ItAsksOnlyWhenEverythingIsCollectedAndAnAdministratorAlways) {
    Select("Садовая скамейка");  // Ten boards.
    Carry(9);
    window->Barter(slot->item);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(notices->shown, (Strings{L::T("barter.not_all_items_collected")}));

    // Raised for this one call, with nine boards still carried, then lowered so that the next call
    // is judged by its ten boards.
    PlayerClientRegistry::Instance->playerAdministrator = 1;
    window->Barter(slot->item);
    PlayerClientRegistry::Instance->playerAdministrator = 0;
    Carry(10);
    window->Barter(slot->item);
    const auto sent = Requests();
    // One from the administrator with nine boards and one from the player with ten; the first
    // attempt sent nothing.
    ASSERT_EQ(sent.size(), 2u);
    for (const BarterRequest& each : sent) {
        EXPECT_EQ(each.itemName, "Садовая скамейка");
        EXPECT_EQ(each.amount, 1);
        EXPECT_EQ(each.workbenchId, 0);
    }
}

// The requests go in as the client's own peer, so the answers come back to the real client and
// show up in its notices and purse.
TEST_F(Barter, TheServerTakesTheOffersCoinsAndItemsAndRefusesInTheWindowsWordsWhatIsShort) {
    standin::Peer& me = server.Client();
    std::vector<BarterResponse> answers;
    const auto ask = [&] {
        server.Deliver(me, BarterRequest{.itemName = "Топор", .amount = 1});  // 700 coins and six pieces of scrap.
        RunFrames(3);
    };
    // Adds up the stacks of an item across the inventory, as it may lie in more than one slot.
    const auto owned = [&](std::string_view item) {
        int32_t count = 0;
        for (const standin::StoredSlot& slot : standin::BelongingsOf(*me.character).inventory)
            count += slot.item == item ? slot.amount : 0;
        return count;
    };
    // Searches all notices so far, which are never cleared; it works because each attempt below
    // expects a different text.
    const auto heard = [&](std::string_view text) {
        return std::ranges::find(notices->shown, L::T(std::string(text))) != notices->shown.end();
    };
    // One coin short of 700, and the scrap below is topped up to five of the six, so both are
    // lacking and the coins are what must be named.
    me.character->money = 699;
    // Keeps the amount given next above zero: with two pieces owned, three are added.
    ASSERT_LT(owned("Металлолом"), 5);
    ASSERT_TRUE(standin::GiveItems(server, me, "Металлолом", 5 - owned("Металлолом")));
    // Counted beforehand, so that the checks hold whatever number of axes the player starts with.
    const int32_t axes = owned("Топор");
    ask();
    EXPECT_TRUE(heard("srv.barter_no_coins"));
    EXPECT_EQ(owned("Топор"), axes);

    me.character->money = 1000;
    ask();
    EXPECT_TRUE(heard("srv.barter_items_missing")) << "refused in words other than the barter window's own";
    EXPECT_EQ(owned("Топор"), axes);

    ASSERT_TRUE(standin::GiveItems(server, me, "Металлолом", 1));
    ask();
    EXPECT_TRUE(heard("srv.barter_done"));
    EXPECT_EQ(owned("Топор"), axes + 1);
    EXPECT_EQ(owned("Металлолом"), 0);
    // 1000 less the price of 700; the two refused attempts took nothing. The next line checks that
    // the client's purse followed.
    EXPECT_EQ(me.character->money, 300) << "the offer's price in coins was not taken";
    EXPECT_EQ(PlayerClientRegistry::Instance->Mony(), 300);
}

// Hands the answers straight to the window, with no server involved. After a failure the offer
// stays selected and its panel open; a success clears both. Either way a notice is shown, hence
// two at the end.
TEST_F(Barter, OnlyASuccessCountsAndDeselects) {
    Select("Садовая скамейка");
    window->OnBarterResponseNet({.success = false, .message = "Нет"});
    EXPECT_EQ(window->SuccessfulTrades(), 0);
    EXPECT_EQ(window->SelectedSlot(), slot);
    EXPECT_TRUE(window->panel_vibr_item_barter->IsActiveSelf());

    window->OnBarterResponseNet({.success = true, .message = "Готово"});
    EXPECT_EQ(window->SuccessfulTrades(), 1);
    EXPECT_EQ(window->SelectedSlot(), nullptr);
    EXPECT_FALSE(window->panel_vibr_item_barter->IsActiveSelf());
    EXPECT_EQ(notices->shown.size(), 2u);
}

}  // namespace
}  // namespace cinder
