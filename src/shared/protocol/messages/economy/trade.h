// Direct trade between two players.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

/// Both sides edit and get ready, then both confirm.
enum class TradePhase : int32_t { Editing, Locking, Locked, Confirming };

struct TradeInviteRequest {
    static constexpr auto kId = MessageId::TradeInviteRequest;

    // The other player is named by text here; once the trade runs, its requests name no partner at
    // all.
    std::string targetName;

    static void Layout(auto& wire, auto& self) { wire(self.targetName); }
};

struct TradeInviteNotify {
    static constexpr auto kId = MessageId::TradeInviteNotify;

    std::string proposerName;

    static void Layout(auto& wire, auto& self) { wire(self.proposerName); }
};

struct TradeInviteResponse {
    static constexpr auto kId = MessageId::TradeInviteResponse;

    // The answer does not say which invitation it belongs to, so the receiver has to know that
    // from its own state.
    bool accepted = false;

    static void Layout(auto& wire, auto& self) { wire(self.accepted); }
};

/// One occupied trade slot.
struct TradeSlotItem {
    std::string itemName;
    int32_t amount = 0;
    int32_t upgradeLevel = 0;
    int32_t paintColor = 0;  ///< 1 to 8, or 0 for none. Travels in the state's tail.

    // `paintColor` is left out on purpose: TradeStateMsg sends it later. Adding it here as well
    // would send it twice and change the format of every item.
    static void Layout(auto& wire, auto& self) { wire(self.itemName, self.amount, self.upgradeLevel); }
};

/// The whole trade, sent after each change.
struct TradeStateMsg {
    static constexpr auto kId = MessageId::TradeStateMsg;

    std::string partnerName;
    // Travels as the enumerator's number, Editing 0 to Confirming 3, so reordering or inserting
    // phases changes what a received number means.
    TradePhase phase = TradePhase::Editing;
    // Meaningful in the phases Locking and Confirming only.
    float timer = 0;  ///< Seconds left while locking or confirming.
    // "My" and "partner" are relative to the receiver, so the two players need mirrored copies:
    // what one gets as `myItems`, the other gets as `partnerItems`.
    std::vector<TradeSlotItem> myItems;
    std::vector<TradeSlotItem> partnerItems;
    int32_t myGold = 0;
    int32_t partnerGold = 0;
    bool myReady = false;
    bool partnerReady = false;
    bool myConfirmed = false;
    bool partnerConfirmed = false;

    static void Layout(auto& wire, auto& self) {
        // Both item lists are passed twice, first for the entries and at the very end for their
        // paints. An item with paint 3 gives its name, amount and level in the first pass, and the
        // 3 follows after `partnerConfirmed`. The entries must come first, so that a reader has
        // something to attach the paints to. `timer` is a float in memory but a double on the
        // wire; that widening is exact, so the value comes back unchanged.
        wire(self.partnerName, self.phase, SentAs<double>(self.timer), self.myItems, self.partnerItems, self.myGold,
             self.partnerGold, self.myReady, self.partnerReady, self.myConfirmed, self.partnerConfirmed,
             SentAs<form::PaintsTail>(self.myItems), SentAs<form::PaintsTail>(self.partnerItems));
    }
};

struct TradeSetGoldRequest {
    static constexpr auto kId = MessageId::TradeSetGoldRequest;

    int32_t gold = 0;

    static void Layout(auto& wire, auto& self) { wire(self.gold); }
};

struct TradeAddItemRequest {
    static constexpr auto kId = MessageId::TradeAddItemRequest;

    SlotType fromSlotType = SlotType::Inventory;
    // Read together with `fromSlotType`; the place in the trade is the separate
    // `targetTradeIndex`.
    int32_t fromSlotId = 0;
    int32_t amount = 0;
    // Starts at -1, so a sender that does not care about the place can leave it alone.
    int32_t targetTradeIndex = -1;  ///< -1 for any.

    static void Layout(auto& wire, auto& self) {
        wire(self.fromSlotType, self.fromSlotId, self.amount, self.targetTradeIndex);
    }
};

struct TradeRemoveItemRequest {
    static constexpr auto kId = MessageId::TradeRemoveItemRequest;

    int32_t tradeSlotIndex = 0;
    // The initial value is therefore a request for the whole slot, not for nothing.
    int32_t amount = 0;           ///< 0 takes the whole slot back.
    // Held as a plain number because -1 is not a slot type; that case has to be ruled out before
    // the value is used as a `SlotType`.
    int32_t targetSlotType = -1;  ///< A `SlotType` number, or -1 for any.
    int32_t targetSlotId = -1;

    static void Layout(auto& wire, auto& self) {
        wire(self.tradeSlotIndex, self.amount, self.targetSlotType, self.targetSlotId);
    }
};

struct TradeReadyRequest {
    static constexpr auto kId = MessageId::TradeReadyRequest;

    // Carries the wanted state rather than a toggle, so sending the same value twice asks for
    // nothing new, and false withdraws readiness.
    bool ready = false;

    static void Layout(auto& wire, auto& self) { wire(self.ready); }
};

// Has no fields and hence no `Layout`; the id alone is the message. The codec has to accept such a
// type, as TradeCancelRequest is built the same way.
struct TradeConfirmRequest {
    static constexpr auto kId = MessageId::TradeConfirmRequest;
};

struct TradeCancelRequest {
    static constexpr auto kId = MessageId::TradeCancelRequest;
};

struct TradeEndedMsg {
    static constexpr auto kId = MessageId::TradeEndedMsg;

    bool success = false;
    // Listed for a successful trade as well, where it may be empty.
    std::string reason;

    static void Layout(auto& wire, auto& self) { wire(self.success, self.reason); }
};

struct TradeReorderRequest {
    static constexpr auto kId = MessageId::TradeReorderRequest;

    // Both indexes refer to places within the trade, not to inventory slots.
    int32_t fromIndex = 0;
    int32_t toIndex = 0;

    static void Layout(auto& wire, auto& self) { wire(self.fromIndex, self.toIndex); }
};

struct TradeSplitRequest {
    static constexpr auto kId = MessageId::TradeSplitRequest;

    int32_t tradeSlotIndex = 0;
    // The size of the part to split off. The request names no place for it, so choosing one is
    // left to the receiver.
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.tradeSlotIndex, self.amount); }
};

namespace MessageCodec {

inline constexpr auto& UnpackTradeInviteRequest = Codec<TradeInviteRequest>::Unpack;
inline constexpr auto& UnpackTradeInviteNotify = Codec<TradeInviteNotify>::Unpack;
inline constexpr auto& UnpackTradeInviteResponse = Codec<TradeInviteResponse>::Unpack;
// Here and for UnpackTradeEnded the name is shorter than the message id, which keeps its `Msg`
// ending.
inline constexpr auto& UnpackTradeState = Codec<TradeStateMsg>::Unpack;
inline constexpr auto& UnpackTradeSetGoldRequest = Codec<TradeSetGoldRequest>::Unpack;
inline constexpr auto& UnpackTradeAddItemRequest = Codec<TradeAddItemRequest>::Unpack;
inline constexpr auto& UnpackTradeRemoveItemRequest = Codec<TradeRemoveItemRequest>::Unpack;
inline constexpr auto& UnpackTradeReadyRequest = Codec<TradeReadyRequest>::Unpack;
inline constexpr auto& UnpackTradeConfirmRequest = Codec<TradeConfirmRequest>::Unpack;
inline constexpr auto& UnpackTradeCancelRequest = Codec<TradeCancelRequest>::Unpack;
inline constexpr auto& UnpackTradeEnded = Codec<TradeEndedMsg>::Unpack;
inline constexpr auto& UnpackTradeReorderRequest = Codec<TradeReorderRequest>::Unpack;
inline constexpr auto& UnpackTradeSplitRequest = Codec<TradeSplitRequest>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
