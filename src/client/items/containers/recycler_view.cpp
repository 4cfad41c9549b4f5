#include "client/items/containers/recycler_view.h"

#include <cmath>

#include "base/text.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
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
    Owner().SetPosition(Vec3(state.pos, state.pos.y * 0.0001f));
    if (image) {
        Vec3 scale = image->LocalScale();
        scale.x = FlipX ? -std::abs(scale.x) : std::abs(scale.x);
        image->SetLocalScale(scale);
    }
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->OnRecyclerStateUpdated(Id, Level);
}

void RecyclerView::SetLevel(int32_t level) {
    Level = level;
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->OnRecyclerStateUpdated(Id, Level);
}

bool RecyclerView::IsOwner() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (IsBlank(OwnerName) || !registry) return false;
    return EqualsIgnoreCase(OwnerName, registry->NickName());
}

void RecyclerView::OnInteractButton() {
    RecyclePanelUI* panel = RecyclePanelUI::Instance.Get();
    if (!panel) return;
    if (IsOwner()) return panel->Open(Id);
    Service<NotificationOutlet>().ShowNotification(L::T("recycler.not_your_recycler"));
}

void RecyclerView::OnPointerDown(const PointerEvent& event) {
    // The other buttons aim and attack.
    if (!event.IsPrimary()) return;
    OnInteractButton();
}

void RecyclerView::RequestPickup() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendBuildPickupRequest(BuildPickupKind::Recycler, Id);
    }
}

}  // namespace cinder
