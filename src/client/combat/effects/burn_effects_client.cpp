/*
 * Passes the server's burning messages on to the burn effect of the player or creature they name.
 * `OnFrame` keeps trying until the game client exists and then subscribes once; the handlers look
 * the view up anew for each message and keep no state.
 */
#include "client/combat/effects/burn_effects_client.h"

#include "client/combat/effects/player_burn_effect.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {

void BurnEffectsClient::OnFrame() {
    if (_subscribed) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    _player = client->OnPlayerBurning.Subscribe(*this, &BurnEffectsClient::OnPlayerBurning);
    _npc = client->OnNpcBurning.Subscribe(*this, &BurnEffectsClient::OnNpcBurning);
    _subscribed = true;
}

void BurnEffectsClient::OnDestroy() {
    _player.Cancel();
    _npc.Cancel();
}

void BurnEffectsClient::OnPlayerBurning(const PlayerBurningMsg& msg) {
    const auto& views = PlayerView::ById();
    const auto found = views.find(msg.clientId);
    PlayerView* view = found == views.end() ? nullptr : found->second.Get();
    if (!view) return;
    PlayerBurnEffect* effect = view->burnEffect.Get();
    // The search takes in inactive children, since an effect that isn't burning may be switched
    // off.
    if (!effect) effect = view->Owner().FindInChildren<PlayerBurnEffect>(Include::Inactive);
    if (effect) effect->SetBurning(msg.burning);
}

void BurnEffectsClient::OnNpcBurning(const NpcBurningMsg& msg) {
    const NpcClientRegistry* registry = NpcClientRegistry::Instance.Get();
    NpcView* view = nullptr;
    // A message about a creature without a view is dropped, not kept for when the view appears.
    if (!registry || !registry->TryGetView(msg.npcId, view) || !view) return;
    if (PlayerBurnEffect* effect = view->BurnEffect()) effect->SetBurning(msg.burning);
}

}  // namespace cinder
