/*
 * The standard levels are read once from the table, and December's are a changed copy of them.
 * Look-ups choose between the two by month, and December alone continues past the last row with
 * computed gift levels. Turning experience into a level uses the standard list in every month, so
 * gift levels never show up there.
 */
#include "shared/catalogs/rewards/battle_pass_catalog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "embedded/battle_pass.table.h"
#include "shared/catalogs/tables/catalog_row.h"

namespace cinder::BattlePassCatalog {
namespace {

constexpr int32_t kPremiumFactor = 2;
constexpr int32_t kGiftItemId = 7301;

// `level` is the level's number, counted from 1. The free amount isn't listed because it stays as
// in the standard season.
struct DecemberReward {
    size_t level;
    int32_t itemId;
    int32_t premiumItemId;
    int32_t premiumItemAmount;
};
constexpr DecemberReward kDecemberRewards[] = {
    {10, kGiftItemId, kGiftItemId, 2}, {30, 214, 214, 2}, {60, 7302, 7119, 1}};

// The premium reward is the same item in twice the amount.
BattlePassLevelDef ReadLevel(const CatalogRow& row) {
    return {
        .level = row.Int("level"),
        .xpRequired = row.Int("xp"),
        .itemId = row.Int("item"),
        .itemAmount = row.Int("amount"),
        .premiumItemId = row.Int("item"),
        .premiumItemAmount = kPremiumFactor * row.Int("amount"),
    };
}

// Takes the position for the level's number, so the table must list levels from 1 upwards without
// gaps.
std::optional<BattlePassLevelDef> LevelOf(std::span<const BattlePassLevelDef> levels, int32_t level) {
    if (level < 1 || level > std::ssize(levels)) return std::nullopt;
    return levels[static_cast<size_t>(level - 1)];
}

// Each level past the last costs another 1000, so the second one needs the season's total plus
// 2000. The sum is made in 64 bits, and a level whose total doesn't fit in 32 has no definition.
// Gift levels carry no premium item.
std::optional<BattlePassLevelDef> GiftLevel(int32_t level) {
    const int64_t xp = TotalSeasonXp() + int64_t{level - Levels().back().level} * kXpPerGiftLevel;
    if (!std::in_range<int32_t>(xp)) return std::nullopt;
    return BattlePassLevelDef{
        .level = level, .xpRequired = static_cast<int32_t>(xp), .itemId = kGiftItemId, .itemAmount = 1};
}

}  // namespace

std::span<const BattlePassLevelDef> Levels() {
    static const auto levels = ReadCatalog(embedded::battle_pass_table, ReadLevel);
    return levels;
}

std::span<const BattlePassLevelDef> DecemberLevels() {
    static const auto levels = [] {
        // Works on a copy, so the standard levels keep their rewards.
        std::vector december(Levels().begin(), Levels().end());
        for (const auto& reward : kDecemberRewards) {
            auto& level = december.at(reward.level - 1);
            level.itemId = reward.itemId;
            level.premiumItemId = reward.premiumItemId;
            level.premiumItemAmount = reward.premiumItemAmount;
        }
        return december;
    }();
    return levels;
}

std::span<const BattlePassLevelDef> LevelsForMonth(int32_t month) {
    return month == kDecember ? DecemberLevels() : Levels();
}

int32_t TotalSeasonXp() {
    return Levels().back().xpRequired;
}

std::optional<BattlePassLevelDef> Get(int32_t level) {
    return LevelOf(Levels(), level);
}

std::optional<BattlePassLevelDef> Get(int32_t level, int32_t month) {
    if (month == kDecember && level > Levels().back().level) return GiftLevel(level);
    return LevelOf(LevelsForMonth(month), level);
}

int32_t GetLevelForXp(int32_t xp) {
    const auto levels = Levels();
    // Counts the levels whose requirement is at most `xp`, which equals the level's number because
    // numbering starts at 1. The requirements must be in ascending order. Below the first
    // requirement the result is 0.
    return static_cast<int32_t>(std::ranges::upper_bound(levels, xp, {}, &BattlePassLevelDef::xpRequired) -
                                levels.begin());
}

float GetLevelProgressFraction(int32_t xp) {
    if (xp < 1) return 0;
    const int32_t level = GetLevelForXp(xp);
    const auto next = Get(level + 1);
    // At the last level there is nothing to progress towards, so the result is a whole number.
    if (!next) return static_cast<float>(level);
    // Level 0 has no definition, so its progress is measured from 0. With 100 reached, 300 needed
    // next and 150 held, the part added is 50 / 200 = 0.25.
    const int32_t reachedAt = Get(level).value_or(BattlePassLevelDef()).xpRequired;
    return static_cast<float>(level) +
           static_cast<float>(xp - reachedAt) / static_cast<float>(next->xpRequired - reachedAt);
}

DateTime MonthStartUtc(DateTime moment) {
    return DateTime::FromDate(moment.Year(), moment.Month(), 1);
}

}  // namespace cinder::BattlePassCatalog
