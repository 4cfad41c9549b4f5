#pragma once

#include <optional>
#include <string_view>

namespace cinder {

/// Missions that are taken and not yet rewarded.
struct AvailableMissions {
    int daily = 0;
    int weekly = 0;
};

/// What the core game asks of missions, dialogues and the tutorial. The defaults are a game without that.
struct MissionsOutlet {
    virtual ~MissionsOutlet() = default;

    /// Nothing while there is no missions window.
    virtual std::optional<AvailableMissions> CountAvailableMissions() const { return std::nullopt; }
    virtual void SetMissionCategory(std::string_view /*category*/) {}
    /// These open the journal on the missions of that category.
    virtual void OpenDailyMissions() {}
    virtual void OpenWeeklyMissions() {}
};

}  // namespace cinder
