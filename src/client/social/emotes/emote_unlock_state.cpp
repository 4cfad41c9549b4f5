/*
 * One process-wide State holds the owned emotes: Request asks the server for them, Apply replaces
 * them with the answer and Reset empties them. The last two raise the signal, so listeners know
 * when to ask IsUnlocked again.
 */
#include "client/social/emotes/emote_unlock_state.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "engine/scene/service.h"
#include "shared/catalogs/characters/emote_animations.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder::EmoteUnlockState {
namespace {

struct State {
    std::set<EmoteKind> owned;
    bool loaded = false;
    int32_t playerId = 0;
    Signal<> changed;
};

State& Shared() {
    return Service<State>();
}

}  // namespace

bool IsUnlocked(EmoteKind kind) {
    if (kind == EmoteKind::None) return true;
    return Shared().loaded && Shared().owned.contains(kind);
}

void Request() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(EmoteUnlocksRequestMsg{.dummy = 0});
}

void Apply(const EmoteUnlocksMsg& msg) {
    State& state = Shared();
    state.owned.clear();
    // A list without a positive player id counts as not loaded: the set stays empty, and every
    // kind but None is locked.
    state.loaded = msg.loaded && msg.playerId > 0;
    state.playerId = msg.playerId;
    if (state.loaded) {
        for (const EmoteKind kind : msg.owned) {
            // Kinds that EmoteAnimations does not know are dropped, so what is owned here had an
            // entry there.
            if (EmoteAnimations::TryGet(kind)) state.owned.insert(kind);
        }
    }
    state.changed.Raise();
    if (!msg.messageKey.empty()) Service<NotificationOutlet>().Say(msg.messageKey);
}

void Reset() {
    State& state = Shared();
    state.owned.clear();
    state.loaded = false;
    state.playerId = 0;
    state.changed.Raise();
}

bool Loaded() {
    return Shared().loaded;
}

int32_t PlayerId() {
    return Shared().playerId;
}

Signal<>& Changed() {
    return Shared().changed;
}

}  // namespace cinder::EmoteUnlockState
