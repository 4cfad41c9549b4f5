#include "shared/protocol/messages/modes/dungeon.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// A chest's loot travels without the bag fields.
struct form::ChestSlot {
    static void Layout(auto& wire, auto& slot) { wire(slot.item, slot.amount); }
};

/// A missing list is sent as an empty one, and an empty one arrives missing.
struct form::RemainingChestSlots {
    using Slots = std::vector<CorpseLootSlot>;

    static void Write(auto& wire, const std::optional<Slots>& slots) {
        const Slots none;
        wire(SentAs<ListOf<ChestSlot>>(slots ? *slots : none));
    }

    static void Read(PacketBinary::Reader& wire, std::optional<Slots>& slots) {
        if (const int32_t count = wire.ReadCount(); count > 0) wire.ReadElements<ChestSlot>(slots.emplace(), count);
    }
};

/// Pairs of floor and count, in the map's own order. A floor that repeats keeps its last count.
struct form::KeyChestCounts {
    static void Write(auto& wire, const OrderedMap<int32_t, int32_t>& counts) {
        wire.WriteCount(counts);
        for (const auto& [floor, count] : counts) wire(floor, count);
    }

    static void Read(PacketBinary::Reader& wire, OrderedMap<int32_t, int32_t>& counts) {
        for (int32_t left = wire.ReadNonNegativeCount(); left > 0; --left) {
            const int32_t floor = wire.ReadInt();
            counts[floor] = wire.ReadInt();
        }
    }
};

/// A second pass over the dungeons, which goes on for as long as whole entries are left.
struct form::DailyAttemptsTail {
    static void Layout(auto& wire, auto& dungeons) {
        for (auto& dungeon : dungeons) {
            wire.TrailingGroup(dungeon.dailyAttemptsLeft, dungeon.dailyAttemptsMax, dungeon.attemptsResetSeconds);
        }
    }
};

template struct Codec<DungeonEnterRequest>;
template struct Codec<DungeonExitRequest>;
template struct Codec<DungeonRoomEnteredRequest>;
template struct Codec<DungeonAdDoubleRewardRequest>;
template struct Codec<DungeonChestOpenRequest>;
template struct Codec<DungeonChestTakeRequest>;
template struct Codec<DungeonFloorContentRequest>;
template struct Codec<DungeonEnterResponse>;
template struct Codec<DungeonLayoutMsg>;
template struct Codec<DungeonExitMsg>;
template struct Codec<DungeonRoomStateMsg>;
template struct Codec<DungeonRoomsStateSnapshot>;
template struct Codec<DungeonProgressMsg>;
template struct Codec<DungeonCompletionRewardMsg>;
template struct Codec<DungeonAdDoubleRewardResponse>;
template struct Codec<DungeonChestOpenResponse>;
template struct Codec<DungeonChestTakeResponse>;
template struct Codec<DungeonFloorContentMsg>;

}  // namespace cinder
