#pragma once

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Label;
class Sprite;

/// One offer slot of the barter window, and one recipe slot of the workbench's crafting window: the item that it
/// offers, its icon over a background in the colour of the item's rarity, its name where the slot has room for it,
/// and its selection outline.
class Barter_slot final : public Component {
public:
    static void Describe(TypeBuilder<Barter_slot>& type);

    /// Shows that item's icon on the rarity background.
    void Init(ItemAsset so);
    void SetSelected(bool selected);
    /// The background in the colour of the item's rarity, glowing for a legendary one.
    void SetColor();
    void SetIcon(Asset<Sprite> sprite);
    Image* IconImage() const;

    ItemAsset item;
    Ref<Object> iconGo;           ///< "DragObgect/Icon" unless authored.
    Ref<Label> itemAmountText;    ///< The first text among the children unless authored.
    Ref<Object> lockOverlay;      ///< A locked recipe, in the crafting window.
    Ref<Label> lockLevelText;     ///< The level that unlocks it.
    Ref<Object> selectedOutline;  ///< Shown while the slot is selected.
    Ref<Image> bg;                ///< The slot's own image unless authored.
    Ref<Label> nameText;          ///< The offer's name under its icon, where the page names its offers.

private:
    void OnCreate() override;
    void FindParts();
    void ShowIcon(Asset<Sprite> sprite);
    void ShowName();
};

/// The colour of a barter background for an item of that rarity, or for none; a legendary one is white and glows.
void PaintRarityBackground(Image& background, const ItemScriptblObjectsOnline* item);

}  // namespace cinder
