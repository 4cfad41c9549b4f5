/*
 * Lists the item definitions as cards and shows the chosen item's details at a chosen upgrade
 * level. BuildItemList sorts the usable definitions and gives them to the catalogue filter with
 * callbacks that dress a card or select its item. ShowItemInfo stores the selection, and
 * RenderCurrent turns it and the level into text. The level widgets belong to the bestiary: its
 * buttons call ChangeItemLevel here, and RenderCurrent pushes the new state back to it. _current
 * and _itemLevel mean something only while _hasCurrent is true.
 */
#include "client/progression/summary/items_summary_ui.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_stats_formatter.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/item_stats_text.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/net/item_lookup.h"
#include "client/progression/summary/bestiary_ui.h"
#include "client/progression/summary/summary_catalog_filter.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

// Gives the list an order of its own, independent of the numeric values of the enum. A rarity
// without a case weighs 0 and so comes before the common items.
int RarityWeight(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Common: return 1;
        case ItemRarity::Standard: return 2;
        case ItemRarity::Rare: return 3;
        case ItemRarity::Valuable: return 4;
        case ItemRarity::Legendary: return 5;
        default: return 0;
    }
}

// Stands in for the inventory's colours while no inventory exists. Legendary needs no case, since
// ApplyRarityBackground deals with it before it asks for a colour.
Color FallbackInventoryRarityColor(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Standard: return Color::FromRgb(0x00C800);
        case ItemRarity::Rare: return Color::FromRgb(0x0070DD);
        case ItemRarity::Valuable: return Color::FromRgb(0xDC143C);
        default: return Color::FromRgb(0xAEAEAE, 0.8f);
    }
}

// Tries the id first, then the name by two routes, and gives null when all three fail. IconOf
// turns that null into an empty icon, so callers need no check of their own.
ItemAsset ResolveItemAsset(const ItemDef& item) {
    if (ItemAsset asset = ClientItemsBootstrap::GetItemById(item.id)) return asset;
    if (ItemAsset asset = FindItem(item.itemName)) return asset;
    const auto& byName = ClientItemsBootstrap::ByName();
    const auto found = byName.find(item.itemName);
    return found == byName.end() ? nullptr : found->second;
}

Asset<Sprite> IconOf(const ItemDef& item) {
    const ItemAsset asset = ResolveItemAsset(item);
    return asset ? asset->icon.Get() : nullptr;
}

void ApplyRarityBackground(Object& card, ItemRarity rarity) {
    // A card with the catalogue's own accent component draws its rarity itself, and the background
    // image is left alone.
    if (SummaryCatalogCard* accent = card.Get<SummaryCatalogCard>())
        return accent->SetRarity(static_cast<int32_t>(rarity));
    Image* target = nullptr;
    // The background is the image on the first button's object, or failing that the card's own
    // image. A card with neither is left uncoloured.
    if (Button* button = card.FindInChildren<Button>(Include::Inactive)) target = button->Owner().Get<Image>();
    if (!target) target = card.Get<Image>();
    if (!target) return;
    UILegendaryGlow* glow = target->Owner().Get<UILegendaryGlow>();
    if (rarity == ItemRarity::Legendary) {
        // Legendary cards get a white base and the glow in place of a flat colour.
        target->SetColor(colors::kWhite);
        if (!glow) glow = &target->Owner().Add<UILegendaryGlow>();
        glow->SetEnabled(true);
        return;
    }
    target->SetColor(InventoryUI::Instance ? InventoryUI::GetRarityColor(rarity)
                                           : FallbackInventoryRarityColor(rarity));
    // The glow is switched off and not removed. The same card can be bound to another item later,
    // and a legendary one then finds this component again instead of adding a second.
    if (glow) glow->SetEnabled(false);
}

/// "label: value" and a line feed; "base + bonus" where the upgrade adds something.
void AppendLine(std::string& text, std::string_view label, std::string_view value) {
    text += fmt::format("{}: {}\n", label, value);
}

void AppendItemStats(std::string& text, const ItemDef& item, int32_t level) {
    int damageBonus = 0, armorBonus = 0, healthBonus = 0;
    GetUpgradePreviewBonuses(item, level, damageBonus, armorBonus, healthBonus);
    // A line appears if either the base or the bonus is not zero, so a stat that comes only from
    // the upgrade is shown as well.
    if (item.damage != 0 || damageBonus != 0)
        AppendLine(text, L::T("stat.damage"), FormatUpgradedStat(item.damage, damageBonus));
    const int32_t armor = ItemStatsFormatter::ArmorWithCategory(item);
    // An upgrade can raise armour in two ways, directly and through the item's category. Both are
    // summed here, so that the line shows one bonus.
    const int32_t growth = armorBonus + ItemStatsFormatter::CategoryArmorUpgradeGrowth(item, armorBonus);
    if (armor != 0 || growth != 0) AppendLine(text, L::T("stat.armor"), FormatUpgradedStat(armor, growth));
    ItemStatsFormatter::AppendGearCategoryLines(
        item, [&](const std::string& label, const std::string& value) { AppendLine(text, label, value); }, armorBonus);
    if (item.hel != 0 || healthBonus != 0)
        AppendLine(text, L::T("stat.health"), FormatUpgradedStat(item.hel, healthBonus));
    if (item.satiety != 0) AppendLine(text, L::T("stat.regen"), ItemStatsFormatter::FoodRegenValue(item.satiety));
    if (item.rateOfFire != 0) AppendLine(text, L::T("stat.rate"), Format("{0}", item.rateOfFire));
    if (item.radius_damag != 0) AppendLine(text, L::T("stat.radius"), Format("{0}", item.radius_damag));
    if (item.Tochnost != 0) AppendLine(text, L::T("stat.accuracy"), Format("{0}", item.Tochnost));
    if (item.cartridges != 0) AppendLine(text, L::T("stat.capacity"), Format("{0}", item.cartridges));
    if (ShotgunRules::IsShotgun(item))
        AppendLine(text, L::T("stat.targets"), Format("{0}", ShotgunRules::GetSpreadTargets(item)));
    // At most two decimals and none for a whole number: 2.5 stays 2.5 and 3 stays 3.
    if (item.time_perezaridka != 0) AppendLine(text, L::T("stat.reload"), Format("{0:0.##}", item.time_perezaridka));
    if (item.moveSpeed != 0) AppendLine(text, L::T("stat.speed"), Format("{0:0.##}", item.moveSpeed));
    // Shares its label with the movement speed above, so an item with both values would get two
    // lines of the same name.
    if (item.bikeSpeed != 0) AppendLine(text, L::T("stat.speed"), Format("{0:0.##}", item.bikeSpeed));
}

}  // namespace

void LootSlotUI::Describe(TypeBuilder<LootSlotUI>& type) {
    type.Field("iconImage", &LootSlotUI::iconImage);
    type.Field("nameText", &LootSlotUI::nameText);
    type.Field("selectedOutline", &LootSlotUI::selectedOutline);
}

void LootSlotUI::Setup(const Asset<Sprite>& icon, const std::string& itemName) {
    if (Image* image = iconImage.Get()) {
        // The icon goes through the pixel grid helper, as in the details, and not straight into
        // the image.
        WeaponIconPixelGrid::SetSprite(image, icon);
        image->SetEnabled(static_cast<bool>(icon));
    }
    if (nameText) nameText->SetText(itemName);
    SetShown(selectedOutline, false);
}

void LootSlotUI::SetSelected(bool selected) {
    SetShown(selectedOutline, selected);
}

void ItemsSummaryUI::Describe(TypeBuilder<ItemsSummaryUI>& type) {
    type.Field("panel", &ItemsSummaryUI::panel);
    type.Field("itemListContainer", &ItemsSummaryUI::itemListContainer);
    type.Field("itemButtonPrefab", &ItemsSummaryUI::itemButtonPrefab);
    type.Field("totalItemsText", &ItemsSummaryUI::totalItemsText);
    type.Field("catalogFilter", &ItemsSummaryUI::catalogFilter);
    type.Field("itemNameTitle", &ItemsSummaryUI::itemNameTitle);
    type.Field("itemDetailsEmpty", &ItemsSummaryUI::itemDetailsEmpty);
    type.Field("itemInfoPanel", &ItemsSummaryUI::itemInfoPanel);
    type.Field("itemInfoIcon", &ItemsSummaryUI::itemInfoIcon);
    type.Field("itemInfoText", &ItemsSummaryUI::itemInfoText);
    type.Field("markerLockSprite", &ItemsSummaryUI::markerLockSprite);
    type.Field("markerBarterSprite", &ItemsSummaryUI::markerBarterSprite);
    type.Method("ItemLevelUp", &ItemsSummaryUI::ItemLevelUp);
    type.Method("ItemLevelDown", &ItemsSummaryUI::ItemLevelDown);
    type.Method("Open", &ItemsSummaryUI::Open);
    type.Method("Close", &ItemsSummaryUI::Close);
    type.Method("Toggle", &ItemsSummaryUI::Toggle);
}

BestiaryUI* ItemsSummaryUI::Bestiary() {
    // Found once and then kept. The search takes in inactive objects, because the bestiary may be
    // hidden while the items are shown.
    if (!_bestiary) _bestiary = Scenes::FindComponent<BestiaryUI>(Include::Inactive);
    return _bestiary.Get();
}

void ItemsSummaryUI::Open() {
    SetShown(panel, true);
    BuildItemList();
}

void ItemsSummaryUI::Close() {
    SetShown(panel, false);
}

void ItemsSummaryUI::Toggle() {
    if (panel) {
        const bool wasShown = panel->IsActiveSelf();
        panel->SetActive(!wasShown);
        if (wasShown) return;
    }
    BuildItemList();
}

// Fills only the references that are still empty, searching below the panel, or below this object
// if there is no panel. What is already bound is never replaced.
void ItemsSummaryUI::TryAutoBindFromPanel() {
    Object& root = panel ? *panel : Owner();
    if (!itemListContainer) {
        for (ScrollView* view : root.FindAllInChildren<ScrollView>(Include::Inactive)) {
            // The first scroll view that has a content area becomes the list.
            if (view->Content()) {
                itemListContainer = view->Content();
                break;
            }
        }
    }
    if (!itemInfoText) {
        for (Label* label : root.FindAllInChildren<Label>(Include::Inactive)) {
            // There is no break, so the last label found wins; the total counter is passed over
            // because BuildItemList writes to it.
            if (label != totalItemsText.Get()) itemInfoText = label;
        }
    }
    if (!itemInfoIcon) {
        for (Image* image : root.FindAllInChildren<Image>(Include::Inactive)) {
            // Again the last one found wins. An image on the root object itself is not taken, as
            // it is not a child that could serve as the icon.
            if (&image->Owner() != &root) itemInfoIcon = image;
        }
    }
}

// Borrows the lock and barter sprites from the inventory slots in the scene. Each is taken from
// the first slot that has it, so the two may come from different slots, and one that is already
// set is kept.
void ItemsSummaryUI::EnsureMarkerSprites() {
    if (markerLockSprite && markerBarterSprite) return;
    for (const SlotCanvas* slot : Scenes::FindComponents<SlotCanvas>(Include::Inactive)) {
        if (!markerLockSprite && slot->spriteLock) markerLockSprite = slot->spriteLock;
        if (!markerBarterSprite && slot->spriteBarter) markerBarterSprite = slot->spriteBarter;
        if (markerLockSprite && markerBarterSprite) return;
    }
}

void ItemsSummaryUI::BuildItemList() {
    if (!itemListContainer) return Log::Warning("[ItemsSummary] itemListContainer НЕ привязан — заполнять некуда.");
    if (!itemButtonPrefab) return Log::Warning("[ItemsSummary] itemButtonPrefab НЕ привязан — нечего инстанцировать.");
    if (!catalogFilter) return Log::Warning("[ItemsSummary] catalogFilter НЕ привязан — список не построен.");
    // The filter works in the order BeginVirtual, AddVirtual for each item, Apply. The references
    // are checked first, so that a failed build leaves the former list alone.
    catalogFilter->BeginVirtual(*itemButtonPrefab, *itemListContainer, [this] { ClearItemInfo(); });
    // A rebuild drops the selection, so the next ShowItemInfo starts at +0 even for the same item.
    _hasCurrent = false;
    EnsureMarkerSprites();

    std::vector<const ItemDef*> items;
    for (const auto& [id, item] : ClientItemsBootstrap::LoadDefs()) {
        // Definitions with an id below 1 or a blank name get no card and are not counted in the
        // total.
        if (item.id >= 1 && !IsBlank(item.itemName)) items.push_back(&item);
    }
    // Rarity decides first, from low to high, and the id breaks ties: a rare item with id 7 comes
    // before a legendary one with id 2, and of two rare items the smaller id comes first.
    std::ranges::stable_sort(items, [](const ItemDef* a, const ItemDef* b) {
        const int wa = RarityWeight(a->itemRarity), wb = RarityWeight(b->itemRarity);
        return wa != wb ? wa < wb : a->id < b->id;
    });
    for (const ItemDef* item : items) {
        // The callbacks hold pointers to the definitions, not copies, so the loaded definitions
        // must stay in place while the list is in use. The id is the key that ShowItemInfo marks
        // as selected.
        catalogFilter->AddVirtual(
            item->id, ItemNaming::GetDisplayName(*item), item->itemName, SummaryItemCategory::Of(*item),
            [this, item](Object& card) { BindItemCard(card, *item); },
            [this, item](Object* card) { ShowItemInfo(*item, card); });
    }
    // Counts every item handed to the filter, whatever the filter then shows.
    if (totalItemsText) LocalizedText::Bind(*totalItemsText, "bestiary.items_count").SetArgs(items.size());
    Log::Info("[ItemsSummary] Список предметов построен: {} шт. в '{}'.", items.size(),
              itemListContainer->Owner().Name());
    catalogFilter->Apply();
}

void ItemsSummaryUI::BindItemCard(Object& card, const ItemDef& item) {
    const std::string name = ItemNaming::GetDisplayName(item);
    const Asset<Sprite> icon = IconOf(item);
    if (LootSlotUI* slot = card.Get<LootSlotUI>()) {
        slot->Setup(icon, name);
    } else {
        if (Label* text = card.FindInChildren<Label>(Include::Inactive)) text->SetText(name);
        if (Image* image = card.FindInChildren<Image>(Include::Inactive)) {
            image->SetSprite(icon);
            image->SetEnabled(static_cast<bool>(icon));
        }
    }
    // Rarity and marker are set for either kind of card, with or without a LootSlotUI.
    ApplyRarityBackground(card, item.itemRarity);
    ApplyItemMarker(card, item);
}

void ItemsSummaryUI::ApplyItemMarker(Object& card, const ItemDef& item) {
    Object* marker = card.Find(MarkerChildName);
    if (!item.isCraftBarter && !item.block) {
        // The marker is hidden and not destroyed, so that it can be used again when the card is
        // bound to another item.
        if (marker) marker->SetActive(false);
        return;
    }
    // Barter goes before the lock: an item with both flags shows the barter sign.
    const Asset<Sprite>& sprite = item.isCraftBarter ? markerBarterSprite : markerLockSprite;
    if (!sprite) return;
    if (!marker) {
        marker = &UiPrefabLibrary::Create("ItemTradeMarker", &card);
        // The name is what the Find above looks for. Without it the next binding would not
        // recognise this marker and would add another.
        marker->SetName(std::string(MarkerChildName));
    }
    marker->SetActive(true);
    if (Image* image = marker->Get<Image>()) {
        image->SetSprite(sprite);
        image->SetEnabled(true);
        image->SetPreserveAspect(true);
    }
    // Placed last among the card's children, so that it is drawn over the icon and the background.
    marker->SetAsLastSibling();
}

void ItemsSummaryUI::ShowItemInfo(const ItemDef& item, Object* /*card*/) {
    if (catalogFilter) catalogFilter->MarkSelectedKey(item.id);
    SetShown(itemDetailsEmpty, false);
    SetShown(itemInfoPanel, true);
    if (itemInfoIcon) {
        WeaponIconPixelGrid::SetSprite(itemInfoIcon.Get(), IconOf(item));
        // Asks the image what it holds after the helper has run, so an item without an icon leaves
        // the image off.
        itemInfoIcon->SetEnabled(static_cast<bool>(itemInfoIcon->GetSprite()));
    }
    // The level is compared against the old selection, so this must come before _current is
    // overwritten. Clicking the same card again keeps the level.
    if (!_hasCurrent || _current.id != item.id) _itemLevel = 0;
    // A copy is kept, so the later level changes and the admin button do not depend on the
    // reference passed in.
    _current = item;
    _hasCurrent = true;
    RenderCurrent();
}

void ItemsSummaryUI::RenderCurrent() {
    const bool canUpgrade = CanUpgradeItem(_current);
    // Items that cannot be upgraded are drawn at 0, and the stored level is not changed for them.
    const int32_t level = canUpgrade ? _itemLevel : 0;
    if (itemInfoText) {
        std::string text = BuildItemInfoText(_current, level);
        if (itemNameTitle) {
            // BuildItemInfoText always puts the name on the first line. Where a title label shows
            // it already, that line is cut off: "Name +3", a line feed and the rest leaves just
            // the rest. A change to the first line there must be matched here.
            const size_t line = text.find('\n');
            text = line == std::string::npos ? std::string() : text.substr(line + 1);
        }
        itemInfoText->SetText(text);
    }
    if (itemNameTitle) {
        std::string title = ItemNaming::GetDisplayName(_current);
        if (level >= 1) title += fmt::format(" +{}", level);
        itemNameTitle->SetText(title);
    }
    // Passes on the state of the level buttons, which belong to the bestiary; the range is the one
    // ChangeItemLevel clamps to.
    if (BestiaryUI* bestiary = Bestiary()) bestiary->ApplyItemLevelControls(canUpgrade, level, MaxItemLevel);
}

std::string ItemsSummaryUI::BuildItemInfoText(const ItemDef& item, int32_t level) {
    std::string text = ItemNaming::GetDisplayName(item);
    if (level >= 1) text += fmt::format(" +{}", level);
    text += "\n" + L::T("item.max_stack", item.maximumAmount) + "\n";
    AppendItemStats(text, item, level);
    // A price of zero or less gets no line.
    if (item.selling_price > 0) text += L::T("item.sell_price", item.selling_price) + "\n";
    if (item.purchase_price > 0) text += L::T("item.buy_price", item.purchase_price) + "\n";
    if (item.isCraftBarter && !item.requirements.empty()) {
        text += L::T("item.requires") + "\n";
        const auto& defs = ClientItemsBootstrap::LoadDefs();
        for (const RequirementDef& need : item.requirements) {
            const auto found = defs.find(need.itemId);
            // A required item that has no definition or only a blank name is listed by number,
            // such as "ID 12", so that the requirement is not lost.
            const std::string name = found != defs.end() && !IsBlank(found->second.itemName)
                                         ? ItemNaming::GetDisplayName(found->second)
                                         : Format("ID {0}", need.itemId);
            text += Format("- {0} x{1}", name, need.quantity) + "\n";
        }
    }
    // The description comes last and may be missing. The text then ends in the line feed of the
    // line before it, which the loop below removes, along with any at the end of the description.
    if (!IsBlank(item.description)) text += ItemNaming::GetDescription(item);
    while (text.ends_with('\n')) text.pop_back();
    return text;
}

void ItemsSummaryUI::ChangeItemLevel(int32_t delta) {
    if (!_hasCurrent || !CanUpgradeItem(_current)) return;
    // Held between 0 and MaxItemLevel, so a step down from 0 stays at 0 and draws nothing anew.
    const int32_t level = std::clamp(_itemLevel + delta, 0, MaxItemLevel);
    if (level == _itemLevel) return;
    _itemLevel = level;
    RenderCurrent();
}

void ItemsSummaryUI::ClearItemInfo() {
    // Cleared first of all: from here on the bestiary keeps the level steps to itself, and
    // _current holds an old item that must not be read.
    _hasCurrent = false;
    if (itemNameTitle) itemNameTitle->SetText("");
    SetShown(itemDetailsEmpty, true);
    // Hides the level selector by declaring that nothing can be upgraded.
    if (BestiaryUI* bestiary = Bestiary()) bestiary->ApplyItemLevelControls(false, 0, MaxItemLevel);
    if (itemInfoText) itemInfoText->SetText("");
    if (itemInfoIcon) {
        itemInfoIcon->SetSprite(nullptr);
        itemInfoIcon->SetEnabled(false);
    }
    SetShown(itemInfoPanel, false);
}

bool ItemsSummaryUI::HasSelectedItem() const {
    if (!_hasCurrent || !IsActiveAndEnabled()) return false;
    // With a panel its visibility alone decides; without one, that of the text label stands in for
    // it.
    if (panel) return panel->IsActive();
    return itemInfoText && itemInfoText->Owner().IsActive();
}

void ItemsSummaryUI::GiveSelectedItem() {
    if (!HasSelectedItem()) return;
    // The same rule as in RenderCurrent, so the level sent is the level shown.
    const int32_t level = CanUpgradeItem(_current) ? _itemLevel : 0;
    _giveButton.Send(AdminActionId::GiveSummaryItem, _current.id, level);
}

void ItemsSummaryUI::RefreshAdminButton() {
    // The button is placed by the text label and offered only while an item is selected and
    // visible; GiveSelectedItem tests the same condition again.
    _giveButton.Refresh(itemInfoText.Get(), "summary_items.admin_receive", HasSelectedItem(), _give);
}

}  // namespace cinder
