/*
 * Fills the named parts of a slot: Show switches the backing on again after Clear, and the
 * selection mark changes independently of both.
 */
#include "client/shell/kit/widgets/item_slot_frame.h"

#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void ItemSlotFrame::Show(Asset<Sprite> icon, Color backing, int64_t count) {
    auto& filled = Owner().Part<Image>("Backing");
    filled.Owner().SetActive(true);
    filled.SetColor(backing);
    // Tested before the next line moves the icon away; without a sprite the image is switched off.
    Icon().SetEnabled(icon != nullptr);
    Icon().SetSprite(std::move(icon));
    Owner().Part<Label>("Count").SetText(count > 1 ? std::to_string(count) : "");
}

void ItemSlotFrame::Clear() {
    Owner().Part("Backing").SetActive(false);
}

void ItemSlotFrame::SetSelected(bool selected) {
    Owner().Part("Selection").SetActive(selected);
}

Image& ItemSlotFrame::Icon() const {
    return Owner().Part<Image>("Icon");
}

}  // namespace cinder
