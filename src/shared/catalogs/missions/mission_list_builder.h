#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "shared/records/mission.h"

namespace cinder {

/// Gathers the missions of all sources for MissionCatalog and applies the rules that hold across them.
class MissionListBuilder {
public:
    /// Fills in the default category, order and guidance. Throws std::invalid_argument for a bad or repeated id.
    void Add(Mission mission);

    /// Makes every mission of a category reward exactly this amount of an item. Both names ignore case.
    void ApplyCategoryItemReward(std::string_view category, const Item& reward);
    /// A side hunt that guides the player to a scene counts kills there only, and says so in its goal line.
    void TieSideKillsToTheirScenes();

    std::vector<Mission> Finish() && { return std::move(_missions); }

private:
    std::vector<Mission> _missions;
    std::unordered_set<int32_t> _ids;
};

}  // namespace cinder
