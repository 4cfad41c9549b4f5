#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/progression/summary/summary_admin_button.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {

class BestiaryUI;
class Image;
class Label;
class Sprite;
class SummaryCatalogFilter;
class UiRect;

/// An item's card in the item catalogue.
class LootSlotUI final : public Component {
public:
    static void Describe(TypeBuilder<LootSlotUI>& type);
    void Setup(const Asset<Sprite>& icon, const std::string& itemName);
    void SetSelected(bool selected);

private:
    Ref<Image> iconImage;
    Ref<Label> nameText;
    Ref<Object> selectedOutline;
};

/// The journal's items: every item of the game as a card, from common to legendary, with its figures at an upgrade
/// level of +0 to +20, prices, barter needs and description, and for an administrator a button that gives it.
class ItemsSummaryUI final : public Component {
public:
    static constexpr int32_t MaxItemLevel = 20;
    static constexpr std::string_view MarkerChildName = "СводкаМаркерЗамка";

    static void Describe(TypeBuilder<ItemsSummaryUI>& type);

    void Refresh() { BuildItemList(); }
    void Open();
    void Close();
    void Toggle();
    void BuildItemList();
    void TryAutoBindFromPanel();
    void SetPanel(Object& panelObject) { panel = panelObject; }
    void SetCardTemplate(Object& card) { itemButtonPrefab = card; }
    Object* CardTemplate() const { return itemButtonPrefab.Get(); }
    void ItemLevelUp() { ChangeItemLevel(1); }
    void ItemLevelDown() { ChangeItemLevel(-1); }
    void ChangeItemLevel(int32_t delta);
    void ShowItemInfo(const ItemDef& item, Object* card = nullptr);
    void ClearItemInfo();
    void GiveSelectedItem();
    bool HasSelectedItem() const;
    bool HasCurrent() const { return _hasCurrent; }
    int32_t ItemLevel() const { return _itemLevel; }
    const ItemDef& Current() const { return _current; }
    SummaryAdminButton& GiveButton() { return _giveButton; }

    /// Lines of the name, stack size, figures at the level, prices, barter needs and description.
    static std::string BuildItemInfoText(const ItemDef& item, int32_t level);

private:
    void OnLateFrame() override { RefreshAdminButton(); }
    void RefreshAdminButton();

    void BindItemCard(Object& card, const ItemDef& item);
    void ApplyItemMarker(Object& card, const ItemDef& item);
    void EnsureMarkerSprites();
    void RenderCurrent();
    BestiaryUI* Bestiary();

    Ref<Object> panel;
    Ref<UiRect> itemListContainer;
    Ref<Object> itemButtonPrefab;
    Ref<Label> totalItemsText;
    Ref<SummaryCatalogFilter> catalogFilter;
    Ref<Label> itemNameTitle;
    Ref<Object> itemDetailsEmpty;
    Ref<Object> itemInfoPanel;
    Ref<Image> itemInfoIcon;
    Ref<Label> itemInfoText;
    Asset<Sprite> markerLockSprite;
    Asset<Sprite> markerBarterSprite;

    SummaryAdminButton _giveButton;
    std::function<void()> _give = [this] { GiveSelectedItem(); };
    ItemDef _current;
    bool _hasCurrent = false;
    int32_t _itemLevel = 0;
    Ref<BestiaryUI> _bestiary;
};

}  // namespace cinder
