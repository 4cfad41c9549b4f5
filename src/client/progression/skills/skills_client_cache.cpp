/*
 * Answers what the player's skills add to a weapon, from one shared state. Set replaces the levels
 * with a parsed server string, and the bonus methods read them at each call, so a result is
 * current only until the next Set. A server notice separately starts a timed rush, which only the
 * fire rate takes into account.
 */
#include "client/progression/skills/skills_client_cache.h"

#include <cmath>

#include "base/parse.h"
#include "base/text.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr float kPercent = 100;

int32_t NearestEven(double value) {
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

SkillsClientCache& SkillsClientCache::State() {
    return Service<SkillsClientCache>();
}

const SkillLevels& SkillsClientCache::Levels() {
    return State()._levels;
}

void SkillsClientCache::Set(std::string_view skillNodes) {
    State()._levels = SkillCatalog::ParseLevels(skillNodes);
}

float SkillsClientCache::WeaponBonus(int32_t itemId, std::string_view weaponClassOverride, SkillStat stat) {
    const std::string_view weaponClass =
        weaponClassOverride.empty() ? SkillCatalog::WeaponClassForId(itemId) : weaponClassOverride;
    if (weaponClass.empty()) return 0;
    return SkillCatalog::WeaponBonus(State()._levels, stat, weaponClass);
}

int32_t SkillsClientCache::WeaponBonusInt(int32_t itemId, std::string_view weaponClassOverride, SkillStat stat) {
    return NearestEven(static_cast<double>(WeaponBonus(itemId, weaponClassOverride, stat)));
}

int32_t SkillsClientCache::PercentBonusInt(float baseValue, int32_t itemId, std::string_view weaponClassOverride,
                                           SkillStat stat) {
    const float added = WeaponBonus(itemId, weaponClassOverride, stat) * baseValue / kPercent;
    return NearestEven(static_cast<double>(added));
}

float SkillsClientCache::FireRateMultiplier(int32_t itemId, std::string_view weaponClassOverride) {
    const SkillsClientCache& state = State();
    float multiplier = 1 + WeaponBonus(itemId, weaponClassOverride, SkillStat::FireRate) / kPercent;
    if (state._adrenalinePercent > 0 && Time::Now() < state._adrenalineUntil) {
        // The two bonuses multiply: 10 percent from skills and 20 from the rush give 1.1 * 1.2 =
        // 1.32, not 1.3.
        multiplier *= 1 + state._adrenalinePercent / kPercent;
    }
    return multiplier;
}

bool SkillsClientCache::TryHandleNotification(std::string_view text) {
    if (!text.starts_with(kAdrenalinePrefix)) return false;
    const auto parts = Split(text.substr(kAdrenalinePrefix.size()), ':');
    if (parts.size() < 2) return true;
    const auto percent = ParseFloat(parts[0]);
    const auto seconds = ParseFloat(parts[1]);
    // Both numbers must parse before either is stored, so an unreadable notice leaves a running
    // rush as it was.
    if (!percent || !seconds) return true;
    SkillsClientCache& state = State();
    // A new notice replaces the running rush and does not add to it: "20:5" means 20 percent until
    // five seconds from now.
    state._adrenalinePercent = *percent;
    state._adrenalineUntil = Time::Now() + static_cast<double>(*seconds);
    return true;
}

}  // namespace cinder
