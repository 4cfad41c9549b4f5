// The trader: buys at the item's purchase price if it is for sale and fits into the bag, and pays the selling price
// for what the player offers out of his bag or warehouse. Each reply carries the purse after it.

#include <cstdint>
#include <limits>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// The first check that fails answers with its reason and the unchanged purse. The amount is tested
// before the price is worked out, so that zero or less can't make a free or negative one.
void Buy(StandIn& server, Peer& player, const BuyItemRequest& request) {
    int32_t& money = player.character->money;
    const auto refuse = [&](std::string error) {
        player.Send(BuyItemResponse{.ok = false, .error = std::move(error), .newBalance = money});
    };
    const ItemDef* def = ItemNamed(server, request.itemName);
    if (!def || !def->isPurchasable || def->purchase_price < 1) return refuse("Этот товар не продаётся.");
    if (request.amount < 1) return refuse("Неверное количество.");
    // Widened before multiplying: 50000 pieces at 50000 each cost 2500000000, which would overflow
    // 32 bits but here simply exceeds any purse and is refused.
    const int64_t price = int64_t{def->purchase_price} * request.amount;
    if (price > money) return refuse("Недостаточно денег.");
    // Gold is taken only after this succeeds, so a full bag costs nothing.
    if (!GiveItems(server, player, def->itemName, request.amount)) return refuse("В рюкзаке нет места.");
    money -= static_cast<int32_t>(price);
    server.SaveSoon();
    player.Send(BuyItemResponse{.ok = true, .newBalance = money});
}

void Sell(StandIn& server, Peer& player, const SellItemRequest& request) {
    int32_t& money = player.character->money;
    const auto refuse = [&](std::string error) {
        player.Send(SellItemResponse{.ok = false, .error = std::move(error), .newBalance = money});
    };
    // Worn equipment yields no slot and so meets the same refusal as an empty one.
    StoredSlot* slot =
        request.slotType == SlotType::Equipment ? nullptr : PlayerSlot(player, request.slotType, request.slotId);
    // The name must match too, or a client with an outdated view of the slot would sell whatever
    // lies there now.
    if (!slot || slot->IsEmpty() || slot->item != request.itemName) return refuse("Этого предмета у вас нет.");
    if (request.amount < 1 || request.amount > slot->amount) return refuse("Неверное количество.");
    const ItemDef* def = ItemNamed(server, slot->item);
    if (!def || def->selling_price < 1) return refuse("Торговец это не покупает.");
    const int64_t earned = int64_t{def->selling_price} * request.amount;
    // Compares with the room left in the purse: at 2147483000 there is room for 647, so earning
    // 647 passes and 648 is refused.
    if (earned > std::numeric_limits<int32_t>::max() - int64_t{money}) return refuse("Кошелёк полон.");
    slot->amount -= request.amount;
    // Resets the whole slot, so that no item name stays behind with an amount of zero.
    if (slot->amount < 1) *slot = {};
    money += static_cast<int32_t>(earned);
    server.SaveSoon();
    SendSlotState(player, request.slotType, request.slotId);
    player.Send(SellItemResponse{.ok = true, .newBalance = money});
}

}  // namespace

void InstallShop(StandIn& server) {
    server.On<BuyItemRequest>([&server](Peer& player, const auto& request) { Buy(server, player, request); });
    server.On<SellItemRequest>([&server](Peer& player, const auto& request) { Sell(server, player, request); });
}

}  // namespace cinder::standin
