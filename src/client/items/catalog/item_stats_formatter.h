#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cinder {

struct ItemDef;

/// The figures of an item as the lines of its card, in the player's language.
namespace ItemStatsFormatter {

using LineSink = std::function<void(const std::string& label, const std::string& value)>;

/// One "label: value" line for each figure that is not zero, then the description.
std::string Build(const ItemDef& info);

std::string FoodRegenValue(int32_t satiety);
/// The item's own armour with that of its gear category.
int32_t ArmorWithCategory(const ItemDef& info);
int32_t CategoryArmorUpgradeGrowth(const ItemDef& info, int32_t upgradeStatBonus);
/// The category's health, regeneration and speed; its armour is part of `ArmorWithCategory`.
void AppendGearCategoryLines(const ItemDef& info, const LineSink& line, int32_t upgradeStatBonus);
/// "+10", or "+10 + 2" when the upgrade adds something.
std::string WithGrowth(float baseValue, float upgradedValue, std::string_view format);

}  // namespace ItemStatsFormatter
}  // namespace cinder
