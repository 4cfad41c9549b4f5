// Backpacks, each named by the player's slot that holds it (`slotType`, `slotId`).

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/items/storage.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

struct BackpackOpenRequestMsg {
    // In this family the ids keep the `Msg` ending, unlike those of the fishing and case messages.
    static constexpr auto kId = MessageId::BackpackOpenRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.slotId); }
};

struct BackpackContentsMsg {
    static constexpr auto kId = MessageId::BackpackContentsMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t slotCount = 0;
    // No list and an empty list are different values here, so test the optional before reading it.
    // `slotCount` is sent separately and does not depend on the list's presence.
    std::optional<std::vector<StorageSlot>> slots;

    static void Layout(auto& wire, auto& self) {
        // `slots` is passed a second time for the paints, as in TradeStateMsg. This tail has to
        // stay behind the slots it belongs to.
        wire(self.slotType, self.slotId, self.slotCount, self.slots, SentAs<form::PaintsTail>(self.slots));
    }
};

struct BackpackDepositRequestMsg {
    static constexpr auto kId = MessageId::BackpackDepositRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    // Where the item comes from, as opposed to the first pair, which names the backpack. With the
    // backpack in inventory slot 3 and the item in slot 7, the message holds Inventory, 3,
    // Inventory, 7. Both pairs have the same types, so swapping them would still compile.
    SlotType fromSlotType = SlotType::Inventory;
    int32_t fromSlotId = 0;
    std::string item;
    int32_t amount = 0;
    // A place inside the backpack, not one of the player's slots. No value is set aside for "any"
    // here.
    int32_t toIndex = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.fromSlotType, self.fromSlotId, self.item, self.amount, self.toIndex);
    }
};

struct BackpackWithdrawRequestMsg {
    static constexpr auto kId = MessageId::BackpackWithdrawRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    // The initial 0 names an entry; taking everything has to be asked for explicitly.
    int32_t contentIndex = 0;  ///< -1 takes everything.
    // Sent with `amount` even when `contentIndex` is -1 and no single entry is meant.
    std::string item;
    int32_t amount = 0;
    // There is no type beside it, because the target is always the inventory. It starts at 0, a
    // definite slot, so a sender that accepts any slot must set -1.
    int32_t toSlotId = 0;  ///< An inventory slot, or -1 for any.

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.contentIndex, self.item, self.amount, self.toSlotId);
    }
};

struct BackpackMoveRequestMsg {
    static constexpr auto kId = MessageId::BackpackMoveRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    // Only one backpack is named, so both indexes are places in that same backpack.
    int32_t fromIndex = 0;
    int32_t toIndex = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.slotId, self.fromIndex, self.toIndex); }
};

struct BackpackActionResponseMsg {
    static constexpr auto kId = MessageId::BackpackActionResponseMsg;

    bool ok = false;
    std::string error;
    // Tells which backpack the answer is about. The record does not say which action it answers,
    // so a sender with several requests under way cannot tell them apart by this message alone.
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.slotType, self.slotId); }
};

struct BackpackDeleteRequestMsg {
    static constexpr auto kId = MessageId::BackpackDeleteRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t contentIndex = 0;
    // Names the entry besides its index, which lets a receiver compare the two if the contents
    // have shifted since the request was made.
    std::string item;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.contentIndex, self.item, self.amount);
    }
};

struct BackpackSplitRequestMsg {
    static constexpr auto kId = MessageId::BackpackSplitRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t contentIndex = 0;
    // How much to split off. As in TradeSplitRequest, the new stack's place is not part of the
    // request.
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.slotId, self.contentIndex, self.amount); }
};

struct BackpackEquipRequestMsg {
    static constexpr auto kId = MessageId::BackpackEquipRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t contentIndex = 0;
    // The slot to equip into. It is a different numbering from `slotId`, which locates the
    // backpack, and from `contentIndex`, which locates the item inside it.
    int32_t equipSlotId = 0;
    std::string item;

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.contentIndex, self.equipSlotId, self.item);
    }
};

/// Uses an entry, or places it as a build.
struct BackpackUseRequestMsg {
    static constexpr auto kId = MessageId::BackpackUseRequestMsg;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t contentIndex = 0;
    std::string item;
    // Selects between the two uses: when false, the position and flip below have no meaning and
    // can keep their initial values.
    bool isBuild = false;
    float posX = 0;
    float posY = 0;
    bool flipX = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.slotType, self.slotId, self.contentIndex, self.item);
        // The four build fields are handed over as one group, separate from the fields that name
        // the entry, and stay last. They belong together: a position is of no use without
        // `isBuild`.
        wire.TrailingGroup(self.isBuild, self.posX, self.posY, self.flipX);
    }
};

namespace MessageCodec {

// `Unpack` must remain a static member for these lines to compile, since a reference cannot bind
// to a non-static member function.
inline constexpr auto& UnpackBackpackOpenRequest = Codec<BackpackOpenRequestMsg>::Unpack;
inline constexpr auto& UnpackBackpackContents = Codec<BackpackContentsMsg>::Unpack;
inline constexpr auto& UnpackBackpackDepositRequest = Codec<BackpackDepositRequestMsg>::Unpack;
inline constexpr auto& UnpackBackpackWithdrawRequest = Codec<BackpackWithdrawRequestMsg>::Unpack;
inline constexpr auto& UnpackBackpackMoveRequest = Codec<BackpackMoveRequestMsg>::Unpack;
inline constexpr auto& UnpackBackpackActionResponse = Codec<BackpackActionResponseMsg>::Unpack;
inline constexpr auto& UnpackBackpackDeleteRequest = Codec<BackpackDeleteRequestMsg>::Unpack;
inline constexpr auto& UnpackBackpackSplitRequest = Codec<BackpackSplitRequestMsg>::Unpack;
inline constexpr auto& UnpackBackpackEquipRequest = Codec<BackpackEquipRequestMsg>::Unpack;
inline constexpr auto& UnpackBackpackUseRequest = Codec<BackpackUseRequestMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
