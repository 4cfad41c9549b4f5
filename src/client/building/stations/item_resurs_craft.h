#pragma once

#include "base/ref.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;

/// The tile of an item in the crafting window, the chosen recipe's or an ingredient's: its icon over the colour of its
/// rarity. A press on it shows the item's information.
class Item_resurs_craft final : public Component {
public:
    static void Describe(TypeBuilder<Item_resurs_craft>& type);

    void Show(const ItemAsset& shown);
    /// The background in the colour of the item's rarity, glowing for a legendary one.
    void SetColor();

    ItemAsset item;
    /// Its own image unless authored.
    Ref<Image> bg;

private:
    void OnStart() override;
    void OnPressed();
};

}  // namespace cinder
