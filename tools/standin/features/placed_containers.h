#pragma once

// The stashes, chests and recyclers that players place from their bags, each keeping what is put into it as the camp's
// own do.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/storage.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/camp_containers.h"

namespace cinder {
struct BuildMoveRequestMsg;
}

namespace cinder::standin {

class Peer;
class StandIn;

/// A placed stash or chest.
struct PlacedStorage {
    int32_t id = 0;
    int32_t ownerCharacter = 0;
    std::string ownerName;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
    /// A chest that everyone may use; a stash is its owner's alone.
    bool accessPublic = false;
    Chest chest{.level = 0};

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerCharacter", self.ownerCharacter);
        field("ownerName", self.ownerName);
        field("itemName", self.itemName);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("accessPublic", self.accessPublic);
        field("chest", self.chest);
    }
};

/// A placed recycler, which only its owner uses.
struct PlacedRecycler {
    int32_t id = 0;
    int32_t ownerCharacter = 0;
    std::string ownerName;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
    Recycler recycler;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerCharacter", self.ownerCharacter);
        field("ownerName", self.ownerName);
        field("itemName", self.itemName);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("recycler", self.recycler);
    }
};

/// Every location's own, over a restart too.
struct PlacedContainers {
    static constexpr std::string_view kSavedAs = "placed_containers";
    std::map<int32_t, std::vector<PlacedStorage>> storagesByScene;
    std::map<int32_t, std::vector<PlacedRecycler>> recyclersByScene;

    static void Fields(auto& field, auto& self) {
        field("storagesByScene", self.storagesByScene);
        field("recyclersByScene", self.recyclersByScene);
    }
};

/// A stash or chest of the player's at `pos`, where `LayBuild` has found room.
bool PlaceStorage(StandIn& server, Peer& player, std::string_view itemName, bool accessPublic, Vec2 pos, bool flipX);
/// A recycler of the player's there.
bool PlaceRecycler(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX);

/// The owner moves his storage or recycler where the builds' check has found room. Whether it moved.
bool MoveContainer(StandIn& server, Peer& player, const BuildMoveRequestMsg& move);
/// Takes away every storage and recycler that a character placed, wherever it stands, but those that hold anything,
/// so that nothing put into them is lost. Whether any of those stayed.
bool ClearContainersOf(StandIn& server, int32_t character);

/// Adds the scene's placed storages and recyclers to `footings`.
void AddContainerFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings);

/// The scene's placed storages and recyclers, and as its players see them.
std::vector<PlacedStorage>& PlacedStoragesIn(StandIn& server, int32_t scene);
std::vector<PlacedRecycler>& PlacedRecyclersIn(StandIn& server, int32_t scene);
std::vector<StorageState> PlacedStorageStatesIn(StandIn& server, int32_t scene);
std::vector<RecyclerState> PlacedRecyclerStatesIn(StandIn& server, int32_t scene);
StorageState StateOf(const PlacedStorage& storage);
RecyclerState StateOf(const PlacedRecycler& placed);
/// One of them by its id; null when the scene has none of that id.
PlacedStorage* PlacedStorageIn(StandIn& server, int32_t scene, int32_t id);
PlacedRecycler* PlacedRecyclerIn(StandIn& server, int32_t scene, int32_t id);

/// How many storages and recyclers a character has placed in a scene.
int32_t ContainersOwnedIn(StandIn& server, int32_t scene, int32_t character);
/// How many of an item the stashes and chests that a character placed hold together, which crafting draws on.
int32_t HeldInStorages(StandIn& server, int32_t character, std::string_view item);
/// Takes that many of the item out of them, as far as they hold it, and tells whoever looks into each one it changed.
void TakeFromStorages(StandIn& server, int32_t character, std::string_view item, int32_t amount);
/// What his storages hold, item by item, for his crafting window to count.
void SendCraftTotals(StandIn& server, Peer& player);
/// Everyone in the scene who may use the storage sees what it now holds.
void TellStorageViewers(StandIn& server, int32_t scene, int32_t storageId);

/// How many storages, and recyclers, a character has placed in all of them.
int32_t StoragesOwned(StandIn& server, int32_t character);
int32_t RecyclersOwned(StandIn& server, int32_t character);

}  // namespace cinder::standin
