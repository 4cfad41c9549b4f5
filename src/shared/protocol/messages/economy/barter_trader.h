// Barter and crafting by recipe, and buying and selling at traders.

#pragma once

#include <cstdint>
#include <string>

#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

struct BarterRequest {
    // Ties the type to its message id at compile time. Being static, it is no part of a record's
    // data, and `Layout` does not list it.
    static constexpr auto kId = MessageId::BarterRequest;

    std::string itemName;
    int32_t amount = 0;
    int32_t workbenchId = 0;  ///< Where the item is crafted; 0 for barter.

    // `wire` and `self` are generic, so one listing serves different wire objects, and const or
    // mutable records alike. The order of the calls is the order of the fields.
    static void Layout(auto& wire, auto& self) {
        wire(self.itemName);
        // The trailing fields come after `itemName`, `amount` before `workbenchId`. The 1 passed
        // here is not the member's initial value: a request built in code holds 0 until an amount
        // is set.
        wire.Trailing(self.amount, 1);
        wire.Trailing(self.workbenchId);
    }
};

struct BarterResponse {
    static constexpr auto kId = MessageId::BarterResponse;

    bool success = false;
    std::string message;
    int32_t newMoney = 0;

    // Nothing here branches on `success`, so `message` and `newMoney` are listed for a failed
    // barter too.
    static void Layout(auto& wire, auto& self) { wire(self.success, self.message, self.newMoney); }
};

struct GetBarterItemsResponse {
    static constexpr auto kId = MessageId::GetBarterItemsResponse;

    std::string itemsData;

    static void Layout(auto& wire, auto& self) { wire(self.itemsData); }
};

struct BuyItemRequest {
    static constexpr auto kId = MessageId::BuyItemRequest;

    std::string itemName;
    int32_t amount = 0;

    // `amount` is a plain field here, not a trailing one as in BarterRequest, so the two layouts
    // are not interchangeable.
    static void Layout(auto& wire, auto& self) { wire(self.itemName, self.amount); }
};

struct BuyItemResponse {
    static constexpr auto kId = MessageId::BuyItemResponse;

    bool ok = false;
    std::string error;
    int32_t newBalance = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.newBalance); }
};

struct SellItemRequest {
    static constexpr auto kId = MessageId::SellItemRequest;

    SlotType slotType = SlotType::Inventory;
    std::string itemName;
    int32_t slotId = 0;
    int32_t amount = 0;

    // The item is given twice, by slot and by name. `slotId` has a meaning only together with
    // `slotType`.
    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.itemName, self.slotId, self.amount); }
};

struct SellItemResponse {
    static constexpr auto kId = MessageId::SellItemResponse;

    bool ok = false;
    std::string error;
    int32_t newBalance = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.newBalance); }
};

namespace MessageCodec {

// These are references to the codecs' own functions, not wrappers. `auto&` can bind only while
// `Unpack` names a single function, so an overload would break every line here.
inline constexpr auto& UnpackBarterRequest = Codec<BarterRequest>::Unpack;
inline constexpr auto& UnpackBarterResponse = Codec<BarterResponse>::Unpack;
inline constexpr auto& UnpackGetBarterItemsResponse = Codec<GetBarterItemsResponse>::Unpack;
inline constexpr auto& UnpackBuyItemRequest = Codec<BuyItemRequest>::Unpack;
inline constexpr auto& UnpackBuyItemResponse = Codec<BuyItemResponse>::Unpack;
inline constexpr auto& UnpackSellItemRequest = Codec<SellItemRequest>::Unpack;
inline constexpr auto& UnpackSellItemResponse = Codec<SellItemResponse>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
