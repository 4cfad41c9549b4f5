// Trade between players. Nobody else plays against the stand-in, so whoever a player invites accepts at once and
// trades from the stand-in's side: he offers a can of stew and 100 gold, is ready once the player is, and confirms
// once the player has. The phases run as the game server's do: editing, a locking countdown, the confirmations and a
// last countdown, after which the items and the gold change hands, less the transfer fee.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr size_t kOfferSlots = 6;
constexpr Seconds kLockingTime = 3s;
constexpr Seconds kConfirmingTime = 2s;
constexpr int32_t kPartnerGold = 100;

/// One of the player's offered stacks, with the slot it comes from.
struct Offered {
    TradeSlotItem item;
    SlotType fromType = SlotType::Inventory;
    int32_t fromSlot = -1;
};

/// The trade of one connection; it ends with it.
struct TradeSession {
    bool active = false;
    int32_t serial = 0;  ///< Counts the phases, so that a countdown of an earlier one does nothing.
    std::string partner;
    TradePhase phase = TradePhase::Editing;
    double phaseEnds = 0;
    std::array<Offered, kOfferSlots> mine;
    int32_t myGold = 0;
    bool myReady = false;
    bool myConfirmed = false;
};

TradeSession& SessionOf(Peer& player) {
    return player.State<TradeSession>();
}

int32_t Fee(int32_t gold) {
    return gold < 1 ? 0 : static_cast<int32_t>(std::ceil(gold * 0.02));
}

void SendState(StandIn& server, Peer& player) {
    const TradeSession& trade = SessionOf(player);
    TradeStateMsg state{.partnerName = trade.partner,
                        .phase = trade.phase,
                        .timer = static_cast<float>(std::max(0.0, trade.phaseEnds - server.Now().count())),
                        .myGold = trade.myGold,
                        .partnerGold = kPartnerGold,
                        .myReady = trade.myReady,
                        .partnerReady = trade.myReady,
                        .myConfirmed = trade.myConfirmed,
                        .partnerConfirmed = trade.myConfirmed};
    for (const Offered& each : trade.mine) state.myItems.push_back(each.item);
    state.partnerItems.resize(kOfferSlots);
    state.partnerItems[0] = {.itemName = "Тушёнка", .amount = 2};
    player.Send(state);
}

void End(Peer& player, bool success, std::string reason) {
    SessionOf(player) = {};
    player.Send(TradeEndedMsg{.success = success, .reason = std::move(reason)});
}

void Complete(StandIn& server, Peer& player) {
    TradeSession& trade = SessionOf(player);
    int32_t& money = player.character->money;
    if (money < trade.myGold + Fee(trade.myGold)) return End(player, false, "Не хватает золота на обмен.");
    for (const Offered& each : trade.mine) {
        StoredSlot* slot = each.item.itemName.empty() ? nullptr : PlayerSlot(player, each.fromType, each.fromSlot);
        if (!each.item.itemName.empty() &&
            (!slot || slot->item != each.item.itemName || slot->amount < each.item.amount)) {
            return End(player, false, "Предметы обмена изменились.");
        }
    }
    for (const Offered& each : trade.mine) {
        if (each.item.itemName.empty()) continue;
        StoredSlot* slot = PlayerSlot(player, each.fromType, each.fromSlot);
        slot->amount -= each.item.amount;
        if (slot->amount < 1) *slot = {};
        SendSlotState(player, each.fromType, each.fromSlot);
    }
    money += kPartnerGold - trade.myGold - Fee(trade.myGold);
    GiveItems(server, player, "Тушёнка", 2);
    player.Send(OwnerMoneyDeltaMsg{.money = money});
    server.SaveSoon();
    End(player, true, "Обмен завершён.");
}

/// Moves the trade on to `phase`, and a countdown on after its time.
void EnterPhase(StandIn& server, Peer& player, TradePhase phase, Seconds length = {}) {
    TradeSession& trade = SessionOf(player);
    trade.phase = phase;
    trade.phaseEnds = server.Now().count() + length.count();
    const int32_t serial = ++trade.serial;
    SendState(server, player);
    if (length <= Seconds{}) return;
    const std::string name = player.character->name;
    server.After(length, [&server, name, serial, phase] {
        Peer* peer = server.FindPlayer(name);
        if (!peer || !SessionOf(*peer).active || SessionOf(*peer).serial != serial) return;
        if (phase == TradePhase::Locking) return EnterPhase(server, *peer, TradePhase::Locked);
        Complete(server, *peer);
    });
}

bool Editing(Peer& player) {
    const TradeSession& trade = SessionOf(player);
    return trade.active && trade.phase == TradePhase::Editing;
}

void Add(StandIn& server, Peer& player, const TradeAddItemRequest& request) {
    if (!Editing(player)) return;
    TradeSession& trade = SessionOf(player);
    const StoredSlot* slot = PlayerSlot(player, request.fromSlotType, request.fromSlotId);
    if (!slot || slot->IsEmpty() || request.amount < 1 || request.amount > slot->amount)
        return SendState(server, player);
    for (const Offered& each : trade.mine) {
        if (each.fromType == request.fromSlotType && each.fromSlot == request.fromSlotId &&
            !each.item.itemName.empty()) {
            player.Tell("Этот предмет уже в обмене.");
            return SendState(server, player);
        }
    }
    int32_t index = request.targetTradeIndex;
    if (index < 0 || index >= static_cast<int32_t>(kOfferSlots) || !trade.mine[index].item.itemName.empty()) {
        const auto free =
            std::ranges::find_if(trade.mine, [](const Offered& each) { return each.item.itemName.empty(); });
        if (free == trade.mine.end()) return SendState(server, player);
        index = static_cast<int32_t>(free - trade.mine.begin());
    }
    trade.mine[index] = {.item = {.itemName = slot->item, .amount = request.amount, .upgradeLevel = slot->level},
                         .fromType = request.fromSlotType,
                         .fromSlot = request.fromSlotId};
    trade.myReady = false;
    SendState(server, player);
}

void Remove(StandIn& server, Peer& player, const TradeRemoveItemRequest& request) {
    if (!Editing(player) || request.tradeSlotIndex < 0 || request.tradeSlotIndex >= static_cast<int32_t>(kOfferSlots)) {
        return;
    }
    Offered& offered = SessionOf(player).mine[request.tradeSlotIndex];
    if (request.amount > 0 && request.amount < offered.item.amount) {
        offered.item.amount -= request.amount;
    } else {
        offered = {};
    }
    SessionOf(player).myReady = false;
    SendState(server, player);
}

void Reorder(StandIn& server, Peer& player, const TradeReorderRequest& request) {
    const auto within = [](int32_t index) { return index >= 0 && index < static_cast<int32_t>(kOfferSlots); };
    if (!Editing(player) || !within(request.fromIndex) || !within(request.toIndex)) return;
    auto& mine = SessionOf(player).mine;
    std::swap(mine[request.fromIndex], mine[request.toIndex]);
    SendState(server, player);
}

}  // namespace

void InstallTrades(StandIn& server) {
    server.On<TradeInviteRequest>([&server](Peer& player, const TradeInviteRequest& request) {
        if (SessionOf(player).active) return player.Tell("Вы уже торгуете.");
        if (request.targetName.empty() || request.targetName == player.character->name) return;
        TradeSession& trade = SessionOf(player);
        trade = {.active = true, .partner = request.targetName};
        EnterPhase(server, player, TradePhase::Editing);
    });
    // An invitation that the stand-in sent is answered here: a yes starts the trade with its proposer.
    server.On<TradeInviteResponse>([&server](Peer& player, const TradeInviteResponse& response) {
        TradeSession& trade = SessionOf(player);
        if (!response.accepted || trade.active || trade.partner.empty()) return;
        trade.active = true;
        EnterPhase(server, player, TradePhase::Editing);
    });
    server.On<TradeAddItemRequest>([&server](Peer& player, const auto& request) { Add(server, player, request); });
    server.On<TradeRemoveItemRequest>(
        [&server](Peer& player, const auto& request) { Remove(server, player, request); });
    server.On<TradeReorderRequest>([&server](Peer& player, const auto& request) { Reorder(server, player, request); });
    server.On<TradeSplitRequest>([&server](Peer& player, const TradeSplitRequest&) {
        if (Editing(player)) SendState(server, player);
    });
    server.On<TradeSetGoldRequest>([&server](Peer& player, const TradeSetGoldRequest& request) {
        if (!Editing(player)) return;
        TradeSession& trade = SessionOf(player);
        trade.myGold = std::clamp(request.gold, 0, player.character->money);
        trade.myReady = false;
        SendState(server, player);
    });
    server.On<TradeReadyRequest>([&server](Peer& player, const TradeReadyRequest& request) {
        if (!Editing(player)) return;
        SessionOf(player).myReady = request.ready;
        // The partner is ready whenever the player is.
        if (request.ready) return EnterPhase(server, player, TradePhase::Locking, kLockingTime);
        SendState(server, player);
    });
    server.On<TradeConfirmRequest>([&server](Peer& player, const TradeConfirmRequest&) {
        TradeSession& trade = SessionOf(player);
        if (!trade.active || trade.phase != TradePhase::Locked) return;
        trade.myConfirmed = true;
        EnterPhase(server, player, TradePhase::Confirming, kConfirmingTime);
    });
    server.On<TradeCancelRequest>([](Peer& player, const TradeCancelRequest&) {
        if (SessionOf(player).active) End(player, false, "Обмен отменён.");
    });
}

}  // namespace cinder::standin
