// Workbenches and decor: placed from the bag like other builds, one to a cell, told to every player of the location at
// once and on request, moved where the owner drags one and given back to his bag when he picks one up. A new workbench
// stands at level 1, and its owner raises it for the gold that the game's table asks. Every location keeps its own,
// over a restart too.
//
// Crafting: a request takes what the recipe needs times the amount from the bag, the warehouse and then the player's
// own stashes and chests, and gives the item (as many as one craft yields, times the amount) into the bag. At a station
// it must be a station of the recipe's kind, of the level that the recipe needs, and within reach; without one, as the
// barter window asks, only recipes of level 0 are made, for the offer's price in coins as well. One who lacks the coins
// or the items is refused as the barter window or the crafting window would refuse him; an administrator is not, as his
// window asks without counting.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "shared/catalogs/items/craft_rules.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/camp_containers.h"
#include "tools/standin/features/placed_containers.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// One workbench or decor build, as a restart keeps it.
struct Bench {
    int32_t id = 0;
    int32_t ownerCharacter = 0;
    std::string ownerName;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
    int32_t level = 1;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerCharacter", self.ownerCharacter);
        field("ownerName", self.ownerName);
        field("itemName", self.itemName);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("level", self.level);
    }
};

struct Benches {
    static constexpr std::string_view kSavedAs = "workbenches";
    std::map<int32_t, std::vector<Bench>> byScene;

    static void Fields(auto& field, auto& self) { field("byScene", self.byScene); }
};

WorkbenchState StateOf(const Bench& bench) {
    return {.id = bench.id,
            .pos = bench.pos,
            .ownerName = bench.ownerName,
            .itemName = bench.itemName,
            .flipX = bench.flipX,
            .level = bench.level};
}

std::vector<WorkbenchState> BenchesIn(StandIn& server, int32_t scene) {
    std::vector<WorkbenchState> states;
    for (const Bench& bench : server.State<Benches>().byScene[scene]) states.push_back(StateOf(bench));
    return states;
}

/// The owner takes his own back into his bag.
void PickUp(StandIn& server, Peer& player, const BuildPickupRequestMsg& request) {
    if (request.kind != BuildPickupKind::Workbench) return;
    const int32_t scene = player.character->scene;
    auto& here = server.State<Benches>().byScene[scene];
    const auto found = std::ranges::find(here, request.objectId, &Bench::id);
    if (found == here.end() || found->ownerCharacter != player.character->id) return;
    if (!GiveItems(server, player, found->itemName, 1)) return player.Tell("Нет места в сумке.");
    const int32_t id = found->id;
    here.erase(found);
    server.SaveSoon();
    server.Broadcast(scene, WorkbenchDespawnMsg{.id = id});
}

Bench* BenchOf(StandIn& server, Peer& player, int32_t id) {
    auto& here = server.State<Benches>().byScene[player.character->scene];
    const auto found = std::ranges::find(here, id, &Bench::id);
    return found == here.end() ? nullptr : &*found;
}

/// The station kind of a bench: its item's name, or the plain workbench.
std::string_view StationKind(const Bench& bench) {
    return CraftStations::Normalize(bench.itemName);
}

void Upgrade(StandIn& server, Peer& player, const WorkbenchUpgradeRequestMsg& request) {
    Bench* bench = BenchOf(server, player, request.workbenchId);
    const auto refuse = [&](std::string message) {
        player.Send(WorkbenchUpgradeResponseMsg{.message = std::move(message),
                                                .workbenchId = request.workbenchId,
                                                .newLevel = bench ? bench->level : 0,
                                                .newMoney = player.character->money});
    };
    if (!bench) return refuse("Верстак не найден.");
    if (bench->ownerCharacter != player.character->id) return refuse("Это не ваш верстак.");
    const int32_t cost = CraftStations::GetUpgradeCost(StationKind(*bench), bench->level);
    if (cost < 0) return refuse("Верстак уже улучшен до предела.");
    if (!Pay(player, cost)) return refuse("Не хватает золота.");
    ++bench->level;
    server.SaveSoon();
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    player.Send(WorkbenchUpgradeResponseMsg{.ok = true,
                                            .message = "Верстак улучшен.",
                                            .workbenchId = bench->id,
                                            .newLevel = bench->level,
                                            .newMoney = player.character->money});
    server.Broadcast(player.character->scene, WorkbenchStateMsg{.id = bench->id, .level = bench->level});
}

/// How many of an item the bag and the warehouse hold together.
int32_t Owned(Belongings& belongings, std::string_view item) {
    int32_t owned = 0;
    for (const auto* list : {&belongings.inventory, &belongings.sklad}) {
        for (const StoredSlot& slot : *list) owned += !slot.IsEmpty() && slot.item == item ? slot.amount : 0;
    }
    return owned;
}

/// Takes that many from the bag first, then from the warehouse, and tells the player of each slot; then what is still
/// wanting from his storages.
void Spend(StandIn& server, Peer& player, Belongings& belongings, std::string_view item, int32_t amount) {
    for (const SlotType type : {SlotType::Inventory, SlotType::Sklad}) {
        auto& list = *belongings.List(type);
        for (int32_t id = 0; id < std::ssize(list) && amount > 0; ++id) {
            StoredSlot& slot = list[id];
            if (slot.IsEmpty() || slot.item != item) continue;
            const int32_t taken = std::min(slot.amount, amount);
            slot.amount -= taken;
            amount -= taken;
            if (slot.amount == 0) slot = {};
            SendSlotState(player, type, id);
        }
    }
    TakeFromStorages(server, player.character->id, item, amount);
}

constexpr float kCraftReach = 4;

void CraftItem(StandIn& server, Peer& player, const BarterRequest& request) {
    const auto answer = [&](bool success, std::string message) {
        player.Send(
            BarterResponse{.success = success, .message = std::move(message), .newMoney = player.character->money});
    };
    const ItemDef* def = ItemNamed(server, request.itemName);
    if (!def || !CraftRules::CanCraft(*def)) return answer(false, "Этот предмет не создать.");
    const int32_t amount = std::max(request.amount, 1);
    if (request.workbenchId > 0) {
        const Bench* bench = BenchOf(server, player, request.workbenchId);
        if (!bench || glm::distance(bench->pos, player.character->position) > kCraftReach) {
            return answer(false, "Подойдите к верстаку.");
        }
        if (StationKind(*bench) != CraftStations::StationOf(*def)) return answer(false, "Здесь это не создать.");
        if (bench->level < def->requiredWorkbenchLevel) return answer(false, "Нужен верстак выше уровнем.");
    } else if (def->requiredWorkbenchLevel > 0) {
        return answer(false, "Нужен верстак выше уровнем.");
    }
    // Without a station the offer's price in coins is paid besides its items. Both the barter window and the craft
    // window opened from the bag ask so; the barter window's offers are those with a price or a place in the gear
    // trees, and its words answer them alone.
    const bool atHand = request.workbenchId <= 0;
    const int32_t price = atHand ? std::max(def->purchase_price, 0) : 0;
    const bool barter = atHand && (price > 0 || !IsBlank(def->barterBranch));
    Belongings& belongings = BelongingsOf(*player.character);
    const bool administrator = IsAdministrator(*player.character);
    if (!administrator && player.character->money < price) return answer(false, "Не хватает монет для обмена");
    std::vector<std::pair<std::string, int32_t>> needs;
    for (const RequirementDef& need : def->requirements) {
        const ItemDef* ingredient = ItemWithId(server, need.itemId);
        if (!ingredient) return answer(false, "Этот предмет не создать.");
        needs.emplace_back(ingredient->itemName, need.quantity * amount);
        const int32_t held = Owned(belongings, ingredient->itemName) +
                             HeldInStorages(server, player.character->id, ingredient->itemName);
        if (!administrator && held < need.quantity * amount) {
            return answer(false, barter ? "Собраны не все предметы для обмена" : "Не хватает материалов.");
        }
    }
    const int32_t made = std::max(def->barterOutputAmount, 1) * amount;
    if (!GiveItems(server, player, def->itemName, made)) return answer(false, "В рюкзаке нет места.");
    if (!administrator) {
        for (const auto& [item, count] : needs) Spend(server, player, belongings, item, count);
        SendCraftTotals(server, player);
    }
    if (price > 0 && Pay(player, price)) player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    server.SaveSoon();
    answer(true, barter ? "Обмен совершён." : "Предмет создан.");
}

void SendBenches(StandIn& server, Peer& player) {
    player.Send(WorkbenchFullSnapshotMsg{.serverTime = server.Now().count(),
                                         .items = BenchesIn(server, player.character->scene)});
}

}  // namespace

int32_t WorkbenchesOwnedIn(StandIn& server, int32_t scene, int32_t character) {
    return static_cast<int32_t>(
        std::ranges::count(server.State<Benches>().byScene[scene], character, &Bench::ownerCharacter));
}

int32_t WorkbenchesOwned(StandIn& server, int32_t character) {
    int32_t owned = 0;
    for (const auto& [scene, here] : server.State<Benches>().byScene) {
        owned += static_cast<int32_t>(std::ranges::count_if(here, [&](const Bench& bench) {
            const ItemDef* item = ItemNamed(server, bench.itemName);
            return bench.ownerCharacter == character && item && item->itemType == ItemTypeOnline::Workbench;
        }));
    }
    return owned;
}

void AddWorkbenchFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings) {
    AddFootings(footings, BuildPickupKind::Workbench, server.State<Benches>().byScene[scene]);
}

bool PlaceWorkbench(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX) {
    const int32_t scene = player.character->scene;
    auto& here = server.State<Benches>().byScene[scene];
    here.push_back({.id = NextBuildId(server, scene),
                    .ownerCharacter = player.character->id,
                    .ownerName = player.character->name,
                    .itemName = std::string(itemName),
                    .pos = pos,
                    .flipX = flipX});
    server.SaveSoon();
    server.Broadcast(scene, WorkbenchSpawnMsg{.state = StateOf(here.back())});
    return true;
}

bool MoveWorkbench(StandIn& server, Peer& player, int32_t id, Vec2 pos) {
    Bench* bench = BenchOf(server, player, id);
    if (!bench || bench->ownerCharacter != player.character->id) return false;
    bench->pos = pos;
    server.SaveSoon();
    server.Broadcast(player.character->scene, WorkbenchSpawnMsg{.state = StateOf(*bench)});
    return true;
}

void ClearWorkbenchesOf(StandIn& server, int32_t character) {
    for (auto& [scene, here] : server.State<Benches>().byScene) {
        for (const Bench& bench : here) {
            if (bench.ownerCharacter == character) server.Broadcast(scene, WorkbenchDespawnMsg{.id = bench.id});
        }
        if (std::erase_if(here, [character](const Bench& bench) { return bench.ownerCharacter == character; }) > 0)
            server.SaveSoon();
    }
}

void InstallWorkbenches(StandIn& server) {
    server.On(MessageId::WorkbenchSnapshotRequestMsg, [&server](Peer& player) { SendBenches(server, player); });
    // The client's registry empties as the location changes and asks again only when it is enabled: the location's
    // workbenches come with its bonfires, which the client asks for once it has loaded.
    server.On(MessageId::BonfireSnapshotRequest, [&server](Peer& player) { SendBenches(server, player); });
    server.On<BuildPickupRequestMsg>([&server](Peer& player, const auto& request) { PickUp(server, player, request); });
    server.On<WorkbenchUpgradeRequestMsg>(
        [&server](Peer& player, const auto& request) { Upgrade(server, player, request); });
    server.On<BarterRequest>([&server](Peer& player, const auto& request) { CraftItem(server, player, request); });
}

}  // namespace cinder::standin
