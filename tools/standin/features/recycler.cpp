// The first scene's recycler, beside where new characters arrive. It counts as the asking player's own, burns a
// canister for every few rounds and turns one of each input into part of what it was made of every 5 s. Being the
// camp's, it stays where it stands when someone asks to take it back, and he is told so; he may move it as his own
// builds, and it then stands there for everyone. A recycler that a player
// placed (placed_containers.cpp) works in the same way for its owner alone.

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "shared/catalogs/items/craft_rules.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/camp_containers.h"
#include "tools/standin/features/placed_containers.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Lets players load, empty and upgrade recyclers on request, while a timer does the recycling
// itself. Requests that use a recycler go through UsableRecycler, which finds it in the player's
// scene, checks its owner and sends any refusal, so the handlers just return when it gives
// nothing. They then change the Recycler in place and call TellRecyclerViewers. Separately,
// RecycleAll runs a round on the camp's and the placed recyclers, tells their viewers and asks for
// a save.
constexpr int32_t kFuelItemId = 145;
constexpr float kFuelPerCanister = 50;
// A canister gives 50, so one lasts five rounds, or 25 s of work.
constexpr float kFuelPerRound = 10;
constexpr Seconds kRound = 5s;
// Indexed by level from 0, so it needs an entry for each level up to kMaxLevel.
constexpr int kReturnPercent[] = {50, 60, 70, 80, 85, 90};
constexpr Vec2 kRecyclerOffset{-5.5f, 3};

/// Which recycler's contents the player last opened, to be told when they change.
struct Watching {
    // Set by a successful open request and replaced by the next; it holds an id without its scene.
    int32_t recycler = 0;
};

/// A recycler as one who asks for it by its id finds it in his scene: the camp's or one that a player placed.
struct FoundRecycler {
    // Points into the server's state, so a FoundRecycler serves the request or round at hand and
    // is not stored.
    Recycler* recycler = nullptr;
    int32_t id = 0;
    int32_t scene = 0;
    /// The character whose recycler it is; 0 for the camp's, which everyone uses as his own.
    int32_t owner = 0;
};

// The range is tested before the table is read, because the section can come straight from a
// client's request.
bool IsSectionOpen(int level, int section) {
    return section >= 0 && section < kSections && level >= RecyclerConfig::SectionUnlockLevel[section];
}

void SendRecycler(Peer& player, const FoundRecycler& found) {
    const Recycler& recycler = *found.recycler;
    player.Send(RecyclerContentsMsg{.recyclerId = found.id,
                                    .level = recycler.level,
                                    .inputs = Wire(recycler.inputs, recycler.inputs.size()),
                                    .outputs = Wire(recycler.outputs, recycler.outputs.size()),
                                    .fuel = recycler.fuel,
                                    .fuelSlot = Wire(recycler.fuelSlot)});
}

// Watching holds just an id, so a viewer must also be in the recycler's scene and, for a placed
// one, be its owner.
void TellRecyclerViewers(StandIn& server, const FoundRecycler& found) {
    for (Peer* player : server.PlayersIn(found.scene)) {
        if (player->State<Watching>().recycler != found.id) continue;
        if (found.owner == 0 || found.owner == player->character->id) SendRecycler(*player, found);
    }
}

void RefuseRecycler(Peer& player, int32_t recyclerId, std::string error) {
    player.Send(RecyclerActionResponseMsg{.ok = false, .error = std::move(error), .recyclerId = recyclerId});
}

/// The recycler that the player asks for, when it is his to use; otherwise he is told why not.
std::optional<FoundRecycler> UsableRecycler(StandIn& server, Peer& player, int32_t recyclerId) {
    const int32_t scene = player.character->scene;
    std::optional<FoundRecycler> found;
    // The camp's id means the camp's recycler in the first scene alone; elsewhere the same id is
    // looked up among the placed ones.
    if (scene == kFirstScene && recyclerId == kCampRecyclerId) {
        found = FoundRecycler{.recycler = &Camp(server).recycler, .id = kCampRecyclerId, .scene = scene};
    } else if (PlacedRecycler* placed = PlacedRecyclerIn(server, scene, recyclerId)) {
        found = FoundRecycler{
            .recycler = &placed->recycler, .id = recyclerId, .scene = scene, .owner = placed->ownerCharacter};
    }
    // In both refusals the caller gets an empty optional and must not answer again.
    if (!found) {
        RefuseRecycler(player, recyclerId, "Станок не найден.");
    } else if (found->owner != 0 && found->owner != player.character->id) {
        RefuseRecycler(player, recyclerId, "Это не ваш станок.");
        found.reset();
    }
    return found;
}

// The checks all come before Store, so a refused deposit leaves the player's slot and the recycler
// as they were. A missing or empty source slot ends it without a message.
void DepositToRecycler(StandIn& server, Peer& player, const RecyclerDepositRequestMsg& request) {
    const std::optional<FoundRecycler> found = UsableRecycler(server, player, request.recyclerId);
    if (!found) return;
    Recycler& recycler = *found->recycler;
    StoredSlot* from = PlayerSlot(player, request.fromSlotType, request.fromSlotId);
    if (!from || from->IsEmpty()) return;
    const ItemDef* def = ItemNamed(server, from->item);
    const auto refuse = [&](std::string error) { RefuseRecycler(player, found->id, std::move(error)); };
    if (request.toFuel) {
        if (!def || def->id != kFuelItemId) return refuse("Это не топливо.");
        Store(server, *from, std::span(&recycler.fuelSlot, 1));
    } else {
        // An item without requirements has no materials for Recycle to give back.
        if (!def || def->requirements.empty()) return refuse("Это нельзя переработать.");
        // Must come before the indexing below, as it also rejects a negative or too large
        // sectionIndex.
        if (!IsSectionOpen(recycler.level, request.sectionIndex)) return refuse("Секция закрыта.");
        StoredSlot& input = recycler.inputs[request.sectionIndex];
        // A section holds one kind of item: more of the same may join it, but another kind has to
        // wait until it is empty.
        if (!input.IsEmpty() && input.item != from->item) return refuse("Секция занята.");
        Store(server, *from, std::span(&input, 1));
    }
    SendSlotState(player, request.fromSlotType, request.fromSlotId);
    TellRecyclerViewers(server, *found);
}

void WithdrawFromRecycler(StandIn& server, Peer& player, const RecyclerWithdrawRequestMsg& request) {
    const std::optional<FoundRecycler> found = UsableRecycler(server, player, request.recyclerId);
    if (!found) return;
    Recycler& recycler = *found->recycler;
    StoredSlot* slot = nullptr;
    // Area 2 is the fuel slot, for which slotIndex is ignored; 0 is the inputs, and any other
    // value means the outputs.
    if (request.area == 2) {
        slot = &recycler.fuelSlot;
    } else {
        Slots& area = request.area == 0 ? recycler.inputs : recycler.outputs;
        if (request.slotIndex >= 0 && request.slotIndex < std::ssize(area)) slot = &area[request.slotIndex];
    }
    if (!slot || slot->IsEmpty()) return;
    // The contents go out after a refusal too, so that viewers see what the slot holds now.
    if (!GiveToPlayer(server, player, *slot)) RefuseRecycler(player, found->id, "В рюкзаке нет места.");
    TellRecyclerViewers(server, *found);
}

void MoveInRecycler(StandIn& server, Peer& player, const RecyclerMoveRequestMsg& request) {
    const std::optional<FoundRecycler> found = UsableRecycler(server, player, request.recyclerId);
    if (!found) return;
    Slots& area = request.area == 0 ? found->recycler->inputs : found->recycler->outputs;
    // Both indexes come from the client and are tested against the chosen area. Either cell may be
    // empty, and the swap then works as a move.
    const auto valid = [&](int32_t index) { return index >= 0 && index < std::ssize(area); };
    if (!valid(request.fromIndex) || !valid(request.toIndex)) return;
    std::swap(area[request.fromIndex], area[request.toIndex]);
    TellRecyclerViewers(server, *found);
}

void UpgradeRecycler(StandIn& server, Peer& player, const RecyclerUpgradeRequestMsg& request) {
    const std::optional<FoundRecycler> found = UsableRecycler(server, player, request.recyclerId);
    if (!found) return;
    Recycler& recycler = *found->recycler;
    // This also keeps the cost lookup below in range, since that reads the entry after the current
    // level.
    if (recycler.level >= kMaxLevel) {
        return player.Send(RecyclerUpgradeResponseMsg{
            .message = "Станок уже улучшен до предела.", .recyclerId = found->id, .newLevel = recycler.level});
    }
    // Costs are indexed by the level being bought: going from 2 to 3 takes entry 3. The level
    // rises after Pay has succeeded, so a failed payment leaves it alone.
    if (!Pay(player, kUpgradeCost[recycler.level + 1])) {
        return player.Send(RecyclerUpgradeResponseMsg{
            .message = "Не хватает золота.", .recyclerId = found->id, .newLevel = recycler.level});
    }
    ++recycler.level;
    player.Send(RecyclerUpgradeResponseMsg{.ok = true,
                                           .message = "Станок улучшен.",
                                           .recyclerId = found->id,
                                           .newLevel = recycler.level,
                                           .newMoney = player.character->money});
    // The whole scene learns the new level, while the contents go to the viewers alone.
    server.Broadcast(found->scene, RecyclerStateMsg{.id = found->id, .level = recycler.level});
    TellRecyclerViewers(server, *found);
}

/// One of each input becomes part of what it was made of, while there is fuel. Whether anything changed.
bool Recycle(StandIn& server, Recycler& recycler) {
    // An empty recycler stops here, before a canister or any fuel is spent.
    const bool loaded = std::ranges::any_of(recycler.inputs, [](const StoredSlot& s) { return !s.IsEmpty(); });
    if (!loaded) return false;
    bool burnt = false;
    // A canister is opened when the fuel left can't cover a round, and that rest is kept: 0
    // becomes 50 and 5 becomes 55.
    if (recycler.fuel < kFuelPerRound && !recycler.fuelSlot.IsEmpty()) {
        recycler.fuel = std::min(100.0f, recycler.fuel + kFuelPerCanister);
        if (--recycler.fuelSlot.amount < 1) recycler.fuelSlot = {};
        burnt = true;
    }
    // With no canister to open, the round ends here with false, which spares the caller a message
    // and a save.
    if (recycler.fuel < kFuelPerRound) return burnt;
    // Charged once a round, whether one section works or several.
    recycler.fuel -= kFuelPerRound;
    const int percent = kReturnPercent[std::clamp(recycler.level, 0, kMaxLevel)];
    for (int section = 0; section < kSections; ++section) {
        StoredSlot& input = recycler.inputs[section];
        const ItemDef* def = input.IsEmpty() ? nullptr : ItemNamed(server, input.item);
        if (!def || !IsSectionOpen(recycler.level, section)) continue;
        // The definition is looked up before this, because the input may be emptied here, name and
        // all.
        if (--input.amount < 1) input = {};
        // Outputs lie in runs of kOutputsPerSection cells, so section 2 starts at cell 2 *
        // kOutputsPerSection and one section's materials can't fill another's cells. The outputs
        // must have room for kSections such runs.
        auto cells = std::span(recycler.outputs).subspan(section * kOutputsPerSection, kOutputsPerSection);
        for (const auto& need : def->requirements) {
            const ItemDef* material = ItemWithId(server, need.itemId);
            if (!material) continue;
            // Division drops the fraction, but at least 1 is given: at 50 percent a need of 5
            // returns 2, and a need of 1 works out at 0 and returns 1. The slot is a local, so
            // whatever Store leaves in it is not kept.
            StoredSlot returned{material->itemName, std::max(1, need.quantity * percent / 100)};
            Store(server, returned, cells);
        }
    }
    return true;
}

/// A round of every recycler: the camp's and each that a player placed.
void RecycleAll(StandIn& server) {
    // Gathers the results of the whole round, so that it asks for one save at most.
    bool changed = false;
    if (Recycle(server, Camp(server).recycler)) {
        changed = true;
        TellRecyclerViewers(server, {.recycler = &Camp(server).recycler, .id = kCampRecyclerId, .scene = kFirstScene});
    }
    // Goes through the scenes whether or not players are there, by reference, as Recycle changes
    // the recyclers in place.
    for (auto& [scene, here] : server.State<PlacedContainers>().recyclersByScene) {
        for (PlacedRecycler& placed : here) {
            if (!Recycle(server, placed.recycler)) continue;
            changed = true;
            TellRecyclerViewers(
                server,
                {.recycler = &placed.recycler, .id = placed.id, .scene = scene, .owner = placed.ownerCharacter});
        }
    }
    if (changed) server.SaveSoon();
}

/// The camp's recycler as the player sees it: his own.
RecyclerState CampRecyclerFor(StandIn& server, const Peer& player) {
    return {.id = kCampRecyclerId,
            .pos = CampRecyclerPos(server),
            .ownerName = player.character->name,
            .itemName = std::string(kCampRecyclerItem),
            .level = Camp(server).recycler.level};
}

}  // namespace

// Until someone moves it, the place is worked out from kRecyclerOffset on each call; after that
// the stored position holds.
Vec2 CampRecyclerPos(StandIn& server) {
    const CampContainers& camp = Camp(server);
    return camp.recyclerMoved ? camp.recyclerPos : PlaceOf(server, kRecyclerOffset);
}

std::vector<RecyclerState> RecyclersFor(StandIn& server, const Peer& player) {
    const int32_t scene = player.character->scene;
    std::vector<RecyclerState> recyclers = PlacedRecyclerStatesIn(server, scene);
    if (scene == kFirstScene) recyclers.insert(recyclers.begin(), CampRecyclerFor(server, player));
    return recyclers;
}

bool IsCampRecycler(int32_t scene, BuildPickupKind kind, int32_t id) {
    return scene == kFirstScene && kind == BuildPickupKind::Recycler && id == kCampRecyclerId;
}

void MoveCampRecycler(StandIn& server, Vec2 pos) {
    CampContainers& camp = Camp(server);
    // The flag must go with the position, because CampRecyclerPos ignores recyclerPos until it is
    // set.
    camp.recyclerMoved = true;
    camp.recyclerPos = pos;
    server.SaveSoon();
    // The state names the receiving player as owner, so it is built for each one and can't go out
    // as a single broadcast.
    for (Peer* player : server.PlayersIn(kFirstScene)) {
        player->Send(RecyclerSpawnMsg{.state = CampRecyclerFor(server, *player)});
    }
}

void InstallRecycler(StandIn& server) {
    server.On(RecyclerSnapshotRequestMsg::kId,
              [&server](Peer& player) { player.Send(RecyclerFullSnapshotMsg{.items = RecyclersFor(server, player)}); });
    // A successful open makes the player a viewer, and later changes then reach him without his
    // asking.
    server.On<RecyclerOpenRequestMsg>([&server](Peer& player, const auto& request) {
        const std::optional<FoundRecycler> found = UsableRecycler(server, player, request.recyclerId);
        if (!found) return;
        player.State<Watching>().recycler = found->id;
        SendRecycler(player, *found);
    });
    server.On<RecyclerDepositRequestMsg>(
        [&server](Peer& player, const auto& request) { DepositToRecycler(server, player, request); });
    server.On<RecyclerWithdrawRequestMsg>(
        [&server](Peer& player, const auto& request) { WithdrawFromRecycler(server, player, request); });
    server.On<RecyclerMoveRequestMsg>(
        [&server](Peer& player, const auto& request) { MoveInRecycler(server, player, request); });
    server.On<RecyclerUpgradeRequestMsg>(
        [&server](Peer& player, const auto& request) { UpgradeRecycler(server, player, request); });
    // Speaks up for the camp's recycler alone; other pickup requests pass through this handler
    // without an answer.
    server.On<BuildPickupRequestMsg>([](Peer& player, const auto& request) {
        if (request.kind == BuildPickupKind::Recycler && request.objectId == kCampRecyclerId &&
            player.character->scene == kFirstScene) {
            player.Tell("Это станок лагеря, его не забрать.");
        }
    });
    server.Every(kRound, [&server] { RecycleAll(server); });
}

}  // namespace cinder::standin
