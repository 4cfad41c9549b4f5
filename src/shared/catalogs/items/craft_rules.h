#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/item_def.h"

// What can be crafted, where, and what the stations' levels cost and unlock.
namespace cinder {

namespace CraftRules {
bool CanCraft(const ItemDef& item);
/// The item's ingredients with the quantities of one named several times added together, in the order of its first
/// mention.
std::vector<RequirementDef> SummedRequirements(const ItemDef& item);
}  // namespace CraftRules

namespace CraftStations {

inline constexpr std::string_view kWorkbench = "Верстак";
inline constexpr std::string_view kDecorMachine = "Станок декора";

/// The name itself, or the workbench for an empty one.
std::string_view Normalize(std::string_view station);
std::string_view StationOf(const ItemDef& item);
/// The gold that raises a station from this level to the next; -1 when there is no next level.
int32_t GetUpgradeCost(std::string_view station, int32_t currentLevel);

}  // namespace CraftStations

namespace RecyclerConfig {
/// The recycler level at which each section opens.
inline constexpr std::array<int32_t, 4> SectionUnlockLevel = {0, 2, 4, 5};
}  // namespace RecyclerConfig

}  // namespace cinder
