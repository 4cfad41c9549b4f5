/*
 * Builds the client's requests for player trades, duels, item buying and selling, auctions and buy
 * orders. Nearly all of them only copy arguments into a message struct and pass it to Send; the
 * duel invite also reads live player data through a service. No trade or order state is kept here,
 * so the caller is responsible for issuing the steps in a sensible order.
 */
#include <utility>

#include "client/net/request_senders.h"
#include "client/outlets/players_outlet.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/auction.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/modes/duel.h"

namespace cinder {

void RequestSenders::SendTradeInvite(std::string targetName) {
    Send(TradeInviteRequest{.targetName = std::move(targetName)});
}

// Carries only the answer and no inviter name or invite id, so the message itself does not say
// which invite is meant.
void RequestSenders::SendTradeInviteResponse(bool accepted) {
    Send(TradeInviteResponse{.accepted = accepted});
}

void RequestSenders::SendTradeSetGold(int32_t gold) {
    Send(TradeSetGoldRequest{.gold = gold});
}

// The source slot uses the SlotType enum, while SendTradeRemoveItem takes its target slot type as
// a plain int32_t and needs a conversion from callers holding the enum.
void RequestSenders::SendTradeAddItem(SlotType fromType, int32_t fromSlotId, int32_t amount, int32_t targetTradeIndex) {
    Send(TradeAddItemRequest{
        .fromSlotType = fromType, .fromSlotId = fromSlotId, .amount = amount, .targetTradeIndex = targetTradeIndex});
}

void RequestSenders::SendTradeRemoveItem(int32_t tradeSlotIndex, int32_t amount, int32_t targetSlotType,
                                         int32_t targetSlotId) {
    Send(TradeRemoveItemRequest{.tradeSlotIndex = tradeSlotIndex,
                                .amount = amount,
                                .targetSlotType = targetSlotType,
                                .targetSlotId = targetSlotId});
}

void RequestSenders::SendTradeReady(bool ready) {
    Send(TradeReadyRequest{.ready = ready});
}

void RequestSenders::SendTradeConfirm() {
    Send(TradeConfirmRequest{});
}

void RequestSenders::SendTradeCancel() {
    Send(TradeCancelRequest{});
}

void RequestSenders::SendTradeReorder(int32_t fromIndex, int32_t toIndex) {
    Send(TradeReorderRequest{.fromIndex = fromIndex, .toIndex = toIndex});
}

void RequestSenders::SendTradeSplit(int32_t tradeSlotIndex, int32_t amount) {
    Send(TradeSplitRequest{.tradeSlotIndex = tradeSlotIndex, .amount = amount});
}

void RequestSenders::SendDuelInvite(std::string targetName) {
    // The challenger's power is calculated when the invite is sent, so it reflects the state at
    // that moment. The PlayersOutlet service therefore has to be available before this is called.
    Send(DuelInviteRequest{.targetName = std::move(targetName),
                           .challengerPower = Service<PlayersOutlet>().CalculatePlayerPower()});
}

void RequestSenders::SendDuelResponse(bool accepted) {
    Send(DuelInviteResponse{.accepted = accepted});
}

void RequestSenders::SendBuyItem(std::string itemName, int32_t amount) {
    Send(BuyItemRequest{.itemName = std::move(itemName), .amount = amount});
}

// The item name sits between the slot type and the slot id. The two trailing integers, slotId and
// amount, can be swapped without a compile error.
void RequestSenders::SendSellItem(SlotType slotType, std::string itemName, int32_t slotId, int32_t amount) {
    Send(SellItemRequest{.slotType = slotType, .itemName = std::move(itemName), .slotId = slotId, .amount = amount});
}

void RequestSenders::SendAuctionCollect(int32_t lotId) {
    Send(AuctionCollectRequestMsg{.lotId = lotId});
}

// Page, sort mode and category are raw integers passed on unchecked; onlyMy is sent alongside
// buyerName and does not replace it.
void RequestSenders::SendBuyOrderList(int32_t page, std::string buyerName, int32_t sortMode, int32_t category,
                                      bool onlyMy) {
    Send(BuyOrderListRequestMsg{
        .page = page, .buyerName = std::move(buyerName), .sortMode = sortMode, .category = category, .onlyMy = onlyMy});
}

void RequestSenders::SendBuyOrderCreate(std::string itemName, int32_t amount, int32_t price) {
    Send(BuyOrderCreateRequestMsg{.itemName = std::move(itemName), .amount = amount, .price = price});
}

// The goods are identified by slot alone, with no item name or amount in the message.
void RequestSenders::SendBuyOrderFulfill(int32_t orderId, SlotType slotType, int32_t slotId) {
    Send(BuyOrderFulfillRequestMsg{.orderId = orderId, .slotType = slotType, .slotId = slotId});
}

void RequestSenders::SendBuyOrderCancel(int32_t orderId) {
    Send(BuyOrderCancelRequestMsg{.orderId = orderId});
}

void RequestSenders::SendBuyOrderCollect(int32_t orderId) {
    Send(BuyOrderCollectRequestMsg{.orderId = orderId});
}

// Takes the whole list in one message, so several prices can be asked for at once; an empty list
// is still sent.
void RequestSenders::SendAuctionPriceStats(std::vector<std::string> itemNames) {
    Send(AuctionPriceStatsRequestMsg{.itemNames = std::move(itemNames)});
}

void RequestSenders::SendUpgradePityRequest(int32_t level) {
    Send(UpgradePityRequestMsg{.level = level});
}

}  // namespace cinder
