#pragma once

#include "shared/records/emote_kind.h"

namespace cinder {
struct ItemDef;
}

namespace cinder::standin {

class Peer;
class StandIn;

/// The emote that a player performs while he stands; walking ends it.
struct Emoting {
    EmoteKind kind = EmoteKind::None;
};

/// A used emote token gives its emote to the player, who owns it from then on. False for any other item, and for an
/// emote he already owns, when the token is not to be spent.
bool UnlockEmoteOfToken(StandIn& server, Peer& player, const ItemDef& token);

}  // namespace cinder::standin
