/*
 * Runs the trader shop's two carts, from pricing and limits through to committing them to the
 * server one line at a time. While the catalogue panel is active, TickTrading keeps the trade
 * layout applied and refreshes it several times a second, dropping cart lines that no longer match
 * their slots. CommitTrade works through copies of the lines in a routine: it sends one request,
 * waits for pendingTradeReply, then goes on. The response handlers fill that reply through
 * CompleteTradeReply, which also ends the wait when the connection drops or the component is
 * disabled. Closing the layout stops a running commit between lines, not in the middle of one, and
 * the carts outlive the layout until that commit ends.
 */
#include "client/economy/shop/shop_ui.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "client/economy/shop/shop_trade_view.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/catalogs/rewards/new_year_shop_catalog.h"
#include "shared/protocol/messages/economy/barter_trader.h"

namespace cinder {
namespace {

// Caps price times amount for one line, so that the product fits a signed 32-bit integer. The
// limits below divide it by the unit price: at 100,000,000 apiece the cap is 21 items.
constexpr int64_t kMaxLineTotal = std::numeric_limits<int32_t>::max();
constexpr int kNewYearShopScene = 40;
constexpr double kRefreshSeconds = 0.2;

bool IsNewYearShopScene() {
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (scene && scene->IsLoaded() && scene->BuildIndex() == kNewYearShopScene) return true;
    }
    return false;
}

/// Conceals the group on `object`, adding one where it has none, and keeps it with what it held.
void SaveGroup(Object& object, Ref<CanvasGroup>& group, float& alpha, bool& interactable, bool& blocks) {
    // The panel is concealed through its group and stays active. IsCatalogOpen reads the active
    // flag of panel_shop, so deactivating the panel instead would make TickTrading close the
    // layout again.
    CanvasGroup& found = object.GetOrAdd<CanvasGroup>();
    group = found;
    const CanvasGroup::State held = found.Conceal();
    alpha = held.alpha;
    interactable = held.interactable;
    blocks = held.blocksHits;
}

/// Gives the group back what `SaveGroup` took from it.
void RestoreGroup(const Ref<CanvasGroup>& group, float alpha, bool interactable, bool blocks) {
    if (group) group->Restore({.alpha = alpha, .interactable = interactable, .blocksHits = blocks});
}

}  // namespace

bool ShopUI::HasItem(const SlotCanvas* slot) {
    return slot && slot->item();
}

int32_t ShopUI::Clamp32(int64_t value, int64_t low, int64_t high) {
    // Raising the upper bound to at least `low` keeps std::clamp within its precondition. When the
    // bounds cross, the result is `low`: limits 1 and 0 give 1. Callers pass bounds within 32
    // bits, so the cast loses nothing.
    return static_cast<int32_t>(std::clamp(value, low, std::max(low, high)));
}

int64_t ShopUI::CartEntry::UnitPrice() const {
    // A purchase is priced from the item itself, a sale from the live slot, because a loot bag's
    // price is kept on its slot. A line without its item or source is worth 0.
    if (buying) return item ? BuyUnitPrice(item->itemInfo) : 0;
    return SellUnitPrice(source.Get());
}

int64_t ShopUI::CartEntry::Total() const {
    const int64_t total = UnitPrice() * amount;
    // The reputation adjustment is applied to the whole line, not to the unit price, so a buying
    // line's total need not equal UnitPrice() times the amount. Sales are not adjusted.
    return buying ? ReputationClient::BuyTotalHere(total) : total;
}

void ShopUI::Describe(TypeBuilder<ShopUI>& type) {
    type.Field("cartRoot", &ShopUI::cartRoot);
    type.Field("panel_shop", &ShopUI::panel_shop);
    type.Field("panelKypColl", &ShopUI::panelKypColl);
    type.Field("nameItemShop", &ShopUI::nameItemShop);
    type.Field("iconItem", &ShopUI::iconItem);
    type.Field("slider", &ShopUI::slider);
    type.Field("maxAmountButton", &ShopUI::maxAmountButton);
    type.Field("valueText", &ShopUI::valueText);
    type.Field("totalPriceText", &ShopUI::totalPriceText);
    type.Field("kupit", &ShopUI::kupit);
    type.Field("prodat", &ShopUI::prodat);
    type.Field("buySuccessClip", &ShopUI::buySuccessClip);
    type.Field("sellSuccessClip", &ShopUI::sellSuccessClip);
    type.Field("shopAudioVolume", &ShopUI::shopAudioVolume);
    type.Method("activ_shop", &ShopUI::activ_shop);
    type.Method("CloseShop", &ShopUI::CloseShop);
    type.Method("ShopCollKupit", &ShopUI::ShopCollKupit);
    type.Method("ShopCollProdat", &ShopUI::ShopCollProdat);
    type.Method("ShopCollExPanel", &ShopUI::ShopCollExPanel);
    type.Method("AmountMax", &ShopUI::AmountMax);
    type.Method("DecreaseValue", &ShopUI::DecreaseValue);
    type.Method("IncreaseValue", &ShopUI::IncreaseValue);
    type.Method("OnSliderValueChanged", &ShopUI::OnSliderValueChanged);
    type.Method("buy_item_button", &ShopUI::buy_item_button);
    type.Method("sell_item_button", &ShopUI::sell_item_button);
}

void ShopUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void ShopUI::OnDestroy() {
    UnregisterClientHandlers();
    ReleaseInstance(Instance, *this);
}

void ShopUI::OnEnable() {
    TryRegisterClientHandlers();
}

void ShopUI::OnDisable() {
    // The layout is closed first, so that a commit ending afterwards finds it inactive and empties
    // the carts. The outstanding reply is then failed before the handlers go, since no response
    // can reach this component once they are unsubscribed. With nothing awaited, that call does
    // nothing.
    RestoreTradeLayout();
    CompleteTradeReply(pendingBuying, false, NoticeText::Of("shop.trade.disconnected"));
    UnregisterClientHandlers();
}

void ShopUI::OnFrame() {
    TickTrading();
}

ShopTradeView* ShopUI::View() {
    // The lookup is repeated for as long as no view has been found, so callers must be ready for
    // null.
    if (!tradeView && cartRoot) {
        if (auto* view = cartRoot->Get<ShopTradeView>()) tradeView = *view;
    }
    return tradeView.Get();
}

bool ShopUI::IsCatalogOpen() const {
    return panel_shop && panel_shop->IsActive();
}

// Prices and limits.

int64_t ShopUI::BuyUnitPrice(const ItemDef& def) {
    if (IsNewYearShopScene()) return NewYearShopCatalog::DiscountedPrice(def.purchase_price);
    return def.purchase_price;
}

int64_t ShopUI::SellUnitPrice(const SlotCanvas* slot) {
    if (!HasItem(slot)) return 0;
    const ItemDef& def = slot->item()->itemInfo;
    // Loot bags carry their own price on the slot, while other items sell at the price in their
    // definition.
    return def.itemType == ItemTypeOnline::LootBag ? slot->bagPrice : def.selling_price;
}

int64_t ShopUI::TradeUnitPrice(const SlotCanvas* slot) {
    if (!HasItem(slot)) return 0;
    return slot->SlotShop ? BuyUnitPrice(slot->item()->itemInfo) : SellUnitPrice(slot);
}

// Counts how many of the item the player's inventory page can take, then applies the line cap.
// With a stack size of 30, one empty slot and one matching stack of 12, the room is 30 + 18 = 48.
// The result is never below 1, even with no room at all, so it limits the amount chosen and does
// not prove that the items fit.
int32_t ShopUI::PurchaseMaximum(const ItemAsset& item) {
    if (!item) return 1;
    const int64_t stack = std::max(1, item->itemInfo.maximumAmount);
    int64_t room = 0;
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) {
        if (const auto* slots = inventory->GetSlotListByType(SlotType::Inventory)) {
            for (const SlotCanvas* slot : *slots) {
                if (!slot) continue;
                // An empty slot takes a full stack. A filled one adds only what its stack still
                // lacks, and only if it holds the same item without upgrades or bag contents. The
                // difference is floored at 0, so an overfull stack does not reduce the room found
                // elsewhere.
                if (slot->isEmpty || slot->slotAmount < 1) {
                    room += stack;
                } else if (slot->item() && slot->item()->itemInfo.id == item->itemInfo.id && slot->upgradeLevel == 0 &&
                           slot->bagContents.empty()) {
                    room += std::max<int64_t>(0, stack - slot->slotAmount);
                }
            }
        }
    }
    const int64_t price = BuyUnitPrice(item->itemInfo);
    // Prices below 1 skip the cap, which also keeps zero out of the division.
    if (price >= 1) room = std::min(room, kMaxLineTotal / price);
    return Clamp32(room, 1, kMaxLineTotal);
}

int32_t ShopUI::MaximumAmount(const SlotCanvas* slot) {
    if (!HasItem(slot)) return 1;
    // For a shop slot the limit comes from the player's free room and not from the slot's own
    // slotAmount, which is not treated as stock. For the player's slot it is the stack held there.
    int64_t base = slot->SlotShop ? PurchaseMaximum(slot->item()) : slot->slotAmount;
    const int64_t price = TradeUnitPrice(slot);
    if (price >= 1) base = std::min(base, kMaxLineTotal / price);
    return Clamp32(base, 1, kMaxLineTotal);
}

std::string ShopUI::CartKey(const SlotCanvas& slot, bool buying) {
    const std::string itemName = slot.item() ? slot.item()->itemName : std::string();
    // A purchase is keyed by item name alone, so shop slots offering the same item share one line.
    // A sale is keyed by place as well: slot type 2, slot 7 and item "rope" give "2:7:rope", so
    // two stacks of rope stay separate lines.
    if (buying) return itemName;
    return fmt::format("{}:{}:{}", static_cast<int>(slot.slotType), slot.slotId, itemName);
}

// What is left of a player's stack after its sale line: 10 held with 4 in the cart leaves 6. A
// line that no longer matches the slot reserves nothing, so a stale entry cannot hold back a stack
// that has since changed. Shop slots have no reservation and report their full maximum.
int32_t ShopUI::UnreservedAmount(const SlotCanvas* slot) const {
    if (!HasItem(slot)) return 0;
    if (slot->SlotShop) return MaximumAmount(slot);
    int64_t left = slot->slotAmount;
    if (const CartEntry* line = sellCart.Find(CartKey(*slot, false)); line && EntryMatches(*line)) {
        left -= line->amount;
    }
    return Clamp32(left, 0, kMaxLineTotal);
}

bool ShopUI::IsReserved(const SlotCanvas* slot) const {
    return HasItem(slot) && !slot->SlotShop && UnreservedAmount(slot) < slot->slotAmount;
}

int32_t ShopUI::SelectionMaximum() const {
    const SlotCanvas* slot = selectedTradeSlot.Get();
    // A selected cart line may be set to the whole maximum, because its own amount is what is
    // being edited. A selected source slot may add only what is not yet reserved. With 10 held and
    // 4 in the cart, the line allows 10 and the slot 6; a fully reserved slot gives 0.
    if (!slot || slot->SlotShop || selectedCartKey) return MaximumAmount(slot);
    return std::min(MaximumAmount(slot), UnreservedAmount(slot));
}

// Decides whether a slot may take part in a trade in the given direction. Slots that are reloading
// or belong to a player trade are refused both ways. EntryMatches runs the same test again, so a
// line loses its place as soon as its slot stops qualifying.
bool ShopUI::CanOffer(const SlotCanvas* slot, bool buying) {
    if (!HasItem(slot) || slot->isReloadingThisSlot || slot->isTradeSlot || slot->isPartnerSlot) return false;
    const ItemDef& def = slot->item()->itemInfo;
    if (buying) {
        // The slot's object must be active, so an item hidden by HideNonPurchasableShopSlots
        // cannot be bought, and a line already in the cart for it is pruned.
        return slot->SlotShop && slot->Owner().IsActive() && def.isPurchasable && BuyUnitPrice(def) > 0;
    }
    if (slot->SlotShop || slot->slotAmount < 1 || slot->slot_armore) return false;
    // Sales come from the inventory page or from warehouse slots that reputation has unlocked;
    // other slot types are refused.
    const bool ownPlace =
        slot->slotType == SlotType::Inventory ||
        (slot->slotType == SlotType::Sklad && ReputationClient::IsWarehouseSlotUnlocked(slot->slotId));
    return ownPlace && SellUnitPrice(slot) > 0;
}

// Tells whether the slot behind a line is still what it was when the line was made. CanOffer
// rejects a missing or empty source first, which is why the source can be dereferenced in the rest
// of the condition. The amount is not compared here; callers check it against MaximumAmount.
bool ShopUI::EntryMatches(const CartEntry& entry) const {
    const SlotCanvas* source = entry.source.Get();
    if (!CanOffer(source, entry.buying) || source->item() != entry.item || source->item()->itemName != entry.itemName) {
        return false;
    }
    if (entry.buying) return true;
    // A sale depends on the exact stack, so its place, upgrade level and bag price must all be
    // unchanged. A different bag price would pay something other than the total shown.
    return source->slotId == entry.slotId && source->slotType == entry.slotType &&
           source->upgradeLevel == entry.upgradeLevel && source->bagPrice == entry.bagPrice;
}

// Drops lines that no longer match and lowers amounts above the current maximum; it never raises
// one. A line of 8 whose stack has shrunk to 5 becomes 5. The result tells the caller to show the
// "changed" notice.
bool ShopUI::PruneCarts() {
    bool changed = false;
    for (Cart* cart : {&buyCart, &sellCart}) {
        // The keys are copied first because lines are erased along the way, which must not disturb
        // the iteration over the cart.
        std::vector<std::string> keys;
        for (const auto& [key, line] : *cart) keys.push_back(key);
        for (const std::string& key : keys) {
            CartEntry& line = cart->at(key);
            if (!EntryMatches(line)) {
                cart->erase(key);
                changed = true;
            } else if (const int32_t most = MaximumAmount(line.source.Get()); line.amount > most) {
                line.amount = most;
                changed = true;
            }
        }
    }
    return changed;
}

// The tick, the layout and the commit.

void ShopUI::TryRegisterClientHandlers() {
    // Called on enable and on each tick, so it must do nothing once subscribed; a second
    // subscription would handle each response twice. With no client yet, the flag stays false and
    // the next tick tries again.
    if (handlersRegistered) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    client->OnBuyItemResponse.Subscribe(*this, &ShopUI::OnBuyItemResponse);
    client->OnSellItemResponse.Subscribe(*this, &ShopUI::OnSellItemResponse);
    handlersRegistered = true;
}

void ShopUI::UnregisterClientHandlers() {
    if (!handlersRegistered) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->OnBuyItemResponse.Unsubscribe(*this);
        client->OnSellItemResponse.Unsubscribe(*this);
    }
    handlersRegistered = false;
}

void ShopUI::TickTrading() {
    TryRegisterClientHandlers();
    // No response can arrive once the connection is gone, so the wait is ended here as a failure.
    // Without this the commit routine would stay suspended and tradeInProgress would block later
    // commits.
    if (awaitingReply && !TcpGameClient::Connected()) {
        CompleteTradeReply(pendingBuying, false, NoticeText::Of("shop.trade.disconnected"));
    }
    // The layout follows the panel's active state, whoever changed it. ApplyTradeLayout may return
    // without taking effect while the inventory or view is missing, and this test then repeats it
    // on the next frame.
    if (IsCatalogOpen() && !tradeLayoutActive) {
        ApplyTradeLayout();
    } else if (!IsCatalogOpen() && tradeLayoutActive) {
        RestoreTradeLayout();
    }
    if (!tradeLayoutActive || Time::UnscaledNow() < nextTradeRefresh) return;
    // Unscaled time keeps the refresh running at its usual rate when game time is slowed or
    // paused.
    nextTradeRefresh = Time::UnscaledNow() + kRefreshSeconds;
    if (const std::string_view language = LocalizationManager::CurrentLanguage(); language != lastTradeLanguage) {
        lastTradeLanguage = language;
        if (ShopTradeView* view = View()) view->Localize();
    }
    // Pruning waits while a commit runs, since the routine checks each line itself and removes the
    // ones it has completed.
    if (!tradeInProgress && PruneCarts()) tradeStatus = NoticeText::Of("shop.trade.changed");
    RefreshCartUi();
}

void ShopUI::ApplyTradeLayout() {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    ShopTradeView* view = View();
    // Everything needed is checked before anything is changed, so an early return leaves no panel
    // half concealed.
    if (!inventory || !inventory->InventoryItem() || !panel_shop || !view) return;
    SaveGroup(*inventory->InventoryItem(), inventoryVisibility, inventoryAlpha, inventoryInteractable, inventoryBlocks);
    SetShown(panelKypColl, false);
    shopSlots.clear();
    std::vector<SlotCanvas*> slots;
    // Inactive slots are collected too, so shopSlots also covers items that are hidden for now.
    panel_shop->CollectInChildren(slots, Include::Inactive);
    for (SlotCanvas* slot : slots) shopSlots.emplace_back(*slot);
    SaveGroup(*panel_shop, catalogVisibility, catalogAlpha, catalogInteractable, catalogBlocks);
    _sourcePage = SlotType::Inventory;
    tradeLayoutActive = true;
    selectedTradeSlot = {};
    selectedCartKey.reset();
    // When the shop is reopened during a commit, its carts and status are kept. stopTrade also
    // stays set from the closing, so that commit still ends before its next line.
    if (!tradeInProgress) {
        buyCart.clear();
        sellCart.clear();
        tradeStatus = {};
        stopTrade = false;
    }
    view->Open(*this);
    RefreshCartUi();
}

void ShopUI::RestoreTradeLayout() {
    // The flag makes repeated calls harmless: CloseShop, TickTrading and OnDisable can all arrive
    // here, but the saved group states are given back once per opening.
    if (!tradeLayoutActive) return;
    tradeLayoutActive = false;
    stopTrade = true;
    RestoreGroup(inventoryVisibility, inventoryAlpha, inventoryInteractable, inventoryBlocks);
    RestoreGroup(catalogVisibility, catalogAlpha, catalogInteractable, catalogBlocks);
    if (ShopTradeView* view = View()) view->Close();
    // A running commit still erases its finished lines from the carts, so they are left to it. The
    // routine empties them at its end when it finds the layout closed.
    if (!tradeInProgress) {
        buyCart.clear();
        sellCart.clear();
    }
    selectedTradeSlot = {};
    selectedCartKey.reset();
}

void ShopUI::CommitTrade() {
    if (tradeInProgress || !tradeLayoutActive || (buyCart.empty() && sellCart.empty())) return;
    if (!TcpGameClient::Connected()) {
        tradeStatus = NoticeText::Of("shop.trade.disconnected");
        return RefreshCartUi();
    }
    // If pruning altered anything, nothing is sent. The player sees the corrected carts and has to
    // confirm again, so a commit starts only with what was on display.
    if (PruneCarts()) {
        tradeStatus = NoticeText::Of("shop.trade.changed");
        return RefreshCartUi();
    }
    tradeInProgress = true;
    stopTrade = false;
    tradeStatus = NoticeText::Of("shop.trade.waiting");
    RefreshCartUi();
    // Sales first, so that they are credited before the purchases are paid. The lines are copies: the carts may be
    // emptied while the commit runs.
    std::vector<CartEntry> work;
    for (const auto& [key, line] : sellCart) work.push_back(line);
    for (const auto& [key, line] : buyCart) work.push_back(line);
    StartRoutine([this, work = std::move(work)]() -> Routine {
        try {
            bool finished = true;
            for (const CartEntry& line : work) {
                // Checked between lines only: a request already sent is waited for, so its outcome
                // is recorded before the routine stops.
                if (stopTrade) {
                    finished = false;
                    break;
                }
                // Each line is tested again just before it is sent, because earlier lines and the
                // time spent waiting may have changed the slots, the free room or the prices.
                if (!EntryMatches(line) || line.amount > MaximumAmount(line.source.Get())) {
                    tradeStatus = NoticeText::Of("shop.trade.changed");
                    finished = false;
                    break;
                }
                TcpGameClient* client = TcpGameClient::Connected();
                if (!client) throw std::runtime_error("no connection");
                // The reply state is prepared before sending. CompleteTradeReply ignores anything
                // that arrives while awaitingReply is false or for the other direction, so a reply
                // handled before these assignments would be lost and the wait would not end.
                pendingBuying = line.buying;
                pendingTradeReply.reset();
                awaitingReply = true;
                if (line.buying) {
                    client->SendBuyItem(line.itemName, line.amount);
                } else {
                    client->SendSellItem(line.slotType, line.itemName, line.slotId, line.amount);
                }
                co_await Until([this] { return pendingTradeReply.has_value(); });
                // A refusal ends the commit. The refused line and those after it stay in the
                // carts, and CompleteTradeReply has already set the status to the reason.
                if (!*pendingTradeReply) {
                    finished = false;
                    break;
                }
                (line.buying ? buyCart : sellCart).erase(line.key);
                // The finished line leaves its cart at once, so an interruption later on cannot
                // cause it to be sent again by the next commit. `line` belongs to the copied list
                // and stays valid after the erase.
                RefreshCartUi();
            }
            if (finished) tradeStatus = NoticeText::Of("shop.trade.done");
        } catch (const std::exception& error) {
            tradeStatus = NoticeText::Of("shop.trade.disconnected");
            Log::Warning("[ShopUI] Trade interrupted: {}", error.what());
        }
        // Reached after success, refusal, stop and exception alike. tradeInProgress must be
        // cleared here, or CommitTrade would refuse to start again.
        pendingTradeReply.reset();
        awaitingReply = false;
        tradeInProgress = false;
        if (!tradeLayoutActive) {
            buyCart.clear();
            sellCart.clear();
        }
        RefreshCartUi();
    });
}

void ShopUI::CompleteTradeReply(bool buying, bool ok, const NoticeText& error) {
    // Responses that no commit is waiting for, or that answer the other direction, do not touch
    // the commit. Clearing awaitingReply below means that only the first accepted result counts.
    if (!awaitingReply || buying != pendingBuying) return;
    if (!ok) tradeStatus = error.IsEmpty() ? NoticeText::Of("shop.trade.failed") : error;
    awaitingReply = false;
    // The routine's wait condition watches this value, so setting it is what resumes the commit,
    // with false as well as true.
    pendingTradeReply = ok;
}

void ShopUI::OnBuyItemResponse(const BuyItemResponse& response) {
    if (response.ok) {
        // The balance is taken from the response and not computed from local prices. This runs for
        // each successful purchase, whether or not a commit is waiting for it.
        if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get())
            registry->SetMony(response.newBalance);
        PlayShopClip(buySuccessClip);
    } else {
        Log::Warning("Покупка не удалась: {}", response.error);
    }
    UpdateValueText();
    CompleteTradeReply(true, response.ok, NoticeText::FromServer(response.error));
}

void ShopUI::OnSellItemResponse(const SellItemResponse& response) {
    if (response.ok) {
        if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get())
            registry->SetMony(response.newBalance);
        PlayShopClip(sellSuccessClip);
        InventoryUI* inventory = InventoryUI::Instance.Get();
        const SlotCanvas* selected = inventory ? inventory->SelectedSlot() : nullptr;
        if (!HasItem(selected) || selected->slotAmount < 1) {
            SetShown(panelKypColl, false);
        } else if (slider) {
            // The range is set before the value, because the clamp reads the new maximum. With 4
            // items left and the slider at 6, the value drops to 4. An empty or missing selection
            // closes the amount panel instead.
            slider->SetRange(slider->Min(), static_cast<float>(selected->slotAmount));
            slider->SetValue(std::clamp(slider->Value(), slider->Min(), slider->Max()));
        }
    } else {
        Log::Warning("Продажа не удалась: {}", response.error);
    }
    UpdateValueText();
    CompleteTradeReply(false, response.ok, NoticeText::FromServer(response.error));
}

void ShopUI::PlayShopClip(const Asset<AudioClip>& clip) {
    if (!clip) return;
    // The audio source is set up on first use. One-shot playback lets a commit's clips overlap
    // without cutting each other off.
    if (!shopAudioSource) {
        AudioSource& source = Owner().GetOrAdd<AudioSource>();
        source.loop = false;
        source.playOnEnable = false;
        shopAudioSource = source;
    }
    shopAudioSource->PlayOneShot(clip, shopAudioVolume * SfxVolume::SavedVolume());
}

// Opening and closing.

void ShopUI::activ_shop() {
    if (tradeLayoutActive) return;
    SetShown(panel_shop, true);
    // The order matters. Paint slots are added first so that the filter below also judges them by
    // reputation tier, and both steps come before ApplyTradeLayout collects the slots.
    EnsureEquipmentPaintShopSlots();
    HideNonPurchasableShopSlots();
    ApplyTradeLayout();
    if (DialoguesUI* dialogue = DialoguesUI::Instance.Get()) SetShown(dialogue->panel_window_original, false);
}

void ShopUI::CloseShop() {
    // The panel is hidden before the layout is restored. If it stayed active, the next TickTrading
    // would apply the layout again.
    SetShown(panel_shop, false);
    SetShown(panelKypColl, false);
    RestoreTradeLayout();
}

void ShopUI::EnsureEquipmentPaintShopSlots() {
    if (!panel_shop || IsNewYearShopScene()) return;
    std::vector<SlotCanvas*> slots;
    // Copies made at an earlier opening are found here, inactive ones included, and their ids
    // enter `present`. That is what stops a second opening from adding the same paint twice.
    panel_shop->CollectInChildren(slots, Include::Inactive);
    SlotCanvas* pattern = nullptr;
    std::vector<int32_t> present;
    for (SlotCanvas* slot : slots) {
        if (!slot->SlotShop) continue;
        if (!pattern) pattern = slot;
        if (slot->item()) present.push_back(slot->item()->itemInfo.id);
    }
    // New slots are cloned from an existing shop slot, so a panel without one gets no paint slots.
    if (!pattern) return;
    for (const auto& [id, def] : ClientItemsBootstrap::LoadDefs()) {
        if (def.itemType != ItemTypeOnline::PaintCan || !def.isPurchasable || std::ranges::count(present, id) > 0) {
            continue;
        }
        const ItemAsset item = ClientItemsBootstrap::GetItemById(id);
        if (!item) continue;
        Object& copy = pattern->Owner().Clone(pattern->Owner().Parent());
        copy.SetName(fmt::format("PaintShop_{}", id));
        SlotCanvas& slot = copy.Require<SlotCanvas>();
        // The clone carries over the pattern slot's state, so contents, flags, price, upgrade,
        // selection and lock are all reset before the new item is put in.
        slot.bagContents.clear();
        slot.SlotShop = true;
        slot.slot_armore = false;
        slot.isEmpty = false;
        slot.bagIsOwn = false;
        slot.slotAmount = def.maximumAmount;
        slot.bagPrice = 0;
        slot.SetUpgradeLevel(0);
        slot.SetSelected(false);
        slot.SetLockOverlay(false, "");
        slot.itemVizual = {};
        slot.SetItem(item);
        slot.SetIcon(item->icon.Get());
        slot.SetAmountText("");
        copy.SetActive(true);
        present.push_back(id);
    }
}

void ShopUI::HideNonPurchasableShopSlots() {
    if (!panel_shop) return;
    std::vector<SlotCanvas*> slots;
    panel_shop->CollectInChildren(slots, Include::Inactive);
    const bool newYear = IsNewYearShopScene();
    const int32_t tier = ReputationClient::CampTierIndexHere();
    for (SlotCanvas* slot : slots) {
        if (!slot->SlotShop || !slot->item()) continue;
        const ItemScriptblObjectsOnline& item = *slot->item();
        // The holiday shop goes by its own list and ignores reputation. Elsewhere the item's
        // rarity sets a minimum tier: if 2 is required, the item is hidden at tier 1 and shown at
        // tier 2.
        const bool shown = newYear ? NewYearShopCatalog::Contains(item.itemName) && item.itemInfo.isPurchasable
                                   : item.itemInfo.isPurchasable &&
                                         tier >= ReputationCatalog::RequiredShopTier(item.itemInfo.itemRarity);
        // Set in both directions, so an item hidden at one opening appears again once the tier is
        // high enough.
        slot->Owner().SetActive(shown);
        if (shown && slot->iconGo && item.icon.Get()) slot->SetIcon(item.icon.Get());
    }
}

UiRect* ShopUI::TradeWindow() const {
    if (tradeView && tradeView->window) return tradeView->window.Get();
    return panel_shop ? panel_shop->Get<UiRect>() : nullptr;
}

// Picks the next step in selling the given slot and the control to point at. False means that no
// guidance applies; true can still come with a null target when the control or tile is not there.
bool ShopUI::TryGetSaleGuide(SlotCanvas* slot, UiRect*& target, std::string& textKey) {
    target = nullptr;
    textKey.clear();
    ShopTradeView* view = View();
    if (!tradeLayoutActive || !view || !HasItem(slot)) return false;
    const auto rectOf = [](const Ref<Button>& button) { return button ? button->Owner().Get<UiRect>() : nullptr; };
    const CartEntry* line = sellCart.Find(CartKey(*slot, false));
    // The tests run from the last step back to the first. A stack of 10 with 10 in the cart needs
    // only the commit button, whatever page or selection is showing. Otherwise the player is led
    // to the inventory tab, the tile, the maximum button and then the offer button.
    if (tradeInProgress) {
        target = rectOf(view->commitButton);
        textKey = "shop.trade.waiting";
    } else if (line && line->amount >= MaximumAmount(slot)) {
        target = rectOf(view->commitButton);
        textKey = "shop.trade.guideConfirm";
    } else if (_sourcePage != SlotType::Inventory) {
        target = rectOf(view->inventoryTab);
        textKey = "tutorial.tour_shop_inventory_tab";
    } else if (selectedTradeSlot.Get() != slot) {
        target = view->FindInventoryTile(slot);
        textKey = "tutorial.tour_shop_select";
    } else if (selectedAmount < SelectionMaximum()) {
        target = rectOf(view->maximumButton);
        textKey = "tutorial.tour_shop_max";
    } else {
        target = rectOf(view->offerButton);
        textKey = "shop.trade.guideOffer";
    }
    return true;
}

}  // namespace cinder
