#pragma once

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {

class Image;
class Label;
class Sprite;

/// One item cell of a loot case, in the preview grid and on the reel: its icon, amount and chance on its rarity's
/// backing.
class CaseCell final : public Component {
public:
    static void Describe(TypeBuilder<CaseCell>& type);

    /// A negative chance is not shown; an amount below 1 neither.
    void Set(Asset<Sprite> sprite, int32_t amount, float chance, ItemRarity rarity);
    void SetSelected(bool selected);
    void ApplyRarity(ItemRarity rarity);
    /// The same rule for any backing: white with the sweeping glow for a legendary item, else the rarity's colour.
    static void ApplyRarityVisual(Image& background, ItemRarity rarity);

    bool IsSelected() const;

    Ref<Image> background;
    Ref<Image> icon;
    Ref<Label> amountText;
    Ref<Label> chanceText;
    Ref<Object> selectedOutline;
};

}  // namespace cinder
