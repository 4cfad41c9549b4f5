#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/math.h"

namespace cinder {
struct InventoryUseItemRequest;
}

namespace cinder::standin {

class Peer;
class StandIn;

/// Places the item of a build use where the request says, unless its footprint meets one already placed there or, in
/// the player's shelter, his builds there already fill its capacity. Whether it stands: only then is the item spent.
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

/// A bonfire of the player's on the cell of `pos`, unless that cell is `taken` or holds a bonfire already.
bool PlaceBonfire(StandIn& server, Peer& player, Vec2 pos, bool flipX, const std::vector<Vec2i>& taken);
/// The owner moves his bonfire, unless the new cell is taken.
bool MoveBonfire(StandIn& server, Peer& player, int32_t id, Vec2 pos, const std::vector<Vec2i>& taken);

/// A medical centre of the player's on the cell of `pos`, unless that cell is taken; it works for five minutes.
bool PlaceMedicalCenter(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX,
                        const std::vector<Vec2i>& taken);

/// A workbench or decor build of the player's on the cell of `pos`, unless that cell is taken.
bool PlaceWorkbench(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX,
                    const std::vector<Vec2i>& taken);

/// How many of each kind of build a character has placed in a scene, and of all of them together.
int32_t BonfiresOwnedIn(StandIn& server, int32_t scene, int32_t character);
int32_t MedicalCentersOwnedIn(StandIn& server, int32_t scene, int32_t character);
int32_t WorkbenchesOwnedIn(StandIn& server, int32_t scene, int32_t character);
int32_t BuildsOwnedIn(StandIn& server, int32_t scene, int32_t character);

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
