#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "client/combat/indicators/enemy_edge_indicators.h"
#include "client/progression/summary/summary_admin_button.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Image;
class ItemsSummaryUI;
class Label;
class NpcFullBodyPreview;
class Sprite;
class SummaryCatalogFilter;
class UiRect;
struct ItemDef;
struct NpcCatalogEntry;

/// A creature kind's icon in the bestiary, and the tint it is shown with: the same record as the edge markers' own.
using NpcIcon = EnemyIcon;

/// A creature's card in the bestiary.
class NpcSlotUI final : public Component {
public:
    static void Describe(TypeBuilder<NpcSlotUI>& type);
    void Setup(const Asset<Sprite>& icon, const std::string& name, Color tint);
    Object* Outline() const { return selectedOutline.Get(); }

private:
    Ref<Image> iconImage;
    Ref<Label> nameText;
    Ref<Object> selectedOutline;
};

/// The journal's creatures: every kind of the catalog as a card, with its animated figure and its figures at a chosen
/// level, and for an administrator a button that spawns it. It also owns the creature icons that other windows use,
/// and the upgrade-level selector that the item catalogue drives.
class BestiaryUI final : public Component {
public:
    static constexpr int32_t LevelStep = 5;
    static constexpr int32_t MaxLevel = 100;
    static constexpr int32_t MaxItemLevel = 20;

    static void Describe(TypeBuilder<BestiaryUI>& type);

    void Refresh() { BuildNpcList(); }
    void Open();
    void Close();
    void Toggle();
    void BuildNpcList();
    void LevelUp();
    void LevelDown();
    void ItemLevelUp() { ChangeItemLevel(1); }
    void ItemLevelDown() { ChangeItemLevel(-1); }
    void SelectNpc(const NpcCatalogEntry* entry, Object* card = nullptr);
    void ClearNpcSelection();
    void ShowItemInfo(const std::string& itemName);
    void SpawnSelectedNpc();
    bool HasSelectedNpc() const;
    void ApplyItemLevelControls(bool canUpgrade, int32_t level, int32_t maxLevel);

    /// The first icon of that kind, or none.
    const NpcIcon* GetNpcIcon(int32_t kind) const;
    /// The same, read from the bestiary of the loaded interface, shown or not.
    static const NpcIcon* FindNpcIcon(int32_t kind);

    int32_t Level() const { return _level; }
    const NpcCatalogEntry* Selected() const { return _selected; }
    Object* LootSlotPrefab() const { return lootSlotPrefab.Get(); }
    SummaryAdminButton& SpawnButton() { return _spawnButton; }

    /// "★ " and the name for a boss.
    static std::string StarredName(const NpcCatalogEntry& entry);
    static std::string BuildNpcStatsText(const NpcCatalogEntry& entry, int32_t level);

private:
    void OnLateFrame() override { RefreshAdminButton(); }
    void RefreshAdminButton();

    Asset<Sprite> IconOf(int32_t kind) const;
    void BindNpcCard(Object& card, const NpcCatalogEntry& entry);
    void RefreshLevelSelector();
    void HideLootSection();
    void ClearItemInfo();
    void RenderItemInfo(const ItemDef& item);
    void ChangeItemLevel(int32_t delta);

    Ref<Object> panel;
    Ref<UiRect> npcListContainer;
    Ref<SummaryCatalogFilter> catalogFilter;
    Ref<NpcFullBodyPreview> fullBodyPreview;
    Ref<Object> npcDetailsRoot;
    Ref<Object> npcDetailsEmpty;
    Ref<Object> npcButtonPrefab;
    std::vector<NpcIcon> npcIcons;
    Ref<Label> npcNameTitle;
    Ref<Label> npcStatsText;
    Ref<Label> levelText;
    Ref<Button> levelMinusButton;
    Ref<Button> levelPlusButton;
    Ref<Object> itemLevelRoot;
    Ref<Label> itemLevelText;
    Ref<Button> itemLevelMinusButton;
    Ref<Button> itemLevelPlusButton;
    Ref<UiRect> lootContainer;
    Ref<Object> lootSlotPrefab;
    Ref<Object> lootSectionRoot;
    Ref<Object> itemInfoPanel;
    Ref<Image> itemInfoIcon;
    Ref<Label> itemInfoText;

    const NpcCatalogEntry* _selected = nullptr;
    SummaryAdminButton _spawnButton;
    std::function<void()> _spawn = [this] { SpawnSelectedNpc(); };
    int32_t _level = 1;
    std::string _itemName;
    int32_t _itemLevel = 0;
    Ref<ItemsSummaryUI> _itemsSummary;
};

}  // namespace cinder
