/*
 * Fills the creature list from the catalogue and shows the chosen creature's details. BuildNpcList
 * hands every entry to the catalogue filter with two callbacks, one that dresses a card and one
 * that leads to SelectNpc. The selected entry and the level are the shared state: the level
 * buttons change the level and rewrite the statistics, and the admin button sends both to the
 * server. The item half works beside this: its level buttons go to the item catalogue while that
 * has a current item, and otherwise act on the item last shown here.
 */
#include "client/progression/summary/bestiary_ui.h"

#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/item_stats_text.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/net/item_lookup.h"
#include "client/progression/summary/items_summary_ui.h"
#include "client/progression/summary/npc_full_body_preview.h"
#include "client/progression/summary/summary_catalog_filter.h"
#include "client/shell/kit/text/localized_text.h"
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
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {

void NpcSlotUI::Describe(TypeBuilder<NpcSlotUI>& type) {
    type.Field("iconImage", &NpcSlotUI::iconImage);
    type.Field("nameText", &NpcSlotUI::nameText);
    type.Field("selectedOutline", &NpcSlotUI::selectedOutline);
}

void NpcSlotUI::Setup(const Asset<Sprite>& icon, const std::string& name, Color tint) {
    if (Image* image = iconImage.Get()) {
        image->SetSprite(icon);
        image->SetPreserveAspect(true);
        image->SetColor(tint);
        // Without an icon the image is switched off, so that no empty graphic is drawn in its
        // place.
        image->SetEnabled(static_cast<bool>(icon));
    }
    if (nameText) nameText->SetText(name);
    SetShown(selectedOutline, false);
}

void BestiaryUI::Describe(TypeBuilder<BestiaryUI>& type) {
    type.Field("panel", &BestiaryUI::panel);
    type.Field("npcListContainer", &BestiaryUI::npcListContainer);
    type.Field("catalogFilter", &BestiaryUI::catalogFilter);
    type.Field("fullBodyPreview", &BestiaryUI::fullBodyPreview);
    type.Field("npcDetailsRoot", &BestiaryUI::npcDetailsRoot);
    type.Field("npcDetailsEmpty", &BestiaryUI::npcDetailsEmpty);
    type.Field("npcButtonPrefab", &BestiaryUI::npcButtonPrefab);
    type.Field("npcIcons", &BestiaryUI::npcIcons);
    type.Field("npcNameTitle", &BestiaryUI::npcNameTitle);
    type.Field("npcStatsText", &BestiaryUI::npcStatsText);
    type.Field("levelText", &BestiaryUI::levelText);
    type.Field("levelMinusButton", &BestiaryUI::levelMinusButton);
    type.Field("levelPlusButton", &BestiaryUI::levelPlusButton);
    type.Field("itemLevelRoot", &BestiaryUI::itemLevelRoot);
    type.Field("itemLevelText", &BestiaryUI::itemLevelText);
    type.Field("itemLevelMinusButton", &BestiaryUI::itemLevelMinusButton);
    type.Field("itemLevelPlusButton", &BestiaryUI::itemLevelPlusButton);
    type.Field("lootContainer", &BestiaryUI::lootContainer);
    type.Field("lootSlotPrefab", &BestiaryUI::lootSlotPrefab);
    type.Field("lootSectionRoot", &BestiaryUI::lootSectionRoot);
    type.Field("itemInfoPanel", &BestiaryUI::itemInfoPanel);
    type.Field("itemInfoIcon", &BestiaryUI::itemInfoIcon);
    type.Field("itemInfoText", &BestiaryUI::itemInfoText);
    type.Method("LevelUp", &BestiaryUI::LevelUp);
    type.Method("LevelDown", &BestiaryUI::LevelDown);
    // These two are the level buttons for the item catalogue as well, since ChangeItemLevel passes
    // the step on to it.
    type.Method("ItemLevelUp", &BestiaryUI::ItemLevelUp);
    type.Method("ItemLevelDown", &BestiaryUI::ItemLevelDown);
    type.Method("Open", &BestiaryUI::Open);
    type.Method("Close", &BestiaryUI::Close);
    type.Method("Toggle", &BestiaryUI::Toggle);
}

const NpcIcon* BestiaryUI::GetNpcIcon(int32_t kind) const {
    for (const NpcIcon& icon : npcIcons) {
        if (icon.kind == kind) return &icon;
    }
    return nullptr;
}

const NpcIcon* BestiaryUI::FindNpcIcon(int32_t kind) {
    // Inactive objects are searched too, so icons are found while the journal is closed. The
    // pointer returned leads into that component's own list and must not be kept beyond its life.
    const BestiaryUI* bestiary = Scenes::FindComponent<BestiaryUI>(Include::Inactive);
    return bestiary ? bestiary->GetNpcIcon(kind) : nullptr;
}

Asset<Sprite> BestiaryUI::IconOf(int32_t kind) const {
    const NpcIcon* entry = GetNpcIcon(kind);
    // An entry may exist for its tint alone: with an empty sprite the icon comes from the seasonal
    // rig, while BindNpcCard still takes the colour from the entry.
    if (entry && entry->icon) return entry->icon;
    return SeasonalNpcRig::GetIcon(kind);
}

std::string BestiaryUI::StarredName(const NpcCatalogEntry& entry) {
    const std::string name = NpcNaming::GetDisplayName(&entry);
    return entry.isBoss ? "★ " + name : name;
}

void BestiaryUI::Open() {
    SetShown(panel, true);
    BuildNpcList();
}

void BestiaryUI::Close() {
    SetShown(panel, false);
}

void BestiaryUI::Toggle() {
    // Without a panel there is nothing to hide, and every call just rebuilds the list. With one,
    // only the call that shows it rebuilds.
    if (panel) {
        const bool wasShown = panel->IsActiveSelf();
        panel->SetActive(!wasShown);
        if (wasShown) return;
    }
    BuildNpcList();
}

void BestiaryUI::BindNpcCard(Object& card, const NpcCatalogEntry& entry) {
    const NpcIcon* icon = GetNpcIcon(entry.kind);
    const Color tint = icon ? icon->color : colors::kWhite;
    // A card with its own slot component gets icon, tint and name. A plainer prefab gets just the
    // name, in the first label found below it.
    if (NpcSlotUI* slot = card.Get<NpcSlotUI>()) {
        slot->Setup(IconOf(entry.kind), StarredName(entry), tint);
    } else if (Label* text = card.FindInChildren<Label>(Include::Inactive)) {
        text->SetText(StarredName(entry));
    }
}

// The filter is driven in a fixed order: BeginVirtual with the prefab, the container and the
// clearing callback, then one AddVirtual for each creature, then Apply. A missing reference ends
// the method before the filter is touched, so the earlier list stays as it was.
void BestiaryUI::BuildNpcList() {
    if (!npcListContainer) return Log::Warning("[Bestiary] npcListContainer НЕ привязан — заполнять некуда.");
    if (!npcButtonPrefab) return Log::Warning("[Bestiary] npcButtonPrefab НЕ привязан — нечего инстанцировать.");
    if (!catalogFilter) return Log::Warning("[Bestiary] catalogFilter НЕ привязан — список не построен.");
    catalogFilter->BeginVirtual(*npcButtonPrefab, *npcListContainer, [this] { ClearNpcSelection(); });
    for (const NpcCatalogEntry& entry : NpcCatalog::All()) {
        // The callbacks run after this loop has ended, so they capture a pointer to the catalogue
        // entry. The entries must therefore stay in place for as long as the list is in use;
        // _selected relies on the same.
        const NpcCatalogEntry* kept = &entry;
        // The kind is the key that SelectNpc later marks as selected, so it has to be unique in
        // the list. The name goes in without the star, which only the card and the title show.
        catalogFilter->AddVirtual(
            entry.kind, NpcNaming::GetDisplayName(&entry), entry.displayName, entry.isBoss ? 2 : 1,
            [this, kept](Object& card) { BindNpcCard(card, *kept); },
            [this, kept](Object* card) { SelectNpc(kept, card); });
    }
    catalogFilter->Apply();
}

// A null entry changes nothing; ClearNpcSelection is the way to drop a selection. The level is
// kept from one creature to the next, so that they can be compared at the same level.
void BestiaryUI::SelectNpc(const NpcCatalogEntry* entry, Object* /*card*/) {
    if (!entry) return;
    _selected = entry;
    SetShown(npcDetailsRoot, true);
    SetShown(npcDetailsEmpty, false);
    if (catalogFilter) catalogFilter->MarkSelectedKey(entry->kind);
    if (npcNameTitle) npcNameTitle->SetText(StarredName(*entry));
    RefreshLevelSelector();
    if (fullBodyPreview) fullBodyPreview->Show(entry, IconOf(entry->kind));
    if (npcStatsText) {
        npcStatsText->SetText(BuildNpcStatsText(*entry, _level));
        // The label's object is switched on explicitly, because HasSelectedNpc asks whether it is
        // active before it allows a spawn.
        npcStatsText->Owner().SetActive(true);
    } else {
        Log::Warning("[Bestiary] Поле npcStatsText НЕ привязано — характеристики NPC негде показать.");
    }
    // The loot and item parts are cleared after the statistics are written. They may share objects
    // with the statistics label, which is why both helpers check for it before they empty or hide
    // anything.
    HideLootSection();
    ClearItemInfo();
}

void BestiaryUI::ClearNpcSelection() {
    // The level stays as it is; only the creature is forgotten, which also makes HasSelectedNpc
    // false.
    _selected = nullptr;
    if (npcNameTitle) npcNameTitle->SetText("");
    if (npcStatsText) npcStatsText->SetText("");
    SetShown(npcDetailsRoot, false);
    SetShown(npcDetailsEmpty, true);
}

void BestiaryUI::RefreshLevelSelector() {
    if (levelText) LocalizedText::Bind(*levelText, "bestiary.level_selector").SetArgs(_level);
    // The buttons go dead at the ends of the range, at 1 and at MaxLevel.
    if (levelMinusButton) levelMinusButton->SetInteractable(_level > 1);
    if (levelPlusButton) levelPlusButton->SetInteractable(_level < MaxLevel);
}

std::string BestiaryUI::BuildNpcStatsText(const NpcCatalogEntry& entry, int32_t level) {
    // The first match wins: a world boss is named as such even if it is also flagged as a boss,
    // and a boss that shoots is still listed as a boss.
    const std::string type = L::T(entry.worldBoss ? "bestiary.world_boss_type"
                                  : entry.isBoss  ? "bestiary.boss_type"
                                  : entry.ranged  ? "bestiary.ranged_type"
                                                  : "bestiary.regular_type");
    const bool scales = NpcLevelScaling::ScalesWithLevel(&entry);
    // A creature that does not scale is computed at level 1 whatever the selector says, and its
    // first line says that the level is fixed.
    const NpcLevelScaling::Stats stats = NpcLevelScaling::Compute(entry, scales ? level : 1);
    const std::string first = scales ? L::T("bestiary.level_line", level) : L::T("bestiary.level_fixed");
    // At most one decimal, none for a whole number, with the separator of the player's language.
    const std::string speed = Format("{0:0.#}", stats.speed);
    return Join(
        std::initializer_list<std::string>{
            first, L::T("bestiary.type_line", type), L::T("bestiary.health_line", stats.hpMax),
            L::T("bestiary.armor_line", stats.armor), L::T("bestiary.damage_line", stats.damage),
            L::T("bestiary.speed_line", speed), L::T("bestiary.exp_line", stats.experience)},
        "\n");
}

void BestiaryUI::LevelUp() {
    // The steps run 1, 5, 10, 15 and so on up to 100. From 1 the first step goes to 5 and not to
    // 6, which keeps every later level a multiple of five.
    const int32_t level = _level < LevelStep ? LevelStep : std::min(_level + LevelStep, MaxLevel);
    if (level == _level) return;
    _level = level;
    RefreshLevelSelector();
    if (_selected && npcStatsText) npcStatsText->SetText(BuildNpcStatsText(*_selected, _level));
}

void BestiaryUI::LevelDown() {
    // The mirror of LevelUp: 10 goes to 5, and anything below 6 goes to 1, so 5 does not become 0.
    const int32_t level = _level < LevelStep + 1 ? 1 : _level - LevelStep;
    if (level == _level) return;
    _level = level;
    RefreshLevelSelector();
    if (_selected && npcStatsText) npcStatsText->SetText(BuildNpcStatsText(*_selected, _level));
}

void BestiaryUI::HideLootSection() {
    if (lootContainer) {
        Object& container = lootContainer->Owner();
        // Counting down keeps the indices still to be visited valid, even if a destroyed child
        // leaves the list at once.
        for (int index = container.ChildCount() - 1; index >= 0; --index) container.Child(index).Destroy();
        container.SetActive(false);
        ScrollView* view = container.FindInParents<ScrollView>(Include::Inactive);
        // Reads the scroll view without a check, so it may be called only after view has been
        // tested, as the condition below does.
        const auto holds = [&](const Ref<Label>& label) { return label && label->Owner().IsWithin(view->Owner()); };
        // The scroll view around the loot is hidden only if neither the statistics nor the
        // creature list lies inside it. Otherwise hiding the loot would take them off the screen
        // too.
        if (view && !holds(npcStatsText) && !npcListContainer->Owner().IsWithin(view->Owner()))
            view->Owner().SetActive(false);
    }
    SetShown(lootSectionRoot, false);
}

void BestiaryUI::ClearItemInfo() {
    // One label may serve as both item text and statistics. SelectNpc has just filled it by the
    // time this runs, so clearing it would wipe the creature's figures.
    if (itemInfoText && itemInfoText != npcStatsText) itemInfoText->SetText("");
    if (itemInfoIcon) {
        itemInfoIcon->SetSprite(nullptr);
        itemInfoIcon->SetEnabled(false);
    }
    // For the same reason the panel stays on when it is the very object that carries the
    // statistics label.
    if (itemInfoPanel && !(npcStatsText && &npcStatsText->Owner() == itemInfoPanel.Get()))
        itemInfoPanel->SetActive(false);
}

void BestiaryUI::ShowItemInfo(const std::string& itemName) {
    const ItemAsset asset = FindItem(itemName);
    // An unknown name leaves the item shown before, and its level, untouched.
    if (!asset) return;
    SetShown(itemInfoPanel, true);
    if (itemInfoIcon) {
        WeaponIconPixelGrid::SetSprite(itemInfoIcon.Get(), asset->icon.Get());
        itemInfoIcon->SetEnabled(static_cast<bool>(asset->icon.Get()));
    }
    // Another item starts again at +0, while showing the same one again keeps its chosen level.
    if (itemName != _itemName) _itemLevel = 0;
    _itemName = itemName;
    RenderItemInfo(asset->itemInfo);
}

void BestiaryUI::RenderItemInfo(const ItemDef& item) {
    const bool canUpgrade = CanUpgradeItem(item);
    // An item that cannot be upgraded is shown at 0 without touching the stored level.
    const int32_t level = canUpgrade ? _itemLevel : 0;
    ApplyItemLevelControls(canUpgrade, level, MaxItemLevel);
    if (!itemInfoText) return;
    std::string text = ItemNaming::GetDisplayName(item);
    if (level >= 1) text += fmt::format(" +{}", level);
    text += "\n\n" + BuildPreviewStatsText(item, level);
    itemInfoText->SetText(text);
}

// Only sets the widgets and stores nothing. The item catalogue calls it with its own level, so the
// figure shown here need not be _itemLevel.
void BestiaryUI::ApplyItemLevelControls(bool canUpgrade, int32_t level, int32_t maxLevel) {
    SetShown(itemLevelRoot, canUpgrade);
    if (itemLevelText) itemLevelText->SetText(fmt::format("+{}", level));
    if (itemLevelMinusButton) itemLevelMinusButton->SetInteractable(level > 0 && canUpgrade);
    if (itemLevelPlusButton) itemLevelPlusButton->SetInteractable(level < maxLevel && canUpgrade);
}

void BestiaryUI::ChangeItemLevel(int32_t delta) {
    if (!_itemsSummary) _itemsSummary = Scenes::FindComponent<ItemsSummaryUI>(Include::Inactive);
    // The item catalogue comes first while it has a current item: it changes its own level and
    // calls ApplyItemLevelControls to update the widgets here. Only without one does the step
    // apply to the item named in _itemName.
    if (_itemsSummary && _itemsSummary->HasCurrent()) return _itemsSummary->ChangeItemLevel(delta);
    if (_itemName.empty()) return;
    const ItemAsset asset = FindItem(_itemName);
    if (!asset || !CanUpgradeItem(asset->itemInfo)) return;
    const int32_t level = std::clamp(_itemLevel + delta, 0, MaxItemLevel);
    // At either end of the range the clamped level equals the old one, and nothing is drawn again.
    if (level == _itemLevel) return;
    _itemLevel = level;
    RenderItemInfo(asset->itemInfo);
}

bool BestiaryUI::HasSelectedNpc() const {
    return _selected && IsActiveAndEnabled() && npcStatsText && npcStatsText->Owner().IsActive() &&
           (!panel || panel->IsActive());
}

void BestiaryUI::SpawnSelectedNpc() {
    // Checked again at the click, as the selection may have gone since the button was last
    // refreshed.
    if (!HasSelectedNpc()) return;
    // Sends the level of the selector, even for a creature whose statistics are shown as fixed.
    _spawnButton.Send(AdminActionId::SpawnSummaryNpc, _selected->kind, _level);
}

void BestiaryUI::RefreshAdminButton() {
    // Called every late frame, so the button follows the selection and the visibility of the panel
    // without being told of changes.
    _spawnButton.Refresh(npcStatsText.Get(), "bestiary.admin_spawn", HasSelectedNpc(), _spawn);
}

}  // namespace cinder
