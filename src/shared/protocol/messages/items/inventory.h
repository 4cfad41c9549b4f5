// The player's inventory, warehouse and equipment, upgrades, explosives and paint.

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

namespace form {
// Defined in inventory.cpp, before the codec that uses it is instantiated.
struct MagazineTail;
}  // namespace form

// One request covers using, building and repairing. Every field travels each time, so those that
// do not apply still take their place with their defaults.
struct InventoryUseItemRequest {
    static constexpr auto kId = MessageId::InventoryUseItemRequest;

    Vec2 pos{};
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t amount = 0;
    bool isBuild = false;  ///< Places the item as a building at `pos`.
    bool flipX = false;
    int32_t repairAllyNetId = 0;
    int32_t repairFenceId = 0;
    int32_t repairRadioId = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.pos, self.slotType, self.slotId, self.amount, self.isBuild, self.flipX, self.repairAllyNetId,
             self.repairFenceId, self.repairRadioId);
    }
};

// A slot is named by its type together with its id. The same id under another `SlotType` is
// another slot, so the two values of a pair must be set together.
struct InventoryMoveItemRequest {
    static constexpr auto kId = MessageId::InventoryMoveItemRequest;

    SlotType fromType = SlotType::Inventory;
    int32_t fromSlotId = 0;
    SlotType toType = SlotType::Inventory;
    int32_t toSlotId = 0;
    bool isStack = false;  ///< Merges into the stack in the target slot.

    static void Layout(auto& wire, auto& self) {
        wire(self.fromType, self.fromSlotId, self.toType, self.toSlotId, self.isStack);
    }
};

struct InventorySortRequest {
    static constexpr auto kId = MessageId::InventorySortRequest;

    bool isInventory = false;  ///< False sorts the warehouse.
    int32_t sortMode = 0;
    int32_t startSlot = 0;
    int32_t endSlot = 0;
    // Kept optional so that "no list" and "an empty list" stay distinct in memory. It is sent as a
    // tail, which is why it comes after the fixed fields in `Layout`.
    std::optional<std::vector<int32_t>> lockedSlots;

    static void Layout(auto& wire, auto& self) {
        wire(self.isInventory, self.sortMode, self.startSlot, self.endSlot,
             SentAs<form::SlotIdsTail>(self.lockedSlots));
    }
};

struct InventoryRemoveFromSlotRequest {
    static constexpr auto kId = MessageId::InventoryRemoveFromSlotRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.slotId, self.amount); }
};

// Names no target slot, so the sender cannot choose where the split part goes.
struct InventorySplitStackRequest {
    static constexpr auto kId = MessageId::InventorySplitStackRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t sourceSlotId = 0;
    int32_t amountToMove = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.sourceSlotId, self.amountToMove); }
};

struct InventoryDischargeWeaponRequest {
    static constexpr auto kId = MessageId::InventoryDischargeWeaponRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.slotId); }
};

/// One slot of the full state.
struct InventorySlotDto {
    // Repeated in every record although the list it sits in already suggests it, so a record can
    // be turned into an `InventorySlotStateMessage` without knowing its list.
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    std::string itemName;  ///< Empty for an empty slot.
    int32_t amount = 0;
    int32_t ammoInWeapon = 0;
    std::string ammoName;  ///< The top layer of the magazine.
    int32_t ammoType = 0;
    int32_t upgradeLevel = 0;
    int32_t bagPrice = 0;
    std::string bagContents;  ///< A backpack's contents as JSON.
    bool bagIsOwn = false;
    // For example, "a~5|b~3" describes two layers below the one named in `ammoName`.
    std::string ammoUnder;  ///< The lower layers, "name~count" joined by "|". Travels in the full state's tail.

    // Leaves out `ammoUnder`. Records follow one another within a list, where an optional ending
    // could not be told from the start of the next record, so `form::MagazineTail` sends these
    // texts after all three lists.
    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.itemName, self.amount, self.ammoInWeapon, self.ammoName, self.ammoType,
             self.upgradeLevel, self.bagPrice, self.bagContents, self.bagIsOwn);
    }
};

/// The new state of one slot; the fields are those of `InventorySlotDto`.
struct InventorySlotStateMessage {
    static constexpr auto kId = MessageId::InventorySlotStateMessage;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    std::string itemName;
    int32_t amount = 0;
    int32_t ammoInWeapon = 0;
    std::string ammoName;
    int32_t ammoType = 0;
    int32_t upgradeLevel = 0;
    int32_t bagPrice = 0;
    std::string bagContents;
    bool bagIsOwn = false;
    std::string ammoUnder;

    // The first eleven fields are in the same order as in `InventorySlotDto::Layout`. A change to
    // one layout usually calls for the same change in the other.
    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.itemName, self.amount, self.ammoInWeapon, self.ammoName, self.ammoType,
             self.upgradeLevel, self.bagPrice, self.bagContents, self.bagIsOwn);
        // Can travel with its slot here, since the message holds just one slot and the text comes
        // at its very end. Keep it last.
        wire.Trailing(self.ammoUnder);
    }

    /// What a record of the full state says of its slot.
    static InventorySlotStateMessage Of(const InventorySlotDto& slot) {
        // Designated initializers must follow the order in which the fields are declared. A field
        // added to both structs but forgotten here compiles and silently keeps its default, so
        // extend this list too.
        return {.slotType = slot.slotType,
                .slotId = slot.slotId,
                .itemName = slot.itemName,
                .amount = slot.amount,
                .ammoInWeapon = slot.ammoInWeapon,
                .ammoName = slot.ammoName,
                .ammoType = slot.ammoType,
                .upgradeLevel = slot.upgradeLevel,
                .bagPrice = slot.bagPrice,
                .bagContents = slot.bagContents,
                .bagIsOwn = slot.bagIsOwn,
                .ammoUnder = slot.ammoUnder};
    }
};

struct InventoryFullStateMessage {
    static constexpr auto kId = MessageId::InventoryFullStateMessage;

    std::vector<InventorySlotDto> inventory;
    std::vector<InventorySlotDto> sklad;  ///< The warehouse.
    std::vector<InventorySlotDto> equipment;

    static void Layout(auto& wire, auto& self) {
        // The tail is given the whole message because its entries point into all three lists. It
        // must come after them: reading it stores each text in a record that has to exist already.
        wire(self.inventory, self.sklad, self.equipment, SentAs<form::MagazineTail>(self));
    }
};

// Two slots, each named by type and id: the item to upgrade and the mutagen. They may lie in
// different containers.
struct InventoryUpgradeItemRequest {
    static constexpr auto kId = MessageId::InventoryUpgradeItemRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    SlotType mutagenSlotType = SlotType::Inventory;
    int32_t mutagenSlotId = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.mutagenSlotType, self.mutagenSlotId);
    }
};

/// A weapon's new magazine. The kind of ammunition travels only when there are lower layers.
struct WeaponAmmoDeltaMsg {
    static constexpr auto kId = MessageId::WeaponAmmoDeltaMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t ammoInWeapon = 0;
    // Empty after reading a message without the tail. That means "not sent", not "no ammunition",
    // so do not copy it over a known name unless `ammoUnder` is filled.
    std::string ammoName;
    int32_t ammoType = 0;
    std::string ammoUnder;

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.ammoInWeapon);
        // One line for both directions: the writer goes by the condition, the reader by whether at
        // least four more bytes are there. With an empty `ammoUnder` the message ends after
        // `ammoInWeapon`; with "a~5" all three fields follow. The name and type are tied to
        // `ammoUnder`, so changing them alone does not send them.
        if (wire.HasTail(sizeof(int32_t), !self.ammoUnder.empty())) wire(self.ammoName, self.ammoType, self.ammoUnder);
    }
};

struct UpgradePityRequestMsg {
    static constexpr auto kId = MessageId::UpgradePityRequest;

    int32_t level = 0;

    static void Layout(auto& wire, auto& self) { wire(self.level); }
};

struct UpgradePityStateMsg {
    static constexpr auto kId = MessageId::UpgradePityState;

    // Says which level the two counters belong to, so an answer can be matched to its
    // `UpgradePityRequestMsg`.
    int32_t level = 0;
    // With `threshold` 10, a value of 7 leaves three more failures before the sure upgrade.
    int32_t fails = 0;
    int32_t threshold = 0;  ///< After this many failures the next upgrade is sure.

    static void Layout(auto& wire, auto& self) { wire(self.level, self.fails, self.threshold); }
};

struct ExplosiveUseRequestMsg {
    static constexpr auto kId = MessageId::ExplosiveUseRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    float targetX = 0;
    float targetY = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.slotId, self.targetX, self.targetY); }
};

// All phases share one layout, so the start, target and flight time are present even after the
// explosion. `id` ties together the messages about one explosive.
struct ExplosiveStateMsg {
    static constexpr auto kId = MessageId::ExplosiveStateMsg;

    int32_t id = 0;
    int32_t kind = 0;
    // Goes on the wire as a `uint8_t`, unlike `StorageItemActionRequestMsg::action`, which is
    // widened. Changing the type here changes the format.
    uint8_t phase = 0;  ///< 0 flying to (x, y), 1 exploded there, anything else gone.
    std::string itemName;
    int32_t ownerId = 0;
    float fromX = 0;
    float fromY = 0;
    float x = 0;
    float y = 0;
    // For the whole way from (`fromX`, `fromY`) to (`x`, `y`). From (0, 0) to (6, 8) in 2 seconds
    // is 10 units in a straight line, or 5 a second.
    float flightTime = 0;  ///< Seconds.
    float radius = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.kind, self.phase, self.itemName, self.ownerId, self.fromX, self.fromY, self.x, self.y,
             self.flightTime, self.radius);
    }
};

/// The "expected" fields are what the client saw when it asked.
struct EquipmentPaintRequest {
    static constexpr auto kId = MessageId::EquipmentPaintRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    // A slot id names a place, not what lies there. With the expected item, paint and upgrade, the
    // receiver can notice that the slot changed after the client looked. This struct only carries
    // the values; the comparison is up to the handler.
    std::string expectedItem;
    int32_t expectedPaint = 0;
    int32_t expectedUpgrade = 0;
    // Has no slot type beside it, unlike `slotId`, so `slotType` must not be taken to apply to the
    // can as well. `expectedCan` is its counterpart to `expectedItem`.
    int32_t canSlotId = 0;
    std::string expectedCan;

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.expectedItem, self.expectedPaint, self.expectedUpgrade, self.canSlotId,
             self.expectedCan);
    }
};

struct EquipmentPaintResponse {
    static constexpr auto kId = MessageId::EquipmentPaintResponse;

    bool ok = false;
    // Sent for success and failure alike; `ok` alone tells which it was.
    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.info); }
};

/// The cooldown that all consumables share.
struct ConsumableCooldownStateMsg {
    static constexpr auto kId = MessageId::ConsumableCooldownState;

    // Counts from when the message was made, as no server time comes with it. Together with
    // `durationSeconds` it gives the progress: 3 left of 12 means three quarters have passed. Both
    // default to 0, so check the duration before dividing by it.
    float remainingSeconds = 0;
    float durationSeconds = 0;

    static void Layout(auto& wire, auto& self) { wire(self.remainingSeconds, self.durationSeconds); }
};

namespace MessageCodec {

// Each name refers directly to the codec's static member, and inventory.cpp holds the matching
// instantiations. A message added to one list needs its line in the other.
inline constexpr auto& UnpackInventoryUseItemRequest = Codec<InventoryUseItemRequest>::Unpack;
inline constexpr auto& UnpackInventoryMoveItemRequest = Codec<InventoryMoveItemRequest>::Unpack;
inline constexpr auto& UnpackInventorySortRequest = Codec<InventorySortRequest>::Unpack;
inline constexpr auto& UnpackInventoryRemoveFromSlotRequest = Codec<InventoryRemoveFromSlotRequest>::Unpack;
inline constexpr auto& UnpackInventorySplitStackRequest = Codec<InventorySplitStackRequest>::Unpack;
inline constexpr auto& UnpackInventoryDischargeWeaponRequest = Codec<InventoryDischargeWeaponRequest>::Unpack;
inline constexpr auto& UnpackInventorySlotStateMessage = Codec<InventorySlotStateMessage>::Unpack;
inline constexpr auto& UnpackInventoryFullStateMessage = Codec<InventoryFullStateMessage>::Unpack;
inline constexpr auto& UnpackInventoryUpgradeItemRequest = Codec<InventoryUpgradeItemRequest>::Unpack;
inline constexpr auto& UnpackWeaponAmmoDeltaMsg = Codec<WeaponAmmoDeltaMsg>::Unpack;
inline constexpr auto& UnpackUpgradePityRequest = Codec<UpgradePityRequestMsg>::Unpack;
inline constexpr auto& UnpackUpgradePityState = Codec<UpgradePityStateMsg>::Unpack;
inline constexpr auto& UnpackExplosiveUseRequest = Codec<ExplosiveUseRequestMsg>::Unpack;
inline constexpr auto& UnpackExplosiveState = Codec<ExplosiveStateMsg>::Unpack;
inline constexpr auto& UnpackEquipmentPaintRequest = Codec<EquipmentPaintRequest>::Unpack;
inline constexpr auto& UnpackEquipmentPaintResponse = Codec<EquipmentPaintResponse>::Unpack;
inline constexpr auto& UnpackConsumableCooldownState = Codec<ConsumableCooldownStateMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
