#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {
struct InventoryUseItemRequest;
}

namespace cinder::standin {

class Peer;
class StandIn;

/// A build of any kind that stands in a scene, as the one check of occupied cells sees it: it takes the cells of its
/// item's footprint around its own cell, as the client's grid marks them, or that cell alone.
struct Footing {
    BuildPickupKind kind{};
    int32_t id = 0;
    int32_t ownerCharacter = 0;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
};

/// The client's build grid marks each cell with the bare id of the build that stands on it, whatever its kind, and
/// finds a build's cells by that id: no two builds of a scene may share one. The first camp's own builds (its allies,
/// chest and recycler) have ids below this one, and every build that a player places takes its id from `NextBuildId`.
inline constexpr int32_t kFirstPlacedBuildId = 1000;

/// An id for a new build in the scene, of whatever kind: one that no build standing there has, as saved ones keep
/// theirs.
int32_t NextBuildId(StandIn& server, int32_t scene);

/// Adds a footing for each of `builds`, placed builds of one kind.
template <class Build>
void AddFootings(std::vector<Footing>& footings, BuildPickupKind kind, const std::vector<Build>& builds) {
    for (const Build& build : builds) {
        Footing& footing = footings.emplace_back(
            Footing{.kind = kind, .id = build.id, .ownerCharacter = build.ownerCharacter, .pos = build.pos});
        footing.flipX = build.flipX;
        if constexpr (requires { build.itemName; }) footing.itemName = build.itemName;
    }
}

/// Places the item of a build use where the request says, unless its footprint meets a build of any kind already
/// placed there, he already has as many of its kind standing as one may, or, in the player's shelter, his builds there
/// already fill its capacity. Whether it stands: only then is the item spent.
bool PlaceBuild(StandIn& server, Peer& player, const InventoryUseItemRequest& use, std::string_view itemName);
/// Places it as `PlaceBuild` does but for the shelter's capacity: for a scene filled with more builds than a player
/// may buy room for.
bool LayBuild(StandIn& server, Peer& player, const InventoryUseItemRequest& use, std::string_view itemName);

/// A repair kit mends the scene's fence of that id as `MendBeside` says, whoever placed it. False when there is no such
/// fence there to mend.
bool RepairFence(StandIn& server, Peer& player, int32_t id);

/// The cell of the client's build grid at a point: unit cells turned by 45 degrees, the world squashed to half its
/// height.
Vec2i BuildCellOf(Vec2 world);

/// A bonfire of the player's at `pos`, where `LayBuild` has found room. The owner moves his bonfire there.
bool PlaceBonfire(StandIn& server, Peer& player, Vec2 pos, bool flipX);
bool MoveBonfire(StandIn& server, Peer& player, int32_t id, Vec2 pos);

/// A medical centre of the player's at `pos`, where `LayBuild` has found room; it works for five minutes.
bool PlaceMedicalCenter(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX);

/// A workbench or decor build of the player's at `pos`, where `LayBuild` has found room. The owner moves his
/// workbench or decor build there.
bool PlaceWorkbench(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX);
bool MoveWorkbench(StandIn& server, Peer& player, int32_t id, Vec2 pos);

/// Adds the bonfires, medical centres and workbenches of a scene to `footings`.
void AddBonfireFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings);
void AddMedicalCenterFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings);
void AddWorkbenchFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings);

/// Take away every bonfire, medical centre and workbench that a character placed, wherever it stands.
void ClearBonfiresOf(StandIn& server, int32_t character);
void ClearMedicalCentersOf(StandIn& server, int32_t character);
void ClearWorkbenchesOf(StandIn& server, int32_t character);

/// How many of each kind of build a character has placed in a scene, and of all of them together.
int32_t BonfiresOwnedIn(StandIn& server, int32_t scene, int32_t character);
int32_t MedicalCentersOwnedIn(StandIn& server, int32_t scene, int32_t character);
int32_t WorkbenchesOwnedIn(StandIn& server, int32_t scene, int32_t character);
int32_t BuildsOwnedIn(StandIn& server, int32_t scene, int32_t character);

/// How many bonfires, medical centres and workbenches a character placed, in every location. Workbenches are the
/// stations alone, not decor builds.
int32_t BonfiresOwned(StandIn& server, int32_t character);
int32_t MedicalCentersOwned(StandIn& server, int32_t character);
int32_t WorkbenchesOwned(StandIn& server, int32_t character);

/// A placed build of a clan's, as its teleport slots pair them.
struct ClanBuild {
    int32_t id = 0;
    int32_t scene = 0;
};
/// The builds of that item that members of the clan placed, oldest first.
std::vector<ClanBuild> ClanBuilds(StandIn& server, std::string_view clan, std::string_view itemName);

/// A firework that a player set off goes up where he stands, for everyone in his scene, with a show of its own.
void LaunchFirework(StandIn& server, Peer& player);

}  // namespace cinder::standin
