// Declares the records of the economy messages, for headers that only pass them on.

#pragma once

#include <cstdint>

#include "shared/protocol/messages/message_list.h"

namespace cinder {

// An opaque declaration: it fixes the size, so the enum can be passed by value, but the
// enumerators stay unknown until trade.h is included. The underlying type must match the
// definition there, or a file that sees both will not compile.
enum class TradePhase : int32_t;

// Structures that these messages and their JSON texts hold.
struct AuctionBuyOrder;
// These stay incomplete here. References, pointers and function declarations work with them, but
// reading a member or taking the size needs the defining header.
struct AuctionLot;
struct AuctionPriceStat;
// Held by CaseListResponseMsg and, having no `kId`, not a message by itself; that is why it stays
// out of the list below.
struct CaseInfo;
struct CaseItemInfo;
// Also only a part of a message, in spite of its ending: it has a `Layout` but no `kId`, and
// travels inside FishingPondsResponseMsg.
struct FishingPondMsg;
// TradeStateMsg holds two lists of these, one for each side of the trade.
struct TradeSlotItem;

// clang-format off
/// Declares, and lists, the economy message records under the header that defines them.
using EconomyMessages = MessageList<
    // auction.h
    struct AuctionListRequestMsg,
    struct AuctionListResponseMsg,
    struct AuctionCreateRequestMsg,
    struct AuctionCreateResponseMsg,
    struct AuctionBuyRequestMsg,
    struct AuctionBuyResponseMsg,
    struct AuctionCancelRequestMsg,
    struct AuctionCancelResponseMsg,
    struct AuctionCollectRequestMsg,
    struct AuctionCollectResponseMsg,
    struct BuyOrderListRequestMsg,
    struct BuyOrderListResponseMsg,
    struct BuyOrderCreateRequestMsg,
    struct BuyOrderCreateResponseMsg,
    struct BuyOrderFulfillRequestMsg,
    struct BuyOrderFulfillResponseMsg,
    struct BuyOrderCancelRequestMsg,
    struct BuyOrderCancelResponseMsg,
    struct BuyOrderCollectRequestMsg,
    struct BuyOrderCollectResponseMsg,
    struct AuctionPriceStatsRequestMsg,
    struct AuctionPriceStatsResponseMsg,

    // barter_trader.h
    struct BarterRequest,
    struct BarterResponse,
    struct GetBarterItemsResponse,
    struct BuyItemRequest,
    struct BuyItemResponse,
    struct SellItemRequest,
    struct SellItemResponse,

    // case_fishing_emote.h
    struct FishingStartRequestMsg,
    struct FishingStartResponseMsg,
    struct FishingCatchRequestMsg,
    struct FishingCatchResponseMsg,
    struct FishingPondsRequestMsg,
    struct FishingPondsResponseMsg,
    struct CaseOpenRequestMsg,
    struct CaseOpenResponseMsg,
    struct CaseListRequestMsg,
    struct CaseListResponseMsg,
    struct AdRewardClaimRequestMsg,
    struct AdRewardClaimResponseMsg,
    struct EmotePlayRequestMsg,
    struct EmoteUnlocksRequestMsg,
    struct EmoteUnlocksMsg,

    // trade.h
    struct TradeInviteRequest,
    struct TradeInviteNotify,
    struct TradeInviteResponse,
    struct TradeStateMsg,
    struct TradeSetGoldRequest,
    struct TradeAddItemRequest,
    struct TradeRemoveItemRequest,
    struct TradeReadyRequest,
    struct TradeConfirmRequest,
    struct TradeCancelRequest,
    struct TradeEndedMsg,
    struct TradeReorderRequest,
    struct TradeSplitRequest>;
// clang-format on

}  // namespace cinder
