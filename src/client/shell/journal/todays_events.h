#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/outlets/local_character_outlet.h"

namespace cinder {

/// What the player can do today, and how the events panel words it.
struct TodaysEvents {
    /// Nothing while the player registry or the missions window is missing.
    static std::optional<TodaysEvents> Gather();

    /// What the badge shows.
    int64_t Count() const;

    std::string DailyMissionsLine() const;
    std::string WeeklyMissionsLine() const;
    std::string RewardLine() const;
    std::string WarLine() const;
    std::string DefenseLine() const;
    std::string WorldBossLine() const;

    /// Taken and not yet rewarded.
    int dailyMissions = 0;
    int weeklyMissions = 0;
    /// Taken at all, open or done.
    int dailyMissionsTaken = 0;
    int weeklyMissionsTaken = 0;
    bool isRewardClaimable = false;
    int rewardDay = 1;
    bool isWarOn = false;
    bool isInClan = false;
    int defenseTickets = 0;
    std::optional<WorldBossSighting> worldBoss;
};

}  // namespace cinder
