// The auction house: lots, buy orders and price statistics. Pages count from 0.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

namespace form {
// Only declared here, as the layouts below use them just as names inside SentAs. Layout is a
// template, so the bodies are needed only when a codec is instantiated, which auction.cpp does
// after defining them. Instantiating those layouts where the definitions cannot be seen would not
// compile.
struct LotPaintsTail;
struct PriceStatsNames;
}  // namespace form

struct AuctionListRequestMsg {
    static constexpr auto kId = MessageId::AuctionListRequest;

    int32_t page = 0;
    // Sent whether or not onlyMy is set, since Layout has no branch.
    std::string sellerName;  ///< The asking player's own name.
    int32_t sortMode = 0;
    int32_t category = 0;  ///< An item type; 0 for all.
    bool onlyMy = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.page, self.sellerName, self.sortMode, self.category, self.onlyMy);
    }
};

/// One listing.
struct AuctionLot {
    int32_t lotId = 0;
    std::string sellerName;
    std::string itemName;
    int32_t amount = 0;
    // A lot of 10 items at 500 thus costs 50 each; divide by amount before comparing it with
    // AuctionPriceStat::avgUnitPrice.
    int32_t price = 0;        ///< For the whole lot.
    int64_t expiresAt = 0;    ///< Unix seconds.
    // Buy orders use the same numbers, except that 1 there means fulfilled.
    int32_t status = 0;       ///< 0 active, 1 sold, 2 cancelled, 3 collected.
    int32_t pendingGold = 0;  ///< Waiting for the seller.
    // Left out of this record's Layout on purpose of the format: LotPaintsTail fills both fields
    // after the whole list has been read, and they stay 0 in a new lot if the payload has no tail.
    int32_t paintColor = 0;   ///< Travels in the list's tail, with `upgradeLevel`.
    int32_t upgradeLevel = 0;

    static void Layout(auto& wire, auto& self) {
        // The time goes out as a double, which holds whole numbers exactly up to 2^53. Unix
        // seconds such as 1700000000 are far below that, so the conversion back to int64_t loses
        // nothing.
        wire(self.lotId, self.sellerName, self.itemName, self.amount, self.price, SentAs<double>(self.expiresAt),
             self.status, self.pendingGold);
    }
};

struct AuctionListResponseMsg {
    static constexpr auto kId = MessageId::AuctionListResponse;

    std::vector<AuctionLot> lots;
    int32_t page = 0;
    bool hasMore = false;
    int32_t myLotCount = 0;
    int32_t maxLotsPerPlayer = 0;
    int32_t totalCount = 0;

    static void Layout(auto& wire, auto& self) {
        // lots appears twice: first the entries themselves, then, after totalCount, their paints
        // and levels. The tail takes its length from the list, so the list must be read first; two
        // lots make a tail of 2 * 2 * 4 = 16 bytes.
        wire(SentAs<form::StrictList>(self.lots), self.page, self.hasMore, self.myLotCount, self.maxLotsPerPlayer,
             self.totalCount, SentAs<form::LotPaintsTail>(self.lots));
    }
};

struct AuctionCreateRequestMsg {
    static constexpr auto kId = MessageId::AuctionCreateRequest;

    std::string itemName;
    int32_t amount = 0;
    int32_t price = 0;
    // Says which container slotId belongs to; the number means nothing without it.
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.itemName, self.amount, self.price, self.slotType, self.slotId);
    }
};

// myLotCount lets the client update its count without asking for the list again. The limit to
// compare it with, maxLotsPerPlayer, comes only with AuctionListResponseMsg.
struct AuctionCreateResponseMsg {
    static constexpr auto kId = MessageId::AuctionCreateResponse;

    bool ok = false;
    std::string error;
    int32_t lotId = 0;
    int32_t myLotCount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.lotId, self.myLotCount); }
};

// There is no amount, so a lot can be bought only as a whole, in keeping with a price that covers
// all of it.
struct AuctionBuyRequestMsg {
    static constexpr auto kId = MessageId::AuctionBuyRequest;

    int32_t lotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.lotId); }
};

// Names the item and amount but not the lot, so a client that needs the lotId must remember which
// one it asked for.
struct AuctionBuyResponseMsg {
    static constexpr auto kId = MessageId::AuctionBuyResponse;

    bool ok = false;
    std::string error;
    std::string itemName;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.itemName, self.amount); }
};

struct AuctionCancelRequestMsg {
    static constexpr auto kId = MessageId::AuctionCancelRequest;

    int32_t lotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.lotId); }
};

// Returns the new lot count without the lotId, so the client has to know which lot it was
// cancelling.
struct AuctionCancelResponseMsg {
    static constexpr auto kId = MessageId::AuctionCancelResponse;

    bool ok = false;
    std::string error;
    int32_t myLotCount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.myLotCount); }
};

struct AuctionCollectRequestMsg {
    static constexpr auto kId = MessageId::AuctionCollectRequest;

    int32_t lotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.lotId); }
};

// Collecting from a lot yields gold, the seller's side of the trade; the answer for a buy order,
// BuyOrderCollectResponseMsg, yields items instead.
struct AuctionCollectResponseMsg {
    static constexpr auto kId = MessageId::AuctionCollectResponse;

    bool ok = false;
    std::string error;
    int32_t lotId = 0;
    int32_t goldReceived = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.lotId, self.goldReceived); }
};

// Matches AuctionListRequestMsg in field types and order, with the buyer's name in place of the
// seller's, so kId alone decides which list is asked for.
struct BuyOrderListRequestMsg {
    static constexpr auto kId = MessageId::BuyOrderListRequest;

    int32_t page = 0;
    std::string buyerName;  ///< The asking player's own name.
    int32_t sortMode = 0;
    int32_t category = 0;  ///< An item type; 0 for all.
    bool onlyMy = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.page, self.buyerName, self.sortMode, self.category, self.onlyMy);
    }
};

/// An offer to buy items.
struct AuctionBuyOrder {
    int32_t orderId = 0;
    std::string buyerName;
    std::string itemName;
    int32_t amount = 0;
    int32_t price = 0;
    int32_t commission = 0;
    // Sent as a double like AuctionLot::expiresAt, and exact for the same reason.
    int64_t expiresAt = 0;  ///< Unix seconds.
    int32_t status = 0;     ///< 0 active, 1 fulfilled, 2 cancelled, 3 collected.
    std::string sellerName;

    // Every field of the order is sent here. There are no paint or upgrade fields as in
    // AuctionLot, so the list of orders needs no tail.
    static void Layout(auto& wire, auto& self) {
        wire(self.orderId, self.buyerName, self.itemName, self.amount, self.price, self.commission,
             SentAs<double>(self.expiresAt), self.status, self.sellerName);
    }
};

struct BuyOrderListResponseMsg {
    static constexpr auto kId = MessageId::BuyOrderListResponse;

    std::vector<AuctionBuyOrder> orders;
    int32_t page = 0;
    bool hasMore = false;
    int32_t myOrderCount = 0;
    int32_t maxOrdersPerPlayer = 0;
    int32_t totalCount = 0;

    static void Layout(auto& wire, auto& self) {
        // Follows AuctionListResponseMsg up to totalCount and ends there.
        wire(SentAs<form::StrictList>(self.orders), self.page, self.hasMore, self.myOrderCount, self.maxOrdersPerPlayer,
             self.totalCount);
    }
};

// Names no slot, unlike AuctionCreateRequestMsg, which offers an item out of one. The commission
// is not sent either; the client learns it from the response.
struct BuyOrderCreateRequestMsg {
    static constexpr auto kId = MessageId::BuyOrderCreateRequest;

    std::string itemName;
    int32_t amount = 0;
    int32_t price = 0;

    static void Layout(auto& wire, auto& self) { wire(self.itemName, self.amount, self.price); }
};

// On a refusal the id, count and commission still travel, as 0 unless the sender set them, so look
// at ok first.
struct BuyOrderCreateResponseMsg {
    static constexpr auto kId = MessageId::BuyOrderCreateResponse;

    bool ok = false;
    std::string error;
    int32_t orderId = 0;
    int32_t myOrderCount = 0;
    int32_t commission = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.ok, self.error, self.orderId, self.myOrderCount, self.commission);
    }
};

// Gives the slot to deliver from but no amount, so the request has no way to ask for a partial
// delivery.
struct BuyOrderFulfillRequestMsg {
    static constexpr auto kId = MessageId::BuyOrderFulfillRequest;

    int32_t orderId = 0;
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.orderId, self.slotType, self.slotId); }
};

// The gold is reported right here, while the seller of a lot has it wait in pendingGold and asks
// for it with AuctionCollectRequestMsg. The order's id is not repeated.
struct BuyOrderFulfillResponseMsg {
    static constexpr auto kId = MessageId::BuyOrderFulfillResponse;

    bool ok = false;
    std::string error;
    std::string itemName;
    int32_t amount = 0;
    int32_t goldReceived = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.ok, self.error, self.itemName, self.amount, self.goldReceived);
    }
};

struct BuyOrderCancelRequestMsg {
    static constexpr auto kId = MessageId::BuyOrderCancelRequest;

    int32_t orderId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.orderId); }
};

// Reports a refund, which AuctionCancelResponseMsg has no field for, along with the new order
// count. It does not name the order.
struct BuyOrderCancelResponseMsg {
    static constexpr auto kId = MessageId::BuyOrderCancelResponse;

    bool ok = false;
    std::string error;
    int32_t myOrderCount = 0;
    int32_t refund = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.myOrderCount, self.refund); }
};

struct BuyOrderCollectRequestMsg {
    static constexpr auto kId = MessageId::BuyOrderCollectRequest;

    int32_t orderId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.orderId); }
};

// Tells the buyer which items came out of the order; compare AuctionCollectResponseMsg, which
// reports gold.
struct BuyOrderCollectResponseMsg {
    static constexpr auto kId = MessageId::BuyOrderCollectResponse;

    bool ok = false;
    std::string error;
    int32_t orderId = 0;
    std::string itemName;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.orderId, self.itemName, self.amount); }
};

struct AuctionPriceStatsRequestMsg {
    static constexpr auto kId = MessageId::AuctionPriceStatsRequest;

    // To ask about 100 items, send two requests, one with 64 names and one with 36. In a single
    // request the last 36 would be written but dropped by the reader, with no error to show it.
    std::vector<std::string> itemNames;  ///< Only the first 64 arrive.

    static void Layout(auto& wire, auto& self) { wire(SentAs<form::PriceStatsNames>(self.itemNames)); }
};

/// An item's average price.
struct AuctionPriceStat {
    std::string itemName;
    // Per single item, unlike AuctionLot::price: an average of 2.5 corresponds to a price of 25
    // for a lot of 10.
    float avgUnitPrice = 0;
    int32_t sampleCount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.itemName, self.avgUnitPrice, self.sampleCount); }
};

struct AuctionPriceStatsResponseMsg {
    static constexpr auto kId = MessageId::AuctionPriceStatsResponse;

    // Entries carry their own itemName, so match them by name and not by position in the request,
    // whose names past the 64th are never read.
    std::vector<AuctionPriceStat> stats;

    static void Layout(auto& wire, auto& self) { wire(self.stats); }
};

namespace MessageCodec {

// These names are bound to the codecs' static functions at compile time, and inline lets every
// includer share them. The functions themselves are compiled in auction.cpp, the one place where
// the special forms of the lot list and the price request are defined, so a new message needs an
// instantiation there as well as a name here.
inline constexpr auto& UnpackAuctionListRequest = Codec<AuctionListRequestMsg>::Unpack;
inline constexpr auto& UnpackAuctionListResponse = Codec<AuctionListResponseMsg>::Unpack;
inline constexpr auto& UnpackAuctionCreateRequest = Codec<AuctionCreateRequestMsg>::Unpack;
inline constexpr auto& UnpackAuctionCreateResponse = Codec<AuctionCreateResponseMsg>::Unpack;
inline constexpr auto& UnpackAuctionBuyRequest = Codec<AuctionBuyRequestMsg>::Unpack;
inline constexpr auto& UnpackAuctionBuyResponse = Codec<AuctionBuyResponseMsg>::Unpack;
inline constexpr auto& UnpackAuctionCancelRequest = Codec<AuctionCancelRequestMsg>::Unpack;
inline constexpr auto& UnpackAuctionCancelResponse = Codec<AuctionCancelResponseMsg>::Unpack;
inline constexpr auto& UnpackAuctionCollectRequest = Codec<AuctionCollectRequestMsg>::Unpack;
inline constexpr auto& UnpackAuctionCollectResponse = Codec<AuctionCollectResponseMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderListRequest = Codec<BuyOrderListRequestMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderListResponse = Codec<BuyOrderListResponseMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderCreateRequest = Codec<BuyOrderCreateRequestMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderCreateResponse = Codec<BuyOrderCreateResponseMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderFulfillRequest = Codec<BuyOrderFulfillRequestMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderFulfillResponse = Codec<BuyOrderFulfillResponseMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderCancelRequest = Codec<BuyOrderCancelRequestMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderCancelResponse = Codec<BuyOrderCancelResponseMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderCollectRequest = Codec<BuyOrderCollectRequestMsg>::Unpack;
inline constexpr auto& UnpackBuyOrderCollectResponse = Codec<BuyOrderCollectResponseMsg>::Unpack;
inline constexpr auto& UnpackAuctionPriceStatsRequest = Codec<AuctionPriceStatsRequestMsg>::Unpack;
inline constexpr auto& UnpackAuctionPriceStatsResponse = Codec<AuctionPriceStatsResponseMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
