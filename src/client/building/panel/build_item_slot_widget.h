#pragma once

#include <cstdint>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class BuildInventoryPanel;
class Image;
class Label;
class Object;
class SlotCanvas;
template <class T>
class TypeBuilder;

/// One tile of the build strip: a carried build item with its icon, name, rarity backing and the amount of all its
/// stacks. A tap starts placing it.
class BuildItemSlotWidget final : public Component {
public:
    static void Describe(TypeBuilder<BuildItemSlotWidget>& type);

    Ref<Image> bgImage;
    Ref<Image> iconImage;
    Ref<Label> amountText;
    Ref<Label> nameText;
    Ref<Object> selectedOutline;

    /// A negative total shows the slot's own amount.
    void Bind(SlotCanvas* slot, BuildInventoryPanel* owner, int32_t totalAmount);
    void SetSelected(bool selected);
    void OnClick();
    SlotCanvas* BoundSlot() const { return _boundSlot.Get(); }

    void OnCreate() override;

private:
    Ref<SlotCanvas> _boundSlot;
    Ref<BuildInventoryPanel> _owner;
};

}  // namespace cinder
