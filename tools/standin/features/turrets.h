#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "shared/protocol/messages/building/fortification.h"
#include "tools/standin/features/builds.h"

namespace cinder::standin {

class Peer;
class StandIn;

/// A turret of the player's at `pos`, where `LayBuild` has found room. It stands for his side and fires at the
/// creatures that come within its item's reach. The owner moves his turret there.
bool PlaceTurret(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX);
bool MoveTurret(StandIn& server, Peer& player, int32_t id, Vec2 pos);
/// Adds the turrets that players placed in a scene to `footings`.
void AddTurretFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings);

/// The turrets that players placed in a scene, as its allies' snapshot tells them.
std::vector<AllyNpcState> TurretsIn(StandIn& server, int32_t scene);

/// A repair kit of the player's mends his worn turret of that id as `MendBeside` says, and floats the gain over it.
/// False when he has no such turret there to mend.
bool RepairTurret(StandIn& server, Peer& player, int32_t id);

/// Takes away every turret that a character placed, wherever it stands.
void ClearTurretsOf(StandIn& server, int32_t character);

/// How many turrets a character has placed in a scene, and in all of them.
int32_t TurretsOwnedIn(StandIn& server, int32_t scene, int32_t character);
int32_t TurretsOwned(StandIn& server, int32_t character);

}  // namespace cinder::standin
