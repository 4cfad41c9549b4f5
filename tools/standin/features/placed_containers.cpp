// Stashes, chests and recyclers that players place from their bags: one to a cell, told to every player of the location
// at once and whenever it asks for its storages, and given back to the owner's bag when he picks one up that holds
// nothing. Each keeps what is put into it as the camp's own chest and recycler do (containers.cpp, recycler.cpp): a
// stash and a recycler for their owner alone, a chest for everyone. Every location keeps its own, over a restart too.
// What the stashes and chests that a player placed hold counts for his crafting, which takes from them what the bag
// and the warehouse lack (workbenches.cpp).

#include "tools/standin/features/placed_containers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/storage.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Every slot must be empty, so one filled slot is enough to keep a stash or chest from being
// picked up or cleared away. A chest with no slots at all would count as empty.
bool HoldsNothing(const Chest& chest) {
    return std::ranges::all_of(chest.slots, &StoredSlot::IsEmpty);
}

// Fuel counts as contents too: a recycler with all its sections bare but fuel still in its slot is
// not empty, and stays where it is.
bool HoldsNothing(const Recycler& recycler) {
    return std::ranges::all_of(recycler.inputs, &StoredSlot::IsEmpty) &&
           std::ranges::all_of(recycler.outputs, &StoredSlot::IsEmpty) && recycler.fuelSlot.IsEmpty();
}

/// The owner takes his own back into his bag, once it is empty, so that nothing put into it is lost.
void PickUp(StandIn& server, Peer& player, const BuildPickupRequestMsg& request) {
    const int32_t scene = player.character->scene;
    // Both kinds go through the same steps. `despawn` comes in as an empty message of the kind's
    // own type, taken by value, and gets its id only once the pickup has succeeded.
    const auto takeBack = [&](auto& here, const auto& holdsNothing, auto despawn) {
        // The search covers only the scene the player is in now. An id that is not there, or that
        // belongs to another character, is passed over without a reply.
        const auto found = std::ranges::find(here, request.objectId, [](const auto& each) { return each.id; });
        if (found == here.end() || found->ownerCharacter != player.character->id) return;
        if (!holdsNothing(*found)) return player.Tell("Сначала заберите всё, что в нём лежит.");
        // The item goes into the bag before the container leaves the scene. When the bag has no
        // room, the function returns here and the container stays as it was, so the player never
        // loses it.
        if (!GiveItems(server, player, found->itemName, 1)) return player.Tell("Нет места в сумке.");
        // The id is copied before `erase`, which leaves `found` invalid.
        despawn.id = found->id;
        here.erase(found);
        server.Broadcast(scene, despawn);
    };
    if (request.kind == BuildPickupKind::Storage) {
        takeBack(
            PlacedStoragesIn(server, scene), [](const PlacedStorage& each) { return HoldsNothing(each.chest); },
            StorageDespawnMsg{});
    } else if (request.kind == BuildPickupKind::Recycler) {
        takeBack(
            PlacedRecyclersIn(server, scene), [](const PlacedRecycler& each) { return HoldsNothing(each.recycler); },
            RecyclerDespawnMsg{});
    }
}

}  // namespace

// What players are told of a storage without opening it. Of its chest only the level goes along,
// not the slots, and the owner goes by name rather than by character id.
StorageState StateOf(const PlacedStorage& storage) {
    return {.id = storage.id,
            .pos = storage.pos,
            .ownerName = storage.ownerName,
            .accessPublic = storage.accessPublic,
            .itemName = storage.itemName,
            .flipX = storage.flipX,
            .level = storage.chest.level};
}

RecyclerState StateOf(const PlacedRecycler& placed) {
    return {.id = placed.id,
            .pos = placed.pos,
            .ownerName = placed.ownerName,
            .itemName = placed.itemName,
            .flipX = placed.flipX,
            .level = placed.recycler.level};
}

// Asking for a scene that has none yet creates an empty list for it, so callers can add to the
// result at once. The reference is to the live list, not a copy: changes through it change the
// kept state.
std::vector<PlacedStorage>& PlacedStoragesIn(StandIn& server, int32_t scene) {
    return server.State<PlacedContainers>().storagesByScene[scene];
}

std::vector<PlacedRecycler>& PlacedRecyclersIn(StandIn& server, int32_t scene) {
    return server.State<PlacedContainers>().recyclersByScene[scene];
}

// The pointer leads into the scene's vector. Placing, picking up or clearing a storage there can
// move or remove elements, so use it at once and look it up again afterwards instead of keeping
// it.
PlacedStorage* PlacedStorageIn(StandIn& server, int32_t scene, int32_t id) {
    auto& here = PlacedStoragesIn(server, scene);
    const auto found = std::ranges::find(here, id, &PlacedStorage::id);
    return found == here.end() ? nullptr : &*found;
}

PlacedRecycler* PlacedRecyclerIn(StandIn& server, int32_t scene, int32_t id) {
    auto& here = PlacedRecyclersIn(server, scene);
    const auto found = std::ranges::find(here, id, &PlacedRecycler::id);
    return found == here.end() ? nullptr : &*found;
}

std::vector<StorageState> PlacedStorageStatesIn(StandIn& server, int32_t scene) {
    std::vector<StorageState> states;
    for (const PlacedStorage& storage : PlacedStoragesIn(server, scene)) states.push_back(StateOf(storage));
    return states;
}

std::vector<RecyclerState> PlacedRecyclerStatesIn(StandIn& server, int32_t scene) {
    std::vector<RecyclerState> states;
    for (const PlacedRecycler& placed : PlacedRecyclersIn(server, scene)) states.push_back(StateOf(placed));
    return states;
}

// Storages and recyclers count together here, for one scene. `StoragesOwned` and `RecyclersOwned`
// count each kind apart, over all scenes.
int32_t ContainersOwnedIn(StandIn& server, int32_t scene, int32_t character) {
    return static_cast<int32_t>(
        std::ranges::count(PlacedStoragesIn(server, scene), character, &PlacedStorage::ownerCharacter) +
        std::ranges::count(PlacedRecyclersIn(server, scene), character, &PlacedRecycler::ownerCharacter));
}

// Goes through all scenes, not only the one where the character stands. Stacks of 30 and 12 in one
// chest and 5 in a stash elsewhere give 47. A public chest placed by someone else adds nothing,
// even though he may use it.
int32_t HeldInStorages(StandIn& server, int32_t character, std::string_view item) {
    int32_t held = 0;
    for (const auto& [scene, here] : server.State<PlacedContainers>().storagesByScene) {
        for (const PlacedStorage& storage : here) {
            if (storage.ownerCharacter != character) continue;
            for (const StoredSlot& slot : storage.chest.slots)
                held += !slot.IsEmpty() && slot.item == item ? slot.amount : 0;
        }
    }
    return held;
}

// Empties slots in the order of scene number, then of placing, then of slot, with `amount`
// counting down what is still owed. Taking 50 from stacks of 30 and 40 clears the first and leaves
// 20 in the second. If the storages hold less, the shortfall is not reported, so a caller who
// needs the full amount has to compare it with `HeldInStorages` first.
void TakeFromStorages(StandIn& server, int32_t character, std::string_view item, int32_t amount) {
    for (auto& [scene, here] : server.State<PlacedContainers>().storagesByScene) {
        for (PlacedStorage& storage : here) {
            // Also ends the call at once for a zero or negative amount. The storage that gave the
            // last piece has had its viewers told by then, as this check comes only with the next
            // one.
            if (amount < 1) return;
            if (storage.ownerCharacter != character) continue;
            bool changed = false;
            for (StoredSlot& slot : storage.chest.slots) {
                if (slot.IsEmpty() || slot.item != item || amount < 1) continue;
                const int32_t taken = std::min(slot.amount, amount);
                slot.amount -= taken;
                amount -= taken;
                // Resets the whole slot, so that no item name stays behind with an amount of zero.
                if (slot.amount == 0) slot = {};
                changed = true;
            }
            // Once for each storage after all its slots are done, however many of them changed.
            if (changed) TellStorageViewers(server, scene, storage.id);
        }
    }
}

// Each filled slot becomes an entry of its own, without adding up equal items: stacks of 30 and 12
// of one item go out as two entries, not as 42. A character with nothing stored still gets an
// answer, with an empty list.
void SendCraftTotals(StandIn& server, Peer& player) {
    std::vector<StorageSlot> totals;
    for (const auto& [scene, here] : server.State<PlacedContainers>().storagesByScene) {
        for (const PlacedStorage& storage : here) {
            if (storage.ownerCharacter != player.character->id) continue;
            for (const StoredSlot& slot : storage.chest.slots) {
                if (!slot.IsEmpty()) totals.push_back({.item = slot.item, .amount = slot.amount});
            }
        }
    }
    player.Send(StorageCraftTotalsMsg{.available = true, .totals = std::move(totals)});
}

int32_t StoragesOwned(StandIn& server, int32_t character) {
    int32_t owned = 0;
    for (const auto& [scene, here] : server.State<PlacedContainers>().storagesByScene) {
        owned += static_cast<int32_t>(std::ranges::count(here, character, &PlacedStorage::ownerCharacter));
    }
    return owned;
}

int32_t RecyclersOwned(StandIn& server, int32_t character) {
    int32_t owned = 0;
    for (const auto& [scene, here] : server.State<PlacedContainers>().recyclersByScene) {
        owned += static_cast<int32_t>(std::ranges::count(here, character, &PlacedRecycler::ownerCharacter));
    }
    return owned;
}

// Checks nothing itself and always returns true: the room must have been found before the call.
bool PlaceStorage(StandIn& server, Peer& player, std::string_view itemName, bool accessPublic, Vec2 pos, bool flipX) {
    const int32_t scene = player.character->scene;
    PlacedStorage storage{.id = NextBuildId(server, scene),
                          .ownerCharacter = player.character->id,
                          .ownerName = player.character->name,
                          .itemName = std::string(itemName),
                          .pos = pos,
                          .flipX = flipX,
                          .accessPublic = accessPublic};
    // The slots must be sized before the storage is added below, because `push_back` stores a copy
    // and later changes to the local one would not reach it.
    storage.chest.slots.resize(kStorageSlots);
    PlacedStoragesIn(server, scene).push_back(storage);
    // Nobody is left out of the broadcast, so the player who placed it learns its id the same way
    // as everyone else.
    server.Broadcast(scene, StorageSpawnMsg{.state = StateOf(storage)});
    return true;
}

bool PlaceRecycler(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX) {
    const int32_t scene = player.character->scene;
    PlacedRecycler placed{.id = NextBuildId(server, scene),
                          .ownerCharacter = player.character->id,
                          .ownerName = player.character->name,
                          .itemName = std::string(itemName),
                          .pos = pos,
                          .flipX = flipX};
    placed.recycler.inputs.resize(kSections);
    // The outputs of all sections lie in one flat list, `kOutputsPerSection` for each input
    // section.
    placed.recycler.outputs.resize(kSections * kOutputsPerSection);
    PlacedRecyclersIn(server, scene).push_back(placed);
    server.Broadcast(scene, RecyclerSpawnMsg{.state = StateOf(placed)});
    return true;
}

void AddContainerFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings) {
    AddFootings(footings, BuildPickupKind::Storage, PlacedStoragesIn(server, scene));
    AddFootings(footings, BuildPickupKind::Recycler, PlacedRecyclersIn(server, scene));
}

// Unlike `PickUp`, this puts nothing into the owner's bag: the empty containers just disappear. Of
// three chests with one still filled, two go, the filled one stays and the result is true.
bool ClearContainersOf(StandIn& server, int32_t character) {
    bool kept = false;
    const auto clear = [&](auto& byScene, const auto& holdsNothing, auto despawn) {
        for (auto& [scene, here] : byScene) {
            const auto goes = [&](const auto& each) { return each.ownerCharacter == character && holdsNothing(each); };
            // The despawns are sent before anything is erased, while the ids can still be read.
            // `goes` decides both here and in `erase_if`, so the containers that players see
            // vanish are exactly those removed.
            for (const auto& each : here) {
                if (each.ownerCharacter == character && !holdsNothing(each)) kept = true;
                if (!goes(each)) continue;
                despawn.id = each.id;
                server.Broadcast(scene, despawn);
            }
            // A save is asked for only when a scene's list really lost something.
            if (std::erase_if(here, goes) > 0) server.SaveSoon();
        }
    };
    PlacedContainers& containers = server.State<PlacedContainers>();
    clear(
        containers.storagesByScene, [](const PlacedStorage& each) { return HoldsNothing(each.chest); },
        StorageDespawnMsg{});
    clear(
        containers.recyclersByScene, [](const PlacedRecycler& each) { return HoldsNothing(each.recycler); },
        RecyclerDespawnMsg{});
    return kept;
}

bool MoveContainer(StandIn& server, Peer& player, const BuildMoveRequestMsg& move) {
    const int32_t scene = player.character->scene;
    const Vec2 to{move.x, move.y};
    // Takes the null that the lookups give for an unknown id, and refuses it just like a container
    // of another owner. Only the position changes: id, contents and the way it faces stay.
    const auto moveIn = [&](auto* placed, auto spawn) {
        if (!placed || placed->ownerCharacter != player.character->id) return false;
        placed->pos = to;
        // A move has no message of its own here: the spawn message goes out again with the same id
        // and the new place, so the position has to be set before the state is made.
        spawn.state = StateOf(*placed);
        server.Broadcast(scene, spawn);
        return true;
    };
    if (move.kind == BuildPickupKind::Storage) {
        return moveIn(PlacedStorageIn(server, scene, move.objectId), StorageSpawnMsg{});
    }
    if (move.kind == BuildPickupKind::Recycler) {
        return moveIn(PlacedRecyclerIn(server, scene, move.objectId), RecyclerSpawnMsg{});
    }
    // Any other kind of build is not a container, and false says that nothing was moved.
    return false;
}

// Only picking up and the crafting totals are answered as requests here; placing, moving and
// clearing are reached through the functions above. The handlers keep a reference to `server`,
// which has to outlive them.
void InstallPlacedContainers(StandIn& server) {
    server.On<BuildPickupRequestMsg>([&server](Peer& player, const auto& request) { PickUp(server, player, request); });
    server.On(StorageCraftTotalsRequestMsg::kId, [&server](Peer& player) { SendCraftTotals(server, player); });
}

}  // namespace cinder::standin
