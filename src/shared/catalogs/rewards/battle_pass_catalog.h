#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/date_time.h"

namespace cinder {

/// One level of the battle pass. An item id of 0 means no item.
struct BattlePassLevelDef {
    int32_t level = 0;
    int32_t xpRequired = 0;
    int32_t gold = 0;
    int32_t itemId = 0;
    int32_t itemAmount = 0;
    int32_t extraFreeItemId = 0;
    int32_t extraPremiumItemId = 0;
    int32_t premiumItemId = 0;
    int32_t premiumItemAmount = 0;

    bool operator==(const BattlePassLevelDef&) const = default;
};

/// The levels of a month-long season. December changes three rewards and goes on past the last level with gifts.
namespace BattlePassCatalog {

inline constexpr int32_t kDecember = 12;
inline constexpr int32_t kXpPerGiftLevel = 1000;

std::span<const BattlePassLevelDef> Levels();
std::span<const BattlePassLevelDef> DecemberLevels();
std::span<const BattlePassLevelDef> LevelsForMonth(int32_t month);
int32_t TotalSeasonXp();

/// A level of the standard season.
std::optional<BattlePassLevelDef> Get(int32_t level);
/// A level of that month's season, December's gift levels included.
std::optional<BattlePassLevelDef> Get(int32_t level, int32_t month);

/// The highest standard level reached.
int32_t GetLevelForXp(int32_t xp);
/// That level plus the part of the way to the next.
float GetLevelProgressFraction(int32_t xp);

DateTime MonthStartUtc(DateTime moment);

}  // namespace BattlePassCatalog
}  // namespace cinder
