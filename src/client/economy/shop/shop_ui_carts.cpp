// The trade layout's carts: what the player puts in them, takes out and sees of them.

#include <algorithm>

#include "base/parse.h"
#include "client/economy/shop/shop_trade_view.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/naming.h"
#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

/// Whether `target` is `area` or lies inside it.
bool IsOrWithin(const Object* target, const Object* area) {
    // A null on either side yields false, so callers may pass an area they could not find. The
    // equality test accepts a drop on the area itself as well as on something inside it.
    return target && area && (target == area || target->IsWithin(*area));
}

}  // namespace

// Editing the carts.

void ShopUI::ResetQuickClick() {
    if (ShopTradeView* view = View()) view->ResetQuickClick();
}

// Puts `amount` of the slot's item on one side's cart line, creating the line if its key is new.
// With 3 on the line and `amount` 2, adding gives 5 and `replace` gives 2, both capped at
// MaximumAmount. A line that exists keeps the price, item and slot data recorded when it was
// created.
void ShopUI::AddSlotToCart(SlotCanvas* slot, bool buying, int32_t amount, bool replace) {
    if (tradeInProgress || amount < 1 || !CanOffer(slot, buying)) return;
    Cart& cart = buying ? buyCart : sellCart;
    const std::string key = CartKey(*slot, buying);
    CartEntry* line = cart.Find(key);
    // The new line starts at 0 because the amount is added further down; starting from the
    // struct's default of 1 would count one unit too many.
    if (!line) {
        line = &cart[key];
        *line = CartEntry{.key = key,
                          .itemName = slot->item()->itemName,
                          .source = *slot,
                          .item = slot->item(),
                          .amount = 0,
                          .slotId = slot->slotId,
                          .upgradeLevel = slot->upgradeLevel,
                          .bagPrice = slot->bagPrice,
                          .slotType = slot->slotType,
                          .buying = buying};
    }
    // Widened before the addition, so a large request cannot overflow 32 bits before the clamp
    // sees it.
    const int64_t wanted = replace ? amount : int64_t{line->amount} + amount;
    line->amount = Clamp32(wanted, 0, MaximumAmount(slot));
    // The lambda outlives this call, since the status text is built on demand in the current
    // language. It therefore holds its own item handle instead of reaching through the slot, which
    // may have changed by then.
    const ItemAsset item = slot->item();
    tradeStatus = NoticeText::Of(buying ? "shop.trade.addedBuy" : "shop.trade.addedSell",
                                 [item] { return ItemNaming::GetDisplayName(item); });
    RefreshCartUi();
}

void ShopUI::SelectTradeSlot(SlotCanvas* slot, const std::optional<std::string>& cartKey) {
    if (tradeInProgress) return;
    // A player's slot with nothing left to offer cannot be picked from the source list, but it can
    // still be picked through its cart line, which passes a key.
    if (slot && !slot->SlotShop && !cartKey && UnreservedAmount(slot) == 0) return;
    selectedTradeSlot = slot ? Ref<SlotCanvas>(*slot) : Ref<SlotCanvas>{};
    selectedCartKey = cartKey;
    selectedAmount = 1;
    if (slot && cartKey) {
        const Cart& cart = slot->SlotShop ? buyCart : sellCart;
        // Picking a cart line starts the amount at what the line already holds; if the key is not
        // in the cart, it stays 1.
        if (const CartEntry* line = cart.Find(*cartKey)) selectedAmount = line->amount;
    }
    RefreshCartUi();
}

void ShopUI::ChangeTradeAmount(int32_t delta, bool maximum) {
    if (tradeInProgress) return;
    ResetQuickClick();
    const int32_t most = SelectionMaximum();
    selectedAmount = maximum ? std::max(1, most) : Clamp32(int64_t{selectedAmount} + delta, 1, most);
    RefreshCartUi();
}

void ShopUI::SetTradeAmount(std::string_view text) {
    if (tradeInProgress) return;
    ResetQuickClick();
    // Text that does not parse leaves the amount as it was, and the refresh below draws that value
    // again.
    if (const auto value = ParseInt(text)) selectedAmount = Clamp32(*value, 1, SelectionMaximum());
    RefreshCartUi();
}

void ShopUI::OfferSelected() {
    if (tradeInProgress) return;
    ResetQuickClick();
    SlotCanvas* slot = selectedTradeSlot.Get();
    if (!slot) return;
    // With a cart line selected the amount is the line's new total; otherwise it is added.
    // Offering 6 against a line of 4 gives 6 in the first case and 10 in the second, if the
    // maximum allows.
    AddSlotToCart(slot, slot->SlotShop, selectedAmount, selectedCartKey.has_value());
}

bool ShopUI::TryQuickOffer(SlotCanvas* slot) {
    if (tradeInProgress || !tradeLayoutActive || !HasItem(slot) || !CanOffer(slot, slot->SlotShop)) return false;
    // A trader's item goes in one unit per call, while the player's own slot goes in with
    // everything not yet reserved.
    if (slot->SlotShop) {
        AddSlotToCart(slot, true, 1, false);
        return true;
    }
    const int32_t left = UnreservedAmount(slot);
    if (left == 0) return false;
    AddSlotToCart(slot, false, left, false);
    return true;
}

bool ShopUI::TryDropToShopCart(SlotCanvas* slot, const Object* dropTarget) {
    if (!tradeLayoutActive || !HasItem(slot) || !dropTarget) return false;
    ShopTradeView* view = View();
    if (!view) return false;
    // The slot's own side chooses the area, so a trader's item dropped on the sell area is
    // refused, and the reverse.
    const Ref<UiRect>& area = slot->SlotShop ? view->buyDropArea : view->sellDropArea;
    if (!area || !IsOrWithin(dropTarget, &area->Owner())) return false;
    return TryQuickOffer(slot);
}

bool ShopUI::TryReturnFromCart(bool buying, const std::string& key, const Object* target) {
    if (!tradeLayoutActive || !target) return false;
    ShopTradeView* view = View();
    if (!view) return false;
    const Object* area = nullptr;
    if (buying) {
        // The parent of the content is the target, so a drop beside the listed items but still
        // inside that parent counts too.
        area = view->shopContent ? view->shopContent->Owner().Parent() : nullptr;
    } else if (view->sourceArea) {
        area = &view->sourceArea->Owner();
    }
    if (!IsOrWithin(target, area)) return false;
    RemoveTradeEntry(buying, key);
    return true;
}

void ShopUI::RemoveTradeEntry(bool buying, const std::string& key) {
    if (tradeInProgress) return;
    ResetQuickClick();
    (buying ? buyCart : sellCart).erase(key);
    // Only the line's key is dropped. The slot stays selected, so the next offer adds a fresh
    // line.
    if (selectedCartKey == key) selectedCartKey.reset();
    tradeStatus = {};
    RefreshCartUi();
}

void ShopUI::ClearCarts() {
    if (tradeInProgress) return;
    ResetQuickClick();
    buyCart.clear();
    sellCart.clear();
    selectedCartKey.reset();
    tradeStatus = {};
    RefreshCartUi();
}

void ShopUI::SetSourcePage(SlotType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value > 2) return;
    _sourcePage = type;
    // The selection is cleared because the selected slot may belong to the page being left.
    selectedTradeSlot = {};
    selectedCartKey.reset();
    if (ShopTradeView* view = View()) view->ResetSourceScroll();
    RefreshCartUi();
}

void ShopUI::TransferSelected(bool equip) {
    if (tradeInProgress) return;
    ResetQuickClick();
    SlotCanvas* slot = selectedTradeSlot.Get();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // A reserved slot must stay where it is, because its sell line refers to that slot as its
    // source.
    if (!slot || slot->SlotShop || IsReserved(slot) || !inventory || !TcpGameClient::Connected()) return;
    if (equip && slot->slotType != SlotType::Equipment) {
        inventory->TryEquipFromShop(slot);
    } else {
        // Worn items also take this branch even when `equip` is set, so they go to the inventory;
        // only inventory items go to Sklad.
        inventory->TryMoveFromShop(slot, slot->slotType == SlotType::Inventory ? SlotType::Sklad : SlotType::Inventory);
    }
    PruneCarts();
    RefreshCartUi();
}

// The view.

std::vector<SlotCanvas*> ShopUI::Sources() const {
    std::vector<SlotCanvas*> sources;
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return sources;
    if (const auto* slots = inventory->GetSlotListByType(_sourcePage)) {
        for (SlotCanvas* slot : *slots) {
            if (!slot) continue;
            // Locked slots are dropped here, so the count given to RenderPage covers unlocked ones
            // only.
            if (_sourcePage == SlotType::Sklad && !ReputationClient::IsWarehouseSlotUnlocked(slot->slotId)) continue;
            sources.push_back(slot);
        }
    }
    // Only the inventory page has this fallback: with no slots listed, they are gathered from the
    // panel's children, inactive ones included.
    if (sources.empty() && _sourcePage == SlotType::Inventory) {
        if (Object* panel = inventory->InventoryPanel()) panel->CollectInChildren(sources, Include::Inactive);
    }
    return sources;
}

// Redraws the whole trade view from the current state and also repairs the selection: the amount
// is brought into range and a stale cart key is cleared. Does nothing outside the trade layout.
void ShopUI::RefreshCartUi() {
    ShopTradeView* view = View();
    if (!tradeLayoutActive || !view) return;
    const std::vector<SlotCanvas*> sources = Sources();
    std::vector<SlotCanvas*> catalog;
    for (const Ref<SlotCanvas>& slot : shopSlots) {
        if (slot && slot->Owner().IsActive()) catalog.push_back(slot.Get());
    }
    view->RenderPage(_sourcePage, static_cast<int>(sources.size()));
    view->RenderSources(sources, catalog, selectedTradeSlot.Get(), tradeInProgress);
    std::vector<const CartEntry*> buys;
    std::vector<const CartEntry*> sells;
    // These pointers lead into the carts, so neither cart may change until the totals are summed.
    for (const auto& [key, line] : buyCart) buys.push_back(&line);
    for (const auto& [key, line] : sellCart) sells.push_back(&line);
    view->RenderCarts(buys, sells, tradeInProgress);

    SlotCanvas* slot = selectedTradeSlot.Get();
    // What is left to offer may be none, when the whole stack lies in the sell cart; the amount stays at least 1.
    const int32_t most = SelectionMaximum();
    // std::clamp requires low <= high, so the upper bound is raised to 1 when nothing is left.
    selectedAmount = std::clamp(selectedAmount, 1, std::max(1, most));
    const bool canOffer = slot && CanOffer(slot, slot->SlotShop) && most > 0;
    if (selectedCartKey) {
        const Cart& cart = slot && slot->SlotShop ? buyCart : sellCart;
        // Done before RenderDetails, which is told whether a cart line is still selected.
        if (!cart.contains(*selectedCartKey)) selectedCartKey.reset();
    }
    view->RenderDetails(slot, selectedAmount, most, canOffer && !tradeInProgress, selectedCartKey.has_value());

    int64_t buyTotal = 0;
    int64_t sellTotal = 0;
    for (const CartEntry* line : buys) buyTotal += line->Total();
    for (const CartEntry* line : sells) sellTotal += line->Total();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    view->RenderTotals(buyTotal, sellTotal, registry ? registry->Mony() : 0, tradeStatus, tradeInProgress,
                       !buyCart.empty() || !sellCart.empty());
}

}  // namespace cinder
