/*
 * Computes a creature's statistics at a level from its catalog entry. Ordinary creatures have base
 * values for level 1, which are multiplied up. Bosses listed in `kNativeLevels` have values for
 * their own level, which are rescaled by the ratio of two multipliers. `Compute` chooses between
 * these ways and takes the experience from `ScaledExperience`, which has its own rules.
 */
#include "shared/catalogs/creatures/npc_level_scaling.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::NpcLevelScaling {
namespace {

constexpr int32_t kSlopeChangeLevel = 55;
constexpr double kExperienceGrowthPerLevel = 1.0224;
/// What is left of an ordinary creature's health and damage after scaling.
constexpr float kCommonStrength = 0.7f;

// The level at which a boss's catalog values hold as they are written.
struct NativeLevel {
    int32_t kind;
    int32_t level;
};
constexpr NativeLevel kNativeLevels[] = {{16, 1},  {20, 5},  {21, 10}, {13, 15}, {18, 20},
                                         {19, 25}, {15, 30}, {14, 35}, {28, 35}};

float StatMultiplier(int32_t level, float perLevel, float perLevelHigh) {
    // Growth has one slope up to level 55 and another beyond. With slopes 0.1 and 0.12, level 60
    // gives 54 * 0.1 + 5 * 0.12 + 1 = 7. Levels below 1 count as 1.
    const int32_t low = std::clamp(level, 1, kSlopeChangeLevel) - 1;
    const int32_t high = std::max(level, kSlopeChangeLevel) - kSlopeChangeLevel;
    return static_cast<float>(high) * perLevelHigh + (static_cast<float>(low) * perLevel + 1);
}

int32_t Scale(int32_t value, float multiplier) {
    return RoundToInt(multiplier * static_cast<float>(value));
}

int32_t ScaleLocationBossStat(int32_t kind, int32_t valueAtNativeLevel, int32_t level, float (*multiplier)(int32_t)) {
    const int32_t nativeLevel = LocationBossNativeLevel(kind);
    // Zero stays zero, so a boss without armor gains none, and a boss without a native level keeps
    // its value.
    if (valueAtNativeLevel < 1 || nativeLevel < 1) return valueAtNativeLevel;
    // A boss of native level 5 with 700 health has 700 * 2.4 / 1.4 = 1200 at level 15. Below its
    // native level it gets weaker, but never drops under 1.
    return std::max(1,
                    RoundToInt(multiplier(level) * static_cast<float>(valueAtNativeLevel) / multiplier(nativeLevel)));
}

}  // namespace

float HpMultiplier(int32_t level) {
    return StatMultiplier(level, 0.1f, 0.12f);
}

float DamageMultiplier(int32_t level) {
    return StatMultiplier(level, 0.12f, 0.1f);
}

float ArmorMultiplier(int32_t level) {
    return StatMultiplier(level, 0.06f, 0.03f);
}

double ExperienceMultiplier(int32_t level) {
    return level < 2 ? 1 : std::pow(kExperienceGrowthPerLevel, level - 1);
}

int32_t LocationBossNativeLevel(int32_t kind) {
    const auto* native = FindRecord(kNativeLevels, &NativeLevel::kind, kind);
    // Zero doubles as the sign for a kind that is not in the table, so a listed level must be at
    // least 1.
    return native ? native->level : 0;
}

int32_t ScaledExperience(int32_t kind, int32_t baseExp, int32_t level) {
    if (baseExp < 1) return 0;
    // Listed bosses gain experience at the pace of their health; the others follow the exponential
    // curve.
    if (LocationBossNativeLevel(kind) > 0) return ScaleLocationBossStat(kind, baseExp, level, HpMultiplier);
    return std::max(1, RoundToInt(ExperienceMultiplier(level) * baseExp));
}

bool ScalesWithLevel(const NpcCatalogEntry* entry) {
    // A null entry does not scale, nor does a boss without a native level.
    return entry && (!entry->isBoss || LocationBossNativeLevel(entry->kind) > 0);
}

Stats Compute(const NpcCatalogEntry& entry, int32_t level) {
    Stats stats{.speed = entry.speed, .experience = ScaledExperience(entry.kind, entry.experience, level)};
    if (entry.isBoss) {
        stats.hpMax = ScaleLocationBossStat(entry.kind, entry.hpMax, level, HpMultiplier);
        stats.armor = ScaleLocationBossStat(entry.kind, entry.armor, level, ArmorMultiplier);
        stats.damage = ScaleLocationBossStat(entry.kind, entry.damage, level, DamageMultiplier);
    } else {
        // Rounded twice, and the order shows in small numbers: 16 health at level 2 becomes 18 and
        // then 13, where a single rounding would give 12.
        stats.hpMax = std::max(1, Scale(Scale(entry.hpMax, HpMultiplier(level)), kCommonStrength));
        // Armor is spared the common reduction and may be 0, whereas health and damage are at
        // least 1.
        stats.armor = Scale(entry.armor, ArmorMultiplier(level));
        stats.damage = std::max(1, Scale(Scale(entry.damage, DamageMultiplier(level)), kCommonStrength));
    }
    return stats;
}

}  // namespace cinder::NpcLevelScaling
