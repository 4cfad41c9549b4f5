/*
 * Turns a dungeon id and a floor number into gold and experience. The id leads to a location
 * level, and that level sets both a gold multiplier and the experience of a full run, which is
 * then split over the ten regular floors. The dungeon rows are read from the embedded table on
 * first use and kept in a static, so the spans and pointers handed out stay valid.
 */
#include "shared/catalogs/locations/dungeon_catalog.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/math.h"
#include "embedded/dungeons.table.h"
#include "shared/catalogs/locations/location_level_table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::DungeonCatalog {
namespace {

/// "Колыбель", the story's dungeon, belongs to no location.
constexpr int32_t kCradleId = 4;
constexpr int32_t kCradleLevel = 30;
constexpr int32_t kCradleRewardScale = 30;
// A double, so that the division keeps its fraction for std::round: level 5 gives 1.67 and a scale
// of 2, where integer division would give 1.
constexpr double kLevelsPerRewardScale = 3;

constexpr int32_t kFloorCount = 10;
constexpr int32_t BaseGold[kFloorCount] = {100, 200, 350, 500, 750, 1000, 1300, 1650, 2000, 2500};
constexpr int32_t kBaseGoldPerExtraFloor = 250;
// The shares add up to 1. FloorExperience pays floor 10 by subtraction, so the last share is used
// directly only for floors outside 1 to 10.
constexpr double FloorLevelShare[kFloorCount] = {0.03, 0.04, 0.05, 0.07, 0.08, 0.10, 0.12, 0.14, 0.17, 0.20};

struct CurvePoint {
    int32_t level;
    int32_t experience;
};
// Levels must rise strictly: the binary search in FullRunExperience relies on the order, and two
// equal levels could make its divisor zero.
constexpr auto FullRunExperienceCurve = std::to_array<CurvePoint>({
    {1, 300},     {5, 600},     {10, 1000},   {15, 2000},   {20, 3500},   {25, 5500},   {30, 8000},
    {35, 15000},  {40, 21000},  {45, 30000},  {50, 40000},  {55, 60000},  {60, 85000},  {65, 115000},
    {70, 150000}, {75, 200000}, {80, 270000}, {85, 340000}, {90, 420000}, {95, 500000},
});

bool IsRegularFloor(int32_t floorId) {
    return floorId >= 1 && floorId <= kFloorCount;
}

// For a full run of 760, floors 1 to 9 round to 607 in sum, so floor 10 gets 153, although its own
// share would round to 152. A floor outside 1 to 10 gets that plain share, 152.
int32_t FloorExperience(int32_t fullRun, int32_t floorId) {
    const auto shareOf = [&](int32_t floor) { return RoundToInt(FloorLevelShare[floor - 1] * fullRun); };
    if (floorId != kFloorCount) return shareOf(IsRegularFloor(floorId) ? floorId : kFloorCount);

    // The last floor takes what rounding left, so that a full run pays exactly its total.
    int32_t rest = fullRun;
    for (int32_t floor = 1; floor < kFloorCount; ++floor) rest -= shareOf(floor);
    return rest;
}

}  // namespace

std::span<const Entry> All() {
    static const auto dungeons = ReadCatalog(embedded::dungeons_table, [](const CatalogRow& row) {
        return Entry{row.Int("id"), row.Text("location"), row.Text("name")};
    });
    return dungeons;
}

const Entry* Get(int32_t dungeonId) {
    return FindRecord(All(), &Entry::Id, dungeonId);
}

// The result is at least 1, since LevelForKey gives 0 for camps and unknown keys. The Cradle is
// answered before the lookup because it has no location to take a level from.
int32_t LocationLevel(int32_t dungeonId) {
    if (dungeonId == kCradleId) return kCradleLevel;
    const auto* dungeon = Get(dungeonId);
    return dungeon ? std::max(1, LocationLevelTable::LevelForKey(dungeon->LocationKey)) : 1;
}

// Level 10 gives 3, and level 1 would round to 0 but is raised to 1. The Cradle's 30 is set apart,
// as its level alone would give 10.
int32_t RewardScale(int32_t dungeonId) {
    if (dungeonId == kCradleId) return kCradleRewardScale;
    return std::max(1, TruncateToInt(std::round(LocationLevel(dungeonId) / kLevelsPerRewardScale)));
}

// Interpolates linearly between the two neighbouring curve points: level 12 lies 0.4 of the way
// from 10 to 15, so it pays 1400. A level that is itself a point gets a fraction of 1 and that
// point's exact value.
int32_t FullRunExperience(int32_t dungeonId) {
    const auto& curve = FullRunExperienceCurve;
    const int32_t level = LocationLevel(dungeonId);
    const auto above = std::ranges::lower_bound(curve, level, {}, &CurvePoint::level);
    // Levels at or beyond either end take the end value. Both checks must precede `above - 1` and
    // the reading of `above`.
    if (above == curve.begin()) return curve.front().experience;
    if (above == curve.end()) return curve.back().experience;

    const auto below = above - 1;
    const double fraction = static_cast<double>(level - below->level) / (above->level - below->level);
    return RoundToInt(fraction * (above->experience - below->experience) + below->experience);
}

Reward FloorReward(int32_t dungeonId, int32_t floorId) {
    // Floors past the tenth go on by 250 each from the table's 2500, so floor 11 has a base of
    // 2750; their experience does not grow with them.
    const int32_t baseGold =
        IsRegularFloor(floorId) ? BaseGold[floorId - 1] : WrappingMultiply(floorId, kBaseGoldPerExtraFloor);
    return {
        .gold = WrappingMultiply(baseGold, RewardScale(dungeonId)),
        .experience = std::max(1, FloorExperience(FullRunExperience(dungeonId), floorId)),
    };
}

}  // namespace cinder::DungeonCatalog
