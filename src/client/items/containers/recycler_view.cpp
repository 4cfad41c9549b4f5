#include "client/items/containers/recycler_view.h"

#include "client/items/containers/placed_object_view.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/l.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/building/workbench_recycler.h"

namespace cinder {

void RecyclerView::Describe(TypeBuilder<RecyclerView>& type) {
    type.Field("image", &RecyclerView::image);
}

void RecyclerView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void RecyclerView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void RecyclerView::Apply(const RecyclerState& state) {
    Id = state.id;
    OwnerName = state.ownerName;
    ItemName = state.itemName;
    FlipX = state.flipX;
    Level = state.level;
    PlacedObjectView::Place(Owner(), state.pos, image.Get(), FlipX);
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->OnRecyclerStateUpdated(Id, Level);
}

void RecyclerView::SetLevel(int32_t level) {
    Level = level;
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->OnRecyclerStateUpdated(Id, Level);
}

bool RecyclerView::IsOwner() const {
    return PlacedObjectView::IsLocalPlayers(OwnerName);
}

void RecyclerView::OnInteractButton() {
    RecyclePanelUI* panel = RecyclePanelUI::Instance.Get();
    if (!panel) return;
    if (IsOwner()) return panel->Open(Id);
    Service<NotificationOutlet>().Say("recycler.not_your_recycler");
}

void RecyclerView::OnPointerDown(const PointerEvent& event) {
    // The other buttons aim and attack. The second press of a double click opens it no second time, nor says twice
    // that it is another's, but one that follows a close by a key, however soon, opens it again.
    // A press that grabs it to move it in build mode opens nothing.
    if (!event.IsPrimary() || PlacedObjectView::IsGrabbedToMove(event.position)) return;
    const RecyclePanelUI* panel = RecyclePanelUI::Instance.Get();
    const bool shown = panel && panel->IsVisible() && panel->OpenedRecyclerId() == Id;
    if (event.clickCount > 1 && (shown || !IsOwner())) return;
    OnInteractButton();
}

}  // namespace cinder
