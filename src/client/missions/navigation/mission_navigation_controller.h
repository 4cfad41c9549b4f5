#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/economy/collect/collect_tracking.h"
#include "client/missions/navigation/mission_navigation_graph.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class Label;
class MissionPathLine;
class NpcView;
class UiRect;
struct Mission;
struct MissionState;

/// Tells the player where to go next. Each late frame it takes one target, in this order: a point that the new-player
/// tutorial set, the creatures that drop what the tracked barter offer lacks, then the tracked mission (the character
/// who takes its result, the item or creature it asks for, the way toward its scene, or its own point). It shows it as
/// a line of text with the distance, an arrow at the edge of the HUD toward it, and a dashed route on the ground,
/// which stands in for the arrow while it can be drawn. Across scenes it leads to the next exit or guide. It also ends
/// the two missions that only ask the player to arrive somewhere.
class MissionNavigationController final : public Component {
public:
    static constexpr float collectRecheckInterval = 0.5f;
    static constexpr float huntSearchRadius = 400;
    static constexpr float huntRescanInterval = 0.25f;
    static constexpr int32_t ArrivalMissionIds[] = {61, 62};

    static void Describe(TypeBuilder<MissionNavigationController>& type);

    /// From the next frame on, this point overrides every other target until it is cleared.
    static void SetTutorialTarget(std::optional<std::string> label, Vec3 worldPosition);
    /// The label and the point stay stored.
    static void ClearTutorialTarget();
    static bool IsTutorialTargetActive();

    /// The quest character of the current step, by its `CharacterID` name; empty when none.
    static const std::string& CurrentQuestNpcKey();
    /// The scene of the last target shown: the current one for a place in it; 0 after a clearing hide.
    static int32_t CurrentTargetSceneId();
    /// A place in the world is shown this frame.
    static bool HasWorldTarget();
    static Vec3 CurrentTargetWorldPosition();

    /// Whole metres, rounded up: "label • 12 m", or "12 m" for a blank label.
    static std::string FormatTargetDistance(std::string_view label, Vec2 player, Vec2 target);
    /// The planar distance in whole metres, rounded up.
    static int64_t TargetMetres(Vec2 player, Vec2 target);
    /// The target's place as the text line names it.
    static std::string SceneNameFromId(int32_t sceneId);
    static std::string BuildTargetLabel(const Mission* mission);
    static bool IsHuntMission(const Mission& mission);
    static bool IsArrivalMission(int32_t missionId);

    /// The HUD canvas whose rectangle bounds the arrow (the nearest above the controller unless set), the arrow (its
    /// picture points up, and it is placed from the canvas's middle) and the text line.
    Ref<Canvas> rootCanvas;
    Ref<UiRect> arrowRect;
    Ref<Label> targetText;
    /// Canvas units between the arrow and the canvas's edge.
    float edgeMargin = 48;
    /// Degrees added to the arrow's direction.
    float rotationOffset = -90;
    /// World units; at or within this distance the guidance disappears.
    float hideDistanceToTarget = 2;
    bool hideArrowWhenTargetIsVisible = true;
    bool useGroundPathLine = true;

    /// The ground route, made at the first place shown while it is allowed.
    MissionPathLine* PathLine() const;
    bool IsArrowShown() const;

private:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void Navigate();
    bool TryNavigateCollectTracking(int32_t currentSceneId, Vec3 player);
    bool TryNavigateTurnInNpc(int32_t sceneId, std::string_view key, int32_t currentSceneId, Vec3 player);
    bool TryNavigateCollectMission(const Mission& mission, int32_t currentSceneId, Vec3 player);
    /// The nearest live creature of that kind ("*" for any) within `huntSearchRadius`.
    NpcView* TryFindNearestHuntTarget(const std::string& mobName, Vec3 player);
    std::optional<Vec3> TryResolveWorldTarget(const Mission& mission, int32_t currentSceneId) const;
    std::optional<Vec3> TryResolveRouteTargetWorldPosition(const MissionNavigationGraph::RouteTarget& step,
                                                           int32_t currentSceneId) const;
    static std::optional<Vec3> TryFindQuestNpcPosition(std::string_view key, int32_t sceneId);
    void TryCompleteArrivalMission(const Mission& mission, const MissionState& state, int32_t currentSceneId);
    static bool HasDialogueItem(std::string_view name, int32_t amount);

    void ShowWorldTarget(std::string_view label, Vec3 target, std::string_view key, int32_t targetSceneId, Vec3 player);
    void ShowSceneTarget(std::string_view label, std::string_view key, int32_t targetSceneId);
    void HideNavigation(bool clearTarget);
    void HideArrow();
    void HidePathLine();
    /// The text line of a place in the world: its label and how far it is.
    void ShowTargetDistance(std::string_view label, Vec2 player, Vec2 target);
    void SetText(std::string_view text);

    /// What the distance line was last made of, and its text.
    struct ShownDistance {
        std::string label;
        int64_t metres = -1;
        bool english = false;
        std::string text;
    } shownDistance;
    Ref<MissionPathLine> pathLine;
    std::set<int32_t> sentArrivalMissionEnds;
    double collectCheckAt = -999;
    std::optional<std::vector<CollectTracking::Need>> collectMissing;
    int32_t collectVersion = -1;
    double huntScanAt = -999;
    bool huntHadTarget = false;
    Ref<NpcView> huntTargetView;
    std::optional<std::string> huntTargetType;
};

}  // namespace cinder
