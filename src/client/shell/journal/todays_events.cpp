/*
 * Takes one snapshot of the player's day from the character and the missions, and turns it into
 * the badge's number and the panel's sentences. Gather does the reading of outlets; Count and the
 * line methods use only the fields it filled, so they agree with each other for as long as the
 * snapshot is kept.
 */
#include "client/shell/journal/todays_events.h"

#include "base/date_time.h"
#include "base/text.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/shell/kit/countdown.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/plural.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

/// The rewards window knows best; until it has heard from the server, the character's own record serves.
CachedDailyReward DailyRewardOf(const LocalCharacter& character) {
    // Day 0 in the cache means no answer yet, so it is passed over like a missing entry.
    if (const auto cached = Service<ProgressionOutlet>().DailyReward(); cached && cached->day > 0) return *cached;

    // The day is the player's local one: at 22:30 UTC with an offset of three hours, it is already
    // tomorrow. Only the leading date of lastRewardDate is compared, so a time after it does no
    // harm, and an empty record counts as claimable. A daysPlayed of 0 is raised to day 1.
    const std::string today = (DateTime(Time::UtcNow()) + Time::LocalOffset()).ToString("yyyy-MM-dd");
    return {.day = std::max(character.daysPlayed, 1), .isClaimable = !character.lastRewardDate.starts_with(today)};
}

}  // namespace

std::optional<TodaysEvents> TodaysEvents::Gather() {
    const auto character = Service<LocalCharacterOutlet>().Character();
    const auto missions = Service<MissionsOutlet>().CountAvailableMissions();
    if (!character || !missions) return std::nullopt;

    const CachedDailyReward reward = DailyRewardOf(*character);
    return TodaysEvents{
        .dailyMissions = missions->daily,
        .weeklyMissions = missions->weekly,
        .dailyMissionsTaken = missions->dailyTaken,
        .weeklyMissionsTaken = missions->weeklyTaken,
        .isRewardClaimable = reward.isClaimable,
        .rewardDay = reward.day,
        .isWarOn = character->captureModeAvailableNow,
        .isInClan = !IsBlank(character->clanName),
        .defenseTickets = character->defenseTicketsRemaining,
        .worldBoss = character->worldBoss,
    };
}

int64_t TodaysEvents::Count() const {
    const bool isBossAlive = worldBoss && worldBoss->isAlive;
    // Each flag adds 1. With 2 daily and 1 weekly missions, 3 tickets, a war, a claimable reward
    // and a dead boss, the sum is 2 + 1 + 3 + 1 + 1 + 0 = 8. Starting from int64_t makes the whole
    // addition 64-bit, so large counts do not overflow an int.
    return int64_t{dailyMissions} + weeklyMissions + defenseTickets + isWarOn + isRewardClaimable + isBossAlive;
}

// Done only once some were taken: a newcomer, who has taken none, is told so, where "done" told him of work he never
// did.
std::string TodaysEvents::DailyMissionsLine() const {
    if (dailyMissions > 0) return L::T("events.daily_missions_available", dailyMissions);
    return dailyMissionsTaken > 0 ? L::T("events.daily_missions_done") : L::T("events.daily_missions_none");
}

std::string TodaysEvents::WeeklyMissionsLine() const {
    if (weeklyMissions > 0) return L::T("events.weekly_missions_available", weeklyMissions);
    return weeklyMissionsTaken > 0 ? L::T("events.weekly_missions_done") : L::T("events.weekly_missions_none");
}

std::string TodaysEvents::RewardLine() const {
    return isRewardClaimable ? L::T("events.claim_reward_for_day", rewardDay) : L::T("events.daily_reward_claimed");
}

std::string TodaysEvents::WarLine() const {
    return isWarOn ? L::T("events.territory_war_active") : L::T("events.territory_war_inactive");
}

std::string TodaysEvents::DefenseLine() const {
    // A negative number of tickets reads as exhausted too.
    if (defenseTickets < 1) return L::T("events.defense_mode_exhausted");
    return L::T("events.defense_mode_left", defenseTickets, CountedWord(defenseTickets, "common.attempt"));
}

std::string TodaysEvents::WorldBossLine() const {
    if (!worldBoss) return L::T("events.world_boss_loading");
    if (worldBoss->isAlive) {
        const std::string& location = worldBoss->locationName;
        return IsBlank(location) ? L::T("events.world_boss_appeared") : L::T("events.world_boss_appeared_at", location);
    }
    // Zero or negative seconds, when the spawn is due but the boss is not reported alive, give
    // "soon" instead of a countdown that has run out.
    if (worldBoss->secondsUntilSpawn < 1) return L::T("events.world_boss_soon");
    return L::T("events.world_boss_countdown", FormatCountdown(worldBoss->secondsUntilSpawn));
}

}  // namespace cinder
