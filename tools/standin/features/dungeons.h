#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"

namespace cinder::standin {

class Peer;
class StandIn;

/// What a character keeps of the dungeons: the highest floor cleared of each, the key chests opened, and the day, in
/// days since 1970, whose attempts `attemptsUsed` counts.
struct DungeonRecord {
    static constexpr std::string_view kSavedAs = "dungeons";
    std::map<int32_t, int32_t> maxCompletedFloor;
    std::vector<std::string> openedKeyChests;
    int64_t attemptsDay = 0;
    int32_t attemptsUsed = 0;

    static void Fields(auto& field, auto& self) {
        field("maxCompletedFloor", self.maxCompletedFloor);
        field("openedKeyChests", self.openedKeyChests);
        field("attemptsDay", self.attemptsDay);
        field("attemptsUsed", self.attemptsUsed);
    }
};

/// Whether a step of `player` from `from` to `to` in `scene` goes through doors that his run has shut: those of the
/// room that he fights in, which hold him inside, or out, until its creatures are dead.
bool CrossesShutDoors(StandIn& server, Peer& player, int32_t scene, Vec2 from, Vec2 to);

}  // namespace cinder::standin
