// Builds: the fences that players place from their bags (bonfires are placed as in bonfires.cpp), each on the cells of
// its item's footprint. A build of any kind takes the cells of its footprint, which no second build of any kind may
// share, as the client's grid refuses them; an owner may move his own or take it back into his bag, and blows wear
// fences down until they fall. Every location keeps its own, over a restart too. The placed builds' counts are
// told against the limit of eight of a kind (one recycler and one workbench), which holds for all the locations
// together, and a player may take all of his away at once. In his shelter a player places no more builds
// than its capacity takes.

#include "tools/standin/features/builds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/camp_containers.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/home.h"
#include "tools/standin/features/placed_containers.h"
#include "tools/standin/features/repairs.h"
#include "tools/standin/features/turrets.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kFenceHealth = 100;
constexpr int32_t kPerCategory = 8;
/// A player has one recycler and one workbench at most, as the build panel's counts tell them.
constexpr int32_t kRecyclersAtMost = 1;
constexpr int32_t kWorkbenchesAtMost = 1;

/// One build that a player placed, as a restart keeps it.
struct Placed {
    int32_t id = 0;
    /// The character's, which outlives his connections.
    int32_t ownerCharacter = 0;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
    int32_t health = kFenceHealth;
    int32_t maxHealth = kFenceHealth;
    /// The builder's clan when he placed it, which a clan's flag or teleport is known by.
    std::string ownerClan;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerClan", self.ownerClan);
        field("ownerCharacter", self.ownerCharacter);
        field("itemName", self.itemName);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("health", self.health);
        field("maxHealth", self.maxHealth);
    }
};

struct PlacedBuilds {
    static constexpr std::string_view kSavedAs = "builds";
    std::map<int32_t, std::vector<Placed>> fencesByScene;

    static void Fields(auto& field, auto& self) { field("fencesByScene", self.fencesByScene); }
};

/// The ids of every kind of build come from one count.
struct BuildIds {
    static constexpr std::string_view kSavedAs = "build_ids";
    int32_t next = kFirstPlacedBuildId;

    static void Fields(auto& field, auto& self) { field("next", self.next); }
};

/// The cells of the item's footprint around the cell of `pos`, mirrored as the client mirrors them (a workbench or a
/// decor build by swapping the axes, any other by a quarter turn); the cell alone for an item without a footprint.
std::vector<Vec2i> CellsOf(StandIn& server, std::string_view itemName, Vec2 pos, bool flipX) {
    const Vec2i origin = BuildCellOf(pos);
    const ItemDef* item = itemName.empty() ? nullptr : ItemNamed(server, itemName);
    if (!item || item->footprintOffsets.empty()) return {origin};
    const bool swaps = item->itemType == ItemTypeOnline::Workbench || item->itemType == ItemTypeOnline::Decor;
    std::vector<Vec2i> cells;
    for (const Int2& offset : item->footprintOffsets) {
        const Vec2i mirrored = swaps ? Vec2i(offset.y, offset.x) : Vec2i(-offset.y, offset.x);
        cells.push_back(origin + (flipX ? mirrored : Vec2i(offset.x, offset.y)));
    }
    return cells;
}

/// Every build that stands in the scene, of every kind.
std::vector<Footing> FootingsIn(StandIn& server, int32_t scene) {
    std::vector<Footing> footings;
    for (const Placed& fence : server.State<PlacedBuilds>().fencesByScene[scene]) {
        footings.push_back({.kind = BuildPickupKind::Fence,
                            .id = fence.id,
                            .ownerCharacter = fence.ownerCharacter,
                            .itemName = fence.itemName,
                            .pos = fence.pos,
                            .flipX = fence.flipX});
    }
    AddBonfireFootings(server, scene, footings);
    AddMedicalCenterFootings(server, scene, footings);
    AddWorkbenchFootings(server, scene, footings);
    AddTurretFootings(server, scene, footings);
    AddContainerFootings(server, scene, footings);
    AddCampFootings(server, scene, footings);
    return footings;
}

/// Whether the cells are clear of every build of the player's scene but `moving`; when they are not, he is told so.
bool Fits(StandIn& server, Peer& player, const std::vector<Vec2i>& wanted, const Footing* moving = nullptr) {
    for (const Footing& other : FootingsIn(server, player.character->scene)) {
        if (moving && other.kind == moving->kind && other.id == moving->id) continue;
        for (const Vec2i& cell : CellsOf(server, other.itemName, other.pos, other.flipX)) {
            if (std::ranges::find(wanted, cell) == wanted.end()) continue;
            player.Tell("Здесь уже стоит постройка.");
            return false;
        }
    }
    return true;
}

FenceState StateOf(StandIn& server, const Placed& build) {
    const Peer* player = server.PlayerPlaying(build.ownerCharacter);
    const int32_t owner = player ? player->Id() : 0;
    return {.id = build.id,
            .ownerConnId = owner,
            .pos = build.pos,
            .flipX = build.flipX,
            .health = build.health,
            .maxHealth = build.maxHealth,
            .itemName = build.itemName,
            .ownerClanName = build.ownerClan};
}

std::vector<FenceState> FencesIn(StandIn& server, int32_t scene) {
    std::vector<FenceState> states;
    for (const Placed& build : server.State<PlacedBuilds>().fencesByScene[scene])
        states.push_back(StateOf(server, build));
    return states;
}

/// A clan's flag and teleport are the clan's, not one of its member's fences.
bool IsClanObject(std::string_view itemName) {
    return itemName == "Клановый флаг" || itemName == "Клановый телепорт";
}

/// The fences that a character placed, in every location.
int32_t FencesOwned(StandIn& server, int32_t character) {
    int32_t owned = 0;
    for (const auto& [scene, builds] : server.State<PlacedBuilds>().fencesByScene) {
        owned += static_cast<int32_t>(std::ranges::count_if(builds, [character](const Placed& build) {
            return build.ownerCharacter == character && !IsClanObject(build.itemName);
        }));
    }
    return owned;
}

void SendCounts(StandIn& server, Peer& player) {
    const int32_t owner = player.character->id;
    player.Send(PlacedBuildCountsResponseMsg{.fences = FencesOwned(server, owner),
                                             .turrets = TurretsOwned(server, owner),
                                             .medicalCenters = MedicalCentersOwned(server, owner),
                                             .bonfires = BonfiresOwned(server, owner),
                                             .storages = StoragesOwned(server, owner),
                                             .recyclers = RecyclersOwned(server, owner),
                                             .workbenches = WorkbenchesOwned(server, owner),
                                             .maxPerCategory = kPerCategory});
}

/// Whether the player may place one more build of the item's kind, in all the locations together; when he may not, he
/// is told which limit he has reached.
bool WithinLimit(StandIn& server, Peer& player, const ItemDef& item) {
    const int32_t owner = player.character->id;
    const auto reached = [&player](const char* said) {
        player.Tell(said);
        return false;
    };
    switch (item.itemType) {
        case ItemTypeOnline::Fence:
            return IsClanObject(item.itemName) || FencesOwned(server, owner) < kPerCategory ||
                   reached("Достигнут предел: заборы, не больше 8");
        case ItemTypeOnline::Turret:
            return TurretsOwned(server, owner) < kPerCategory || reached("Достигнут предел: турели, не больше 8");
        case ItemTypeOnline::MedicalСenter:
            return MedicalCentersOwned(server, owner) < kPerCategory ||
                   reached("Достигнут предел: медпункты, не больше 8");
        case ItemTypeOnline::Bonfire:
            return BonfiresOwned(server, owner) < kPerCategory || reached("Достигнут предел: костры, не больше 8");
        case ItemTypeOnline::StoragePrivate:
        case ItemTypeOnline::StoragePublic:
            return StoragesOwned(server, owner) < kPerCategory || reached("Достигнут предел: ящики, не больше 8");
        case ItemTypeOnline::Recycler:
            return RecyclersOwned(server, owner) < kRecyclersAtMost ||
                   reached("Достигнут предел: переработчики, не больше 1");
        case ItemTypeOnline::Workbench:
            return WorkbenchesOwned(server, owner) < kWorkbenchesAtMost ||
                   reached("Достигнут предел: верстаки, не больше 1");
        default: return true;
    }
}

void ClearOwned(StandIn& server, Peer& player) {
    for (auto& [scene, builds] : server.State<PlacedBuilds>().fencesByScene) {
        std::vector<int32_t> gone;
        for (const Placed& build : builds) {
            if (build.ownerCharacter == player.character->id) gone.push_back(build.id);
        }
        if (gone.empty()) continue;
        std::erase_if(builds, [&player](const Placed& build) { return build.ownerCharacter == player.character->id; });
        server.Broadcast(scene, FenceDespawnMsg{.ids = gone});
    }
    const int32_t owner = player.character->id;
    ClearTurretsOf(server, owner);
    ClearBonfiresOf(server, owner);
    ClearMedicalCentersOf(server, owner);
    ClearWorkbenchesOf(server, owner);
    if (ClearContainersOf(server, owner))
        player.Tell("Ящики и переработчики, в которых что-то лежит, остались на месте: сначала заберите из них всё.");
    SendCounts(server, player);
}

/// An owner moves his own build, or the camp's recycler, which is everyone's, to cells that no other build takes; a
/// move that does not happen says why.
void Move(StandIn& server, Peer& player, const BuildMoveRequestMsg& move) {
    const int32_t scene = player.character->scene;
    const std::vector<Footing> footings = FootingsIn(server, scene);
    const auto moving = std::ranges::find_if(
        footings, [&](const Footing& each) { return each.kind == move.kind && each.id == move.objectId; });
    if (moving == footings.end()) return player.Tell("Этой постройки здесь уже нет.");
    const bool campsOwn = IsCampRecycler(scene, move.kind, move.objectId);
    if (moving->ownerCharacter != player.character->id && !campsOwn) return player.Tell("Это не ваша постройка.");
    const Vec2 to{move.x, move.y};
    if (!Fits(server, player, CellsOf(server, moving->itemName, to, moving->flipX), &*moving)) return;
    switch (move.kind) {
        case BuildPickupKind::Bonfire: MoveBonfire(server, player, move.objectId, to); return;
        case BuildPickupKind::AllyTurret: MoveTurret(server, player, move.objectId, to); return;
        case BuildPickupKind::Workbench: MoveWorkbench(server, player, move.objectId, to); return;
        case BuildPickupKind::Recycler:
            if (campsOwn) return MoveCampRecycler(server, to);
            MoveContainer(server, player, move);
            return;
        case BuildPickupKind::Storage: MoveContainer(server, player, move); return;
        case BuildPickupKind::Fence: break;
        default: return player.Tell("Эту постройку не сдвинуть.");
    }
    auto& builds = server.State<PlacedBuilds>().fencesByScene[scene];
    const auto found = std::ranges::find(builds, move.objectId, &Placed::id);
    found->pos = to;
    server.Broadcast(scene, FenceDeltaMsg{.items = std::vector{StateOf(server, *found)}});
}

/// The owner takes his own fence back into his bag; with no room there it stays.
void PickUp(StandIn& server, Peer& player, const BuildPickupRequestMsg& request) {
    if (request.kind != BuildPickupKind::Fence) return;
    const int32_t scene = player.character->scene;
    auto& builds = server.State<PlacedBuilds>().fencesByScene[scene];
    const auto found = std::ranges::find(builds, request.objectId, &Placed::id);
    if (found == builds.end() || found->ownerCharacter != player.character->id) return;
    if (!GiveItems(server, player, found->itemName, 1)) return player.Tell("Нет места в сумке.");
    const int32_t id = found->id;
    builds.erase(found);
    server.Broadcast(scene, FenceDespawnMsg{.ids = std::vector{id}});
    SendCounts(server, player);
}

/// A blow takes off what the striker's weapon does; a fence with no health left falls.
void Hit(StandIn& server, Peer& player, int32_t fenceId) {
    const int32_t scene = player.character->scene;
    auto& builds = server.State<PlacedBuilds>().fencesByScene[scene];
    const auto found = std::ranges::find(builds, fenceId, &Placed::id);
    if (found == builds.end()) return;
    found->health = std::max(0, found->health - HandDamage(server, *player.character));
    if (found->health > 0) return server.Broadcast(scene, FenceDeltaMsg{.items = std::vector{StateOf(server, *found)}});
    builds.erase(found);
    server.Broadcast(scene, FenceDespawnMsg{.ids = std::vector{fenceId}});
}

}  // namespace

bool RepairFence(StandIn& server, Peer& player, int32_t id) {
    const int32_t scene = player.character->scene;
    auto& builds = server.State<PlacedBuilds>().fencesByScene[scene];
    const auto found = std::ranges::find(builds, id, &Placed::id);
    if (found == builds.end() ||
        MendBeside(player.character->position, found->pos, found->health, found->maxHealth) == 0) {
        return false;
    }
    server.Broadcast(scene, FenceDeltaMsg{.items = std::vector{StateOf(server, *found)}});
    return true;
}

int32_t BuildsOwnedIn(StandIn& server, int32_t scene, int32_t character) {
    const auto& fences = server.State<PlacedBuilds>().fencesByScene[scene];
    return static_cast<int32_t>(std::ranges::count(fences, character, &Placed::ownerCharacter)) +
           BonfiresOwnedIn(server, scene, character) + MedicalCentersOwnedIn(server, scene, character) +
           WorkbenchesOwnedIn(server, scene, character) + TurretsOwnedIn(server, scene, character) +
           ContainersOwnedIn(server, scene, character);
}

std::vector<ClanBuild> ClanBuilds(StandIn& server, std::string_view clan, std::string_view itemName) {
    std::vector<ClanBuild> found;
    if (clan.empty()) return found;
    for (const auto& [scene, builds] : server.State<PlacedBuilds>().fencesByScene) {
        for (const Placed& build : builds) {
            if (build.ownerClan == clan && build.itemName == itemName) found.push_back({build.id, scene});
        }
    }
    std::ranges::sort(found, {}, &ClanBuild::id);
    return found;
}

Vec2i BuildCellOf(Vec2 world) {
    constexpr float kCos = 0.70710677f;
    const float dy = world.y / 0.5f;
    return {static_cast<int>(std::floor(world.x * kCos + dy * kCos)),
            static_cast<int>(std::floor(-world.x * kCos + dy * kCos))};
}

int32_t NextBuildId(StandIn& server, int32_t scene) {
    const std::vector<Footing> standing = FootingsIn(server, scene);
    int32_t& next = server.State<BuildIds>().next;
    while (std::ranges::find(standing, next, &Footing::id) != standing.end()) ++next;
    return next++;
}

bool PlaceBuild(StandIn& server, Peer& player, const InventoryUseItemRequest& use, std::string_view itemName) {
    if (const ItemDef* item = ItemNamed(server, itemName); item && !WithinLimit(server, player, *item)) return false;
    const int32_t shelter = ShelterOf(player.character->id);
    if (player.character->scene == shelter &&
        BuildsOwnedIn(server, shelter, player.character->id) >= ShelterSlotsLimit(player)) {
        player.Tell("В убежище больше нет места для построек.");
        return false;
    }
    return LayBuild(server, player, use, itemName);
}

bool LayBuild(StandIn& server, Peer& player, const InventoryUseItemRequest& use, std::string_view itemName) {
    const ItemDef* item = ItemNamed(server, itemName);
    const ItemTypeOnline type = item ? item->itemType : ItemTypeOnline{};
    const bool isBuild =
        item && (type == ItemTypeOnline::Bonfire || type == ItemTypeOnline::MedicalСenter ||
                 type == ItemTypeOnline::Workbench || type == ItemTypeOnline::Decor || type == ItemTypeOnline::Turret ||
                 type == ItemTypeOnline::StoragePrivate || type == ItemTypeOnline::StoragePublic ||
                 type == ItemTypeOnline::Recycler || type == ItemTypeOnline::Fence);
    if (!isBuild) {
        // An item that is no build of these kinds: say so rather than let the install come to nothing.
        player.Tell("Такую постройку здесь пока нельзя поставить.");
        return false;
    }
    // One check of the cells for every kind, as the client's preview marks them.
    if (!Fits(server, player, CellsOf(server, itemName, use.pos, use.flipX))) return false;
    switch (type) {
        case ItemTypeOnline::Bonfire: return PlaceBonfire(server, player, use.pos, use.flipX);
        case ItemTypeOnline::MedicalСenter: return PlaceMedicalCenter(server, player, itemName, use.pos, use.flipX);
        case ItemTypeOnline::Workbench:
        case ItemTypeOnline::Decor: return PlaceWorkbench(server, player, itemName, use.pos, use.flipX);
        case ItemTypeOnline::Turret: return PlaceTurret(server, player, itemName, use.pos, use.flipX);
        case ItemTypeOnline::StoragePrivate:
        case ItemTypeOnline::StoragePublic:
            return PlaceStorage(server, player, itemName, type == ItemTypeOnline::StoragePublic, use.pos, use.flipX);
        case ItemTypeOnline::Recycler: return PlaceRecycler(server, player, itemName, use.pos, use.flipX);
        default: break;
    }
    PlacedBuilds& builds = server.State<PlacedBuilds>();
    const int32_t scene = player.character->scene;
    Placed build{.ownerCharacter = player.character->id,
                 .itemName = std::string(itemName),
                 .pos = use.pos,
                 .flipX = use.flipX,
                 .ownerClan = player.character->State<ClanMembership>().clan};
    build.id = NextBuildId(server, scene);
    builds.fencesByScene[scene].push_back(build);
    server.Broadcast(scene, FenceDeltaMsg{.items = std::vector{StateOf(server, build)}});
    return true;
}

void LaunchFirework(StandIn& server, Peer& player) {
    const Vec2 at = player.character->position;
    const auto seed = static_cast<int32_t>(server.UnixMilliseconds() & 0x7fffffff);
    server.Broadcast(player.character->scene,
                     FireworkLaunchMsg{.ownerId = player.Id(), .x = at.x, .y = at.y, .seed = seed});
}

void InstallBuilds(StandIn& server) {
    server.On(MessageId::FenceFullSnapshotMsg, [&server](Peer& player) {
        player.Send(FenceFullSnapshotMsg{.items = FencesIn(server, player.character->scene)});
    });
    server.On(MessageId::PlacedBuildCountsRequest, [&server](Peer& player) { SendCounts(server, player); });
    server.On(MessageId::ClearOwnedBuildsRequest, [&server](Peer& player) { ClearOwned(server, player); });
    server.On<ApplyDamageToFenceRequestMsg>(
        [&server](Peer& player, const auto& request) { Hit(server, player, request.fenceId); });
    server.On<BuildMoveRequestMsg>([&server](Peer& player, const auto& move) { Move(server, player, move); });
    server.On<BuildPickupRequestMsg>([&server](Peer& player, const auto& request) { PickUp(server, player, request); });
    // The timed action of a build is only announced; the use that ends it places the build.
    server.On<BuildActionRequestMsg>([](Peer&, const auto&) {});
}

}  // namespace cinder::standin
