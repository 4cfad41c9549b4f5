/*
 * Ties a drawn explosive to world interaction: it is bound while enabled and unbound when
 * disabled, and its button sends a pickup request with the id given to Init. Without a client the
 * press does nothing.
 */
#include "client/combat/explosives/explosive_view.h"

#include "client/net/tcp_game_client.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {

void ExplosiveView::Init(int32_t id, int32_t kind, int32_t ownerConnId) {
    _id = id;
    _kind = kind;
    _ownerConnId = ownerConnId;
}

void ExplosiveView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void ExplosiveView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void ExplosiveView::OnInteractButton() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendBuildPickupRequest(BuildPickupKind::Explosive, _id);
    }
}

}  // namespace cinder
