/*
 * Runs the trader's window from a pressed offer to the server's answer. A press reaches
 * `vibor_item`, which fills the offer panel and binds the barter button to that item; `Barter`
 * then checks money and items, and `SendBarterRequest` asks the server. Nothing owned is changed
 * here: `OnBarterResponseNet` and `OnStorageCraftTotalsNet` redraw the requirement rows from the
 * inventory's current counts. `itemViborBarter` holds the item for those redraws and
 * `_selectedSlot` only the marked slot, so clearing the mark keeps the item. `OnFrame` notices an
 * opening and asks for fresh totals.
 */
#include "client/economy/barter/barter_ui.h"

#include <algorithm>

#include "base/log.h"
#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_trees.h"
#include "client/economy/barter/item_resurs_barter.h"
#include "client/economy/collect/collect_tracking.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_stats_formatter.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/items/storage.h"

namespace cinder {
namespace {

// Without an inventory the count is 0, so the requirement rows read as missing and `Barter` turns
// the exchange down.
int32_t OwnedCount(std::string_view itemName) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    return inventory ? inventory->GetCraftItemCount(itemName) : 0;
}

// Without a registry the player counts as having no money: free offers still pass the check in
// `Barter`, priced ones do not.
int32_t PlayerMoney() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->Mony() : 0;
}

// Takes a text key such as "barter.track_stopped"; wording that comes from the server goes through
// `ShowServerText` instead.
void Notify(std::string_view key) {
    Service<NotificationOutlet>().Say(key);
}

void ShowServerText(std::string_view text) {
    Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(text));
}

// Null both for an unset reference and for an object without an image, so callers need a single
// test.
Image* ImageOf(const Ref<Object>& object) {
    return object ? object->Get<Image>() : nullptr;
}

}  // namespace

// The members left out are filled by code: `selectedTabColor` and the two trees in `OnCreate`, the
// requirement rows in `DisplayTradeRequirements`.
void BarterUI::Describe(TypeBuilder<BarterUI>& type) {
    type.Field("panel_barter", &BarterUI::panel_barter);
    type.Field("panel_vibr_item_barter", &BarterUI::panel_vibr_item_barter);
    type.Field("text_name_item", &BarterUI::text_name_item);
    type.Field("text_description_item_healch", &BarterUI::text_description_item_healch);
    type.Field("text_description_item_damage", &BarterUI::text_description_item_damage);
    type.Field("selectedItemStatsScroll", &BarterUI::selectedItemStatsScroll);
    type.Field("barterWindow", &BarterUI::barterWindow);
    type.Field("image_item", &BarterUI::image_item);
    type.Field("itemViborBarter", &BarterUI::itemViborBarter);
    type.Field("requirementTemplate", &BarterUI::requirementTemplate);
    type.Field("requirementsParent", &BarterUI::requirementsParent);
    type.Field("test_Mony_barter", &BarterUI::test_Mony_barter);
    type.Field("button_barter", &BarterUI::button_barter);
    type.Field("panel_information_item", &BarterUI::panel_information_item);
    type.Field("name_item_barter", &BarterUI::name_item_barter);
    type.Field("image_item_barter", &BarterUI::image_item_barter);
    type.Field("description_item_barter", &BarterUI::description_item_barter);
    type.Field("button_track_collect", &BarterUI::button_track_collect);
    type.Field("buttonWeapon", &BarterUI::buttonWeapon);
    type.Field("buttonArmor", &BarterUI::buttonArmor);
    type.Field("buttonCompanions", &BarterUI::buttonCompanions);
    type.Field("buttonTransport", &BarterUI::buttonTransport);
    type.Field("panelWeapon", &BarterUI::panelWeapon);
    type.Field("panelArmor", &BarterUI::panelArmor);
    type.Field("panelCompanions", &BarterUI::panelCompanions);
    type.Field("panelTransport", &BarterUI::panelTransport);
    type.Field("originalColor", &BarterUI::originalColor);
    type.Method("panel_barter_en", &BarterUI::panel_barter_en);
    type.Method("panel_barter_ex", &BarterUI::panel_barter_ex);
    type.Method("ButtonWeapon", &BarterUI::ButtonWeapon);
    type.Method("ButtonArmor", &BarterUI::ButtonArmor);
    type.Method("ButtonCompanions", &BarterUI::ButtonCompanions);
    type.Method("ButtonTransport", &BarterUI::ButtonTransport);
    type.Method("item_information_ex", &BarterUI::item_information_ex);
}

void BarterUI::OnCreate() {
    selectedTabColor = JournalPalette::Selected();
    // A window that does not get the instance stops here and has no trees, which is why the tab
    // methods test them for null.
    if (!ClaimInstance(Instance, *this)) return;
    weaponTree = Owner().GetOrAdd<BarterWeaponTree>();
    weaponTree->Initialize(*this);
    armorTree = Owner().GetOrAdd<BarterArmorTree>();
    armorTree->Initialize(*this);
}

// The subscription refers to this object, so it has to end before the window is gone. The flag
// tells whether there is one to end.
void BarterUI::OnDestroy() {
    if (_subscribedTotals) {
        if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->OnStorageCraftTotals.Unsubscribe(*this);
        _subscribedTotals = false;
    }
    ReleaseInstance(Instance, *this);
}

bool BarterUI::IsOpen() const {
    return panel_barter && panel_barter->IsActive();
}

void BarterUI::panel_barter_en() {
    if (barterWindow) barterWindow->SetLocalScale(Vec3(1));
    // The panel is shown before the page is chosen, so the weapon tree is asked to build inside an
    // open window.
    SetShown(panel_barter, true);
    if (DialoguesUI* dialogue = DialoguesUI::Instance.Get()) SetShown(dialogue->panel_window_original, false);
    ButtonWeapon();
}

// The offer panel is not hidden here; the next opening goes through `ButtonWeapon`, and so through
// `ExCategories`, which hides it.
void BarterUI::panel_barter_ex() {
    SetShown(panel_barter, false);
    SetSelectedSlot(nullptr);
}

// Resets all four tabs rather than the last one used, so no record of the current page is needed.
void BarterUI::ExCategories() {
    SetShown(panel_vibr_item_barter, false);
    for (const Ref<Object>* page : {&panelWeapon, &panelArmor, &panelCompanions, &panelTransport}) {
        SetShown(*page, false);
    }
    for (const Ref<Object>* button : {&buttonWeapon, &buttonArmor, &buttonCompanions, &buttonTransport}) {
        if (Image* image = ImageOf(*button)) UiTheme::ClearSelection(*image, originalColor);
    }
}

// Clearing comes first, since `ExCategories` would otherwise hide the new page and unmark its tab
// again.
void BarterUI::ShowPage(const Ref<Object>& page, const Ref<Object>& button) {
    ExCategories();
    SetShown(page, true);
    if (Image* image = ImageOf(button)) UiTheme::Select(*image, selectedTabColor);
}

void BarterUI::ButtonWeapon() {
    ShowPage(panelWeapon, buttonWeapon);
    // Asked for at each visit, after the page is shown. The tree itself decides whether there is
    // still anything to build.
    if (weaponTree) weaponTree->RebuildIfNeeded();
}

void BarterUI::ButtonArmor() {
    ShowPage(panelArmor, buttonArmor);
    if (armorTree) armorTree->RebuildIfNeeded();
}

void BarterUI::ButtonCompanions() {
    ShowPage(panelCompanions, buttonCompanions);
}

void BarterUI::ButtonTransport() {
    ShowPage(panelTransport, buttonTransport);
}

// Null clears the mark. Choosing the marked slot again changes nothing here, though `vibor_item`
// still refills the panel.
void BarterUI::SetSelectedSlot(Barter_slot* slot) {
    if (_selectedSlot.Get() == slot) return;
    if (Barter_slot* old = _selectedSlot.Get()) old->SetSelected(false);
    _selectedSlot = slot ? Ref<Barter_slot>(*slot) : Ref<Barter_slot>{};
    if (slot) slot->SetSelected(true);
}

void BarterUI::vibor_item(Barter_slot* slot) {
    if (!slot || !slot->item) return;
    // A copy, because the texts and click handlers below capture the item and the handlers run
    // long after this call.
    const ItemAsset item = slot->item;
    SetSelectedSlot(slot);
    SetShown(panel_information_item, false);
    SetShown(button_barter, true);
    SetShown(panel_vibr_item_barter, true);

    if (text_name_item) {
        // An amount of 0 or less counts as one. Thus 0 and 1 show the plain name, and 3 shows the
        // name followed by ×3.
        const int32_t amount = std::max(1, item->itemInfo.barterOutputAmount);
        LocalizedText::Show(*text_name_item, [item, amount] {
            const std::string name = ItemNaming::GetDisplayName(item);
            return amount >= 2 ? fmt::format("{0} ×{1}", name, amount) : name;
        });
    }
    if (image_item) {
        // The picture is taken from the slot as it is drawn there. A slot without an icon gives an
        // empty sprite, so the previous offer's picture does not stay.
        const Image* shown = slot->IconImage();
        WeaponIconPixelGrid::SetSprite(image_item.Get(), shown ? shown->GetSprite() : Asset<Sprite>{});
    }
    if (itemViborBarter) {
        // From here on this is the item whose rows are redrawn when a response or new totals
        // arrive.
        itemViborBarter->item = item;
        itemViborBarter->SetColor();
    }
    if (test_Mony_barter) {
        const int32_t price = item->itemInfo.purchase_price;
        // A price of 0 or below means no gold is asked, so the line is hidden. The localized text
        // is cleared before the label is emptied, so the previous offer's line is not left bound
        // to it.
        if (price < 1) {
            LocalizedText::Clear(*test_Mony_barter);
            test_Mony_barter->SetText("");
            test_Mony_barter->Owner().SetActive(false);
        } else {
            // The first argument is what the player has, the second what the offer costs. Both are
            // read at selection; redrawing the requirement rows does not renew them.
            LocalizedText::Bind(*test_Mony_barter, "barter.gold_line").SetArgs(PlayerMoney(), price);
            test_Mony_barter->Owner().SetActive(true);
        }
    }
    if (text_description_item_damage) {
        LocalizedText::Show(*text_description_item_damage,
                            [item] { return ItemStatsFormatter::Build(item->itemInfo); });
    }
    if (text_description_item_healch) text_description_item_healch->SetText("");
    if (selectedItemStatsScroll) {
        // Stopped first, so that a scroll still gliding from the previous item does not move the
        // new text away from its start position.
        selectedItemStatsScroll->StopMovement();
        selectedItemStatsScroll->SetVerticalPosition(1);
    }
    DisplayTradeRequirements(item);
    if (button_barter) {
        if (auto* button = button_barter->Get<Button>()) {
            // Without the reset each selection would add a handler, and one click would ask for
            // every offer selected before as well.
            button->OnClick.Reset();
            button->OnClick.Subscribe(*this, [this, item] { Barter(item); });
        }
    }
    SetupTrackCollectButton(item);
}

// `Barter` compares each entry with the whole owned count, so repeated items have to be summed.
// With 3 of item 7, 1 of item 9 and 2 of item 7 the result is 5 of item 7, then 1 of item 9.
// Unmerged, a player owning 3 of item 7 would pass both the test for 3 and the test for 2.
std::vector<RequirementDef> BarterUI::GetTradeRequirements(const ItemDef& def) {
    std::vector<RequirementDef> merged;
    for (const RequirementDef& each : def.requirements) {
        auto found = std::ranges::find(merged, each.itemId, &RequirementDef::itemId);
        if (found == merged.end()) {
            merged.push_back(each);
        } else {
            found->quantity += each.quantity;
        }
    }
    return merged;
}

void BarterUI::ClearRequirementIcons() {
    for (const Ref<Object>& row : currentRequirementIcons) {
        // A row may already be gone with its parent, hence the test before destroying it.
        if (row) row->Destroy();
    }
    currentRequirementIcons.clear();
}

// Rebuilds the rows from nothing, so it can be called again whenever the counts may have changed.
// A null item leaves the present rows alone.
void BarterUI::DisplayTradeRequirements(const ItemAsset& selectedItem) {
    if (!selectedItem) return;
    ClearRequirementIcons();
    if (!requirementTemplate || !requirementsParent) return;
    for (const RequirementDef& need : GetTradeRequirements(selectedItem->itemInfo)) {
        const ItemAsset required = ClientItemsBootstrap::GetItemById(need.itemId);
        if (!required) {
            Log::Warning("Предмет не найден {}", need.itemId);
            return;
        }
        Object& row = requirementTemplate->Clone(requirementsParent.Get());
        // Activated explicitly, so the template itself can stay hidden in the window.
        row.SetActive(true);
        if (auto* resource = row.Get<Item_resurs_barter>()) {
            resource->item = required;
            // The clone carries the template's item until now, so its background is repainted once
            // the required item is set.
            resource->SetColor();
        }
        if (Object* icon = row.FindDeep("Icon")) {
            WeaponIconPixelGrid::SetSprite(icon->Get<Image>(), required->icon.Get());
        }
        if (Object* quantity = row.Find("Quantity"); quantity && quantity->Get<Label>()) {
            Label& text = *quantity->Get<Label>();
            const int32_t owned = OwnedCount(required->itemName);
            // Owning 3 of 5 gives "3/5" in the danger colour; 5 of 5 keeps the template's colour,
            // and as each row is a new clone no colour has to be set back.
            text.SetText(fmt::format("{}/{}", owned, need.quantity));
            // What is still missing reads apart from what he has collected enough of.
            if (owned < need.quantity) UIThemeCatalog::SetColor(text, UIThemeColor::DangerText);
        }
        // Recorded so that `ClearRequirementIcons` can remove the row before the next listing.
        currentRequirementIcons.emplace_back(row);
    }
}

// The money is tested before the items and the first shortfall ends the call, so the player gets
// one notice at a time. These tests spare a useless request; the answer still comes from the
// server.
void BarterUI::Barter(const ItemAsset& item) {
    if (!item) {
        Log::Warning("Предмет не найден");
        return;
    }
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // An administrator level of exactly 1 skips the local money and item tests and leaves the
    // decision to the server.
    if (registry && registry->PlayerAdministrator() == 1) return SendBarterRequest(item->itemName);
    if (PlayerMoney() < item->itemInfo.purchase_price) return Notify("barter.not_enough_currency");
    for (const RequirementDef& need : GetTradeRequirements(item->itemInfo)) {
        const ItemAsset required = ClientItemsBootstrap::GetItemById(need.itemId);
        if (!required) {
            Log::Warning("Предмет требования не найден");
            return;
        }
        if (OwnedCount(required->itemName) < need.quantity) return Notify("barter.not_all_items_collected");
    }
    SendBarterRequest(item->itemName);
}

// Without a connection nothing is sent and no notice is shown.
void BarterUI::SendBarterRequest(const std::string& itemName) {
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        client->Send(BarterRequest{.itemName = itemName, .amount = 1, .workbenchId = 0});
    }
}

void BarterUI::OnBarterResponseNet(const BarterResponse& response) {
    // A refusal leaves the offer panel and the selection as they were, so the player can try
    // again.
    if (!response.success) return ShowServerText(response.message);
    ++_successfulTrades;
    SetShown(panel_vibr_item_barter, false);
    SetSelectedSlot(nullptr);
    ShowServerText(response.message);
    // The item is still set although the slot was just deselected, so the rows are rebuilt with
    // the current counts.
    if (itemViborBarter && itemViborBarter->item) DisplayTradeRequirements(itemViborBarter->item);
}

void BarterUI::OnFrame() {
    const bool active = IsOpen();
    // True only in the first frame that finds the window open, so the totals are requested once
    // per opening and not every frame.
    if (active && !_prevPanelActive) {
        // The subscription is made once and kept while the window is closed. If there is no client
        // yet the flag stays false, and the next opening tries again.
        if (!_subscribedTotals) {
            if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
                client->OnStorageCraftTotals.Subscribe(*this, &BarterUI::OnStorageCraftTotalsNet);
                _subscribedTotals = true;
            }
        }
        InventoryUI::RequestStorageCraftTotals();
    }
    _prevPanelActive = active;
}

// The message serves only as a signal: the rows read their counts through `OwnedCount`. Totals
// that arrive while no offer is on view are ignored, as selecting one lists the rows anew.
void BarterUI::OnStorageCraftTotalsNet(const StorageCraftTotalsMsg& /*msg*/) {
    if (!IsOpen() || !panel_vibr_item_barter || !panel_vibr_item_barter->IsActiveSelf()) return;
    if (itemViborBarter && itemViborBarter->item) DisplayTradeRequirements(itemViborBarter->item);
}

// Makes the tracking button from the barter button when none is set, and keeps it, so later calls
// return the same one.
Button* BarterUI::EnsureTrackCollectButton() {
    if (!button_track_collect && button_barter) {
        Object& copy = button_barter->Clone(button_barter->Parent());
        copy.SetName("button_track_collect");
        // Its label is set here, not by the template's key.
        std::vector<LocalizedText*> bound;
        copy.CollectInChildren(bound, Include::Inactive);
        // Removed at once, so the old key is gone before `RefreshTrackCollectLabel` binds the new
        // one later in the same selection. They are gathered first, so the removal does not
        // disturb the search.
        for (LocalizedText* text : bound) text->DestroyNow();
        auto* from = button_barter->Get<UiRect>();
        auto* to = copy.Get<UiRect>();
        if (from && to) {
            RectPlacement placement = from->Placement();
            // Moves the copy left by one button width and a gap of 12: for a button 200 wide, x
            // drops by 212.
            placement.position.x -= from->Size().x + 12;
            to->SetPlacement(placement);
        }
        if (auto* button = copy.Get<Button>()) button_track_collect = *button;
    }
    return button_track_collect.Get();
}

void BarterUI::SetupTrackCollectButton(const ItemAsset& item) {
    Button* button = EnsureTrackCollectButton();
    if (!button) return;
    // An offer without requirements has nothing to collect, so its button is hidden and keeps its
    // old handler until an offer with requirements replaces it.
    const bool shown = item && !item->itemInfo.requirements.empty();
    button->Owner().SetActive(shown);
    if (!shown) return;
    RefreshTrackCollectLabel(item);
    // The button is shared by all offers; the reset drops the handler of the item selected before.
    button->OnClick.Reset();
    button->OnClick.Subscribe(*this, [this, item] {
        // The state is asked at the click, not remembered from the selection, so the button
        // toggles correctly if tracking changed in between.
        if (CollectTracking::IsTracking(item.get())) {
            CollectTracking::Stop(item.get());
            Notify("barter.track_stopped");
        } else {
            CollectTracking::Start(item.get());
        }
        // Read back after the change, so the label follows the real tracking state and not the
        // expected one.
        RefreshTrackCollectLabel(item);
    });
}

void BarterUI::RefreshTrackCollectLabel(const ItemAsset& item) {
    if (!button_track_collect) return;
    const char* key = CollectTracking::IsTracking(item.get()) ? "barter.untrack_collect" : "barter.track_collect";
    if (Label* label = button_track_collect->Owner().FindInChildren<Label>(Include::Inactive)) {
        LocalizedText::Bind(*label, key);
    }
}

// Reached from a press on an `Item_resurs_barter`, such as a requirement row. It leaves the
// selected offer untouched, and selecting another offer hides this panel again.
void BarterUI::item_information(const ItemAsset& item) {
    if (!item) return;
    SetShown(panel_information_item, true);
    if (name_item_barter) {
        LocalizedText::Show(*name_item_barter, [item] { return ItemNaming::GetDisplayName(item); });
    }
    if (image_item_barter) WeaponIconPixelGrid::SetSprite(image_item_barter.Get(), item->icon.Get());
    if (description_item_barter) {
        LocalizedText::Show(*description_item_barter, [item] { return ItemStatsFormatter::Build(item->itemInfo); });
    }
}

void BarterUI::item_information_ex() {
    SetShown(panel_information_item, false);
}

}  // namespace cinder
