#pragma once

#include <cstdint>

#include "base/color.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Sprite;

/// The widget `<itemSlot>`: how a slot looks. It knows nothing of items.
class ItemSlotFrame final : public Component {
public:
    /// `backing` is the colour of the item's rarity. A count of 1 is not written.
    void Show(Asset<Sprite> icon, Color backing, int64_t count = 1);
    void Clear();
    void SetSelected(bool selected);
    Image& Icon() const;
};

}  // namespace cinder
