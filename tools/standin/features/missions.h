#pragma once

#include <cstdint>
#include <vector>

#include "shared/protocol/messages/progression/mission.h"

namespace cinder::standin {

struct Character;
class Peer;
class StandIn;

/// Counts a creature that the player killed for each of his open missions that hunt its kind, where they count, and
/// tells him; a mission whose count is full is completed and the list sent again.
void CountMissionKill(StandIn& server, Peer& player, int32_t kind, int32_t scene);

/// Has a new character begin the story at its first mission, as one made in the character menu does.
void BeginStoryAtFirstMission(Character& character);

/// Gives the player exactly these missions, as the administrator's commands do, and sends him the list.
void SetMissionStates(Peer& player, const std::vector<MissionState>& states, int32_t activeMissionId);

}  // namespace cinder::standin
