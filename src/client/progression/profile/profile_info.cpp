/*
 * Turns the profile's JSON into records and derives the player's power and playing time from them.
 * Unreadable text gives an empty or earlier result and a line in the log, so the caller has no
 * error to handle. Power is added up in 64 bits and brought into the 32-bit range at the end.
 */
#include "client/progression/profile/profile_info.h"

#include <cmath>
#include <limits>

#include "base/json.h"
#include "base/log.h"
#include "shared/catalogs/progression/skill_catalog.h"

namespace cinder::ProfileRules {
namespace {

/// Sums in 64 bits, so that a hostile reply cannot wrap the total round.
int64_t Clamp32(int64_t value) {
    return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

/// The equipment alone.
struct Equipment {
    std::vector<ProfileAmmunition> ammunition;

    static void Fields(auto& field, auto& self) { field("ammunition", self.ammunition); }
};

}  // namespace

std::optional<PlayerInfo> ParseProfileInfo(std::string_view info) {
    if (info.empty()) return std::nullopt;
    Result<PlayerInfo> record = FromJson<PlayerInfo>(info);
    if (!record) {
        Log::Warning("[Profile] Не удалось разобрать профиль: {}", record.error());
        return std::nullopt;
    }
    return *std::move(record);
}

std::vector<ProfileAmmunition> ReadAmmunition(std::string_view info, const PlayerInfo& firstReading) {
    Result<Equipment> read = FromJson<Equipment>(info);
    if (!read) {
        Log::Warning("[Profile] Не удалось разобрать амуницию профиля: {}", read.error());
        return firstReading.ammunition;
    }
    // A readable text without equipment gives an empty list, not that of the first reading.
    return std::move(read->ammunition);
}

int32_t SumNonNegative(std::span<const int32_t> values) {
    int64_t sum = 0;
    for (const int32_t value : values) {
        if (value > 0) sum += value;
    }
    return static_cast<int32_t>(Clamp32(sum));
}

int32_t CalculateProfilePower(const std::optional<PlayerInfo>& info,
                              const std::function<int32_t(std::string_view)>& itemPower) {
    if (!info) return 0;
    int64_t power = 0;
    for (const ProfileAmmunition& worn : info->ammunition) {
        if (worn.itemname.empty()) continue;
        power += itemPower(worn.itemname);
        // An item worth 40 at level 3 adds 43; a level of 0 or less takes nothing away.
        if (worn.upgradeLevel > 0) power += worn.upgradeLevel;
    }
    // Without the user's part, equipment and clan skills still count.
    if (info->user) {
        power += SumNonNegative(info->user->skills);
        power += SkillCatalog::TotalSpent(SkillCatalog::ParseLevels(info->user->skill_nodes));
    }
    if (const auto& clan = info->clan_skills) {
        for (const int32_t level : {clan->health_clan_navok, clan->damage_clan_navok, clan->regeneration_clan_navok}) {
            if (level > 0) power += level;
        }
    }
    // `itemPower` may return a negative figure, so the total is raised to at least 0.
    return static_cast<int32_t>(std::max<int64_t>(Clamp32(power), 0));
}

PlayTime SplitPlayTime(double seconds) {
    // A figure beyond what 64 bits hold, or none at all, counts as nothing played.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds >= 9.0e18) return {};
    const auto whole = static_cast<int64_t>(seconds);
    // 3725.9 seconds become 3725, which is 1 hour with 125 seconds left over, so 2 minutes.
    return {whole / 3600, whole % 3600 / 60};
}

}  // namespace cinder::ProfileRules
