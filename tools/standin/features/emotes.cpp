// Emotes. A new character owns the first three, and each owns what he has unlocked since; a restart keeps it. A player
// who plays one that he owns performs it for his scene while he stands; stopping or walking ends it.

#include "tools/standin/features/emotes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "shared/catalogs/characters/emote_animations.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "tools/standin/features/party.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

struct OwnedEmotes {
    static constexpr std::string_view kSavedAs = "emotes";

    bool given = false;
    std::vector<EmoteKind> owned;

    static void Fields(auto& field, auto& self) {
        field("given", self.given);
        field("owned", self.owned);
    }
};

OwnedEmotes& OwnedBy(Peer& player) {
    auto& emotes = player.character->State<OwnedEmotes>();
    if (!std::exchange(emotes.given, true)) emotes.owned = {EmoteKind::Handstand, EmoteKind::Squat, EmoteKind::Jump};
    return emotes;
}

void Play(StandIn& server, Peer& player, EmoteKind kind) {
    const auto& owned = OwnedBy(player).owned;
    if (kind != EmoteKind::None && std::ranges::find(owned, kind) == owned.end()) return;
    player.State<Emoting>().kind = kind;
    AnnounceParty(server, player);
}

}  // namespace

bool UnlockEmoteOfToken(StandIn& server, Peer& player, const ItemDef& token) {
    const std::optional<EmoteKind> kind = EmoteTokenRules::TryGetEmote(token);
    if (!kind) return false;
    auto& owned = OwnedBy(player).owned;
    if (std::ranges::find(owned, *kind) != owned.end()) return false;
    owned.push_back(*kind);
    server.SaveSoon();
    player.Send(EmoteUnlocksMsg{.playerId = player.Id(), .loaded = true, .owned = owned});
    return true;
}

void InstallEmotes(StandIn& server) {
    server.On(MessageId::EmoteUnlocksRequest, [&server](Peer& player) {
        server.SaveSoon();
        player.Send(EmoteUnlocksMsg{.playerId = player.Id(), .loaded = true, .owned = OwnedBy(player).owned});
    });
    server.On<EmotePlayRequestMsg>(
        [&server](Peer& player, const auto& request) { Play(server, player, request.emote); });
}

}  // namespace cinder::standin
