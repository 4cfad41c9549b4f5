/*
 * Generates the codecs of the corpse and grave messages in this one place, after the layout that
 * the player's own graves use, so the header needs only declarations.
 */
#include "shared/protocol/messages/items/corpse.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// The player's own graves travel without the owner's name.
struct form::OwnGrave {
    static void Layout(auto& wire, auto& grave) {
        // Leaves `ownerName` alone in both directions, so a grave read this way keeps it empty.
        wire(grave.corpseId, grave.sceneId, grave.locationKey, grave.pos, grave.secondsLeft);
    }
};

template struct Codec<CorpseSnapshotRequestMsg>;
template struct Codec<CorpseTakeLootRequestMsg>;
template struct Codec<CorpseFullSnapshotMsg>;
template struct Codec<CorpseDeltaMsg>;
template struct Codec<CorpseTakeLootResponseMsg>;
template struct Codec<CorpseLootStartedMsg>;
template struct Codec<CorpseLootFinishedMsg>;
template struct Codec<PlayerGravesMsg>;

}  // namespace cinder
