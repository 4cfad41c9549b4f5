// Trade between players. An invitation to another player who is signed in goes to him, and once he accepts, the two
// trade with each other: each sees the other's offer, both must be ready and both confirm. Anyone else whom a player
// invites (a bot, the stand-in's own people, a name nobody bears) accepts at once and trades from the stand-in's
// side: he offers two cans of stew and 100 gold, is ready once the player is, and confirms once the player has. The
// phases run as the game server's do: editing, a locking countdown, the confirmations and a last countdown, after
// which the items and the gold change hands, less the transfer fee. An offered stack that leaves its owner's bag
// meanwhile leaves his offer while it may change, and ends the trade at once after that.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/made_up_names.h"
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
    int32_t partnerId = 0;  ///< The connection of the player traded with; 0 while the stand-in's side trades.
    int32_t invitedBy = 0;  ///< The connection of a player whose invitation waits for an answer.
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

/// The player traded with, while both are still in the trade with each other.
Peer* PartnerOf(StandIn& server, Peer& player) {
    const TradeSession& trade = SessionOf(player);
    if (!trade.active || trade.partnerId == 0) return nullptr;
    Peer* partner = server.FindPlayer(trade.partnerId);
    if (!partner || !SessionOf(*partner).active || SessionOf(*partner).partnerId != player.Id()) return nullptr;
    return partner;
}

/// Both sides of a trade between players, or the player alone against the stand-in's side.
std::vector<Peer*> Sides(StandIn& server, Peer& player) {
    std::vector<Peer*> sides{&player};
    if (Peer* partner = PartnerOf(server, player)) sides.push_back(partner);
    return sides;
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
    if (Peer* partner = PartnerOf(server, player)) {
        const TradeSession& theirs = SessionOf(*partner);
        for (const Offered& each : theirs.mine) state.partnerItems.push_back(each.item);
        state.partnerGold = theirs.myGold;
        state.partnerReady = theirs.myReady;
        state.partnerConfirmed = theirs.myConfirmed;
    } else {
        state.partnerItems.resize(kOfferSlots);
        state.partnerItems[0] = {.itemName = "Тушёнка", .amount = 2};
    }
    player.Send(state);
}

/// Tells each side of the trade how it stands.
void SendStates(StandIn& server, Peer& player) {
    for (Peer* side : Sides(server, player)) SendState(server, *side);
}

void End(Peer& player, bool success, std::string reason) {
    SessionOf(player) = {};
    player.Send(TradeEndedMsg{.success = success, .reason = std::move(reason)});
}

/// Why the player's side of the trade can no longer be given as offered; empty when it can.
std::string Refusal(Peer& player) {
    const TradeSession& trade = SessionOf(player);
    if (player.character->money < trade.myGold + Fee(trade.myGold)) return "Не хватает золота на обмен.";
    for (const Offered& each : trade.mine) {
        StoredSlot* slot = each.item.itemName.empty() ? nullptr : PlayerSlot(player, each.fromType, each.fromSlot);
        if (!each.item.itemName.empty() &&
            (!slot || slot->item != each.item.itemName || slot->amount < each.item.amount)) {
            return "Предметы обмена изменились.";
        }
    }
    return {};
}

/// Takes the player's offered stacks out of his slots, as they lay there, and his gold with the fee.
std::vector<StoredSlot> TakeOffer(Peer& player) {
    const TradeSession& trade = SessionOf(player);
    std::vector<StoredSlot> taken;
    for (const Offered& each : trade.mine) {
        if (each.item.itemName.empty()) continue;
        StoredSlot* slot = PlayerSlot(player, each.fromType, each.fromSlot);
        StoredSlot part = *slot;
        part.amount = each.item.amount;
        taken.push_back(part);
        slot->amount -= each.item.amount;
        if (slot->amount < 1) *slot = {};
        SendSlotState(player, each.fromType, each.fromSlot);
    }
    player.character->money -= trade.myGold + Fee(trade.myGold);
    return taken;
}

/// Whether the partner's offer fits into the player's bag once his own offer has left it.
bool Fits(StandIn& server, Peer& player, Peer& partner) {
    Belongings& belongings = BelongingsOf(*player.character);
    SizeBelongings(belongings);
    std::vector<StoredSlot> bag = belongings.inventory;
    for (const Offered& each : SessionOf(player).mine) {
        if (each.item.itemName.empty() || each.fromType != SlotType::Inventory) continue;
        if (each.fromSlot < 0 || each.fromSlot >= std::ssize(bag)) continue;
        StoredSlot& slot = bag[each.fromSlot];
        slot.amount -= each.item.amount;
        if (slot.amount < 1) slot = {};
    }
    for (const Offered& each : SessionOf(partner).mine) {
        if (each.item.itemName.empty()) continue;
        const StoredSlot* from = PlayerSlot(partner, each.fromType, each.fromSlot);
        if (!from) return false;
        StoredSlot item = *from;
        item.amount = each.item.amount;
        Store(server, item, bag);
        if (!item.IsEmpty()) return false;
    }
    return true;
}

void Complete(StandIn& server, Peer& player) {
    if (const std::string refusal = Refusal(player); !refusal.empty()) return End(player, false, refusal);
    static_cast<void>(TakeOffer(player));
    player.character->money += kPartnerGold;
    GiveItems(server, player, "Тушёнка", 2);
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    server.SaveSoon();
    End(player, true, "Обмен завершён.");
}

/// The trade between two players goes through whole, or, when either side can no longer give what he offered or
/// has no room for what he gets, not at all.
void Exchange(StandIn& server, Peer& player, Peer& partner) {
    std::string refusal = Refusal(player);
    if (refusal.empty()) refusal = Refusal(partner);
    if (refusal.empty() && (!Fits(server, player, partner) || !Fits(server, partner, player)))
        refusal = "Не хватает места в рюкзаке.";
    if (!refusal.empty()) {
        End(partner, false, refusal);
        return End(player, false, refusal);
    }
    const int32_t mineGold = SessionOf(player).myGold;
    const int32_t theirGold = SessionOf(partner).myGold;
    std::vector<StoredSlot> mine = TakeOffer(player);
    std::vector<StoredSlot> theirs = TakeOffer(partner);
    for (StoredSlot& item : theirs) GiveToPlayer(server, player, item);
    for (StoredSlot& item : mine) GiveToPlayer(server, partner, item);
    player.character->money += theirGold;
    partner.character->money += mineGold;
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    partner.Send(OwnerMoneyDeltaMsg{.money = partner.character->money});
    server.SaveSoon();
    End(partner, true, "Обмен завершён.");
    End(player, true, "Обмен завершён.");
}

/// Moves the trade on to `phase` for each of its sides, and a countdown on after its time.
void EnterPhase(StandIn& server, Peer& player, TradePhase phase, Seconds length = {}) {
    const std::vector<Peer*> sides = Sides(server, player);
    for (Peer* side : sides) {
        TradeSession& trade = SessionOf(*side);
        trade.phase = phase;
        trade.phaseEnds = server.Now().count() + length.count();
        ++trade.serial;
    }
    for (Peer* side : sides) SendState(server, *side);
    if (length <= Seconds{}) return;
    const std::string name = player.character->name;
    const int32_t serial = SessionOf(player).serial;
    server.After(length, [&server, name, serial, phase] {
        Peer* peer = server.FindPlayer(name);
        if (!peer || !SessionOf(*peer).active || SessionOf(*peer).serial != serial) return;
        if (phase == TradePhase::Locking) return EnterPhase(server, *peer, TradePhase::Locked);
        if (SessionOf(*peer).partnerId == 0) return Complete(server, *peer);
        if (Peer* partner = PartnerOf(server, *peer)) Exchange(server, *peer, *partner);
    });
}

/// A change of either offer: neither side stays ready for what he has not seen.
void Changed(StandIn& server, Peer& player) {
    for (Peer* side : Sides(server, player)) SessionOf(*side).myReady = false;
    SendStates(server, player);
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
    Changed(server, player);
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
    Changed(server, player);
}

void Reorder(StandIn& server, Peer& player, const TradeReorderRequest& request) {
    const auto within = [](int32_t index) { return index >= 0 && index < static_cast<int32_t>(kOfferSlots); };
    if (!Editing(player) || !within(request.fromIndex) || !within(request.toIndex)) return;
    auto& mine = SessionOf(player).mine;
    std::swap(mine[request.fromIndex], mine[request.toIndex]);
    SendStates(server, player);
}

/// An invitation to a player who is signed in waits for his answer, and the one who sent it hears that it went out;
/// anyone else, a bot that nobody hears among them, accepts it at once.
void Invite(StandIn& server, Peer& player, const TradeInviteRequest& request) {
    if (SessionOf(player).active) return player.Tell("Вы уже торгуете.");
    if (request.targetName.empty() || request.targetName == player.character->name) return;
    Peer* target = FindByEitherName(server, request.targetName);
    if (target && target != &player && target->Hears()) {
        if (SessionOf(*target).active) return player.Tell(target->character->name + " уже торгует.");
        SessionOf(*target).invitedBy = player.Id();
        target->Send(TradeInviteNotify{.proposerName = player.character->name});
        return player.Tell("Предложение обмена отправлено игроку " + target->character->name);
    }
    SessionOf(player) = {.active = true, .partner = request.targetName};
    EnterPhase(server, player, TradePhase::Editing);
}

void Answer(StandIn& server, Peer& player, const TradeInviteResponse& response) {
    TradeSession& trade = SessionOf(player);
    const int32_t proposerId = std::exchange(trade.invitedBy, 0);
    Peer* proposer = proposerId != 0 ? server.FindPlayer(proposerId) : nullptr;
    if (!proposer || trade.active) return;
    if (!response.accepted) return proposer->Tell(player.character->name + " отказался от обмена.");
    if (SessionOf(*proposer).active) return player.Tell(proposer->character->name + " уже торгует.");
    trade = {.active = true, .partner = proposer->character->name, .partnerId = proposer->Id()};
    SessionOf(*proposer) = {.active = true, .partner = player.character->name, .partnerId = player.Id()};
    EnterPhase(server, player, TradePhase::Editing);
}

/// What the player offers that his bag no longer holds as it did, since he ate, used, dropped or sold some of it, or
/// the gold that he no longer has. While the offers may change, the stack is offered as far as its slot still holds
/// it, the gold as far as his purse does, and neither side stays ready for what he has not seen; once they are locked,
/// the trade ends for both sides at once, as it would have when its last countdown ran out.
void LookOver(StandIn& server, Peer& player) {
    TradeSession& trade = SessionOf(player);
    if (trade.phase != TradePhase::Editing) {
        if (const std::string refusal = Refusal(player); !refusal.empty()) {
            for (Peer* side : Sides(server, player)) End(*side, false, refusal);
        }
        return;
    }
    bool changed = false;
    for (Offered& each : trade.mine) {
        if (each.item.itemName.empty()) continue;
        const StoredSlot* slot = PlayerSlot(player, each.fromType, each.fromSlot);
        const bool same = slot && slot->item == each.item.itemName && slot->amount > 0;
        if (same && slot->amount >= each.item.amount) continue;
        if (same) {
            each.item.amount = slot->amount;
        } else {
            each = {};
        }
        changed = true;
    }
    if (trade.myGold > player.character->money) {
        trade.myGold = std::max(0, player.character->money);
        changed = true;
    }
    if (changed) Changed(server, player);
}

/// Ends the trade for each of its sides.
void Cancel(StandIn& server, Peer& player) {
    if (!SessionOf(player).active) return;
    for (Peer* side : Sides(server, player)) End(*side, false, "Обмен отменён.");
}

}  // namespace

void InstallTrades(StandIn& server) {
    server.On<TradeInviteRequest>([&server](Peer& player, const auto& request) { Invite(server, player, request); });
    server.On<TradeInviteResponse>([&server](Peer& player, const auto& response) { Answer(server, player, response); });
    server.On<TradeAddItemRequest>([&server](Peer& player, const auto& request) { Add(server, player, request); });
    server.On<TradeRemoveItemRequest>(
        [&server](Peer& player, const auto& request) { Remove(server, player, request); });
    server.On<TradeReorderRequest>([&server](Peer& player, const auto& request) { Reorder(server, player, request); });
    server.On<TradeSplitRequest>([&server](Peer& player, const TradeSplitRequest&) {
        if (Editing(player)) SendState(server, player);
    });
    server.On<TradeSetGoldRequest>([&server](Peer& player, const TradeSetGoldRequest& request) {
        if (!Editing(player)) return;
        SessionOf(player).myGold = std::clamp(request.gold, 0, player.character->money);
        Changed(server, player);
    });
    server.On<TradeReadyRequest>([&server](Peer& player, const TradeReadyRequest& request) {
        if (!Editing(player)) return;
        SessionOf(player).myReady = request.ready;
        // The stand-in's side is ready whenever the player is; a player must be ready himself.
        Peer* partner = PartnerOf(server, player);
        if (request.ready && (SessionOf(player).partnerId == 0 || (partner && SessionOf(*partner).myReady)))
            return EnterPhase(server, player, TradePhase::Locking, kLockingTime);
        SendStates(server, player);
    });
    server.On<TradeConfirmRequest>([&server](Peer& player, const TradeConfirmRequest&) {
        TradeSession& trade = SessionOf(player);
        if (!trade.active || trade.phase != TradePhase::Locked) return;
        trade.myConfirmed = true;
        Peer* partner = PartnerOf(server, player);
        if (trade.partnerId == 0 || (partner && SessionOf(*partner).myConfirmed))
            return EnterPhase(server, player, TradePhase::Confirming, kConfirmingTime);
        SendStates(server, player);
    });
    server.On<TradeCancelRequest>([&server](Peer& player, const TradeCancelRequest&) { Cancel(server, player); });
    // Whatever changed his bag or his purse, the trade hears of it in the answers that tell him of the change.
    server.OnHandled.Subscribe([&server] {
        for (Peer* player : server.Players()) {
            if (SessionOf(*player).active) LookOver(server, *player);
        }
    });
    // A trade between players ends for the one who stays when the other leaves the scene or the game.
    server.OnSceneLeft.Subscribe([&server](const Ref<Peer>& player) {
        Peer* partner = PartnerOf(server, *player);
        if (!partner) return;
        End(*partner, false, "Обмен отменён.");
        SessionOf(*player) = {};
    });
}

}  // namespace cinder::standin
