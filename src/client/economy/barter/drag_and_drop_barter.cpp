/*
 * A press dims the icon, moves it two levels up the object tree and passes its slot on as the
 * selection; the release undoes the move. `_home`, `_homeIndex` and `_homePlacement` carry the way
 * back between the two, and an empty `_home` means nothing was lifted.
 */
#include "client/economy/barter/drag_and_drop_barter.h"

#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "client/outlets/building_outlet.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

void DragAndDropBarter::OnStart() {
    slot = Owner().FindInParents<Barter_slot>(Include::Inactive);
}

Image* DragAndDropBarter::FirstImage() const {
    if (Image* own = Owner().Get<Image>()) return own;
    return Owner().FindInChildren<Image>(Include::Inactive);
}

void DragAndDropBarter::OnPointerDown(const PointerEvent& /*event*/) {
    if (Image* image = FirstImage()) {
        image->SetColor({1, 1, 1, 0.75f});
        image->SetHitTarget(false);
    }
    // Lifted out of the slot, so that it is drawn above it, at the same place on the screen.
    if (Object* parent = Owner().Parent(); parent && parent->Parent()) {
        _home = *parent;
        _homeIndex = Owner().SiblingIndex();
        // Saved before the move, because keeping the place on the screen rewrites the placement
        // relative to the parent.
        if (auto* rect = Owner().Get<UiRect>()) _homePlacement = rect->Placement();
        Owner().SetParent(parent->Parent(), Keep::WorldPlacement);
    }
    // The icon may have left the slot by now, so the search starts from its old parent.
    if (!slot) slot = _home ? _home->FindInParents<Barter_slot>(Include::Inactive) : nullptr;
    // A slot accepted as a craft recipe goes no further to the barter window.
    if (slot && Service<BuildingOutlet>().SelectCraftRecipe(slot->Owner())) return;
    if (BarterUI* barter = BarterUI::Instance.Get()) barter->vibor_item(slot);
}

void DragAndDropBarter::OnPointerUp(const PointerEvent& /*event*/) {
    if (Image* image = FirstImage()) {
        image->SetColor(colors::kWhite);
        image->SetHitTarget(true);
    }
    if (!_home) return;
    Owner().SetParent(_home.Get(), Keep::LocalPlacement);
    Owner().SetSiblingIndex(_homeIndex);
    if (auto* rect = Owner().Get<UiRect>()) rect->SetPlacement(_homePlacement);
    _home = {};
}

}  // namespace cinder
