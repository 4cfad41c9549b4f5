// Workbenches and recyclers placed in the world.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/items/storage.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

// Has no fields, so it cannot ask for a single workbench or a part of the list.
struct WorkbenchSnapshotRequestMsg {
    static constexpr auto kId = MessageId::WorkbenchSnapshotRequestMsg;
};

/// One placed workbench or decoration.
struct WorkbenchState {
    int32_t id = 0;
    int32_t matchId = 0;
    Vec2 pos{};
    // The owner is given by name, where the fortification states give a connection id.
    std::string ownerName;
    std::string itemName;
    bool flipX = false;
    int32_t level = 0;

    // Has the same fields in the same order as RecyclerState, but the two layouts are separate, so
    // a field added to one does not reach the other.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.matchId, self.pos, self.ownerName, self.itemName, self.flipX, self.level);
    }
};

struct WorkbenchFullSnapshotMsg {
    static constexpr auto kId = MessageId::WorkbenchFullSnapshotMsg;

    double serverTime = 0;
    // May hold no list at all, which is not the same as an empty one; check before iterating.
    std::optional<std::vector<WorkbenchState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// Announces one object per message, where AllyNpcSpawnMsg carries a list. The state is laid out by
// WorkbenchState::Layout, so it has the same form as an entry of the full snapshot.
struct WorkbenchSpawnMsg {
    static constexpr auto kId = MessageId::WorkbenchSpawnMsg;

    WorkbenchState state;

    static void Layout(auto& wire, auto& self) { wire(self.state); }
};

struct WorkbenchDespawnMsg {
    static constexpr auto kId = MessageId::WorkbenchDespawnMsg;

    int32_t id = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id); }
};

// Not to be confused with WorkbenchState: it sends just the level, for an object the receiver
// already knows. Position, owner and item name come with the spawn message or the full snapshot.
struct WorkbenchStateMsg {
    static constexpr auto kId = MessageId::WorkbenchStateMsg;

    int32_t id = 0;
    int32_t level = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id, self.level); }
};

struct WorkbenchUpgradeRequestMsg {
    static constexpr auto kId = MessageId::WorkbenchUpgradeRequestMsg;

    int32_t workbenchId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.workbenchId); }
};

// Layout does not branch on ok, so a refusal also carries newLevel and newMoney, both 0 unless the
// sender set them. Check ok before taking them over, or a failed upgrade could show level 0 and no
// money.
struct WorkbenchUpgradeResponseMsg {
    static constexpr auto kId = MessageId::WorkbenchUpgradeResponseMsg;

    bool ok = false;
    std::string message;
    int32_t workbenchId = 0;
    int32_t newLevel = 0;
    int32_t newMoney = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.ok, self.message, self.workbenchId, self.newLevel, self.newMoney);
    }
};

struct RecyclerSnapshotRequestMsg {
    static constexpr auto kId = MessageId::RecyclerSnapshotRequestMsg;
};

/// One placed recycler.
struct RecyclerState {
    int32_t id = 0;
    int32_t matchId = 0;
    Vec2 pos{};
    std::string ownerName;
    std::string itemName;
    bool flipX = false;
    int32_t level = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.matchId, self.pos, self.ownerName, self.itemName, self.flipX, self.level);
    }
};

struct RecyclerFullSnapshotMsg {
    static constexpr auto kId = MessageId::RecyclerFullSnapshotMsg;

    double serverTime = 0;
    std::optional<std::vector<RecyclerState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

struct RecyclerSpawnMsg {
    static constexpr auto kId = MessageId::RecyclerSpawnMsg;

    RecyclerState state;

    static void Layout(auto& wire, auto& self) { wire(self.state); }
};

struct RecyclerDespawnMsg {
    static constexpr auto kId = MessageId::RecyclerDespawnMsg;

    int32_t id = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id); }
};

// Reports the level alone; the slots and the fuel travel in RecyclerContentsMsg.
struct RecyclerStateMsg {
    static constexpr auto kId = MessageId::RecyclerStateMsg;

    int32_t id = 0;
    int32_t level = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id, self.level); }
};

struct RecyclerUpgradeRequestMsg {
    static constexpr auto kId = MessageId::RecyclerUpgradeRequestMsg;

    int32_t recyclerId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.recyclerId); }
};

// Has the same field types and order as WorkbenchUpgradeResponseMsg, so kId is what keeps a
// recycler's result from being taken for a workbench's. As there, the new values count only when
// ok is set.
struct RecyclerUpgradeResponseMsg {
    static constexpr auto kId = MessageId::RecyclerUpgradeResponseMsg;

    bool ok = false;
    std::string message;
    int32_t recyclerId = 0;
    int32_t newLevel = 0;
    int32_t newMoney = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.ok, self.message, self.recyclerId, self.newLevel, self.newMoney);
    }
};

// The payload is a lone recyclerId, just as in RecyclerUpgradeRequestMsg, so only kId separates
// opening from upgrading.
struct RecyclerOpenRequestMsg {
    static constexpr auto kId = MessageId::RecyclerOpenRequestMsg;

    int32_t recyclerId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.recyclerId); }
};

struct RecyclerContentsMsg {
    static constexpr auto kId = MessageId::RecyclerContentsMsg;

    int32_t recyclerId = 0;
    int32_t level = 0;
    // The inputs and the outputs can each be absent on their own, so test both. fuelSlot is a
    // plain member and travels in every message, even when nothing is in it.
    std::optional<std::vector<StorageSlot>> inputs;
    std::optional<std::vector<StorageSlot>> outputs;
    float fuel = 0;  ///< Percent.
    StorageSlot fuelSlot;

    static void Layout(auto& wire, auto& self) {
        wire(self.recyclerId, self.level, self.inputs, self.outputs, self.fuel, self.fuelSlot);
    }
};

// toFuel chooses between two cases. When it is false, sectionIndex picks the input section, 0 by
// default; when it is true, sectionIndex is -1. Layout sends both as they are and checks nothing,
// so the sender must keep them in step, and the receiver must look at toFuel before indexing, as
// -1 would be out of range.
struct RecyclerDepositRequestMsg {
    static constexpr auto kId = MessageId::RecyclerDepositRequestMsg;

    int32_t recyclerId = 0;
    SlotType fromSlotType = SlotType::Inventory;
    int32_t fromSlotId = 0;
    std::string item;
    int32_t amount = 0;
    int32_t sectionIndex = 0;  ///< An input section, or -1 with `toFuel`.
    bool toFuel = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.recyclerId, self.fromSlotType, self.fromSlotId, self.item, self.amount, self.sectionIndex,
             self.toFuel);
    }
};

// area picks the list and slotIndex the place in it, so the same slotIndex means different slots
// for area 0 and area 1. A receiver has to check area first and then the index against that list.
struct RecyclerWithdrawRequestMsg {
    static constexpr auto kId = MessageId::RecyclerWithdrawRequestMsg;

    int32_t recyclerId = 0;
    int32_t area = 0;  ///< 0 inputs, 1 outputs, 2 fuel.
    int32_t slotIndex = 0;
    std::string item;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.recyclerId, self.area, self.slotIndex, self.item, self.amount);
    }
};

// Does not say which action it answers: there is just the outcome, an error text and the recycler.
// A client with several requests under way for one recycler cannot tell their answers apart by
// content.
struct RecyclerActionResponseMsg {
    static constexpr auto kId = MessageId::RecyclerActionResponseMsg;

    bool ok = false;
    std::string error;
    int32_t recyclerId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.recyclerId); }
};

struct RecyclerMoveRequestMsg {
    static constexpr auto kId = MessageId::RecyclerMoveRequestMsg;

    int32_t recyclerId = 0;
    // One area serves both indexes, so a move stays within the inputs or within the outputs. Fuel
    // is no choice here, as RecyclerContentsMsg has a single fuel slot and nothing could be
    // reordered in it.
    int32_t area = 0;  ///< 0 inputs, 1 outputs.
    int32_t fromIndex = 0;
    int32_t toIndex = 0;

    static void Layout(auto& wire, auto& self) { wire(self.recyclerId, self.area, self.fromIndex, self.toIndex); }
};

namespace MessageCodec {

// References to the codecs' static functions, bound at compile time, so using one costs no extra
// call. The two snapshot requests have no name here; their Codec is instantiated in the .cpp like
// the others and can be used directly.
inline constexpr auto& UnpackWorkbenchFullSnapshot = Codec<WorkbenchFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackWorkbenchSpawn = Codec<WorkbenchSpawnMsg>::Unpack;
inline constexpr auto& UnpackWorkbenchDespawn = Codec<WorkbenchDespawnMsg>::Unpack;
inline constexpr auto& UnpackWorkbenchState = Codec<WorkbenchStateMsg>::Unpack;
inline constexpr auto& UnpackWorkbenchUpgradeRequest = Codec<WorkbenchUpgradeRequestMsg>::Unpack;
inline constexpr auto& UnpackWorkbenchUpgradeResponse = Codec<WorkbenchUpgradeResponseMsg>::Unpack;
inline constexpr auto& UnpackRecyclerFullSnapshot = Codec<RecyclerFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackRecyclerSpawn = Codec<RecyclerSpawnMsg>::Unpack;
inline constexpr auto& UnpackRecyclerDespawn = Codec<RecyclerDespawnMsg>::Unpack;
inline constexpr auto& UnpackRecyclerState = Codec<RecyclerStateMsg>::Unpack;
inline constexpr auto& UnpackRecyclerUpgradeRequest = Codec<RecyclerUpgradeRequestMsg>::Unpack;
inline constexpr auto& UnpackRecyclerUpgradeResponse = Codec<RecyclerUpgradeResponseMsg>::Unpack;
inline constexpr auto& UnpackRecyclerOpenRequest = Codec<RecyclerOpenRequestMsg>::Unpack;
inline constexpr auto& UnpackRecyclerContents = Codec<RecyclerContentsMsg>::Unpack;
inline constexpr auto& UnpackRecyclerDepositRequest = Codec<RecyclerDepositRequestMsg>::Unpack;
inline constexpr auto& UnpackRecyclerWithdrawRequest = Codec<RecyclerWithdrawRequestMsg>::Unpack;
inline constexpr auto& UnpackRecyclerActionResponse = Codec<RecyclerActionResponseMsg>::Unpack;
inline constexpr auto& UnpackRecyclerMoveRequest = Codec<RecyclerMoveRequestMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
