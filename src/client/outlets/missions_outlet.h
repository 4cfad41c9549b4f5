#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/signal.h"
#include "client/outlets/maps_outlet.h"

namespace cinder {

struct SceneTransitionEntry;

/// Missions that are taken and not yet rewarded.
struct AvailableMissions {
    int daily = 0;
    int weekly = 0;
    /// Of the same categories, those taken at all, open or done: a player who has taken none has none done either.
    int dailyTaken = 0;
    int weeklyTaken = 0;
};
class Scene;
class Object;

/// A mission of the local player as the missions window knows it.
struct LocalMissionState {
    bool taken = false;
    /// Not 0 once the mission is finished.
    int32_t missionEnd = 0;
};

/// What the marker of a quest NPC on the map says of its missions.
struct QuestMarkerText {
    /// For a marker of several missions, the first one listed.
    int32_t missionId = 0;
    bool isTurnIn = false;
    bool isInProgress = false;
    bool hasAvailable = false;
    std::string title;
    std::string region;
    std::string description;
    MapSymbol symbol = MapSymbol::Available;
};

/// Of the side missions given out in a scene, how many the player has completed.
struct SideMissionProgress {
    int completed = 0;
    int total = 0;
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
    /// The local player hit that creature, which a mission may count.
    virtual void RegisterLocalNpcHit(int32_t /*npcId*/) {}
    /// The content of a downloaded location is in place, so its mission board can be put up.
    virtual void InstallMissionBoard(Scene& /*scene*/) {}
    /// Closes the camp's mission board when it is open.
    virtual void CloseMissionBoard() {}
    /// The world is in place after a login: the control-scheme choice, the PC hints and the tutorial, as each needs.
    virtual void ShowArrivalGuidance() {}
    /// The inventory changed, so missions that ask for items may be done.
    virtual void TryCompleteInventoryCollectionMissions() {}
    /// The exits of a scene as the server lists them, for guidance across scenes: each zone that leads elsewhere, with
    /// its target scene, its point and its label.
    virtual void UpdateRuntimeTransitions(int32_t /*sceneId*/, const std::vector<SceneTransitionEntry>& /*zones*/) {}

    /// Raised whenever any of the local player's missions changes.
    Signal<> OnMissionStatesChanged;
    virtual bool HasMissionsWindow() const { return false; }
    /// Whether the HUD has an arrow and a path line that lead to the target of the tracked mission.
    virtual bool HasMissionGuidance() const { return false; }
    /// Where the navigation to the tracked mission points in the world, while it points at a place there; the minimap
    /// shows it. Nothing while it points at none.
    virtual std::optional<Vec3> CurrentWorldTarget() const { return std::nullopt; }
    /// Nothing when the player has not taken that mission, or there is no missions window.
    virtual std::optional<LocalMissionState> MissionState(int32_t /*missionId*/) const { return std::nullopt; }

    /// Whether there is a dialogue window at all, and whether it shows a dialogue now.
    virtual bool HasDialogueWindow() const { return false; }
    virtual bool IsDialogueOpen() const { return false; }
    /// Sets the dialogue window's NPC and starts its dialogue.
    virtual void StartDialogue(Object& /*questNpc*/) {}
    virtual void CloseDialogue() {}
    /// The NPC that the player may talk to now, or null: the talk button shows exactly while there is one, and the
    /// dialogue closes when there is none.
    virtual void SetDialogueNpc(Object* /*npc*/) {}
    /// The NPC that the dialogue window talks to or offers to talk to; null when none.
    virtual Object* DialogueNpc() const { return nullptr; }
    /// The marker over a quest NPC (a character key) in that scene: a mission to hand in there, in progress towards
    /// it, or offered by it. None when it has nothing for the player.
    virtual std::optional<MapSymbol> QuestMarker(std::string_view /*characterKey*/, int32_t /*sceneId*/) const {
        return std::nullopt;
    }
    /// The same with the texts that the map shows for it.
    virtual std::optional<QuestMarkerText> QuestMarkerInfo(std::string_view /*characterKey*/,
                                                           int32_t /*sceneId*/) const {
        return std::nullopt;
    }
    virtual SideMissionProgress SideMissionProgressForScene(int32_t /*sceneId*/) const { return {}; }
};

}  // namespace cinder
