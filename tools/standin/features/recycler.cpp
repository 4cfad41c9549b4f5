// The first scene's recycler, beside where new characters arrive. It counts as the asking player's own, burns a
// canister for every few rounds and turns one of each input into part of what it was made of every 5 s. Being the
// camp's, it stays where it stands when someone asks to take it back, and he is told so.

#include <algorithm>
#include <span>
#include <string>

#include "shared/catalogs/items/craft_rules.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/camp_containers.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kRecyclerId = 1;
constexpr int32_t kFuelItemId = 145;
constexpr float kFuelPerCanister = 50;
constexpr float kFuelPerRound = 10;
constexpr Seconds kRound = 5s;
constexpr int kReturnPercent[] = {50, 60, 70, 80, 85, 90};
constexpr Vec2 kRecyclerOffset{-5.5f, 3};

/// Whom to tell when the recycler's contents change.
struct Watching {
    bool recycler = false;
};

bool IsSectionOpen(int level, int section) {
    return section >= 0 && section < kSections && level >= RecyclerConfig::SectionUnlockLevel[section];
}

void SendRecycler(StandIn& server, Peer& player) {
    const Recycler& recycler = Camp(server).recycler;
    player.Send(RecyclerContentsMsg{.recyclerId = kRecyclerId,
                                    .level = recycler.level,
                                    .inputs = Wire(recycler.inputs, recycler.inputs.size()),
                                    .outputs = Wire(recycler.outputs, recycler.outputs.size()),
                                    .fuel = recycler.fuel,
                                    .fuelSlot = Wire(recycler.fuelSlot)});
}

void TellRecyclerViewers(StandIn& server) {
    for (Peer* player : server.PlayersIn(kFirstScene)) {
        if (player->State<Watching>().recycler) SendRecycler(server, *player);
    }
}

void RefuseRecycler(Peer& player, std::string error) {
    player.Send(RecyclerActionResponseMsg{.ok = false, .error = std::move(error), .recyclerId = kRecyclerId});
}

void DepositToRecycler(StandIn& server, Peer& player, const RecyclerDepositRequestMsg& request) {
    Recycler& recycler = Camp(server).recycler;
    StoredSlot* from = PlayerSlot(player, request.fromSlotType, request.fromSlotId);
    if (!from || from->IsEmpty()) return;
    const ItemDef* def = ItemNamed(server, from->item);
    if (request.toFuel) {
        if (!def || def->id != kFuelItemId) return RefuseRecycler(player, "Это не топливо.");
        Store(server, *from, std::span(&recycler.fuelSlot, 1));
    } else {
        if (!def || def->requirements.empty()) return RefuseRecycler(player, "Это нельзя переработать.");
        if (!IsSectionOpen(recycler.level, request.sectionIndex)) return RefuseRecycler(player, "Секция закрыта.");
        StoredSlot& input = recycler.inputs[request.sectionIndex];
        if (!input.IsEmpty() && input.item != from->item) return RefuseRecycler(player, "Секция занята.");
        Store(server, *from, std::span(&input, 1));
    }
    SendSlotState(player, request.fromSlotType, request.fromSlotId);
    TellRecyclerViewers(server);
}

void WithdrawFromRecycler(StandIn& server, Peer& player, const RecyclerWithdrawRequestMsg& request) {
    Recycler& recycler = Camp(server).recycler;
    StoredSlot* slot = nullptr;
    if (request.area == 2) {
        slot = &recycler.fuelSlot;
    } else {
        Slots& area = request.area == 0 ? recycler.inputs : recycler.outputs;
        if (request.slotIndex >= 0 && request.slotIndex < std::ssize(area)) slot = &area[request.slotIndex];
    }
    if (!slot || slot->IsEmpty()) return;
    if (!GiveToPlayer(server, player, *slot)) RefuseRecycler(player, "В рюкзаке нет места.");
    TellRecyclerViewers(server);
}

void MoveInRecycler(StandIn& server, const RecyclerMoveRequestMsg& request) {
    Recycler& recycler = Camp(server).recycler;
    Slots& area = request.area == 0 ? recycler.inputs : recycler.outputs;
    const auto valid = [&](int32_t index) { return index >= 0 && index < std::ssize(area); };
    if (!valid(request.fromIndex) || !valid(request.toIndex)) return;
    std::swap(area[request.fromIndex], area[request.toIndex]);
    TellRecyclerViewers(server);
}

void UpgradeRecycler(StandIn& server, Peer& player) {
    Recycler& recycler = Camp(server).recycler;
    if (recycler.level >= kMaxLevel) {
        return player.Send(RecyclerUpgradeResponseMsg{
            .message = "Станок уже улучшен до предела.", .recyclerId = kRecyclerId, .newLevel = recycler.level});
    }
    if (!Pay(player, kUpgradeCost[recycler.level + 1])) {
        return player.Send(RecyclerUpgradeResponseMsg{
            .message = "Не хватает золота.", .recyclerId = kRecyclerId, .newLevel = recycler.level});
    }
    ++recycler.level;
    player.Send(RecyclerUpgradeResponseMsg{.ok = true,
                                           .message = "Станок улучшен.",
                                           .recyclerId = kRecyclerId,
                                           .newLevel = recycler.level,
                                           .newMoney = player.character->money});
    server.Broadcast(kFirstScene, RecyclerStateMsg{.id = kRecyclerId, .level = recycler.level});
    TellRecyclerViewers(server);
}

/// One of each input becomes part of what it was made of, while there is fuel.
void Recycle(StandIn& server) {
    Recycler& recycler = Camp(server).recycler;
    const bool loaded = std::ranges::any_of(recycler.inputs, [](const StoredSlot& s) { return !s.IsEmpty(); });
    if (!loaded) return;
    if (recycler.fuel < kFuelPerRound && !recycler.fuelSlot.IsEmpty()) {
        recycler.fuel = std::min(100.0f, recycler.fuel + kFuelPerCanister);
        if (--recycler.fuelSlot.amount < 1) recycler.fuelSlot = {};
    }
    if (recycler.fuel < kFuelPerRound) return TellRecyclerViewers(server);
    recycler.fuel -= kFuelPerRound;
    const int percent = kReturnPercent[std::clamp(recycler.level, 0, kMaxLevel)];
    for (int section = 0; section < kSections; ++section) {
        StoredSlot& input = recycler.inputs[section];
        const ItemDef* def = input.IsEmpty() ? nullptr : ItemNamed(server, input.item);
        if (!def || !IsSectionOpen(recycler.level, section)) continue;
        if (--input.amount < 1) input = {};
        auto cells = std::span(recycler.outputs).subspan(section * kOutputsPerSection, kOutputsPerSection);
        for (const auto& need : def->requirements) {
            const ItemDef* material = ItemWithId(server, need.itemId);
            if (!material) continue;
            StoredSlot returned{material->itemName, std::max(1, need.quantity * percent / 100)};
            Store(server, returned, cells);
        }
    }
    TellRecyclerViewers(server);
}

}  // namespace

RecyclerState RecyclerStateFor(StandIn& server, const Peer& player) {
    return {.id = kRecyclerId,
            .pos = PlaceOf(server, kRecyclerOffset),
            .ownerName = player.character->name,
            .itemName = "Переработчик",
            .level = Camp(server).recycler.level};
}

void InstallRecycler(StandIn& server) {
    server.On(RecyclerSnapshotRequestMsg::kId, [&server](Peer& player) {
        if (player.character->scene != kFirstScene) return player.Send(RecyclerFullSnapshotMsg{});
        player.Send(RecyclerFullSnapshotMsg{.items = std::vector{RecyclerStateFor(server, player)}});
    });
    server.On<RecyclerOpenRequestMsg>([&server](Peer& player, const auto& request) {
        if (request.recyclerId != kRecyclerId) return RefuseRecycler(player, "Станок не найден.");
        player.State<Watching>().recycler = true;
        SendRecycler(server, player);
    });
    server.On<RecyclerDepositRequestMsg>(
        [&server](Peer& player, const auto& request) { DepositToRecycler(server, player, request); });
    server.On<RecyclerWithdrawRequestMsg>(
        [&server](Peer& player, const auto& request) { WithdrawFromRecycler(server, player, request); });
    server.On<RecyclerMoveRequestMsg>([&server](Peer&, const auto& request) { MoveInRecycler(server, request); });
    server.On<RecyclerUpgradeRequestMsg>([&server](Peer& player, const auto&) { UpgradeRecycler(server, player); });
    server.On<BuildPickupRequestMsg>([](Peer& player, const auto& request) {
        if (request.kind == BuildPickupKind::Recycler && request.objectId == kRecyclerId &&
            player.character->scene == kFirstScene) {
            player.Tell("Это станок лагеря, его не забрать.");
        }
    });
    server.Every(kRound, [&server] { Recycle(server); });
}

}  // namespace cinder::standin
