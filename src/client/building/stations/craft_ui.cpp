/*
 * Drives the crafting window from opening to the craft request. Both ways of opening go through
 * OpenWith, which stores the station's state first and then filters the recipe slots and draws the
 * upgrade part from it. Choosing a slot sets the selected item and the amount, and the recipe
 * panel is redrawn from those two whenever the amount or the player's stock changes. Checks made
 * here give quick notices, while crafts and upgrades go out as requests and the station level
 * changes only when a message brings it. OnFrame notices the panel turning active and redraws
 * counts that were marked stale.
 */
#include "client/building/stations/craft_ui.h"

#include <algorithm>

#include "base/log.h"
#include "client/building/stations/item_resurs_craft.h"
#include "client/economy/barter/barter_slot.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_stats_formatter.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/craft_rules.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/items/storage.h"

namespace cinder {
namespace {

// The scene name of the object EnsureMaxButton makes, not its caption; the caption is bound to
// "craft.max_button".
constexpr std::string_view kMaxButtonName = "Кнопка максимум";
constexpr float kMaxButtonMinWidth = 80;
constexpr float kMaxButtonGap = 8;

NotificationOutlet& Notices() {
    return Service<NotificationOutlet>();
}

// Without a registry the answer is false, so the ingredient checks in Craft and CraftAmountMax
// then apply.
bool IsAdministrator() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry && registry->PlayerAdministrator() == 1;
}

// An empty slot counts as level 0, which the lowest station level already satisfies.
int32_t RequiredLevel(const Barter_slot& slot) {
    return slot.item ? slot.item->itemInfo.requiredWorkbenchLevel : 0;
}

/// The lock of a recipe slot: its own, else the first descendant named "Lock".
Object* LockOf(const Barter_slot& slot) {
    if (slot.lockOverlay) return slot.lockOverlay.Get();
    Object* found = nullptr;
    slot.Owner().VisitTree(Include::Inactive, [&found, &slot](Object& each) {
        // The slot's own object is passed over, so a slot that happens to be named "Lock" is not
        // taken for its own lock.
        if (&each == &slot.Owner() || each.Name() != "Lock") return false;
        found = &each;
        return true;
    });
    return found;
}

void ShowLevelOnLock(const Barter_slot& slot, Object& lock, int32_t level) {
    const auto write = [level](Label& label) { LocalizedText::Bind(label, "common.level_short").SetArgs(level); };
    if (slot.lockLevelText) return write(*slot.lockLevelText);
    // The lock's own label is preferred to one among its children, and the children are searched
    // even while inactive. A lock without a label simply shows no level.
    if (Label* label = lock.Get<Label>() ? lock.Get<Label>() : lock.FindInChildren<Label>(Include::Inactive)) {
        write(*label);
    }
}

/// A locked recipe: its lock on top, with the level that opens it, and a press on it that says so.
void SetLocked(Barter_slot& slot, bool locked) {
    Object* lock = LockOf(slot);
    if (!lock) return;
    lock->SetActive(locked);
    // Unlocking only hides the lock; its press handler stays and is replaced the next time the
    // slot is locked.
    if (!locked) return;
    lock->SetAsLastSibling();
    const int32_t level = RequiredLevel(slot);
    ShowLevelOnLock(slot, *lock, level);
    // The image has to take hits, or the press would pass the lock and its button would not
    // answer.
    if (Image* image = lock->Get<Image>()) image->SetHitTarget(true);
    if (Button* button = lock->Get<Button>()) {
        // ApplyStationGate runs at each opening and level change, so the handlers are cleared
        // first. Otherwise one press would give as many notices as the gate has run.
        button->OnClick.Reset();
        button->OnClick.Subscribe(*button, [level] { Notices().Say("craft.need_workbench_level", level); });
    }
}

// Takes null so that callers can pass optional template parts without checking them.
void SetShownIfAny(Object* part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void CraftUI::Describe(TypeBuilder<CraftUI>& type) {
    type.Field("panel_craft", &CraftUI::panel_craft);
    type.Field("panel_vibr_item_craft", &CraftUI::panel_vibr_item_craft);
    type.Field("panelNoRecipe", &CraftUI::panelNoRecipe);
    type.Field("text_name_item", &CraftUI::text_name_item);
    type.Field("image_item", &CraftUI::image_item);
    type.Field("itemViborCraft", &CraftUI::itemViborCraft);
    type.Field("test_Mony_craft", &CraftUI::test_Mony_craft);
    type.Field("button_craft", &CraftUI::button_craft);
    type.Field("requirementPrefab", &CraftUI::requirementPrefab);
    type.Field("requirementsParent", &CraftUI::requirementsParent);
    type.Field("panel_information_item", &CraftUI::panel_information_item);
    type.Field("name_item_craft", &CraftUI::name_item_craft);
    type.Field("image_item_craft", &CraftUI::image_item_craft);
    type.Field("description_item_craft", &CraftUI::description_item_craft);
    type.Field("craftAmountPanel", &CraftUI::craftAmountPanel);
    type.Field("craftAmountText", &CraftUI::craftAmountText);
    type.Field("maxAmountButton", &CraftUI::maxAmountButton);
    type.Field("panelKraft", &CraftUI::panelKraft);
    type.Field("panel_station", &CraftUI::panel_station);
    type.Field("button_upgrade", &CraftUI::button_upgrade);
    type.Field("text_workbench_level", &CraftUI::text_workbench_level);
    type.Field("text_upgrade_info", &CraftUI::text_upgrade_info);
    type.Method("Open", &CraftUI::Open);
    type.Method("Close", &CraftUI::Close);
    type.Method("CraftAmountPlus", &CraftUI::CraftAmountPlus);
    type.Method("CraftAmountMinus", &CraftUI::CraftAmountMinus);
    type.Method("CraftAmountMax", &CraftUI::CraftAmountMax);
    type.Method("UpgradeWorkbench", &CraftUI::UpgradeWorkbench);
    type.Method("item_information_ex", &CraftUI::item_information_ex);
}

void CraftUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

// Looks for "TabLevel1" to "TabLevel5" below panel_craft. A tab or caption the template lacks is
// skipped, so a template may have fewer tabs.
void CraftUI::OnStart() {
    // The tabs of the station levels say which level they list.
    for (int32_t level = 1; level <= WorkbenchMaxLevel; ++level) {
        Object* tab = panel_craft ? panel_craft->FindDeep("TabLevel" + std::to_string(level)) : nullptr;
        Label* caption = tab ? tab->FindInChildren<Label>(Include::Inactive) : nullptr;
        if (caption) LocalizedText::Bind(*caption, "craft.tab_level").SetArgs(level);
    }
}

void CraftUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
    ClearRequirementRows();
}

bool CraftUI::IsPanelActive() const {
    return panel_craft && panel_craft->IsActive();
}

void CraftUI::Open() {
    // Opening without a placed station uses id 0 and level 0: only recipes that need no level are
    // unlocked, and RefreshUpgradeUI hides the upgrade part.
    OpenWith(0, 0, false, std::string(CraftStations::kWorkbench), false);
}

void CraftUI::OpenForWorkbench(int32_t workbenchId, int32_t level, bool isOwner, const std::string& stationName) {
    OpenWith(workbenchId, level, isOwner, stationName, true);
}

// The station fields are set before anything is drawn, because ApplyStationGate and
// RefreshUpgradeUI read them instead of taking arguments. Opening for another station while the
// window is up therefore replaces the whole state and drops the chosen recipe.
void CraftUI::OpenWith(int32_t workbenchId, int32_t level, bool isOwner, const std::string& stationName,
                       bool fromWorkbench) {
    _workbenchIsOwner = isOwner;
    _workbenchId = workbenchId;
    _workbenchLevel = std::max(level, 0);
    // ApplyStationGate compares this name for equality with each item's station, so it is kept in
    // the normalized form.
    _stationName = std::string(CraftStations::Normalize(stationName));
    _openedFromWorkbench = fromWorkbench;
    SetShownIfAny(panel_craft.Get(), true);
    SetShownIfAny(panel_vibr_item_craft.Get(), false);
    SetShownIfAny(panelNoRecipe.Get(), true);
    SetShownIfAny(craftAmountPanel.Get(), false);
    ClearSelection();
    SubscribeUpgradeIfNeeded();
    ApplyStationGate();
    RefreshUpgradeUI();
}

// The station id and level stay stored after closing. OnWorkbenchLevelChanged can still update
// them, and the next opening overwrites them.
void CraftUI::Close() {
    SetShownIfAny(panel_craft.Get(), false);
    SetShownIfAny(craftAmountPanel.Get(), false);
    ClearSelection();
}

// The slot's highlight is taken off before the reference to it is dropped, since afterwards
// nothing here knows which slot to reset.
void CraftUI::ClearSelection() {
    if (_selectedSlot) _selectedSlot->SetSelected(false);
    _selectedSlot = nullptr;
    _selectedItem = nullptr;
}

// The flag keeps repeated openings from adding the same listeners again. While there is no client
// it stays false, so a later opening tries once more.
void CraftUI::SubscribeUpgradeIfNeeded() {
    if (_subscribedUpgrade) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnWorkbenchUpgradeResponse, &CraftUI::OnWorkbenchUpgradeResponseNet);
    Listen(client->OnStorageCraftTotals, &CraftUI::OnStorageTotals);
    _subscribedUpgrade = true;
}

// Shows the slots of the current station and locks those above its level. At level 2 a recipe that
// needs 3 is shown with its lock, and one that needs 2 is open. Recipes of other stations, and
// items that cannot be crafted, are hidden altogether.
void CraftUI::ApplyStationGate() {
    if (!panelKraft) return;
    // Inactive slots are included because an earlier station may have hidden them; without that
    // they could not come back for their own station.
    for (Barter_slot* slot : panelKraft->FindAllInChildren<Barter_slot>(Include::Inactive)) {
        // A slot without an item has no definition to test, so it stays visible and unlocked.
        const ItemDef* def = slot->item ? &slot->item->itemInfo : nullptr;
        if (def && (!CraftRules::CanCraft(*def) || CraftStations::StationOf(*def) != _stationName)) {
            slot->Owner().SetActive(false);
            continue;
        }
        slot->Owner().SetActive(true);
        SetLocked(*slot, _workbenchLevel < RequiredLevel(*slot));
    }
}

int32_t CraftUI::GetUpgradeCost(int32_t level) const {
    return CraftStations::GetUpgradeCost(_stationName, level);
}

// The upgrade part needs both an opening through OpenForWorkbench and an id of at least 1.
// Anything else hides the panel, the level, the button and the price.
void CraftUI::RefreshUpgradeUI() {
    Object* levelLine = text_workbench_level ? &text_workbench_level->Owner() : nullptr;
    Object* costLine = text_upgrade_info ? &text_upgrade_info->Owner() : nullptr;
    const bool atStation = _openedFromWorkbench && _workbenchId >= 1;
    SetShownIfAny(panel_station.Get(), atStation);
    if (!atStation) {
        SetShownIfAny(levelLine, false);
        SetShownIfAny(button_upgrade.Get(), false);
        SetShownIfAny(costLine, false);
        if (text_upgrade_info) LocalizedText::Clear(*text_upgrade_info);
        return;
    }
    if (text_workbench_level) {
        const bool decor = _stationName == CraftStations::kDecorMachine;
        LocalizedText::Bind(*text_workbench_level, decor ? "craft.decor_station_level" : "craft.workbench_level")
            .SetArgs(_workbenchLevel);
        SetShownIfAny(levelLine, true);
    }
    // The cost is asked for the level the station has now, that is, for the step up from it. A
    // negative cost means there is no upgrade to offer, so the button and the price are hidden
    // just as at the highest level.
    const int32_t cost = GetUpgradeCost(_workbenchLevel);
    const bool offer = _workbenchLevel < WorkbenchMaxLevel && cost >= 0;
    SetShownIfAny(button_upgrade.Get(), offer);
    SetShownIfAny(costLine, offer);
    if (offer && text_upgrade_info) LocalizedText::Bind(*text_upgrade_info, "craft.upgrade_info").SetArgs(cost);
}

// The checks run from ownership to level to gold, and the first that fails gives the notice. The
// stored level is not touched here; it moves when the response or a level change arrives. Without
// a connection nothing is sent.
void CraftUI::UpgradeWorkbench() {
    if (_workbenchId <= 0 || !_workbenchIsOwner) return Notices().Say("craft.not_your_workbench");
    if (_workbenchLevel >= WorkbenchMaxLevel) return Notices().Say("craft.workbench_max");
    const int32_t cost = GetUpgradeCost(_workbenchLevel);
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // The server decides; an administrator is not held to the price here.
    if (cost >= 0 && registry && registry->PlayerAdministrator() != 1 && registry->Mony() < cost) {
        return Notices().Say("common.not_enough_gold_upgrade");
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        client->Send(WorkbenchUpgradeRequestMsg{.workbenchId = _workbenchId});
    }
}

void CraftUI::OnWorkbenchUpgradeResponseNet(const WorkbenchUpgradeResponseMsg& msg) {
    // The player may have opened another station since the request, so the new level is taken only
    // for the station that is still current. The server's message is shown in either case.
    if (msg.workbenchId == _workbenchId && msg.ok) {
        _workbenchLevel = msg.newLevel;
        ApplyStationGate();
        RefreshUpgradeUI();
    }
    Notices().ShowNotification(NoticeText::FromServer(msg.message));
}

void CraftUI::OnWorkbenchLevelChanged(int32_t workbenchId, int32_t level) {
    if (workbenchId != _workbenchId) return;
    // The level is stored even while the window is closed, but drawing is left out then, because
    // opening runs the gate and the upgrade part again.
    _workbenchLevel = level;
    if (!IsPanelActive()) return;
    ApplyStationGate();
    RefreshUpgradeUI();
}

void CraftUI::OnWorkbenchRemoved(int32_t workbenchId) {
    // Removing some other station, or this one while the window is closed, changes nothing.
    if (workbenchId == _workbenchId && IsPanelActive()) Close();
}

void CraftUI::vibor_item(Barter_slot& slot) {
    if (!slot.item) return;
    const int32_t level = RequiredLevel(slot);
    // The lock's own button says the same, but a press that reaches the slot itself must be
    // refused here too. Equal levels pass: a recipe of level 2 can be chosen at a station of level
    // 2.
    if (level > _workbenchLevel) return Notices().Say("craft.need_workbench_level", level);
    SelectRecipe(slot, slot.item);
}

// Moves the highlight to the slot, fills the recipe panel and points the craft button at the item.
// The amount starts again at 1 for each choice, so a large amount set for one recipe does not
// carry over to the next.
void CraftUI::SelectRecipe(Barter_slot& slot, const ItemAsset& item) {
    if (_selectedSlot && _selectedSlot != &slot) _selectedSlot->SetSelected(false);
    _selectedSlot = slot;
    slot.SetSelected(true);
    _selectedItem = item;

    SetShownIfAny(button_craft ? &button_craft->Owner() : nullptr, true);
    SetShownIfAny(panelNoRecipe.Get(), false);
    SetShownIfAny(panel_vibr_item_craft.Get(), true);
    if (text_name_item) LocalizedText::Show(*text_name_item, [item] { return ItemNaming::GetDisplayName(item); });
    if (image_item) {
        // The slot's picture is used when it has one, so the panel matches what was pressed; the
        // item's icon is the fallback.
        const Image* icon = slot.IconImage();
        image_item->SetSprite(icon ? icon->GetSprite() : item->icon.Get());
    }
    if (itemViborCraft) itemViborCraft->Show(item);

    craftAmount = 1;
    // A maximum of 0 or less in the item data becomes 1. The clamps in CraftAmountPlus and
    // CraftAmountMinus need an upper bound that is not below their lower bound of 1.
    craftMaxAmount = std::max(item->itemInfo.maximumAmount, 1);
    SetShownIfAny(craftAmountPanel.Get(), true);
    EnsureMaxButton();
    RefreshRecipePanel();

    if (button_craft) {
        // Handlers of the recipe chosen before are removed, or one press would request both. The
        // new handler keeps its own copy of the item but reads craftAmount at the moment of the
        // press, so changing the amount needs no new subscription.
        button_craft->OnClick.Reset();
        button_craft->OnClick.Subscribe(*this, [this, item] { Craft(item); });
    }
}

// Makes sure there is a button for the largest amount. When the template has none, the plus button
// is cloned, so the new one has the same look; without a plus button to copy, the window goes on
// without it. The result is kept in maxAmountButton, so later choices do not clone again.
void CraftUI::EnsureMaxButton() {
    if (!maxAmountButton && craftAmountPanel) {
        Button* plus = nullptr;
        for (Button* each : craftAmountPanel->FindAllInChildren<Button>(Include::Inactive)) {
            // The plus button is known by the method its authored click names, not by its object
            // name.
            if (each->OnClick.authored.Names("CraftAmountPlus")) {
                plus = each;
                break;
            }
        }
        if (plus) {
            Object& copy = plus->Owner().Clone(plus->Owner().Parent());
            copy.SetName(std::string(kMaxButtonName));
            copy.SetSiblingIndex(plus->Owner().SiblingIndex() + 1);
            Button& button = copy.Require<Button>();
            // The clone brings the plus button's click along, which would raise the amount by one
            // on each press.
            button.OnClick.Reset();
            if (UiRect* rect = copy.Get<UiRect>(); rect && plus->Owner().Get<UiRect>()) {
                const Vec2 plusSize = plus->Owner().Get<UiRect>()->Size();
                // A plus button 60 wide gives a copy 80 wide, moved by 40 + 30 + 8 = 78, which is
                // half of each width and the gap. A plus button 100 wide gives a copy of 100,
                // moved by 108.
                const float width = std::max(plusSize.x, kMaxButtonMinWidth);
                rect->SetSize({width, plusSize.y});
                // Beside the plus button; a layout group, when there is one, places it there by its order.
                rect->SetAnchoredPosition(plus->Owner().Get<UiRect>()->AnchoredPosition() +
                                          Vec2(width * 0.5f + plusSize.x * 0.5f + kMaxButtonGap, 0));
            }
            // Copied text bindings still belong to the plus button's caption. They are removed at
            // once, before the label is bound to its own key below.
            for (LocalizedText* text : copy.FindAllInChildren<LocalizedText>(Include::Inactive)) {
                text->DestroyNow();
            }
            if (Label* label = copy.FindInChildren<Label>(Include::Inactive)) {
                label->SetBestFit(true);
                label->SetMinFontSize(10);
                label->SetMaxFontSize(std::max(label->Style().size, 12.0f));
                LocalizedText::Bind(*label, "craft.max_button");
            }
            maxAmountButton = button;
        }
    }
    // A template button that already names CraftAmountMax needs no handler from code. For others
    // the method is unsubscribed before it is subscribed, so choosing recipes repeatedly leaves
    // one handler.
    if (maxAmountButton && !maxAmountButton->OnClick.authored.Names("CraftAmountMax")) {
        maxAmountButton->OnClick.Unsubscribe(*this, &CraftUI::CraftAmountMax);
        maxAmountButton->OnClick.Subscribe(*this, &CraftUI::CraftAmountMax);
    }
}

int32_t CraftUI::OwnedAmount(const ItemAsset& ingredient) const {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // With no inventory the player counts as having none, so each ingredient reads as missing.
    return inventory ? inventory->GetCraftItemCount(ingredient->itemName) : 0;
}

// Redraws the name, the gold and the ingredient rows for the selected item and the current amount.
// It must run after each change of craftAmount, since the texts hold numbers worked out here.
void CraftUI::RefreshRecipePanel() {
    if (!_selectedItem) return;
    const ItemAsset item = _selectedItem;
    if (craftAmountText) craftAmountText->SetText(std::to_string(craftAmount));
    if (text_name_item) {
        // One craft can yield several pieces, and the name shows the total: an output of 5 made 3
        // times reads "×15". An output of 1 shows the bare name, whatever the amount.
        const int32_t output = item->itemInfo.barterOutputAmount;
        if (output > 1) {
            LocalizedText::Show(*text_name_item, [item, total = output * craftAmount] {
                return Format("{0} ×{1}", ItemNaming::GetDisplayName(item), total);
            });
        } else {
            LocalizedText::Show(*text_name_item, [item] { return ItemNaming::GetDisplayName(item); });
        }
    }
    if (test_Mony_craft) {
        const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        LocalizedText::Bind(*test_Mony_craft, "craft.currency").SetArgs(registry ? registry->Mony() : 0);
    }

    // The old rows go before the new ones are made; otherwise each change of the amount would add
    // another set below them.
    ClearRequirementRows();
    if (!requirementPrefab || !requirementsParent) return;
    for (const RequirementDef& need : item->itemInfo.requirements) {
        const ItemAsset ingredient = ClientItemsBootstrap::GetItemById(need.itemId);
        if (!ingredient) {
            Log::Warning("Предмет не найден");
            break;
        }
        Object& row = requirementPrefab->Instantiate(requirementsParent.Get());
        // The row is remembered so that ClearRequirementRows can destroy it.
        currentRequirementIcons.emplace_back(row);
        if (Item_resurs_craft* tile = row.FindInChildren<Item_resurs_craft>(Include::Inactive)) tile->Show(ingredient);
        if (Object* icon = row.FindDeep("Icon"); icon && icon->Get<Image>()) {
            icon->Get<Image>()->SetSprite(ingredient->icon.Get());
        }
        if (Object* quantity = row.FindDeep("Quantity"); quantity && quantity->Get<Label>()) {
            Label& text = *quantity->Get<Label>();
            const int32_t owned = OwnedAmount(ingredient);
            // The need grows with the amount: 4 pieces for each craft and an amount of 3 give 12,
            // so a player with 10 sees "10/12" in the danger colour.
            const int32_t needed = need.quantity * craftAmount;
            text.SetText(Format("{0}/{1}", owned, needed));
            // What is still missing reads apart from what he has enough of.
            if (owned < needed) UIThemeCatalog::SetColor(text, UIThemeColor::DangerText);
        }
    }
}

void CraftUI::ClearRequirementRows() {
    for (const Ref<Object>& row : currentRequirementIcons) {
        // A row may already be gone, for instance together with its parent, so each reference is
        // tested before it is destroyed.
        if (row) row->Destroy();
    }
    currentRequirementIcons.clear();
}

void CraftUI::CraftAmountPlus() {
    // At the maximum a further press leaves the amount where it is, and CraftAmountMinus stops at
    // 1 in the same way.
    craftAmount = std::clamp(craftAmount + 1, 1, craftMaxAmount);
    RefreshRecipePanel();
}

void CraftUI::CraftAmountMinus() {
    craftAmount = std::clamp(craftAmount - 1, 1, craftMaxAmount);
    RefreshRecipePanel();
}

// Finds the largest amount the stock allows. With a maximum of 10, 7 owned of an ingredient
// needing 2 and 20 owned of one needing 5, the limits are 3 and 4, so the amount becomes 3.
// Administrators skip the stock and get the recipe's maximum.
void CraftUI::CraftAmountMax() {
    if (!_selectedItem) return;
    int32_t amount = craftMaxAmount;
    if (!IsAdministrator()) {
        for (const RequirementDef& need : _selectedItem->itemInfo.requirements) {
            // A need of zero or less sets no limit, and skipping it keeps the division below from
            // dividing by zero.
            if (need.quantity <= 0) continue;
            const ItemAsset ingredient = ClientItemsBootstrap::GetItemById(need.itemId);
            if (!ingredient) continue;
            amount = std::min(amount, OwnedAmount(ingredient) / need.quantity);
        }
        // When the stock does not cover even one craft, the amount stays at 1, its lowest value,
        // and a notice tells why.
        if (amount < 1) {
            amount = 1;
            Notices().Say("craft.missing_ingredients");
        }
    }
    craftAmount = std::min(amount, craftMaxAmount);
    RefreshRecipePanel();
}

void CraftUI::Craft(const ItemAsset& item) {
    if (!item) {
        Log::Warning("Предмет не найден");
        return;
    }
    // The stock is compared for the whole amount before anything is sent, so a shortage is told
    // without waiting for the server. Administrators go straight to the request.
    if (!IsAdministrator()) {
        for (const RequirementDef& need : item->itemInfo.requirements) {
            const ItemAsset ingredient = ClientItemsBootstrap::GetItemById(need.itemId);
            if (!ingredient) {
                Log::Warning("Предмет требования не найден");
                return;
            }
            if (OwnedAmount(ingredient) < need.quantity * craftAmount)
                return Notices().Say("craft.missing_ingredients");
        }
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        // The workbench id is 0 when the window was opened without a placed station.
        client->Send(BarterRequest{.itemName = item->itemName, .amount = craftAmount, .workbenchId = _workbenchId});
    }
}

void CraftUI::OnCraftResponseNet(const BarterResponse& response) {
    Notices().ShowNotification(NoticeText::FromServer(response.message));
    // A successful craft changes the stock, but the rows are only marked stale here. OnFrame
    // redraws them once, however many marks came in during the frame.
    if (response.success) MarkCountsDirty();
}

// The message's content is not read here; the redraw asks for the counts again through
// OwnedAmount.
void CraftUI::OnStorageTotals(const StorageCraftTotalsMsg& /*msg*/) {
    RefreshIfShowingRecipe();
}

// A redraw destroys and rebuilds the rows, so it is skipped unless the window and the recipe panel
// are both up and an item is chosen.
void CraftUI::RefreshIfShowingRecipe() {
    if (IsPanelActive() && panel_vibr_item_craft && panel_vibr_item_craft->IsActive() && _selectedItem) {
        RefreshRecipePanel();
    }
}

// Fills the separate information panel and leaves the chosen recipe and its amount alone. Without
// the panel or an item it does nothing.
void CraftUI::item_information(const ItemAsset& item) {
    if (!panel_information_item || !item) return;
    panel_information_item->SetActive(true);
    if (name_item_craft) LocalizedText::Show(*name_item_craft, [item] { return ItemNaming::GetDisplayName(item); });
    if (image_item_craft) image_item_craft->SetSprite(item->icon.Get());
    if (description_item_craft) {
        LocalizedText::Show(*description_item_craft, [item] { return ItemStatsFormatter::Build(item->itemInfo); });
    }
}

void CraftUI::item_information_ex() {
    SetShownIfAny(panel_information_item.Get(), false);
}

void CraftUI::OnFrame() {
    const bool active = IsPanelActive();
    // True only on the first frame after the panel turned active, whichever code activated it. The
    // storage totals are requested then, and their arrival redraws the rows through
    // OnStorageTotals.
    if (active && !_prevPanelActive) {
        InventoryUI::RequestStorageCraftTotals();
        SubscribeUpgradeIfNeeded();
        ApplyStationGate();
        RefreshUpgradeUI();
    }
    _prevPanelActive = active;
    if (_countsDirty) {
        // Cleared before the redraw and even when no recipe is showing. Nothing is lost by that,
        // because choosing a recipe reads the counts afresh.
        _countsDirty = false;
        RefreshIfShowingRecipe();
    }
}

}  // namespace cinder
