/*
 * Draws the trade window and turns clicks and drags into calls on the ShopUI that opened it.
 * ShopUI holds the selection, the carts and the trade itself; the Render methods here show what
 * they are given. Tiles are pooled and bound anew on each render, so a tile stands for a different
 * slot or cart line over time, and its handlers read the current binding. Open must set the owner
 * before input means anything; after Close the handlers find no shop and do nothing.
 */
#include "client/economy/shop/shop_trade_view.h"

#include "client/items/catalog/item_stats_formatter.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/text/server_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/assets/asset_field.h"
#include "engine/platform/platform.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Lower bounds for the number of tiles in each list: shorter lists are filled up with empty tiles
// so that the grid keeps its look.
constexpr size_t kMinimumSourceTiles = 16;
constexpr size_t kMinimumShopTiles = 18;
constexpr size_t kMinimumCartTiles = 6;
constexpr float kInset = 24;
// On mobile, a drag that begins sooner than this after the press scrolls the list, and a later one
// carries the item: 0.10 s scrolls, 0.20 s carries.
constexpr double kScrollHoldSeconds = 0.15;

// Level 3 appends " +3"; level 0 and below leave the plain name.
std::string NameWithLevel(const ItemAsset& item, int32_t level) {
    std::string name = ItemNaming::GetDisplayName(item);
    if (level >= 1) name += fmt::format(" +{}", level);
    return name;
}

void Interactable(const Ref<Button>& button, bool usable) {
    if (button) button->SetInteractable(usable);
}

void Write(const Ref<Label>& label, const std::string& text) {
    if (label) {
        // The localized binding goes first, otherwise it could later write its own text over this
        // one.
        LocalizedText::Clear(*label);
        label->SetText(text);
    }
}

}  // namespace

// The registered names are plain strings beside the member pointers, so renaming a member does not
// change the name it is registered under.
void ShopTradeView::Describe(TypeBuilder<ShopTradeView>& type) {
    type.Field("window", &ShopTradeView::window);
    type.Field("inventoryContent", &ShopTradeView::inventoryContent);
    type.Field("shopContent", &ShopTradeView::shopContent);
    type.Field("buyContent", &ShopTradeView::buyContent);
    type.Field("sellContent", &ShopTradeView::sellContent);
    type.Field("buyDropArea", &ShopTradeView::buyDropArea);
    type.Field("sellDropArea", &ShopTradeView::sellDropArea);
    type.Field("sourceArea", &ShopTradeView::sourceArea);
    type.Field("inventoryTab", &ShopTradeView::inventoryTab);
    type.Field("storageTab", &ShopTradeView::storageTab);
    type.Field("equipmentTab", &ShopTradeView::equipmentTab);
    type.Field("transferButton", &ShopTradeView::transferButton);
    type.Field("equipButton", &ShopTradeView::equipButton);
    type.Field("transferLabel", &ShopTradeView::transferLabel);
    type.Field("equipLabel", &ShopTradeView::equipLabel);
    type.Field("sourceNotice", &ShopTradeView::sourceNotice);
    type.Field("sourceTemplate", &ShopTradeView::sourceTemplate);
    type.Field("cartTemplate", &ShopTradeView::cartTemplate);
    type.Field("walletText", &ShopTradeView::walletText);
    type.Field("buyTotalText", &ShopTradeView::buyTotalText);
    type.Field("sellTotalText", &ShopTradeView::sellTotalText);
    type.Field("resultText", &ShopTradeView::resultText);
    type.Field("statusText", &ShopTradeView::statusText);
    type.Field("buyHeader", &ShopTradeView::buyHeader);
    type.Field("sellHeader", &ShopTradeView::sellHeader);
    type.Field("selectionHint", &ShopTradeView::selectionHint);
    type.Field("selectedName", &ShopTradeView::selectedName);
    type.Field("selectedDescription", &ShopTradeView::selectedDescription);
    type.Field("descriptionScroll", &ShopTradeView::descriptionScroll);
    type.Field("selectedPrice", &ShopTradeView::selectedPrice);
    type.Field("selectedAvailable", &ShopTradeView::selectedAvailable);
    type.Field("amountTotal", &ShopTradeView::amountTotal);
    type.Field("selectedIcon", &ShopTradeView::selectedIcon);
    type.Field("details", &ShopTradeView::details);
    type.Field("amountInput", &ShopTradeView::amountInput);
    type.Field("lessButton", &ShopTradeView::lessButton);
    type.Field("moreButton", &ShopTradeView::moreButton);
    type.Field("maximumButton", &ShopTradeView::maximumButton);
    type.Field("offerButton", &ShopTradeView::offerButton);
    type.Field("clearButton", &ShopTradeView::clearButton);
    type.Field("commitButton", &ShopTradeView::commitButton);
    type.Field("closeButton", &ShopTradeView::closeButton);
    type.Field("offerLabel", &ShopTradeView::offerLabel);
    type.Field("commitLabel", &ShopTradeView::commitLabel);
}

void ShopTradeView::OnCreate() {
    selectedTabColor = JournalPalette::Selected();
    normalTabColor = JournalPalette::Button();
}

void ShopTradeView::Wire() {
    // Open calls this every time, and a second round of subscriptions would make one click act
    // twice.
    if (_wired) return;
    _wired = true;
    const auto on = [this](const Ref<Button>& button, auto action) {
        if (!button) return;
        // The shop is looked up at the click and not captured, so one subscription serves
        // whichever shop has the window open, and does nothing once Close has cleared it.
        button->OnClick.Subscribe(*this, [this, action] {
            if (ShopUI* shop = Owner()) action(*shop);
        });
    };
    on(lessButton, [](ShopUI& shop) { shop.ChangeTradeAmount(-1, false); });
    on(moreButton, [](ShopUI& shop) { shop.ChangeTradeAmount(+1, false); });
    // With the flag set the button asks for the maximum, and the step of 0 carries no amount.
    on(maximumButton, [](ShopUI& shop) { shop.ChangeTradeAmount(0, true); });
    on(offerButton, [](ShopUI& shop) { shop.OfferSelected(); });
    on(clearButton, [](ShopUI& shop) { shop.ClearCarts(); });
    on(commitButton, [](ShopUI& shop) { shop.CommitTrade(); });
    on(closeButton, [](ShopUI& shop) { shop.CloseShop(); });
    on(inventoryTab, [](ShopUI& shop) { shop.SetSourcePage(SlotType::Inventory); });
    on(storageTab, [](ShopUI& shop) { shop.SetSourcePage(SlotType::Sklad); });
    on(equipmentTab, [](ShopUI& shop) { shop.SetSourcePage(SlotType::Equipment); });
    on(transferButton, [](ShopUI& shop) { shop.TransferSelected(false); });
    on(equipButton, [](ShopUI& shop) { shop.TransferSelected(true); });
    if (amountInput) {
        // The typed amount goes to the shop when editing ends, not at each keystroke, so
        // half-typed numbers are not applied.
        amountInput->OnEndEdit.Subscribe(*this, [this](const std::string& text) {
            if (ShopUI* shop = Owner()) shop->SetTradeAmount(text);
        });
    }
}

// Forgets the last click first, so that a click from an earlier visit cannot complete a double
// click in this one.
void ShopTradeView::Open(ShopUI& owner) {
    ResetQuickClick();
    _owner = owner;
    Wire();
    // Qualified because Owner() in this class yields the shop; the component's own object is
    // reached through the base class. The same holds for the tiles.
    Object& self = Component::Owner();
    self.SetActive(true);
    self.SetAsLastSibling();
    Localize();
    Fit();
    UiTheme::RequestScan();
}

void ShopTradeView::Close() {
    ResetQuickClick();
    // Cleared before the object is deactivated: OnDisable then finds no shop and does not call
    // CloseShop a second time.
    _owner = {};
    DestroyDragIcon();
    Component::Owner().SetActive(false);
}

// Covers the window being switched off from elsewhere in the middle of a trade; the shop is then
// told to close instead of trading on without a view.
void ShopTradeView::OnDisable() {
    DestroyDragIcon();
    if (ShopUI* shop = Owner(); shop && shop->IsTrading()) shop->CloseShop();
}

void ShopTradeView::Localize() {
    // Labels and keys are paired by index, and the surplus of the longer list is ignored: 5 labels
    // with 4 keys bind 4.
    for (size_t i = 0; i < std::min(labels.size(), labelKeys.size()); ++i) {
        if (labels[i]) LocalizedText::Bind(*labels[i], labelKeys[i]);
    }
    // A finger taps twice where a mouse clicks twice.
    if (selectionHint) {
        LocalizedText::Bind(*selectionHint,
                            Service<Platform>().isMobile ? "shop.trade.select_touch" : "shop.trade.select");
    }
}

// Clearing the source is enough to break the pair, since ClickTradeSlot does not compare a null
// source. The level, amount and time may therefore keep their old values.
void ShopTradeView::ResetQuickClick() {
    lastClickSource = {};
    lastClickItem = {};
    lastClickCartKey.reset();
}

void ShopTradeView::ResetSourceScroll() {
    ResetQuickClick();
    if (!inventoryContent) return;
    // Inactive parents are searched too, because the list may be hidden at this moment, as
    // RenderPage does for an empty warehouse page.
    if (auto* scroll = inventoryContent->Owner().FindInParents<ScrollView>(Include::Inactive)) {
        // Stopped first, so that leftover momentum does not carry the list away from the position
        // set next.
        scroll->StopMovement();
        scroll->SetVerticalPosition(1);
    }
}

// Fitted on every late frame, so the window follows a change of the available size without being
// told of it.
void ShopTradeView::OnLateFrame() {
    Fit();
}

void ShopTradeView::Fit() {
    const UiRect* own = Component::Owner().Get<UiRect>();
    if (!window || !own) return;
    // The upper limit of 1 means a large screen does not enlarge the window beyond its authored
    // size; the lower limit keeps it at a tenth or more.
    _fitCache.Apply(window->Owner(), {.available = own->Size(),
                                      .authored = AuthoredSize,
                                      .inset = kInset,
                                      .minimum = 0.1f,
                                      .maximum = 1,
                                      .portion = Vec2(1)});
}

void ShopTradeView::OnPointerClick(const PointerEvent& event) {
    // A click on the dimmed backing beside the window closes the shop.
    if (!event.IsPrimary() || event.dragging || !window) return;
    // The view itself spans more than the window, so a click that reaches it may still lie on the
    // window; such clicks must not close the shop.
    if (window->ContainsScreenPoint(event.position)) return;
    if (ShopUI* shop = Owner()) shop->CloseShop();
}

// Groups the digits by three with spaces. The loop runs from the right so that the positions still
// to come stay valid: 1234567 is split at 4, then at 1, giving "1 234 567". The sign is put back
// at the end, so -1500 reads "-1 500", and 999 stays as it is.
std::string ShopTradeView::Money(int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), " ");
    return negative ? "-" + digits : digits;
}

// Goods of the shop are priced through ReputationClient; what the player sells keeps its raw unit
// price.
int64_t ShopTradeView::TradeUnit(const SlotCanvas* slot) {
    const int64_t unit = ShopUI::TradeUnitPrice(slot);
    return slot && slot->SlotShop ? ReputationClient::BuyTotalHere(unit) : unit;
}

// Grows the pool by cloning until the index exists, then switches the tile on, as Hide may have
// turned it off. Callers must have checked the template. One pool must always be asked for with
// the same `cart` value, because existing tiles keep the pattern they were cloned from.
ShopTradeTile& ShopTradeView::GetTile(std::vector<Ref<ShopTradeTile>>& pool, size_t index, UiRect& parent, bool cart) {
    const Ref<ShopTradeTile>& pattern = cart ? cartTemplate : sourceTemplate;
    while (pool.size() <= index) {
        Object& copy = pattern->Component::Owner().Clone(&parent.Owner());
        copy.SetName(fmt::format("{}{}", pattern->Component::Owner().Name(), pool.size()));
        pool.emplace_back(copy.Require<ShopTradeTile>());
    }
    ShopTradeTile& tile = *pool[index];
    tile.Component::Owner().SetActive(true);
    return tile;
}

// Surplus tiles are switched off and kept for a later, longer list. They still hold their last
// binding, which FindInventoryTile has to allow for.
void ShopTradeView::Hide(std::vector<Ref<ShopTradeTile>>& pool, size_t from) {
    for (size_t i = from; i < pool.size(); ++i) {
        if (pool[i]) pool[i]->Component::Owner().SetActive(false);
    }
}

void ShopTradeView::RenderPage(SlotType page, int count) {
    const auto mark = [&](const Ref<Button>& tab, SlotType its) {
        if (!tab) return;
        if (Image* image = tab->Component::Owner().Get<Image>()) {
            UiTheme::SetSelected(*image, page == its, selectedTabColor, normalTabColor);
        }
    };
    mark(inventoryTab, SlotType::Inventory);
    mark(storageTab, SlotType::Sklad);
    mark(equipmentTab, SlotType::Equipment);
    // Only the warehouse page has this notice. An empty inventory or equipment page still shows
    // its grid of empty tiles.
    const bool noWarehouse = page == SlotType::Sklad && count == 0;
    if (sourceNotice) sourceNotice->Component::Owner().SetActive(noWarehouse);
    if (inventoryContent) inventoryContent->Component::Owner().SetActive(!noWarehouse);
}

void ShopTradeView::RenderSources(const std::vector<SlotCanvas*>& inventory, const std::vector<SlotCanvas*>& shop,
                                  const SlotCanvas* selected, bool busy) {
    if (!sourceTemplate || !cartTemplate) return;
    const auto fill = [&](std::vector<Ref<ShopTradeTile>>& pool, const Ref<UiRect>& parent,
                          const std::vector<SlotCanvas*>& slots, size_t minimum) {
        if (!parent) return;
        // Five slots in the inventory list still give 16 tiles, 11 of them empty; 20 slots give
        // 20.
        const size_t count = std::max(slots.size(), minimum);
        for (size_t i = 0; i < count; ++i) {
            SlotCanvas* slot = i < slots.size() ? slots[i] : nullptr;
            // The slot is tested as well as compared: with nothing selected, both pointers of an
            // empty tile would be null and it would light up as selected.
            GetTile(pool, i, *parent, false).Bind(*this, slot, nullptr, slot && slot == selected, busy);
        }
        Hide(pool, count);
    };
    fill(inventoryTiles, inventoryContent, inventory, kMinimumSourceTiles);
    fill(shopTiles, shopContent, shop, kMinimumShopTiles);
}

void ShopTradeView::RenderCarts(const std::vector<const ShopUI::CartEntry*>& buys,
                                const std::vector<const ShopUI::CartEntry*>& sells, bool busy) {
    // The counts are written before the template is checked, so the headers stay right even when
    // no tiles can be made.
    if (buyHeader) LocalizedText::Bind(*buyHeader, "shop.trade.buyCount").SetArgs(static_cast<int>(buys.size()));
    if (sellHeader) LocalizedText::Bind(*sellHeader, "shop.trade.sellCount").SetArgs(static_cast<int>(sells.size()));
    if (!cartTemplate) return;
    const auto fill = [&](std::vector<Ref<ShopTradeTile>>& pool, const Ref<UiRect>& parent,
                          const std::vector<const ShopUI::CartEntry*>& lines) {
        if (!parent) return;
        const size_t count = std::max(lines.size(), kMinimumCartTiles);
        for (size_t i = 0; i < count; ++i) {
            const ShopUI::CartEntry* line = i < lines.size() ? lines[i] : nullptr;
            // The line is passed along with its source, because the source slot may be gone while
            // the cart still holds the line. Cart tiles are not marked as selected.
            GetTile(pool, i, *parent, true).Bind(*this, line ? line->source.Get() : nullptr, line, false, busy);
        }
        Hide(pool, count);
    };
    fill(buyTiles, buyContent, buys);
    fill(sellTiles, sellContent, sells);
}

// Refreshes the details panel for the selected slot. The transfer and equip buttons are settled
// first, even when there is nothing to describe; the rest is filled in only for a described slot.
void ShopTradeView::RenderDetails(SlotCanvas* slot, int32_t quantity, int32_t maximum, bool canOffer, bool editing) {
    const ShopUI* shop = Owner();
    const bool busy = shop && shop->IsTradeBusy();
    // Goods of the shop are described whatever their amount, while the player's own slot must
    // still hold something.
    const bool described = slot && slot->item() && (slot->SlotShop || slot->slotAmount > 0);
    SetShown(details, described);
    if (selectionHint) selectionHint->Component::Owner().SetActive(!described);
    if (!described) {
        describedSlot = {};
        // The description returns to its start only when the slot or its item changes. A render
        // caused by a new amount must not pull the text away from someone reading it.
        describedItem = {};
    } else if (describedSlot.Get() != slot || describedItem != slot->item()) {
        describedSlot = *slot;
        describedItem = slot->item();
        if (descriptionScroll) {
            descriptionScroll->StopMovement();
            descriptionScroll->SetVerticalPosition(1);
        }
    }
    const bool own = slot && !slot->SlotShop;
    if (transferButton) transferButton->Component::Owner().SetActive(own);
    if (equipButton) equipButton->Component::Owner().SetActive(own && slot->slotType != SlotType::Equipment);
    // The order matters: `own` is false for a null slot, which keeps the later terms from
    // dereferencing it. A slot reserved by the trade or being reloaded must stay where it is.
    const bool transferable = own && !busy && shop && !shop->IsReserved(slot) && !slot->isReloadingThisSlot;
    Interactable(transferButton, transferable);
    InventoryUI* inventory = InventoryUI::Instance.Get();
    Interactable(equipButton, transferable && inventory && inventory->CanEquipFromShop(slot));
    if (transferLabel && slot) {
        // One button serves three directions: equipment is taken off, the warehouse gives to the
        // inventory, and other slots give to the warehouse.
        const char* key = slot->slotType == SlotType::Equipment ? "shop.trade.unequip"
                          : slot->slotType == SlotType::Sklad   ? "shop.trade.toInventory"
                                                                : "shop.trade.toStorage";
        LocalizedText::Bind(*transferLabel, key);
    }
    // The details are hidden at this point, so their old contents may stay; below here the slot
    // and its item exist.
    if (!described) return;

    const ItemAsset item = slot->item();
    const int32_t level = slot->upgradeLevel;
    // Item and level are captured rather than the slot, so a later language change repeats the
    // name of what was shown, even if the slot has changed meanwhile.
    if (selectedName) LocalizedText::Show(*selectedName, [item, level] { return NameWithLevel(item, level); });
    if (selectedIcon) WeaponIconPixelGrid::SetSprite(selectedIcon.Get(), item->icon.Get());
    if (selectedDescription) {
        LocalizedText::Show(*selectedDescription, [item] { return ItemStatsFormatter::Build(item->itemInfo); });
    }
    const bool buying = slot->SlotShop;
    const int64_t unit = TradeUnit(slot);
    if (selectedPrice) {
        LocalizedText::Bind(*selectedPrice, buying ? "shop.trade.unitBuy" : "shop.trade.unitSell").SetArgs(Money(unit));
    }
    if (selectedAvailable) {
        LocalizedText::Bind(*selectedAvailable, buying ? "shop.trade.perOrder" : "shop.trade.available")
            .SetArgs(maximum);
    }
    if (amountInput) {
        // A field being edited is left alone, or a render would overwrite what the player is
        // typing.
        if (!amountInput->IsEditing()) amountInput->SetTextSilently(std::to_string(quantity));
        amountInput->SetInteractable(canOffer);
    }
    // The amount stays between 1 and the maximum: at 1 the minus button is off, and at 5 of 5 both
    // plus and maximum are.
    Interactable(lessButton, canOffer && quantity > 1);
    Interactable(moreButton, canOffer && quantity < maximum);
    Interactable(maximumButton, canOffer && quantity < maximum);
    if (amountTotal) {
        const int64_t raw = ShopUI::TradeUnitPrice(slot) * quantity;
        // The reputation price is worked out on the whole sum, not on one piece. For 3 pieces at
        // 15 it is taken of 45, so rounding may make the total differ from three times the unit
        // price shown.
        const int64_t total = buying ? ReputationClient::BuyTotalHere(raw) : raw;
        LocalizedText::Bind(*amountTotal, buying ? "shop.trade.amountBuy" : "shop.trade.amountSell")
            .SetArgs(Money(total));
    }
    Interactable(offerButton, canOffer);
    if (offerLabel) {
        const char* key = "shop.trade.unavailable";
        // While a trade is busy the offer may be impossible for the moment, but the label keeps
        // its usual wording; "unavailable" is left for a slot that cannot be offered when nothing
        // is pending.
        if (canOffer || busy)
            key = editing ? "shop.trade.editAmount" : buying ? "shop.trade.offerBuy" : "shop.trade.offerSell";
        LocalizedText::Bind(*offerLabel, key);
    }
}

void ShopTradeView::RenderTotals(int64_t buy, int64_t sell, int64_t wallet, const NoticeText& status, bool busy,
                                 bool hasItems) {
    if (walletText) LocalizedText::Bind(*walletText, "shop.trade.wallet").SetArgs(Money(wallet));
    if (buyTotalText) LocalizedText::Bind(*buyTotalText, "shop.trade.buyTotal").SetArgs(Money(buy));
    if (sellTotalText) LocalizedText::Bind(*sellTotalText, "shop.trade.sellTotal").SetArgs(Money(sell));
    if (resultText) {
        // The sign picks the wording and the amount is written without it: buying for 500 and
        // selling for 300 reads as pay 200. An even trade counts as receiving 0.
        if (sell - buy < 0) {
            LocalizedText::Bind(*resultText, "shop.trade.pay").SetArgs(Money(buy - sell));
        } else {
            LocalizedText::Bind(*resultText, "shop.trade.receive").SetArgs(Money(sell - buy));
        }
    }
    if (statusText) {
        if (status.IsEmpty()) {
            LocalizedText::Bind(*statusText, "shop.trade.previewNote");
        } else if (status.IsFromServer()) {
            // A server text is made once and shown through ServerText, after the old binding is
            // removed. A local notice is kept as a function instead, so that it can be made again
            // in another language.
            LocalizedText::Clear(*statusText);
            ServerText::Show(*statusText, status.Make());
        } else {
            LocalizedText::Show(*statusText, [status] { return status.Make(); });
        }
    }
    // Clearing is blocked along with committing while a trade is pending, so that the carts do not
    // change under a request already sent.
    Interactable(clearButton, hasItems && !busy);
    Interactable(commitButton, hasItems && !busy);
    if (commitLabel) LocalizedText::Bind(*commitLabel, busy ? "shop.trade.waiting" : "shop.trade.commit");
}

UiRect* ShopTradeView::FindInventoryTile(const SlotCanvas* slot) const {
    for (const Ref<ShopTradeTile>& tile : inventoryTiles) {
        // The activity check is needed because a pooled tile that was hidden may still name the
        // slot it showed earlier.
        if (tile && tile->Component::Owner().IsActive() && tile->Source() == slot) {
            return tile->Component::Owner().Get<UiRect>();
        }
    }
    if (!inventoryContent) return nullptr;
    // When no tile shows the slot, the rect around the list stands in, so that the caller still
    // has a place to point at. The result may be null.
    Object* parent = inventoryContent->Component::Owner().Parent();
    return parent ? parent->Get<UiRect>() : nullptr;
}

void ShopTradeView::ClickTradeSlot(SlotCanvas* source, const std::optional<std::string>& cartKey) {
    ShopUI* shop = Owner();
    // A click that cannot act also breaks a started pair, so the clicks before and after it do not
    // count as a double click.
    if (!shop || !shop->IsTrading() || shop->IsTradeBusy() || !source || !source->item()) return ResetQuickClick();
    // Both clicks must meet the same thing: the same slot with the same item, level and amount,
    // and the same cart line. A stack that changed from 10 to 9 between them starts anew, as does
    // going from a slot to its line in the cart.
    const bool same = lastClickSource.Get() == source && lastClickCartKey == cartKey &&
                      lastClickItem == source->item() && lastClickUpgrade == source->upgradeLevel &&
                      lastClickAmount == source->slotAmount;
    if (same) {
        const bool quick = Time::UnscaledNow() - lastClickTime <= DoubleClickSeconds;
        // Cleared before acting, so the third click of a fast triple begins a new pair instead of
        // triggering again.
        ResetQuickClick();
        shop->SelectTradeSlot(source, cartKey);
        // A double click takes a cart line out of its cart, or offers a slot from the lists. A
        // slow second click falls through and is recorded below as a new first click.
        if (quick) {
            if (cartKey) {
                shop->RemoveTradeEntry(source->SlotShop, *cartKey);
            } else {
                shop->TryQuickOffer(source);
            }
            return;
        }
    } else {
        ResetQuickClick();
        shop->SelectTradeSlot(source, cartKey);
    }
    // Recorded after SelectTradeSlot, so that a reset during the selection does not wipe this
    // click, and the values are those the slot has afterwards.
    lastClickSource = *source;
    lastClickItem = source->item();
    lastClickCartKey = cartKey;
    lastClickUpgrade = source->upgradeLevel;
    lastClickAmount = source->slotAmount;
    lastClickTime = Time::UnscaledNow();
}

void ShopTradeView::BeginItemDrag(const ItemAsset& item, Vec2 pointer) {
    // An icon left over from an earlier drag is removed first, as just one reference is kept.
    DestroyDragIcon();
    Object& ghost = UiPrefabLibrary::Create("ItemDragGhost", &Component::Owner());
    dragIcon = ghost;
    if (Image* image = ghost.FindInChildren<Image>(Include::Inactive)) {
        image->SetSprite(item ? item->icon.Get() : Asset<Sprite>{});
        image->SetPreserveAspect(true);
        // The icon travels under the pointer; as a hit target it would itself be what the drop
        // lands on, hiding the cart or slot below.
        image->SetHitTarget(false);
    }
    MoveDragIcon(pointer);
}

void ShopTradeView::MoveDragIcon(Vec2 pointer) {
    if (!dragIcon) return;
    const UiRect* own = Component::Owner().Get<UiRect>();
    if (auto* rect = dragIcon->Get<UiRect>(); rect && own) {
        RectPlacement placement = rect->Placement();
        placement.anchorMin = placement.anchorMax = Vec2(0.5f);
        // The icon is a child of this view, so the screen position is turned into the view's local
        // coordinates, with both anchors at its centre.
        placement.position = own->ScreenToLocal(pointer);
        rect->SetPlacement(placement);
    }
}

void ShopTradeView::DestroyDragIcon() {
    if (dragIcon) dragIcon->Destroy();
    dragIcon = {};
}

// Tiles.

void ShopTradeTile::Describe(TypeBuilder<ShopTradeTile>& type) {
    type.Field("background", &ShopTradeTile::background);
    type.Field("icon", &ShopTradeTile::icon);
    type.Field("amount", &ShopTradeTile::amount);
    type.Field("caption", &ShopTradeTile::caption);
    type.Field("price", &ShopTradeTile::price);
    type.Field("remove", &ShopTradeTile::remove);
}

void ShopTradeTile::OnCreate() {
    normalColor = JournalPalette::Button();
    selectedColor = JournalPalette::Selected();
}

// Points a pooled tile at a slot, a cart line or nothing. Since the tile may have shown something
// else before, both branches overwrite the key, the side and the source, and the parts that do not
// apply are emptied or hidden.
void ShopTradeTile::Bind(ShopTradeView& owner, SlotCanvas* source, const ShopUI::CartEntry* entry, bool selected,
                         bool disabled) {
    _view = owner;
    inCart = entry != nullptr;
    _busy = disabled;
    ItemAsset item;
    if (entry) {
        _cartKey = entry->key;
        _buying = entry->buying;
        // A cart line brings its own item, so it stays readable when its slot has meanwhile been
        // emptied or is gone.
        item = entry->item;
        _source = entry->source;
    } else {
        _cartKey.reset();
        _buying = source && source->SlotShop;
        item = source ? source->item() : ItemAsset{};
        _source = source ? Ref<SlotCanvas>(*source) : Ref<SlotCanvas>{};
    }
    const ShopUI* shop = owner.Owner();
    const bool catalog = !inCart && _buying;
    // Decides whether the player's own slot appears filled: if UnreservedAmount leaves nothing,
    // the tile is drawn empty although the slot still exists. Cart lines and shop goods count as
    // filled through their item alone.
    const int32_t shown =
        inCart || catalog ? (source ? source->slotAmount : 0) : (shop ? shop->UnreservedAmount(source) : 0);
    _filled = item && (inCart || catalog || shown > 0);

    if (icon) {
        // An empty tile keeps its icon object and makes it transparent, so the next binding has
        // just the colour and sprite to set.
        icon->SetColor(_filled ? colors::kWhite : Color(1, 1, 1, 0));
        WeaponIconPixelGrid::SetSprite(icon.Get(), _filled ? item->icon.Get() : Asset<Sprite>{});
    }
    if (amount) {
        std::string text;
        if (_filled && inCart) text = fmt::format("×{}", entry->amount);
        // Goods of the shop show no amount; only the player's own slots and cart lines do.
        if (_filled && !inCart && !catalog) text = fmt::format("×{}", shown);
        amount->SetText(text);
    }
    if (caption) {
        caption->Component::Owner().SetActive(inCart);
        if (inCart && _filled) {
            const int32_t level = entry->upgradeLevel;
            LocalizedText::Show(*caption, [item, level] { return NameWithLevel(item, level); });
        } else {
            // Goes through Write, because a name bound for an earlier cart line would otherwise
            // come back at a language change.
            Write(caption, "");
        }
    }
    if (price) {
        price->Component::Owner().SetActive(inCart || catalog);
        std::string text;
        // A sale is marked "≈" before its total; a purchase shows the plain sum.
        if (_filled && inCart) text = (entry->buying ? "" : "≈ ") + ShopTradeView::Money(entry->Total());
        if (_filled && catalog) text = ShopTradeView::Money(ShopTradeView::TradeUnit(source));
        price->SetText(text);
    }
    if (remove) {
        remove->Component::Owner().SetActive(inCart && _filled);
        remove->SetInteractable(!disabled);
        // Bind runs at each render but the handler is added once. It reads the key and side at the
        // click, so it removes the line the tile shows then, not the one it was wired with.
        if (!_wired) {
            _wired = true;
            remove->OnClick.Subscribe(*this, [this] {
                ShopTradeView* view = _view.Get();
                ShopUI* shop = view ? view->Owner() : nullptr;
                if (shop && _cartKey) shop->RemoveTradeEntry(_buying, *_cartKey);
            });
        }
    }
    if (background) UiTheme::SetSelected(*background, selected && _filled, selectedColor, normalColor);
}

void ShopTradeTile::OnPointerDown(const PointerEvent& event) {
    pressedAt = event.time;
    _scroll = Component::Owner().FindInParents<ScrollView>();
    // The tile receives the pointer in place of the list around it, so it passes the press on;
    // otherwise the list could not be scrolled by dragging its tiles.
    if (_scroll) _scroll->OnDragPossible(event);
}

void ShopTradeTile::OnPointerClick(const PointerEvent& event) {
    ShopTradeView* view = _view.Get();
    // A press that turned into a drag or a scroll is not a click. The view and its shop are
    // checked too, as the tile may outlast the trade.
    const bool acts = event.IsPrimary() && _filled && !_busy && !_dragging && !scrolling && _source &&
                      _source->item() && view && view->Owner();
    if (!acts) {
        if (view) view->ResetQuickClick();
        return;
    }
    view->ClickTradeSlot(_source.Get(), _cartKey);
}

void ShopTradeTile::OnBeginDrag(const PointerEvent& event) {
    ShopTradeView* view = _view.Get();
    if (view) view->ResetQuickClick();
    _dragging = scrolling = false;
    const bool movable = _filled && _source && _source->item() && !_busy;
    // A quick swipe is told from picking up by the hold time, on mobile only. With a mouse, a
    // filled tile is carried at once.
    const bool quickSwipe = Service<Platform>().isMobile && event.time - pressedAt < kScrollHoldSeconds;
    if (!movable || quickSwipe || !view) {
        // What cannot be carried scrolls the list instead, so a drag on an empty or busy tile
        // still does something useful.
        scrolling = true;
        if (_scroll) _scroll->OnBeginDrag(event);
        return;
    }
    _dragging = true;
    // What was picked up is remembered apart from the binding, because a render during the drag
    // may bind this tile to another slot or line.
    dragSource = _source;
    dragCartKey = _cartKey;
    dragBuying = _buying;
    dragItem = _source->item();
    dragUpgrade = _source->upgradeLevel;
    view->BeginItemDrag(dragItem, event.position);
}

void ShopTradeTile::OnDrag(const PointerEvent& event) {
    if (scrolling) {
        if (_scroll) _scroll->OnDrag(event);
        return;
    }
    if (ShopTradeView* view = _view.Get(); _dragging && view) view->MoveDragIcon(event.position);
}

void ShopTradeTile::OnEndDrag(const PointerEvent& event) {
    if (scrolling) {
        // Reset before the list is told, so the tile is ready for the next press whatever the list
        // does.
        scrolling = false;
        if (_scroll) _scroll->OnEndDrag(event);
        return;
    }
    if (!_dragging) return;
    _dragging = false;
    ShopTradeView* view = _view.Get();
    if (!view) return;
    // The icon goes before the drop is judged, so it also disappears after a drop that is refused
    // below.
    view->DestroyDragIcon();
    ShopUI* shop = view->Owner();
    SlotCanvas* source = dragSource.Get();
    // A slot that changed while it was carried is no longer what was picked up.
    const bool same = source && source->item() == dragItem && source->upgradeLevel == dragUpgrade;
    if (!shop || !event.hit || !same) return;
    // A line from a cart is handed back and a slot from the lists is offered; where it was dropped
    // is judged by the shop from the object that was hit.
    if (dragCartKey) {
        shop->TryReturnFromCart(dragBuying, *dragCartKey, event.hit.Get());
    } else {
        shop->TryDropToShopCart(source, event.hit.Get());
    }
}

}  // namespace cinder
