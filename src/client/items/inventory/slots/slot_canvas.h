#pragma once

#include <cstdint>
#include <string>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class DragAndDropItem_Online;
class Image;
class Label;
class Sprite;

/// One cell that shows an item: in the inventory, warehouse and equipment, and in the shop, trade, chest and upgrade
/// panels. It holds what lies in it and draws it; the window that owns it fills it.
class SlotCanvas final : public Component {
public:
    static void Describe(TypeBuilder<SlotCanvas>& type);

    const ItemAsset& item() const { return itemVizual; }
    /// Recolours the slot and its trade dimming, unless it is the item already shown.
    void SetItem(ItemAsset value);
    void OnItemChanged();

    /// The backing in the colour of the item's rarity, or the border colour when empty.
    void SetColor();
    void RefreshTradeDim();
    void SetTradeDimmed(bool dim);
    void SetSortLocked(bool locked);
    void SetSelected(bool selected);
    /// Never below 0; "+N" from 1 on.
    void SetUpgradeLevel(int32_t level);
    void SetIcon(Asset<Sprite> icon);
    /// The lock badge ("zamok"): a barter-only item, or one that cannot be traded.
    void SetZamok(bool show, bool isBarter);
    /// The reputation lock over a warehouse slot, with the level it needs.
    void SetLockOverlay(bool show, std::string_view text);
    /// The same lock, reading "Lv. N" in the language of the moment; a level of 0 shows the bare lock.
    void SetLockLevel(bool show, int32_t level);

    Image* IconImage() const;
    void SetAmountText(std::string_view text);

    int32_t slotId = 0;
    int32_t slotAmount = 0;
    std::string nameBoezopas;          ///< The ammunition on top of a weapon's magazine ("boezapas").
    int32_t slotFmmunitionSafety = 0;  ///< Cartridges loaded in a weapon.
    int32_t typeBoezopas = 0;
    std::string ammoUnder;  ///< The magazine's lower layers.
    int32_t upgradeLevel = 0;
    int32_t bagPrice = 0;
    std::string bagContents;  ///< A backpack's contents, or the item's metadata with its paint.
    bool bagIsOwn = false;
    ItemAsset itemVizual;
    Ref<Image> bg;
    bool slot_armore = false;  ///< An equipment slot ("armour").
    bool isEmpty = true;
    Ref<Image> boxProgressBar;  ///< The cooldown of a consumable.
    bool SlotShop = false;
    bool isTradeSlot = false;
    bool isPartnerSlot = false;
    int32_t tradeSlotIndex = 0;
    Ref<Object> iconGo;
    Ref<Label> itemAmountText;
    Ref<Label> upgradeLevelText;
    SlotType slotType = SlotType::Inventory;
    ClothTypeOnline clothType = ClothTypeOnline::None;  ///< What an equipment slot takes.
    bool isReloadingThisSlot = false;
    Ref<Object> zamok;
    Asset<Sprite> spriteLock;
    Asset<Sprite> spriteBarter;
    Ref<Object> selectedOutline;
    Ref<Object> shopSelectedOutline;
    Ref<Object> lockOverlay;
    Ref<Label> lockText;
    Ref<DragAndDropItem_Online> dr_drop;
    Ref<Object> sortLockIcon;

private:
    void OnCreate() override;
    void OnEnable() override;

    /// An overlay made from a template the first time it is needed, drawn over everything else of the slot.
    Object& MakeOverlay(Ref<Object>& overlay, std::string_view key);
    static void ShowOnTop(Object& overlay, bool show);

    Ref<Object> _tradeDimGo;
    Ref<Object> _sortLockBadge;
};

}  // namespace cinder
