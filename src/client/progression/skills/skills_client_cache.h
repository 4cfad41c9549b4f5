#pragma once

#include <cstdint>
#include <string_view>

#include "shared/catalogs/progression/skill_catalog.h"

namespace cinder {

/// The local player's levels in the manual skill tree, for the rest of the client: what they add to a weapon's stats
/// and fire rate, and the short adrenaline rush that the server starts. It keeps the last tree state it heard until
/// the application ends.
class SkillsClientCache {
public:
    static constexpr std::string_view kAdrenalinePrefix = "__SKILL_ADRENALINE__:";

    static const SkillLevels& Levels();
    /// From the server's "101:5;102:3".
    static void Set(std::string_view skillNodes);

    /// In percent. The weapon's class is the given one, else the item's own; without a class, 0.
    static float WeaponBonus(int32_t itemId, std::string_view weaponClassOverride, SkillStat stat);
    /// To the nearest whole number, halves going to the even one.
    static int32_t WeaponBonusInt(int32_t itemId, std::string_view weaponClassOverride, SkillStat stat);
    /// What the bonus adds to a figure, in single precision and rounded as `WeaponBonusInt`.
    static int32_t PercentBonusInt(float baseValue, int32_t itemId, std::string_view weaponClassOverride,
                                   SkillStat stat);
    /// How much faster the weapon fires, the adrenaline rush included while it lasts.
    static float FireRateMultiplier(int32_t itemId, std::string_view weaponClassOverride);

    /// Takes a server notice that starts the rush: "__SKILL_ADRENALINE__:percent:seconds". True for every notice with
    /// that beginning, which is never shown, even when it cannot be read.
    static bool TryHandleNotification(std::string_view text);

private:
    static SkillsClientCache& State();

    SkillLevels _levels;
    float _adrenalinePercent = 0;
    double _adrenalineUntil = 0;  ///< Game time, in seconds.
};

}  // namespace cinder
