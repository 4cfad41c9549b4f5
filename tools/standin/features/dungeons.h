#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cinder::standin {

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

}  // namespace cinder::standin
