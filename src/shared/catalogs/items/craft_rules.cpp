/*
 * Decides whether an item can be crafted, merges its repeated ingredients and prices station
 * upgrades, all from the item or constant tables.
 */
#include "shared/catalogs/items/craft_rules.h"

#include <algorithm>

namespace cinder {
namespace {

constexpr std::array NonCraftableIds = {210, 269};

// By current level.
constexpr std::array WorkbenchUpgradeCost = {100'000, 200'000, 300'000, 400'000, 500'000};
constexpr std::array DecorUpgradeCost = {25'000, 50'000, 75'000, 100'000, 150'000};

}  // namespace

bool CraftRules::CanCraft(const ItemDef& item) {
    if (item.itemType == ItemTypeOnline::EmoteToken || std::ranges::count(NonCraftableIds, item.id) > 0) return false;
    // One ingredient with an id or quantity of 0 or less makes the whole item uncraftable; it is
    // not skipped.
    const auto isReal = [](const RequirementDef& need) { return need.itemId > 0 && need.quantity > 0; };
    // The emptiness test is needed because all_of is true for an empty list.
    return !item.requirements.empty() && std::ranges::all_of(item.requirements, isReal);
}

std::vector<RequirementDef> CraftRules::SummedRequirements(const ItemDef& item) {
    std::vector<RequirementDef> summed;
    for (const RequirementDef& requirement : item.requirements) {
        const auto same = std::ranges::find(summed, requirement.itemId, &RequirementDef::itemId);
        if (same == summed.end()) {
            summed.push_back(requirement);
        } else {
            // Two of item 5, one of item 7 and three more of item 5 become five of 5, then one of
            // 7.
            same->quantity += requirement.quantity;
        }
    }
    return summed;
}

std::string_view CraftStations::Normalize(std::string_view station) {
    return station.empty() ? kWorkbench : station;
}

std::string_view CraftStations::StationOf(const ItemDef& item) {
    return Normalize(item.requiredStation);
}

int32_t CraftStations::GetUpgradeCost(std::string_view station, int32_t currentLevel) {
    // Any name but the decor machine's, even an unknown one, gets the workbench prices.
    const auto& costs = station == kDecorMachine ? DecorUpgradeCost : WorkbenchUpgradeCost;
    // The current level is the index: a workbench at level 0 costs 100'000, at level 4 500'000,
    // and at level 5 gives -1.
    return currentLevel >= 0 && currentLevel < std::ssize(costs) ? costs[static_cast<size_t>(currentLevel)] : -1;
}

}  // namespace cinder
