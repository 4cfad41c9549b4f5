// An administrator's watch of another player by nickname. The state is repeated every 10 s while the watch lasts, as
// the client lets a watch lapse after 25 s of silence.

#include "shared/protocol/messages/session/administration.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr uint8_t kStart = 1;
constexpr uint8_t kNone = 0;
constexpr uint8_t kFollowing = 1;

/// Whom an administrator watches.
struct Watch {
    // Empty while nobody is watched; the repeating timer skips such connections.
    std::string nick;
};

// Looks the player up by nickname on each call, so the client id sent is the current one. A player
// without a character counts as not online.
AdminSpectateStateMsg StateFor(StandIn& server, const Watch& watch) {
    const Peer* target = watch.nick.empty() ? nullptr : server.FindPlayer(watch.nick);
    if (!target || !target->character) return {.state = kNone, .message = "Игрок не в сети"};
    return {.state = kFollowing, .targetClientId = target->Id(), .targetNick = watch.nick, .message = ""};
}

void Request(StandIn& server, Peer& player, const AdminSpectateRequestMsg& request) {
    Watch& watch = player.State<Watch>();
    // Checked before the action, so without the rights even a request to stop gets this refusal.
    if (!IsAdministrator(*player.character)) {
        return player.Send(AdminSpectateStateMsg{.state = kNone, .message = "Нет прав"});
    }
    // Any action other than kStart ends the watch.
    if (request.action != kStart) {
        watch = {};
        return player.Send(AdminSpectateStateMsg{.state = kNone, .message = "Наблюдение окончено"});
    }
    // Stored before the target is known to be online, because StateFor reads it; cleared again
    // below if he isn't.
    watch.nick = request.targetNick;
    AdminSpectateStateMsg state = StateFor(server, watch);
    // Only this first reply names the watched player in its message; the repeats leave the message
    // empty.
    if (state.state == kNone)
        watch = {};
    else
        state.message = "Наблюдение: " + watch.nick;
    player.Send(state);
}

}  // namespace

void InstallSpectating(StandIn& server) {
    server.On<AdminSpectateRequestMsg>(
        [&server](Peer& player, const AdminSpectateRequestMsg& request) { Request(server, player, request); });
    server.Every(10s, [&server] {
        for (Peer* player : server.Players()) {
            Watch& watch = player->State<Watch>();
            if (watch.nick.empty()) continue;
            AdminSpectateStateMsg state = StateFor(server, watch);
            // Cleared once the target is gone, so the administrator is told so once and later
            // rounds pass him over.
            if (state.state == kNone) watch = {};
            player->Send(state);
        }
    });
}

}  // namespace cinder::standin
