#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "shared/records/mission.h"

namespace cinder {

struct SceneTransitionEntry;

/// How the scenes of the world lead into each other, for guidance toward a target in another scene: the next step from
/// the current scene (an exit to walk to, or a guide who takes the player on) and how many scene changes lie between
/// two scenes. Scenes are their build indices, as on the wire.
///
/// Three sources: the authored transition table "Навигация/scene_transitions", read once; the exits that the server
/// lists for each scene the player has been in, which refine where a step points but add no connections; and a
/// fixed table of older links, used where the transition table has no answer.
class MissionNavigationGraph {
public:
    static constexpr std::string_view TransitionsKey = "Навигация/scene_transitions";
    /// How far the walk back from a target along a found route goes at most.
    static constexpr int MaxRouteLength = 256;

    /// One edge of the transition table as it is written.
    struct TransitionDto {
        int32_t fromSceneId = 0;
        int32_t toSceneId = 0;
        float exitX = 0;
        float exitY = 0;
        std::string label;

        static void Fields(auto& field, auto& self) {
            field("fromSceneId", self.fromSceneId);
            field("toSceneId", self.toSceneId);
            field("exitX", self.exitX);
            field("exitY", self.exitY);
            field("label", self.label);
        }
    };
    struct TransitionTable {
        std::vector<TransitionDto> edges;

        static void Fields(auto& field, auto& self) { field("edges", self.edges); }
    };
    /// An exit of a scene: where it lies there and where it leads.
    struct AutoEdge {
        int32_t to = 0;
        Vec2 exit{0};
        std::string label;
    };
    /// One of the older fixed links.
    struct RouteLink {
        int32_t fromSceneId = 0;
        int32_t toSceneId = 0;
        MissionNavigationTargetType targetType = MissionNavigationTargetType::None;
        std::string questNpcKey;
        Vec2 worldPosition{0};
        bool hasWorldPosition = false;
        std::string label;
    };
    /// A step of a route: a `WorldPoint` step is an exit to walk to, a `QuestNpc` step names the character of the
    /// current scene who takes the player on.
    struct RouteTarget {
        MissionNavigationTargetType targetType = MissionNavigationTargetType::None;
        int32_t currentSceneId = 0;
        int32_t nextSceneId = 0;
        std::string questNpcKey;
        Vec2 worldPosition{0};
        bool hasWorldPosition = false;
        std::string label;

        bool operator==(const RouteTarget&) const = default;
    };

    /// The next step from the current scene toward the target scene, chosen near the player's position.
    static std::optional<RouteTarget> TryGetNextRouteTarget(int32_t currentSceneId, int32_t targetSceneId,
                                                            Vec2 currentWorldPosition);
    /// Scene changes on a shortest route: 0 for the same scene, -1 for an id below 1 or no route.
    static int GetHopCount(int32_t fromSceneId, int32_t toSceneId);
    /// Replaces the exits of that scene by those that the server lists (each zone that leads elsewhere).
    static void UpdateRuntimeTransitions(int32_t sceneId, const std::vector<SceneTransitionEntry>& zones);
    /// The older links, built with their labels in the language of the first call.
    static const std::map<int32_t, std::vector<RouteLink>>& Links();
    /// The transition table's edges by source scene, in the table's order.
    static const std::map<int32_t, std::vector<AutoEdge>>& AutoEdges();
    static const std::map<int32_t, std::vector<AutoEdge>>& RuntimeEdges();

    /// The scene's name as the world calls it, for a step without a label.
    static std::string SceneNameFromId(int32_t sceneId);
    /// The label of a step towards a scene that its exit does not name: the location's name in the player's language,
    /// or the scene's own name where the game has none for it.
    static std::string StepLabelTowards(int32_t sceneId);
    /// Reads the transition table from this text instead of the resource, for tests; none forgets it.
    static void UseTransitionTableText(std::optional<std::string> text);
    /// Forgets everything, so that the next call reads the table and builds the links again.
    static void Reset();

private:
    static void EnsureAutoLoaded();
    static std::optional<RouteTarget> TryAutoRoute(int32_t currentSceneId, int32_t targetSceneId, Vec2 position);
    static std::optional<int32_t> TryAutoNextHop(int32_t currentSceneId, int32_t targetSceneId);
    static std::optional<RouteTarget> TryLegacyRoute(int32_t currentSceneId, int32_t targetSceneId, Vec2 position);
    static std::optional<int32_t> TryFindNextScene(int32_t currentSceneId, int32_t targetSceneId);
};

}  // namespace cinder
