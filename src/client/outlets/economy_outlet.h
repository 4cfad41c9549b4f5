#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/protocol/slot_type.h"

namespace cinder {

class Object;

/// An item of the inventory as the shop's count panel shows it.
struct ShopCountItem {
    std::string itemName;
    int32_t amount = 0;
    std::string metadata;  ///< The item's paint, among other things.
    bool buying = false;
};

/// What the core game asks of shops, cases, the auction, barter and trade. The defaults are a game without that.
struct EconomyOutlet {
    virtual ~EconomyOutlet() = default;

    /// The journal's shop tab was opened: it starts on the VIP category.
    virtual void OnShopPanelOpened() {}
    virtual void OnShopPanelClosed() {}
    virtual void RefreshBalanceAndVip() {}
    virtual void ShowAuction() {}
    virtual void HideAuction() {}
    /// The owner's gold changed.
    virtual void UpdateShopValueText() {}

    // What a trader's dialogue opens, over the dialogue.
    virtual void OpenTraderShop() {}
    virtual void OpenBarter() {}
    virtual void RefreshVipTimerFromSnapshot(std::string_view /*vipEnd*/, std::string_view /*serverNow*/) {}

    // What the inventory asks of trade between players, the trader shop and the auction. Slots are named by their
    // list and number.
    /// Whether an offer to another player is being put together.
    virtual bool IsTradeEditing() const { return false; }
    /// The inventory window closed, and with it the offer's view of the inventory.
    virtual void OnInventoryClosed() {}
    /// A double tap on an inventory item puts it into the offer, wherever there is room.
    virtual void OnInventorySlotClicked(SlotType /*type*/, int32_t /*slotId*/) {}
    /// An inventory item dropped on the offer goes in at that position or, for -1, wherever there is room.
    virtual void OnDropToTrade(SlotType /*type*/, int32_t /*slotId*/, int32_t /*tradeIndex*/) {}
    /// An item of the offer goes back, onto that slot or, with none, wherever it came from.
    virtual void OnDropFromTrade(int32_t /*tradeIndex*/, std::optional<SlotType> /*type*/, int32_t /*slotId*/) {}
    virtual void OnReorderTrade(int32_t /*fromIndex*/, int32_t /*toIndex*/) {}
    /// Part of an offered stack goes back, or stays in the offer as a stack of its own.
    virtual void RemoveAmountFromTrade(int32_t /*tradeIndex*/, int32_t /*amount*/) {}
    virtual void SplitInTrade(int32_t /*tradeIndex*/, int32_t /*amount*/) {}
    /// Whether the trader's shop is open beside the inventory.
    virtual bool IsShopOpen() const { return false; }
    virtual void HideTraderShop() {}
    /// The shop's panel that asks how many to buy or sell: it follows the selected item while it is open.
    virtual void PrepareShopCount(const ShopCountItem& /*item*/) {}
    virtual void HideShopCount() {}
    /// Whether the shop's cart under the pointer took a dragged item.
    virtual bool TryDropToShopCart(SlotType /*type*/, int32_t /*slotId*/, const Object& /*under*/) { return false; }
    virtual void OnAuctionInventorySlotClicked(SlotType /*type*/, int32_t /*slotId*/) {}
    /// Closes the auction's panel that puts a lot up.
    virtual void CloseCreatePanelPublic() {}
    /// Opens the case that the item in the slot stands for; false without the cases window.
    virtual bool OpenCaseFromItem(int32_t /*caseId*/, SlotType /*type*/, int32_t /*slotId*/) { return false; }
};

}  // namespace cinder
