/*
 * Instantiates the codecs of the NPC and scene messages and defines how an NPC's name is shortened
 * on the wire. Both peers need matching catalogs, as an omitted name is looked up again by the
 * reader.
 */
#include "shared/protocol/messages/world/npc.h"

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// A flag, and the name only when it differs from the catalog's name for the kind.
struct form::NpcName {
    // If the catalog says "A", the name "A" costs only a false flag, while "B" is sent as true and
    // the text.
    static void Write(auto& wire, const NpcState& npc) {
        const bool hasOwnName = npc.displayName != NpcCatalog::NameFor(npc.kind);
        wire(hasOwnName);
        if (hasOwnName) wire(npc.displayName);
    }

    static void Read(PacketBinary::Reader& wire, NpcState& npc) {
        if (wire.ReadBool()) {
            wire(npc.displayName);
        } else {
            // Relies on `kind` having been read already, and replaces any earlier name.
            npc.displayName = NpcCatalog::NameFor(npc.kind);
        }
    }
};

template struct Codec<NpcSnapshotRequestMsg>;
template struct Codec<NpcCompanionSnapshotRequestMsg>;
template struct Codec<NpcFullSnapshotMsg>;
template struct Codec<NpcDeltaMsg>;
// Unpacks into a record that the caller supplies.
template void MessageCodec::UnpackInto(PayloadView, NpcDeltaMsg&);
template struct Codec<NpcSpawnMsg>;
template struct Codec<NpcDespawnMsg>;
template struct Codec<NpcFloatTextMsg>;
template struct Codec<NpcBossMapSnapshotMsg>;
template struct Codec<PlayerBurningMsg>;
template struct Codec<NpcBurningMsg>;
template struct Codec<PoisonPuddleSpawnMsg>;
template struct Codec<BossStrikeWarningMsg>;
template struct Codec<FireworkLaunchMsg>;
template struct Codec<PeacefulNpcSnapshotMsg>;
template struct Codec<SceneTransitionSnapshotMsg>;

}  // namespace cinder
