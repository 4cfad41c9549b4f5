// Storages placed in the world.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

// The id is the whole request; there are no fields and so no `Layout`.
struct StorageSnapshotRequestMsg {
    static constexpr auto kId = MessageId::StorageSnapshotRequestMsg;
};

/// One placed storage.
struct StorageState {
    // The key by which the other messages refer to this storage, as `storageId` or, in
    // `StorageDespawnMsg`, as `id`.
    int32_t id = 0;
    int32_t matchId = 0;
    Vec2 pos{};
    std::string ownerName;
    bool accessPublic = false;
    std::string itemName;
    bool flipX = false;
    int32_t level = 0;

    // Used for each entry of a full snapshot and for the single one in `StorageSpawnMsg`, so a
    // change here alters both messages.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.matchId, self.pos, self.ownerName, self.accessPublic, self.itemName, self.flipX, self.level);
    }
};

struct StorageFullSnapshotMsg {
    static constexpr auto kId = MessageId::StorageFullSnapshotMsg;

    double serverTime = 0;
    // Test for a value before using the list: a missing list and an empty one are different
    // states.
    std::optional<std::vector<StorageState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

struct StorageSpawnMsg {
    static constexpr auto kId = MessageId::StorageSpawnMsg;

    StorageState state;

    static void Layout(auto& wire, auto& self) { wire(self.state); }
};

struct StorageDespawnMsg {
    static constexpr auto kId = MessageId::StorageDespawnMsg;

    int32_t id = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id); }
};

struct StorageOpenRequestMsg {
    static constexpr auto kId = MessageId::StorageOpenRequestMsg;

    int32_t storageId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.storageId); }
};

/// One stack in a storage, backpack or recycler.
struct StorageSlot {
    std::string item;  ///< Empty for an empty slot.
    int32_t amount = 0;
    int32_t upgradeLevel = 0;
    int32_t paintColor = 0;  ///< 1 to 8, or 0 for none. Travels only in a paints tail.

    // Leaves out `paintColor`, so a message that sends only its slots loses the paint, and the
    // reader sees 0. `StorageContentsMsg` adds a tail for it; `StorageCraftTotalsMsg` does not.
    static void Layout(auto& wire, auto& self) { wire(self.item, self.amount, self.upgradeLevel); }
};

/// Whether the slot holds nothing: no item named, or none of it.
bool IsEmpty(const StorageSlot& slot);

struct StorageContentsMsg {
    static constexpr auto kId = MessageId::StorageContentsMsg;

    int32_t storageId = 0;
    std::optional<std::vector<StorageSlot>> slots;
    // Positions in the storage, like `StoragePinSlotRequestMsg::slotIndex`. They are separate from
    // the slots, so a pin can refer to an empty one.
    std::optional<std::vector<int32_t>> pinnedSlots;

    static void Layout(auto& wire, auto& self) {
        // `slots` is passed twice on purpose: first for the item, amount and upgrade level, then
        // for the paints alone. The paints must come after the slots they belong to. The order of
        // the two tails is fixed as well, since the reader gets to the paints by way of the pinned
        // slots.
        wire(self.storageId, self.slots, SentAs<form::SlotIdsTail>(self.pinnedSlots),
             SentAs<form::PaintsTail>(self.slots));
    }
};

/// "Deposit all" sends slot ids of -1, no item, and the inventory slots to leave alone.
struct StorageDepositRequestMsg {
    static constexpr auto kId = MessageId::StorageDepositRequestMsg;

    int32_t storageId = 0;
    SlotType fromSlotType = SlotType::Inventory;
    // The default 0 is a real slot, not "none". A "deposit all" request has to set -1 here and in
    // `toSlotIndex` explicitly.
    int32_t fromSlotId = 0;
    std::string item;
    int32_t amount = 0;
    int32_t toSlotIndex = 0;
    // Ids of inventory slots, not positions in the storage. Sent as a tail, so it stays behind the
    // fixed fields.
    std::optional<std::vector<int32_t>> excludeSlots;

    static void Layout(auto& wire, auto& self) {
        wire(self.storageId, self.fromSlotType, self.fromSlotId, self.item, self.amount, self.toSlotIndex,
             SentAs<form::SlotIdsTail>(self.excludeSlots));
    }
};

struct StorageWithdrawRequestMsg {
    static constexpr auto kId = MessageId::StorageWithdrawRequestMsg;

    int32_t storageId = 0;
    // A request left at its default names the first slot, as indexes start at 0; taking everything
    // has to be asked for.
    int32_t storageSlotIndex = 0;  ///< -1 takes everything.
    std::string item;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.storageId, self.storageSlotIndex, self.item, self.amount); }
};

// Says which storage was meant but not which action, so a client with several requests under way
// for one storage cannot match the answers by content.
struct StorageActionResponseMsg {
    static constexpr auto kId = MessageId::StorageActionResponseMsg;

    bool ok = false;
    std::string error;
    int32_t storageId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.storageId); }
};

struct StorageUpgradeRequestMsg {
    static constexpr auto kId = MessageId::StorageUpgradeRequestMsg;

    int32_t storageId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.storageId); }
};

struct StorageUpgradeResponseMsg {
    static constexpr auto kId = MessageId::StorageUpgradeResponseMsg;

    bool ok = false;
    std::string message;
    int32_t storageId = 0;
    // This and the next two fields travel even when `ok` is false, and their default 0 looks like
    // a real value. Read `ok` before applying them.
    int32_t newLevel = 0;
    int32_t newSlotCount = 0;
    int32_t newMoney = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.ok, self.message, self.storageId, self.newLevel, self.newSlotCount, self.newMoney);
    }
};

struct StorageMoveRequestMsg {
    static constexpr auto kId = MessageId::StorageMoveRequestMsg;

    // One id for both indexes, so a move stays within a single storage.
    int32_t storageId = 0;
    int32_t fromIndex = 0;
    int32_t toIndex = 0;

    static void Layout(auto& wire, auto& self) { wire(self.storageId, self.fromIndex, self.toIndex); }
};

struct StorageSortRequestMsg {
    static constexpr auto kId = MessageId::StorageSortRequestMsg;

    int32_t storageId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.storageId); }
};

struct StorageItemActionRequestMsg {
    static constexpr auto kId = MessageId::StorageItemActionRequestMsg;

    int32_t storageId = 0;
    int32_t slotIndex = 0;
    std::string item;
    int32_t amount = 0;
    // Held in one byte but sent as an `int32_t`; see `Layout`.
    uint8_t action = 0;       ///< 0 delete, 1 split, 2 use, 3 equip.
    // The default is 0, so the sender must set -1 itself for the other actions.
    int32_t equipSlotId = 0;  ///< -1 unless equipping.

    static void Layout(auto& wire, auto& self) {
        // `SentAs<int32_t>` fixes the wire type of `action` whatever its type in memory. Without
        // it, `action` would take another size and the reader would look for `equipSlotId` in the
        // wrong place.
        wire(self.storageId, self.slotIndex, self.item, self.amount, SentAs<int32_t>(self.action), self.equipSlotId);
    }
};

// Carries nothing but its id; `StorageCraftTotalsMsg` has the matching data.
struct StorageCraftTotalsRequestMsg {
    static constexpr auto kId = MessageId::StorageCraftTotalsRequestMsg;
};

/// What the player's storages hold for crafting; one item may be listed several times.
struct StorageCraftTotalsMsg {
    static constexpr auto kId = MessageId::StorageCraftTotalsMsg;

    bool available = false;
    // Add up the entries with the same item instead of stopping at the first: 5 and 7 of one item
    // make 12. The optional also keeps a missing list apart from an empty one.
    std::optional<std::vector<StorageSlot>> totals;

    static void Layout(auto& wire, auto& self) { wire(self.available, self.totals); }
};

struct StorageRenameRequestMsg {
    static constexpr auto kId = MessageId::StorageRenameRequestMsg;

    int32_t storageId = 0;
    std::string label;

    static void Layout(auto& wire, auto& self) { wire(self.storageId, self.label); }
};

/// One storage for each index of the two lists.
struct StorageLabelsMsg {
    static constexpr auto kId = MessageId::StorageLabelsMsg;

    // Runs parallel to `labels`: `labels[i]` belongs to the storage `ids[i]`. Add, remove and sort
    // in both lists together.
    std::vector<int32_t> ids;
    std::vector<std::string> labels;

    // The number of rows comes from `ids` alone, so the sender must make `labels` just as long.
    // With three ids and two labels, the third row would have no label to send.
    static void Layout(auto& wire, auto& self) { wire.Rows(self.ids.size(), self.ids, self.labels); }
};

struct StoragePinSlotRequestMsg {
    static constexpr auto kId = MessageId::StoragePinSlotRequestMsg;

    int32_t storageId = 0;
    int32_t slotIndex = 0;
    // The wanted state, not a switch: sending the same request twice asks for the same result.
    bool pinned = false;

    static void Layout(auto& wire, auto& self) { wire(self.storageId, self.slotIndex, self.pinned); }
};

namespace MessageCodec {

// References to the codecs' static members, instantiated in storage.cpp. The two requests without
// fields, `StorageSnapshotRequestMsg` and `StorageCraftTotalsRequestMsg`, have no name here,
// though their codecs are instantiated too.
inline constexpr auto& UnpackStorageFullSnapshot = Codec<StorageFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackStorageSpawn = Codec<StorageSpawnMsg>::Unpack;
inline constexpr auto& UnpackStorageDespawn = Codec<StorageDespawnMsg>::Unpack;
inline constexpr auto& UnpackStorageOpenRequest = Codec<StorageOpenRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageContents = Codec<StorageContentsMsg>::Unpack;
inline constexpr auto& UnpackStorageDepositRequest = Codec<StorageDepositRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageWithdrawRequest = Codec<StorageWithdrawRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageActionResponse = Codec<StorageActionResponseMsg>::Unpack;
inline constexpr auto& UnpackStorageUpgradeRequest = Codec<StorageUpgradeRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageUpgradeResponse = Codec<StorageUpgradeResponseMsg>::Unpack;
inline constexpr auto& UnpackStorageMoveRequest = Codec<StorageMoveRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageSortRequest = Codec<StorageSortRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageItemActionRequest = Codec<StorageItemActionRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageCraftTotals = Codec<StorageCraftTotalsMsg>::Unpack;
inline constexpr auto& UnpackStorageRenameRequest = Codec<StorageRenameRequestMsg>::Unpack;
inline constexpr auto& UnpackStorageLabels = Codec<StorageLabelsMsg>::Unpack;
inline constexpr auto& UnpackStoragePinSlotRequest = Codec<StoragePinSlotRequestMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
