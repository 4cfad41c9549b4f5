// The auction: lots that players list from their bag or warehouse and others buy, buy orders that others fulfil, and
// each item's average price from the sales made. A trader of its own, the junk dealer, keeps a few lots and orders up
// so that a newcomer has something to buy and to sell. A lot costs a 2 % deposit, which a sale gives back, and a sale
// or an order a 2 % commission. A bought lot comes by mail; the items of a fulfilled order are collected into the bag.
// Lots and orders run for 72 hours: one that nobody took by then is withdrawn, its item or its gold sent back to its
// owner by mail (the deposit is not returned); the dealer's are put up again. A restart keeps all of it.

#include "shared/protocol/messages/economy/auction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ranges>
#include <string>
#include <vector>

#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/mail.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr std::string_view kDealer = "Барахольщик";
constexpr int32_t kPerPage = 20;
constexpr int32_t kMostPerPlayer = 10;
constexpr int32_t kRatePercent = 2;
constexpr int64_t kLotLifeSeconds = 72 * 3600;

struct StoredLot {
    int32_t id = 0;
    std::string seller;
    std::string item;
    int32_t amount = 0;
    int32_t price = 0;
    int32_t level = 0;
    std::string metadata;
    int64_t expiresAt = 0;  ///< Unix seconds.
    int32_t status = 0;     ///< 0 active, 1 sold, 2 cancelled, 3 collected.
    int32_t pendingGold = 0;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("seller", self.seller);
        field("item", self.item);
        field("amount", self.amount);
        field("price", self.price);
        field("level", self.level);
        field("metadata", self.metadata);
        field("expiresAt", self.expiresAt);
        field("status", self.status);
        field("pendingGold", self.pendingGold);
    }
};

struct StoredOrder {
    int32_t id = 0;
    std::string buyer;
    std::string item;
    int32_t amount = 0;
    int32_t price = 0;
    int32_t commission = 0;
    int64_t expiresAt = 0;
    int32_t status = 0;  ///< 0 active, 1 fulfilled, 2 cancelled, 3 collected.
    std::string seller;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("buyer", self.buyer);
        field("item", self.item);
        field("amount", self.amount);
        field("price", self.price);
        field("commission", self.commission);
        field("expiresAt", self.expiresAt);
        field("status", self.status);
        field("seller", self.seller);
    }
};

/// The unit prices that an item was sold at.
struct Sales {
    std::string item;
    double unitPriceSum = 0;
    int32_t count = 0;

    static void Fields(auto& field, auto& self) {
        field("item", self.item);
        field("unitPriceSum", self.unitPriceSum);
        field("count", self.count);
    }
};

struct Market {
    static constexpr std::string_view kSavedAs = "auction";

    bool stocked = false;
    int32_t nextId = 1;
    std::vector<StoredLot> lots;
    std::vector<StoredOrder> orders;
    std::vector<Sales> sales;

    static void Fields(auto& field, auto& self) {
        field("stocked", self.stocked);
        field("nextId", self.nextId);
        field("lots", self.lots);
        field("orders", self.orders);
        field("sales", self.sales);
    }
};

int64_t Fee(int64_t price) {
    return static_cast<int64_t>(std::floor(static_cast<float>(kRatePercent * price) / 100.0f));
}

int64_t UnixSeconds(StandIn& server) {
    return server.UnixMilliseconds() / 1000;
}

void RecordSale(Market& market, const std::string& item, int32_t price, int32_t amount) {
    auto found = std::ranges::find(market.sales, item, &Sales::item);
    if (found == market.sales.end()) found = market.sales.insert(market.sales.end(), Sales{.item = item});
    found->unitPriceSum += static_cast<double>(price) / std::max(1, amount);
    ++found->count;
}

/// The junk dealer's goods and wants, and what such goods sold for before, on the first start.
Market& MarketOf(StandIn& server) {
    Market& market = server.State<Market>();
    if (market.stocked) return market;
    market.stocked = true;
    const int64_t expires = UnixSeconds(server) + kLotLifeSeconds;
    const struct {
        const char* item;
        int32_t amount;
        int32_t price;
    } goods[] = {{"Аптечка", 2, 300},        {"Хлеб", 5, 120},       {"9x19мм", 50, 300},  {"Пистолет ПМ", 1, 2500},
                 {"Бинт", 10, 350},          {"7.62x51мм", 60, 480}, {"Консервы", 3, 130}, {"Яблоко", 10, 100},
                 {"Мазь от ожогов", 2, 200}, {"Вода", 4, 70}};
    for (const auto& each : goods) {
        market.lots.push_back({.id = market.nextId++,
                               .seller = std::string(kDealer),
                               .item = each.item,
                               .amount = each.amount,
                               .price = each.price,
                               .expiresAt = expires});
        // Three earlier sales around this price.
        for (const int32_t percent : {90, 100, 110})
            RecordSale(market, each.item, each.price * percent / 100, each.amount);
    }
    const struct {
        const char* item;
        int32_t amount;
        int32_t price;
    } wants[] = {{"Бинт", 5, 250}, {"Тушёнка", 10, 600}, {"Мазь от ожогов", 1, 150}, {"Древесина", 20, 400}};
    for (const auto& each : wants) {
        market.orders.push_back({.id = market.nextId++,
                                 .buyer = std::string(kDealer),
                                 .item = each.item,
                                 .amount = each.amount,
                                 .price = each.price,
                                 .commission = static_cast<int32_t>(Fee(each.price)),
                                 .expiresAt = expires});
    }
    return market;
}

void SendMoney(Peer& player) {
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
}

/// Orders entries by the client's sort modes: price, rarity, time, amount and name, each up and down.
template <class Entry>
void SortEntries(StandIn& server, std::vector<const Entry*>& entries, int32_t sortMode) {
    const auto key = [&server, sortMode](const Entry* entry) -> double {
        switch ((sortMode - 1) / 2) {
            case 0: return entry->price;
            case 1: {
                const ItemDef* def = ItemNamed(server, entry->item);
                return def ? static_cast<double>(def->itemRarity) : 0;
            }
            case 2: return static_cast<double>(entry->expiresAt);
            case 3: return entry->amount;
            default: return 0;
        }
    };
    const bool descending = sortMode >= 1 && sortMode % 2 == 0;
    std::ranges::stable_sort(entries, [&](const Entry* a, const Entry* b) {
        if ((sortMode - 1) / 2 == 4) return descending ? a->item > b->item : a->item < b->item;
        return descending ? key(a) > key(b) : key(a) < key(b);
    });
}

template <class Entry>
bool InCategory(StandIn& server, const Entry& entry, int32_t category) {
    if (category == 0) return true;
    const ItemDef* def = ItemNamed(server, entry.item);
    return def && static_cast<int32_t>(def->itemType) == category;
}

template <class Entry>
std::vector<const Entry*> Page(const std::vector<const Entry*>& all, int32_t page) {
    const auto first = static_cast<size_t>(std::max(0, page)) * kPerPage;
    if (first >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + kPerPage))};
}

int32_t ActiveLotsOf(const Market& market, std::string_view name) {
    return static_cast<int32_t>(std::ranges::count_if(
        market.lots, [name](const StoredLot& lot) { return lot.seller == name && lot.status <= 1; }));
}

int32_t ActiveOrdersOf(const Market& market, std::string_view name) {
    return static_cast<int32_t>(std::ranges::count_if(
        market.orders, [name](const StoredOrder& order) { return order.buyer == name && order.status <= 1; }));
}

// Lots --------------------------------------------------------------------------------------------------------------

void ListLots(StandIn& server, Peer& player, const AuctionListRequestMsg& request) {
    Market& market = MarketOf(server);
    const std::string& me = player.character->name;
    std::vector<const StoredLot*> shown;
    for (const StoredLot& lot : market.lots) {
        const bool mine = lot.seller == me;
        const bool listed = request.onlyMy ? mine && lot.status <= 1 : lot.status == 0 || (mine && lot.status == 1);
        if (listed && InCategory(server, lot, request.category)) shown.push_back(&lot);
    }
    SortEntries(server, shown, request.sortMode);
    AuctionListResponseMsg reply{.page = request.page,
                                 .myLotCount = ActiveLotsOf(market, me),
                                 .maxLotsPerPlayer = kMostPerPlayer,
                                 .totalCount = static_cast<int32_t>(shown.size())};
    const auto page = Page(shown, request.page);
    reply.hasMore = static_cast<size_t>(request.page + 1) * kPerPage < shown.size();
    for (const StoredLot* lot : page) {
        reply.lots.push_back({.lotId = lot->id,
                              .sellerName = lot->seller,
                              .itemName = lot->item,
                              .amount = lot->amount,
                              .price = lot->price,
                              .expiresAt = lot->expiresAt,
                              .status = lot->status,
                              .pendingGold = lot->pendingGold,
                              .paintColor = EquipmentPaint::GetId(lot->metadata),
                              .upgradeLevel = lot->level});
    }
    player.Send(reply);
}

void CreateLot(StandIn& server, Peer& player, const AuctionCreateRequestMsg& request) {
    Market& market = MarketOf(server);
    int32_t& money = player.character->money;
    const std::string& me = player.character->name;
    const auto refuse = [&](std::string error) {
        player.Send(AuctionCreateResponseMsg{.error = std::move(error), .myLotCount = ActiveLotsOf(market, me)});
    };
    StoredSlot* slot =
        request.slotType == SlotType::Equipment ? nullptr : PlayerSlot(player, request.slotType, request.slotId);
    if (!slot || slot->IsEmpty() || slot->item != request.itemName) return refuse("Этого предмета у вас нет.");
    const ItemDef* def = ItemNamed(server, slot->item);
    if (!def || !BuyOrderRules::CanSellLot(*def)) return refuse("Этот предмет нельзя выставить.");
    if (request.amount < 1 || request.amount > slot->amount) return refuse("Неверное количество.");
    if (request.price < 1) return refuse("Неверная цена.");
    if (ActiveLotsOf(market, me) >= kMostPerPlayer) return refuse("Достигнут предел лотов.");
    const int64_t deposit = Fee(request.price);
    if (deposit > money) return refuse("Не хватает золота на залог.");
    money -= static_cast<int32_t>(deposit);
    const StoredLot lot{.id = market.nextId++,
                        .seller = me,
                        .item = slot->item,
                        .amount = request.amount,
                        .price = request.price,
                        .level = slot->level,
                        .metadata = slot->metadata,
                        .expiresAt = UnixSeconds(server) + kLotLifeSeconds};
    market.lots.push_back(lot);
    slot->amount -= request.amount;
    if (slot->amount < 1) *slot = {};
    server.SaveSoon();
    SendSlotState(player, request.slotType, request.slotId);
    SendMoney(player);
    player.Send(AuctionCreateResponseMsg{.ok = true, .lotId = lot.id, .myLotCount = ActiveLotsOf(market, me)});
}

StoredLot* FindLot(Market& market, int32_t id) {
    const auto found = std::ranges::find(market.lots, id, &StoredLot::id);
    return found == market.lots.end() ? nullptr : &*found;
}

/// What a letter from the auction says of an item, "{0}", and of its amount, "{1}", in each language.
struct LetterText {
    std::string_view russian;
    std::string_view english;
};

/// A letter from the auction, written once in the language of its reader's client, with the item named as his
/// client names it.
void PostAuctionLetter(StandIn& server, const std::string& receiver, LetterText text, const std::string& item,
                       int32_t amount, int32_t gold, std::vector<MailItem> items) {
    Character* reader = server.accounts.FindCharacter(receiver);
    const bool inEnglish = reader ? ReadsEnglish(*reader) : ClientReadsEnglish(server);
    std::string itemName = item;
    if (const ItemDef* def = ItemNamed(server, item); def && inEnglish) {
        if (const auto found = def->itemNameTranslations.find("en"); found != def->itemNameTranslations.end()) {
            itemName = found->second;
        }
    }
    PostLetter(server, inEnglish ? "Auction" : "Аукцион", receiver,
               fmt::format(fmt::runtime(inEnglish ? text.english : text.russian), itemName, amount), gold,
               std::move(items));
}

void BuyLot(StandIn& server, Peer& player, const AuctionBuyRequestMsg& request) {
    Market& market = MarketOf(server);
    int32_t& money = player.character->money;
    const auto refuse = [&](std::string error) { player.Send(AuctionBuyResponseMsg{.error = std::move(error)}); };
    StoredLot* lot = FindLot(market, request.lotId);
    if (!lot || lot->status != 0) return refuse("Лот уже продан или снят.");
    if (lot->seller == player.character->name) return refuse("Это ваш лот.");
    if (lot->price > money) return refuse("Недостаточно денег.");
    const int32_t amount = lot->amount;
    money -= lot->price;
    lot->status = 1;
    const int64_t commission = Fee(lot->price);
    const int64_t deposit = Fee(lot->price);  // Given back with the proceeds.
    lot->pendingGold = static_cast<int32_t>(lot->price - commission + deposit);
    RecordSale(market, lot->item, lot->price, amount);
    PostAuctionLetter(server, player.character->name,
                      {"Покупка на аукционе: {0} x{1}", "Bought at the auction: {0} x{1}"}, lot->item, amount, 0,
                      {{.item_name = lot->item,
                        .item_count = amount,
                        .paint_color = EquipmentPaint::GetId(lot->metadata),
                        .item_upgrade = lot->level}});
    server.SaveSoon();
    SendMoney(player);
    player.Send(AuctionBuyResponseMsg{.ok = true, .itemName = lot->item, .amount = amount});
}

void CancelLot(StandIn& server, Peer& player, const AuctionCancelRequestMsg& request) {
    Market& market = MarketOf(server);
    const std::string& me = player.character->name;
    const auto refuse = [&](std::string error) {
        player.Send(AuctionCancelResponseMsg{.error = std::move(error), .myLotCount = ActiveLotsOf(market, me)});
    };
    StoredLot* lot = FindLot(market, request.lotId);
    if (!lot || lot->seller != me || lot->status != 0) return refuse("Этот лот нельзя снять.");
    StoredSlot back{.item = lot->item, .amount = lot->amount, .level = lot->level, .metadata = lot->metadata};
    if (!GiveToPlayer(server, player, back)) {
        lot->amount = back.amount;
        server.SaveSoon();
        return refuse("В рюкзаке нет места.");
    }
    lot->status = 2;
    server.SaveSoon();
    player.Send(AuctionCancelResponseMsg{.ok = true, .myLotCount = ActiveLotsOf(market, me)});
}

void CollectLot(StandIn& server, Peer& player, const AuctionCollectRequestMsg& request) {
    Market& market = MarketOf(server);
    int32_t& money = player.character->money;
    StoredLot* lot = FindLot(market, request.lotId);
    if (!lot || lot->seller != player.character->name || lot->status != 1)
        return player.Send(AuctionCollectResponseMsg{.error = "Нечего забирать.", .lotId = request.lotId});
    if (lot->pendingGold > std::numeric_limits<int32_t>::max() - money)
        return player.Send(AuctionCollectResponseMsg{.error = "Кошелёк полон.", .lotId = request.lotId});
    const int32_t gold = lot->pendingGold;
    money += gold;
    lot->pendingGold = 0;
    lot->status = 3;
    server.SaveSoon();
    SendMoney(player);
    player.Send(AuctionCollectResponseMsg{.ok = true, .lotId = lot->id, .goldReceived = gold});
}

// Buy orders ---------------------------------------------------------------------------------------------------------

StoredOrder* FindOrder(Market& market, int32_t id) {
    const auto found = std::ranges::find(market.orders, id, &StoredOrder::id);
    return found == market.orders.end() ? nullptr : &*found;
}

void ListOrders(StandIn& server, Peer& player, const BuyOrderListRequestMsg& request) {
    Market& market = MarketOf(server);
    const std::string& me = player.character->name;
    std::vector<const StoredOrder*> shown;
    for (const StoredOrder& order : market.orders) {
        const bool mine = order.buyer == me;
        const bool listed =
            request.onlyMy ? mine && order.status <= 1 : order.status == 0 || (mine && order.status == 1);
        if (listed && InCategory(server, order, request.category)) shown.push_back(&order);
    }
    SortEntries(server, shown, request.sortMode);
    BuyOrderListResponseMsg reply{.page = request.page,
                                  .myOrderCount = ActiveOrdersOf(market, me),
                                  .maxOrdersPerPlayer = kMostPerPlayer,
                                  .totalCount = static_cast<int32_t>(shown.size())};
    reply.hasMore = static_cast<size_t>(request.page + 1) * kPerPage < shown.size();
    for (const StoredOrder* order : Page(shown, request.page)) {
        reply.orders.push_back({.orderId = order->id,
                                .buyerName = order->buyer,
                                .itemName = order->item,
                                .amount = order->amount,
                                .price = order->price,
                                .commission = order->commission,
                                .expiresAt = order->expiresAt,
                                .status = order->status,
                                .sellerName = order->seller});
    }
    player.Send(reply);
}

void CreateOrder(StandIn& server, Peer& player, const BuyOrderCreateRequestMsg& request) {
    Market& market = MarketOf(server);
    int32_t& money = player.character->money;
    const std::string& me = player.character->name;
    const auto refuse = [&](std::string error) {
        player.Send(BuyOrderCreateResponseMsg{.error = std::move(error), .myOrderCount = ActiveOrdersOf(market, me)});
    };
    const ItemDef* def = ItemNamed(server, request.itemName);
    if (!def || !BuyOrderRules::CanOrder(*def)) return refuse("Этот предмет нельзя заказать.");
    if (request.amount < 1 || request.amount > BuyOrderRules::MaxOrderAmount(*def))
        return refuse("Неверное количество.");
    if (request.price < 1) return refuse("Неверная цена.");
    if (ActiveOrdersOf(market, me) >= kMostPerPlayer) return refuse("Достигнут предел заказов.");
    const int64_t commission = Fee(request.price);
    if (request.price + commission > money) return refuse("Недостаточно денег.");
    money -= static_cast<int32_t>(request.price + commission);
    const StoredOrder order{.id = market.nextId++,
                            .buyer = me,
                            .item = def->itemName,
                            .amount = request.amount,
                            .price = request.price,
                            .commission = static_cast<int32_t>(commission),
                            .expiresAt = UnixSeconds(server) + kLotLifeSeconds};
    market.orders.push_back(order);
    server.SaveSoon();
    SendMoney(player);
    player.Send(BuyOrderCreateResponseMsg{
        .ok = true, .orderId = order.id, .myOrderCount = ActiveOrdersOf(market, me), .commission = order.commission});
}

void FulfilOrder(StandIn& server, Peer& player, const BuyOrderFulfillRequestMsg& request) {
    Market& market = MarketOf(server);
    int32_t& money = player.character->money;
    const auto refuse = [&](std::string error) { player.Send(BuyOrderFulfillResponseMsg{.error = std::move(error)}); };
    StoredOrder* order = FindOrder(market, request.orderId);
    if (!order || order->status != 0) return refuse("Заказ уже выполнен или отменён.");
    if (order->buyer == player.character->name) return refuse("Это ваш заказ.");
    StoredSlot* slot =
        request.slotType == SlotType::Equipment ? nullptr : PlayerSlot(player, request.slotType, request.slotId);
    if (!slot || slot->IsEmpty() || slot->item != order->item || slot->amount < order->amount)
        return refuse("Нужного количества нет в этой ячейке.");
    if (order->price > std::numeric_limits<int32_t>::max() - money) return refuse("Кошелёк полон.");
    slot->amount -= order->amount;
    if (slot->amount < 1) *slot = {};
    money += order->price;
    order->status = 1;
    order->seller = player.character->name;
    RecordSale(market, order->item, order->price, order->amount);
    server.SaveSoon();
    SendSlotState(player, request.slotType, request.slotId);
    SendMoney(player);
    player.Send(BuyOrderFulfillResponseMsg{
        .ok = true, .itemName = order->item, .amount = order->amount, .goldReceived = order->price});
}

void CancelOrder(StandIn& server, Peer& player, const BuyOrderCancelRequestMsg& request) {
    Market& market = MarketOf(server);
    int32_t& money = player.character->money;
    const std::string& me = player.character->name;
    StoredOrder* order = FindOrder(market, request.orderId);
    if (!order || order->buyer != me || order->status != 0) {
        return player.Send(BuyOrderCancelResponseMsg{.error = "Этот заказ нельзя отменить.",
                                                     .myOrderCount = ActiveOrdersOf(market, me)});
    }
    const int64_t refund = int64_t{order->price} + order->commission;
    money = static_cast<int32_t>(std::min<int64_t>(std::numeric_limits<int32_t>::max(), money + refund));
    order->status = 2;
    server.SaveSoon();
    SendMoney(player);
    player.Send(BuyOrderCancelResponseMsg{
        .ok = true, .myOrderCount = ActiveOrdersOf(market, me), .refund = static_cast<int32_t>(refund)});
}

void CollectOrder(StandIn& server, Peer& player, const BuyOrderCollectRequestMsg& request) {
    Market& market = MarketOf(server);
    StoredOrder* order = FindOrder(market, request.orderId);
    if (!order || order->buyer != player.character->name || order->status != 1)
        return player.Send(BuyOrderCollectResponseMsg{.error = "Нечего забирать.", .orderId = request.orderId});
    StoredSlot items{.item = order->item, .amount = order->amount};
    if (!GiveToPlayer(server, player, items)) {
        order->amount = items.amount;
        server.SaveSoon();
        return player.Send(BuyOrderCollectResponseMsg{.error = "В рюкзаке нет места.", .orderId = order->id});
    }
    order->status = 3;
    server.SaveSoon();
    player.Send(
        BuyOrderCollectResponseMsg{.ok = true, .orderId = order->id, .itemName = order->item, .amount = order->amount});
}

// Average prices -----------------------------------------------------------------------------------------------------

void PriceStats(StandIn& server, Peer& player, const AuctionPriceStatsRequestMsg& request) {
    Market& market = MarketOf(server);
    AuctionPriceStatsResponseMsg reply;
    for (const std::string& name : request.itemNames) {
        const auto found = std::ranges::find(market.sales, name, &Sales::item);
        AuctionPriceStat stat{.itemName = name};
        if (found != market.sales.end() && found->count > 0) {
            stat.avgUnitPrice = static_cast<float>(found->unitPriceSum / found->count);
            stat.sampleCount = found->count;
        }
        reply.stats.push_back(stat);
    }
    player.Send(reply);
}

}  // namespace

/// Withdraws what ran out unsold or unfulfilled, and puts the dealer's up again.
void Expire(StandIn& server) {
    Market& market = MarketOf(server);
    const int64_t now = UnixSeconds(server);
    bool changed = false;
    for (StoredLot& lot : market.lots) {
        if (lot.status != 0 || lot.expiresAt > now) continue;
        changed = true;
        if (lot.seller == kDealer) {
            lot.expiresAt = now + kLotLifeSeconds;
            continue;
        }
        lot.status = 2;
        PostAuctionLetter(server, lot.seller,
                          {"Срок лота истёк, предмет возвращён: {0}", "The lot has expired; the item is returned: {0}"},
                          lot.item, lot.amount, 0,
                          {{.item_name = lot.item,
                            .item_count = lot.amount,
                            .paint_color = EquipmentPaint::GetId(lot.metadata),
                            .item_upgrade = lot.level}});
    }
    for (StoredOrder& order : market.orders) {
        if (order.status != 0 || order.expiresAt > now) continue;
        changed = true;
        if (order.buyer == kDealer) {
            order.expiresAt = now + kLotLifeSeconds;
            continue;
        }
        order.status = 2;
        const int64_t refund = int64_t{order.price} + order.commission;
        PostAuctionLetter(
            server, order.buyer,
            {"Срок заказа истёк, золото возвращено: {0}", "The order has expired; the gold is returned: {0}"},
            order.item, order.amount,
            static_cast<int32_t>(std::min<int64_t>(refund, std::numeric_limits<int32_t>::max())), {});
    }
    if (changed) server.SaveSoon();
}

void InstallAuction(StandIn& server) {
    server.Every(10s, [&server] { Expire(server); });
    server.On<AuctionListRequestMsg>(
        [&server](Peer& player, const auto& request) { ListLots(server, player, request); });
    server.On<AuctionCreateRequestMsg>(
        [&server](Peer& player, const auto& request) { CreateLot(server, player, request); });
    server.On<AuctionBuyRequestMsg>([&server](Peer& player, const auto& request) { BuyLot(server, player, request); });
    server.On<AuctionCancelRequestMsg>(
        [&server](Peer& player, const auto& request) { CancelLot(server, player, request); });
    server.On<AuctionCollectRequestMsg>(
        [&server](Peer& player, const auto& request) { CollectLot(server, player, request); });
    server.On<BuyOrderListRequestMsg>(
        [&server](Peer& player, const auto& request) { ListOrders(server, player, request); });
    server.On<BuyOrderCreateRequestMsg>(
        [&server](Peer& player, const auto& request) { CreateOrder(server, player, request); });
    server.On<BuyOrderFulfillRequestMsg>(
        [&server](Peer& player, const auto& request) { FulfilOrder(server, player, request); });
    server.On<BuyOrderCancelRequestMsg>(
        [&server](Peer& player, const auto& request) { CancelOrder(server, player, request); });
    server.On<BuyOrderCollectRequestMsg>(
        [&server](Peer& player, const auto& request) { CollectOrder(server, player, request); });
    server.On<AuctionPriceStatsRequestMsg>(
        [&server](Peer& player, const auto& request) { PriceStats(server, player, request); });
}

}  // namespace cinder::standin
