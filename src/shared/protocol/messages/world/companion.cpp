/*
 * Instantiates the companion messages' codecs and defines the tolerant wire form of the loot
 * filter's source list.
 */
#include "shared/protocol/messages/world/companion.h"

#include <algorithm>

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// One byte for each candidate. The list ends early with the payload, and never fails.
struct form::CandidateSources {
    static void Write(auto& wire, const std::vector<uint8_t>& sources) { wire(sources); }

    static void Read(PacketBinary::Reader& wire, std::vector<uint8_t>& sources) {
        // Too few bytes for a count: the destination keeps what it held.
        if (!wire.HasTail(sizeof(int32_t))) return;
        // A negative count becomes 0, since converted to size_t it would be huge.
        const size_t count = std::max(wire.ReadInt(), 0);
        // BytesLeft is taken after the count was read. A count of 5 with 3 bytes left gives 3
        // entries.
        const PayloadView bytes = wire.ReadRaw(std::min(count, wire.BytesLeft()));
        sources.assign(bytes.begin(), bytes.end());
    }
};

template struct Codec<CompanionFullSnapshotMsg>;
template struct Codec<CompanionDeltaMsg>;
template struct Codec<CompanionFloatTextMsg>;
template struct Codec<CompanionSpawnRequestMsg>;
template struct Codec<CompanionCooldownStateMsg>;
template struct Codec<CompanionLootFilterRequestMsg>;
template struct Codec<CompanionLootFilterStateMsg>;
template struct Codec<CompanionLootFilterSetMsg>;
template struct Codec<CompanionCorpseSearchedMsg>;

}  // namespace cinder
