/*
 * Generates the codecs of the inventory messages and defines how the lower magazine layers travel
 * in the full state. The three slot lists are written first, without those layers; a tail then
 * names each layered slot by list and position. On reading, the lists must therefore be filled
 * before the tail is applied to them.
 */
#include "shared/protocol/messages/items/inventory.h"

#include <algorithm>
#include <array>
#include <utility>

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// The `ammoUnder` texts that are not empty, each after the index of its list and its position there.
struct form::MagazineTail {
    // Twelve bytes: four for each of the two indexes, and four that even the shortest text takes.
    static constexpr size_t kMinEntrySize = 3 * sizeof(int32_t);

    // The order here is part of the format: 0 is `inventory`, 1 `sklad`, 2 `equipment`. The
    // pointers are to const lists when writing and to mutable ones when reading.
    static auto ListsOf(auto& state) { return std::array{&state.inventory, &state.sklad, &state.equipment}; }

    // Serves as the loop bound in `Write` and as the check on received indexes in `Read`, which
    // may be negative or too large.
    static bool Has(const auto& list, int32_t index) { return index >= 0 && index < std::ssize(list); }

    // Two passes with the same test, so the count matches the entries. If only `inventory[2]` and
    // `equipment[0]` have lower layers, it writes 2, then (0, 2, text) and (2, 0, text). Without
    // layers it writes a single 0.
    static void Write(auto& wire, const InventoryFullStateMessage& state) {
        const auto lists = ListsOf(state);
        const auto isLayered = [](const InventorySlotDto& slot) { return !slot.ammoUnder.empty(); };
        int32_t count = 0;
        for (const auto* slots : lists) count += static_cast<int32_t>(std::ranges::count_if(*slots, isLayered));
        wire(count);
        for (int32_t list = 0; Has(lists, list); ++list) {
            const auto& slots = *lists[list];
            for (int32_t position = 0; Has(slots, position); ++position) {
                if (isLayered(slots[position])) wire(list, position, slots[position].ammoUnder);
            }
        }
    }

    static void Read(PacketBinary::Reader& wire, InventoryFullStateMessage& state) {
        // A message that ends after the lists is accepted, and each `ammoUnder` stays as it was.
        if (!wire.HasTail(sizeof(int32_t))) return;
        const auto lists = ListsOf(state);
        // Stops at the count or when too few bytes remain for another entry, so an excessive count
        // cannot keep the loop going.
        for (int32_t left = wire.ReadCount(); left > 0 && wire.HasTail(kMinEntrySize); --left) {
            const int32_t list = wire.ReadInt();
            const int32_t position = wire.ReadInt();
            std::string layers = wire.ReadString();
            // The whole entry has been read by now, so one with a bad index is skipped and the
            // next still starts at the right byte. If a slot is named twice, the later text wins.
            if (Has(lists, list) && Has(*lists[list], position)) (*lists[list])[position].ammoUnder = std::move(layers);
        }
    }
};

template struct Codec<InventoryUseItemRequest>;
template struct Codec<InventoryMoveItemRequest>;
template struct Codec<InventorySortRequest>;
template struct Codec<InventoryRemoveFromSlotRequest>;
template struct Codec<InventorySplitStackRequest>;
template struct Codec<InventoryDischargeWeaponRequest>;
template struct Codec<InventorySlotStateMessage>;
// Needs the full definition of `form::MagazineTail`, so it has to stay below it.
template struct Codec<InventoryFullStateMessage>;
template struct Codec<InventoryUpgradeItemRequest>;
template struct Codec<WeaponAmmoDeltaMsg>;
template struct Codec<UpgradePityRequestMsg>;
template struct Codec<UpgradePityStateMsg>;
template struct Codec<ExplosiveUseRequestMsg>;
template struct Codec<ExplosiveStateMsg>;
template struct Codec<EquipmentPaintRequest>;
template struct Codec<EquipmentPaintResponse>;
template struct Codec<ConsumableCooldownStateMsg>;

}  // namespace cinder
