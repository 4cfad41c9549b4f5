#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client/building/home/home_location_ui.h"
#include "client/economy/auction/auction_lot_row.h"
#include "client/economy/auction/auction_ui.h"
#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/missions/character_id.h"
#include "shared/protocol/messages/economy/auction.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "tests/play/screen.h"
#include "tools/standin/features/belongings.h"

namespace cinder {

/// A long play among the camps: the texts that the game shows in the screen's language, the server's moves between
/// locations, and talks with the camps' people.
class CampPlay : public AreaPlay {
protected:
    bool English() const { return GetParam().language == "en"; }
    /// The text that the game shows in the screen's language.
    std::string_view Say(std::string_view russian, std::string_view english) const {
        return English() ? english : russian;
    }

    /// `Play::TalkTo`, with a tap on Talk on a phone.
    void TalkTo(CharacterID id) {
        ASSERT_NO_FATAL_FAILURE(WalkUpTo(id));
        Press("TalkButton");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueWindow"); }));
        RunFor(2s);
    }
    /// Presses the answer whose caption holds `caption`, and lets a second pass.
    void Answer(std::string_view caption) {
        const std::string address = ScrollToAnswer(caption);
        ASSERT_FALSE(address.empty()) << "no answer " << caption << " among " << testing::PrintToString(Answers());
        Press(address);
        RunFor(1s);
    }
    /// Carries a tile of the shop into a cart: dragged with the mouse, or by a finger held on it.
    void IntoCart(const std::string& tile, const std::string& cart) {
        if (GetParam().touch) {
            player.Touch(0, tile).Wait(400ms).Touch(0, cart).Wait(100ms).Lift(0);
            RunFrames(3);
        } else {
            player.Drag(tile, cart);
        }
    }
    /// Buys the shelter's territory from the HUD's home window and goes in, until he has settled in `shelter`.
    void BuyTheTerritoryAndEnter(int32_t shelter) {
        Press("HomeButton");
        ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State().has_value(); }, 5s));
        Press("HomeTerritory");
        ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State()->territoryLevel == 1; }, 5s));
        Press("HomeEnter");
        ASSERT_TRUE(SettleIn(shelter));
    }

    /// Opens the trader's barter by his second answer, with the scrap and the wool in the bag, and chooses the rifle.
    void ChooseTheRifleToBarter() {
        Carry(30, "Металлолом", 10);
        Carry(31, "Клок шерсти", 5);
        ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Trader));
        ASSERT_NO_FATAL_FAILURE(Answer(Answers()[1]));
        ASSERT_TRUE(RunUntil([] { return BarterUI::Instance && BarterUI::Instance->IsOpen(); }, 3s));
        std::vector<Barter_slot*> slots;
        BarterUI::Instance->panelWeapon->CollectInChildren(slots);
        const auto rifle = std::ranges::find_if(
            slots, [](const Barter_slot* slot) { return slot->item && slot->item->itemName == "Автомат «Рассвет»"; });
        ASSERT_NE(rifle, slots.end());
        Press((*rifle)->Owner());
        ASSERT_TRUE(BarterUI::Instance->panel_vibr_item_barter->IsActive());
    }
    /// Barters for the chosen rifle, and closes the barter and the bag beside it by their own buttons.
    void BarterAndClose() {
        Press("BarterButton");
        ASSERT_TRUE(RunUntil([] { return BarterUI::Instance->SuccessfulTrades() == 1; }, 3s));
        EXPECT_EQ(server.Received<BarterRequest>().back().itemName, "Автомат «Рассвет»");
        Press("BarterWindow/Header/Close");
        ASSERT_TRUE(RunUntil([] { return !BarterUI::Instance->IsOpen(); }, 2s)) << "the barter stays open";
        RunFor(0.5s);
        if (player.Finds("InventoryWindow")) Press("InventoryWindow/Header/Close");
        ASSERT_FALSE(player.Finds("InventoryWindow")) << "the bag stays open";
    }

    /// Puts `amount` of `item` into the bag's slot `slot`, and tells the client.
    void Carry(int32_t slot, std::string item, int32_t amount) {
        standin::BelongingsOf(*server.Client().character).inventory[slot] = {.item = std::move(item), .amount = amount};
        standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
    }
    /// The first object under `parent` whose caption reads `text`.
    static Object* Captioned(Object& parent, std::string_view text) {
        for (Label* label : parent.FindAllInChildren<Label>()) {
            if (label->Text() == text) return &label->Owner();
        }
        return nullptr;
    }

    static AuctionUI& Auction() { return *AuctionUI::Instance; }
    /// Opens the journal's auction and lists the stew of the bag's tenth slot at 500, until the lot is his. With
    /// `filled` named, the filled listing is looked at under that name before it is sent.
    void ListTheStew(std::string_view filled = {}) {
        Press("JournalButton");
        Press("Auction");
        ASSERT_TRUE(RunUntil([] { return !Auction().Lots().empty(); }));
        Look("auction");
        Press("AuctionOpenCreate");
        Press("InventoryWindow/Slot9");
        ASSERT_TRUE(Auction().SelectedSlot());
        Enter("AuctionCreatePrice", "500");
        if (!filled.empty()) Look(filled);
        Press("AuctionCreateSubmit");
        ASSERT_TRUE(RunUntil([] { return Auction().MyLotCount() == 1; }, 3s));
        EXPECT_EQ(server.Received<AuctionCreateRequestMsg>().back().price, 500);
    }
    /// Brings the auction back if the journal has closed, and buys the first lot of another that he can.
    void BuyAnothersLot() {
        if (!JournalUI::Instance->IsOpen()) {
            Press("JournalButton");
            Press("Auction");
        }
        ASSERT_TRUE(RunUntil([] { return !Auction().Lots().empty(); }));
        AuctionLotRow* row = nullptr;
        for (AuctionLotRow* each : Auction().lotListContent->FindAllInChildren<AuctionLotRow>()) {
            if (!row && each->Lot().sellerName != "Путник" && each->buyButton->Owner().IsActive()) row = each;
        }
        ASSERT_NE(row, nullptr);
        const int32_t lot = row->Lot().lotId;
        Press(row->buyButton->Owner());
        ASSERT_TRUE(RunUntil([&] { return !server.Received<AuctionBuyRequestMsg>().empty(); }, 3s));
        EXPECT_EQ(server.Received<AuctionBuyRequestMsg>().back().lotId, lot);
    }
    /// Opens the form of a new buy order, from the auction's tab of orders.
    void OpenTheOrderForm() {
        Press("AuctionTabOrders");
        ASSERT_TRUE(RunUntil([] { return !Auction().Orders().empty(); }));
        Press("AuctionOpenOrderCreate");
        ASSERT_TRUE(Auction().createBuyPanel->IsActive());
        RunFrames(2);
    }
    /// Chooses the bandage of the form's catalogue, shown there, and orders five of them at 100, until the form closes.
    void OrderFiveBandages(Object& bandage) {
        Press(*bandage.Parent());
        EXPECT_NE(player.Read("AuctionOrderItem").find(Say("Бинт", "Bandage")), std::string::npos);
        Enter("AuctionOrderAmount", "5");
        Enter("AuctionOrderPrice", "100");
        Look("order");
        Press("AuctionOrderSubmit");
        ASSERT_TRUE(RunUntil([&] { return !server.Received<BuyOrderCreateRequestMsg>().empty(); }, 3s));
        EXPECT_EQ(server.Received<BuyOrderCreateRequestMsg>().back().amount, 5);
        ASSERT_TRUE(RunUntil([] { return !Auction().createBuyPanel->IsActive(); }, 3s));
    }
};

}  // namespace cinder
