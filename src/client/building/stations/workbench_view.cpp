/*
 * Holds the state of one workbench or decor build and shows it in the world. A whole state comes
 * in through Apply and a level alone through SetLevel, and both pass the level on to the craft
 * window. Interaction goes the other way and opens that window, for stations only. Whether it is a
 * station is looked up from the item's name at each call, so the answer follows the catalogue.
 */
#include "client/building/stations/workbench_view.h"

#include "client/building/stations/craft_ui.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/items/containers/placed_object_view.h"
#include "client/net/tcp_game_client.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"

namespace cinder {

void WorkbenchView::Describe(TypeBuilder<WorkbenchView>& type) {
    type.Field("image", &WorkbenchView::image);
}

void WorkbenchView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void WorkbenchView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void WorkbenchView::Apply(const WorkbenchState& state) {
    Id = state.id;
    OwnerName = state.ownerName;
    ItemName = state.itemName;
    FlipX = state.flipX;
    Level = state.level;
    Owner().SetPosition(PlacedObjectView::StationAt(state.pos));
    PlacedObjectView::Face(image.Get(), FlipX);
    if (CraftUI* window = CraftUI::Instance.Get()) window->OnWorkbenchLevelChanged(Id, Level);
}

void WorkbenchView::SetLevel(int32_t level) {
    Level = level;
    if (CraftUI* window = CraftUI::Instance.Get()) window->OnWorkbenchLevelChanged(Id, Level);
}

bool WorkbenchView::IsStation() const {
    const ItemAsset item = WorkbenchClientRegistry::FindItem(ItemName);
    // An item that no catalogue knows counts as a station, so a view without a known item can
    // still be opened.
    return !item || item->itemInfo.itemType != ItemTypeOnline::Decor;
}

bool WorkbenchView::IsOwner() const {
    return PlacedObjectView::IsLocalPlayers(OwnerName);
}

void WorkbenchView::OnInteractButton() {
    CraftUI* window = CraftUI::Instance.Get();
    // Decor arrives as a workbench too, so it has to be turned away here.
    if (!window || !IsStation()) return;
    // A station of the scene itself, which the server does not know.
    if (Id < 1) return window->OpenForWorkbench(0, StaticWorkbenchLevel, false, "");
    window->OpenForWorkbench(Id, Level, IsOwner(), ItemName);
}

void WorkbenchView::RequestPickup() const {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get())
        client->SendBuildPickupRequest(BuildPickupKind::Workbench, Id);
}

}  // namespace cinder
