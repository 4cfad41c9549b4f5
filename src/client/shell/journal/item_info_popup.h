#pragma once

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Label;
struct ItemScriptblObjectsOnline;

/// A small modal window that describes one item. At most one exists.
class ItemInfoPopup final : public Component {
public:
    static inline Ref<ItemInfoPopup> Instance;

    static void Describe(TypeBuilder<ItemInfoPopup>& type);

    /// Replaces the open popup. Nothing happens without an item. A `paintColor` of 0 is no paint.
    static void Open(const Asset<ItemScriptblObjectsOnline>& item, int32_t upgradeLevel, int32_t paintColor);
    void Close();

private:
    void Show(const ItemScriptblObjectsOnline& item, int32_t upgradeLevel, int32_t paintColor);

    Ref<Image> _iconBack;
    Ref<Image> _icon;
    Ref<Label> _title;
    Ref<Label> _body;
};

}  // namespace cinder
