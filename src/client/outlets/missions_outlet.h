#pragma once

#include <optional>
#include <string_view>

namespace cinder {

/// Missions that are taken and not yet rewarded.
struct AvailableMissions {
    int daily = 0;
    int weekly = 0;
};
class Scene;

/// What the core game asks of missions, dialogues and the tutorial. The defaults are a game without that.
struct MissionsOutlet {
    virtual ~MissionsOutlet() = default;

    /// Nothing while there is no missions window.
    virtual std::optional<AvailableMissions> CountAvailableMissions() const { return std::nullopt; }
    virtual void SetMissionCategory(std::string_view /*category*/) {}
    /// These open the journal on the missions of that category.
    virtual void OpenDailyMissions() {}
    virtual void OpenWeeklyMissions() {}
    /// The local player hit that creature, which a mission may count.
    virtual void RegisterLocalNpcHit(int32_t /*npcId*/) {}
    /// The content of a downloaded location is in place, so its mission board can be put up.
    virtual void InstallMissionBoard(Scene& /*scene*/) {}
    /// The world is in place after a login: the control-scheme choice, the PC hints and the tutorial, as each needs.
    virtual void ShowArrivalGuidance() {}
    /// The inventory changed, so missions that ask for items may be done.
    virtual void TryCompleteInventoryCollectionMissions() {}
};

}  // namespace cinder
