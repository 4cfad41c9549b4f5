/*
 * Leads the player to the current goal with an arrow at the screen's edge or a line on the ground,
 * and a text with the distance. Once per late frame Navigate tries its sources in a fixed order:
 * the tutorial's point, the tracked items, then the active mission. What gets shown goes through
 * ShowWorldTarget, ShowSceneTarget or HideNavigation, which also write the shared NavigationState
 * that the static getters read. A TryNavigate method returns true once it has settled the display
 * for this frame; on false its caller must go on to the next choice. The search for creatures and
 * the check of tracked items keep their results between frames.
 */
#include "client/missions/navigation/mission_navigation_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "base/text.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/maps/map_location_tables.h"
#include "client/missions/model/mission_texts.h"
#include "client/missions/model/missions_ui.h"
#include "client/missions/navigation/mission_path_line.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/missions/character_id.h"
#include "shared/protocol/messages/progression/mission.h"

namespace cinder {
namespace {

using Target = MissionNavigationTargetType;

/// What the controller tells the rest of the program, and the tutorial's point, which outlive any one controller.
struct NavigationState {
    std::string currentQuestNpcKey;
    int32_t currentTargetSceneId = 0;
    // Says whether currentTargetWorldPosition may be used. ShowSceneTarget and HideNavigation only
    // lower this flag and leave the old position behind.
    bool hasWorldTarget = false;
    Vec3 currentTargetWorldPosition{0};
    // Lowered alone when the tutorial's target is cleared; the label and position below keep their
    // last values and mean nothing until it is raised again.
    bool _tutorialTargetActive = false;
    std::string _tutorialTargetLabel;
    Vec3 _tutorialTargetPosition{0};
};

// Makes the state on first use and hands out the same object afterwards, so a new controller finds
// what the last one left.
NavigationState& State() {
    if (NavigationState* state = FindService<NavigationState>()) return *state;
    return ProvideService<NavigationState>();
}

/// The creature that an item drops from.
const std::map<std::string, std::string, std::less<>> ItemDropMobs = {{"Шкура", "Волк"}};

// The key is a view, so it must point at text that outlives the table, as the string literals
// below do.
struct TurnInTarget {
    int32_t sceneId = 0;
    std::string_view key;
};

/// Who takes an item mission's result, by mission.
const std::map<int32_t, TurnInTarget> TurnInNpcTargets = {
    {5, {10, "Scientist"}},
    {46, {12, "Scientist_3"}},
    {55, {8, "LabTerminal"}},
};
/// Who takes a hunt's result once the kills are made, by mission.
const std::map<int32_t, TurnInTarget> HuntTurnInNpcTargets = {
    {23, {4, "Grandfather_Taras"}}, {224, {11, "Scientist_1"}}, {225, {11, "Scientist_1"}},
    {226, {11, "Scientist_1"}},     {316, {26, "Scientist_7"}},
};

// Height is left out: resolved mission points have z = 0, while the player and creatures carry
// their own z.
float PlanarDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

int32_t ActiveSceneId() {
    return Scenes::Active().BuildIndex();
}

}  // namespace

void MissionNavigationController::Describe(TypeBuilder<MissionNavigationController>& type) {
    type.Field("rootCanvas", &MissionNavigationController::rootCanvas);
    type.Field("arrowRect", &MissionNavigationController::arrowRect);
    type.Field("targetText", &MissionNavigationController::targetText);
    type.Field("edgeMargin", &MissionNavigationController::edgeMargin);
    type.Field("rotationOffset", &MissionNavigationController::rotationOffset);
    type.Field("hideDistanceToTarget", &MissionNavigationController::hideDistanceToTarget);
    type.Field("hideArrowWhenTargetIsVisible", &MissionNavigationController::hideArrowWhenTargetIsVisible);
    type.Field("useGroundPathLine", &MissionNavigationController::useGroundPathLine);
}

// The tutorial's target outranks item tracking and missions, but not the checks at the top of
// Navigate that hide everything. A missing label becomes an empty one, so that only the distance
// is shown. It stays in force until ClearTutorialTarget, even across controllers.
void MissionNavigationController::SetTutorialTarget(std::optional<std::string> label, Vec3 worldPosition) {
    NavigationState& state = State();
    state._tutorialTargetActive = true;
    state._tutorialTargetLabel = label.value_or(std::string());
    state._tutorialTargetPosition = worldPosition;
}

void MissionNavigationController::ClearTutorialTarget() {
    State()._tutorialTargetActive = false;
}
bool MissionNavigationController::IsTutorialTargetActive() {
    return State()._tutorialTargetActive;
}
const std::string& MissionNavigationController::CurrentQuestNpcKey() {
    return State().currentQuestNpcKey;
}
int32_t MissionNavigationController::CurrentTargetSceneId() {
    return State().currentTargetSceneId;
}
bool MissionNavigationController::HasWorldTarget() {
    return State().hasWorldTarget;
}
// Meaningful only while HasWorldTarget is true; otherwise it is the last point shown, or zero.
Vec3 MissionNavigationController::CurrentTargetWorldPosition() {
    return State().currentTargetWorldPosition;
}

// Null until ShowWorldTarget has first needed a ground line.
MissionPathLine* MissionNavigationController::PathLine() const {
    return pathLine.Get();
}

// Looks at the arrow object's own switch, not at whether its parents are active.
bool MissionNavigationController::IsArrowShown() const {
    const UiRect* arrow = arrowRect.Get();
    return arrow && arrow->Owner().IsActiveSelf();
}

// Both halves are needed: a kill count and a creature to look for. The name "*" is not blank, so a
// hunt for creatures of any kind passes too.
bool MissionNavigationController::IsHuntMission(const Mission& mission) {
    return mission.killNps >= 1 && !IsBlank(mission.nickNameNpc);
}

bool MissionNavigationController::IsArrivalMission(int32_t missionId) {
    return std::ranges::find(ArrivalMissionIds, missionId) != std::end(ArrivalMissionIds);
}

std::string MissionNavigationController::SceneNameFromId(int32_t sceneId) {
    switch (sceneId) {
        case 3: return L::T("location.birch_forest");
        case 4: return L::T("location.infected_forest");
        case 5: return L::T("location.city");
        case 6: return L::T("location.military_base");
        case 8: return L::T("location.underground_lab");
        case 10: return L::T("location.camp_birch_forest");
        case 11: return L::T("location.camp_infected_forest");
        case 12: return L::T("location.camp_city");
        case 13: return L::T("location.camp_military_base");
        case 14: return L::T("location.camp_underground_lab");
        case 15: return L::T("location.desert");
        case 16: return L::T("location.camp_oak_forest");
        case 17: return L::T("location.moderator_base");
        // These three are not translated.
        case 19: return "Online 6 S";
        case 20: return "Online 6";
        case 21: return "Online 7";
        // Ids below 1 stand for no scene and give an empty name; others without a case, such as 7
        // or 9, get the fallback text with their number.
        default: return sceneId < 1 ? std::string() : L::T("mission.scene_fallback", sceneId);
    }
}

// A place name from the catalog wins over the scene's name. The result may be empty, which the
// distance text allows for.
std::string MissionNavigationController::BuildTargetLabel(const Mission* mission) {
    if (!mission) return {};
    // The catalog names the place in Russian; it is read in the player's language.
    if (!IsBlank(mission->navigationLocationName)) return MissionTexts::Region(*mission);
    return SceneNameFromId(mission->navigationSceneId);
}

// Rounds up to whole metres: offsets of 3 and 4 give 5, and a distance of 0.2 gives 1, so 0
// appears only when both points coincide.
int64_t MissionNavigationController::TargetMetres(Vec2 player, Vec2 target) {
    const float distance = std::hypot(player.x - target.x, player.y - target.y);
    return static_cast<int64_t>(std::max(0.0f, std::ceil(distance)));
}

// With the label "Camp" and 12 metres the English text is "Camp • 12 m"; with a blank label it is
// just "12 m", without the dot.
std::string MissionNavigationController::FormatTargetDistance(std::string_view label, Vec2 player, Vec2 target) {
    const int64_t metres = TargetMetres(player, target);
    const std::string_view unit = LocalizationManager::IsEnglish() ? "m" : "м";
    if (IsBlank(label)) return fmt::format("{} {}", metres, unit);
    return fmt::format("{} • {} {}", label, metres, unit);
}

void MissionNavigationController::OnStart() {
    // A canvas already assigned is kept. The search includes inactive parents, so a canvas that is
    // switched off at start is still found.
    if (!rootCanvas) rootCanvas = Owner().FindInParents<Canvas>(Include::Inactive);
}

void MissionNavigationController::OnLateFrame() {
    Navigate();
}

void MissionNavigationController::OnDisable() {
    // The state outlives this controller, so without this its readers would go on following a
    // point that nobody updates. The key and scene id are left as they were.
    State().hasWorldTarget = false;
}

void MissionNavigationController::OnDestroy() {
    // ShowWorldTarget created the line's object on demand, so it is removed together with the
    // controller.
    if (MissionPathLine* line = pathLine.Get()) line->Owner().Destroy();
}

// Runs the whole decision afresh each frame. The order of the blocks is the priority, and a branch
// that shows or hides something must return, or a later block would overwrite it in the same
// frame.
void MissionNavigationController::Navigate() {
    const ModesOutlet& modes = Service<ModesOutlet>();
    if (SettingsMenuUi::ShouldHideMissionArrow() || modes.IsDefenseActive() || modes.IsCaptureModeActive()) {
        HideNavigation(true);
        return;
    }
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerView* view = registry ? registry->LocalView() : nullptr;
    // Without the local player's view there is no position to measure from, so even a tutorial
    // target is hidden.
    if (!view) {
        HideNavigation(true);
        return;
    }
    const Vec3 player = view->Owner().Position();
    const NavigationState& state = State();
    if (state._tutorialTargetActive) {
        ShowWorldTarget(state._tutorialTargetLabel, state._tutorialTargetPosition, {}, ActiveSceneId(), player);
        return;
    }
    const int32_t scene = ActiveSceneId();
    // An active tracked item takes the frame away from the mission, including when it has nothing
    // to point at and hides the display.
    if (TryNavigateCollectTracking(scene, player)) return;

    MissionsUI* missions = MissionsUI::Instance.Get();
    const Mission* mission = missions ? missions->GetActiveMissionDef() : nullptr;
    // The active mission's progress, looked up in place rather than copied with its texts, as this runs every frame.
    const MissionState* progress = mission ? missions->FirstState(missions->ActiveMissionId()) : nullptr;
    // Nothing is shown for a mission without progress, one whose mission_end is already set, or
    // one whose navigation is switched off.
    if (!mission || !progress || progress->mission_end != 0 ||
        !missions->IsMissionNavigationEnabled(mission->missionId)) {
        HideNavigation(true);
        return;
    }
    // A hunt may have no target type of its own, since its creature serves as the target. Other
    // missions of type None stop here, before the item rules below are asked.
    if (mission->navigationTargetType == Target::None && !IsHuntMission(*mission)) {
        HideNavigation(true);
        return;
    }
    // Comes before the branches that return, so that arriving is reported whatever ends up on the
    // screen.
    TryCompleteArrivalMission(*mission, *progress, scene);
    // Once the kills are made the way leads to whoever takes the result: mission 224 then points
    // to Scientist_1 in scene 11. If that character cannot be found in the current scene, or the
    // mission is not in the table, the ordinary rules below go on.
    if (mission->killNps >= 1 && progress->killNps >= mission->killNps) {
        if (const auto turnIn = HuntTurnInNpcTargets.find(mission->missionId); turnIn != HuntTurnInNpcTargets.end()) {
            if (TryNavigateTurnInNpc(turnIn->second.sceneId, turnIn->second.key, scene, player)) return;
        }
    }
    if (TryNavigateCollectMission(*mission, scene, player)) return;

    // The goal lies in another scene, so the next step of the route is shown instead. A scene id
    // below 1 means no particular scene and skips this block.
    if (mission->navigationSceneId >= 1 && mission->navigationSceneId != scene) {
        const auto step =
            MissionNavigationGraph::TryGetNextRouteTarget(scene, mission->navigationSceneId, Vec2(player));
        if (!step) {
            // No route is known: only the destination is named, and its id is published as the
            // target scene.
            ShowSceneTarget(BuildTargetLabel(mission), {}, mission->navigationSceneId);
        } else if (const std::optional<Vec3> at = TryResolveRouteTargetWorldPosition(*step, scene)) {
            ShowWorldTarget(step->label, *at, step->questNpcKey, scene, player);
        } else {
            // The step is known but has no position here, for instance because its character is
            // not present. Its label is shown without arrow or line, and the current scene is
            // published.
            ShowSceneTarget(step->label, step->questNpcKey, scene);
        }
        return;
    }
    // Reached only in the right scene. If no creature is found in range, the mission's own target
    // below is used instead.
    if (IsHuntMission(*mission)) {
        if (const NpcView* creature = TryFindNearestHuntTarget(mission->nickNameNpc, player)) {
            const Vec3 at = creature->Owner().Position();
            // Within this distance the player is already there, and a pointer would only swing
            // about between close points.
            if (PlanarDistance(player, at) <= hideDistanceToTarget) {
                HideNavigation(true);
            } else {
                // The creature is named in the player's language where the catalogue knows it.
                const std::string label = mission->nickNameNpc == "*" ? BuildTargetLabel(mission)
                                                                      : NpcNaming::GetDisplayName(mission->nickNameNpc);
                ShowWorldTarget(label, at, {}, scene, player);
            }
            return;
        }
    }
    const std::optional<Vec3> target =
        mission->navigationTargetType == Target::Scene && mission->hideNavigationWhenOnTargetScene
            ? std::nullopt
            : TryResolveWorldTarget(*mission, scene);
    if (!target) {
        // The key and scene id published earlier stay, unlike in the other hiding branches; only
        // the point, arrow, line and text go.
        HideNavigation(false);
        return;
    }
    if (PlanarDistance(player, *target) <= hideDistanceToTarget) {
        HideNavigation(true);
        return;
    }
    ShowWorldTarget(BuildTargetLabel(mission), *target, mission->navigationQuestNpcKey, scene, player);
}

// Returns false when tracking is off or no item is the active one, which leaves the frame to the
// mission. Otherwise it has settled the display, if only by hiding it.
bool MissionNavigationController::TryNavigateCollectTracking(int32_t currentSceneId, Vec3 player) {
    if (!CollectTracking::IsActive()) {
        collectMissing.reset();
        return false;
    }
    const double now = Time::UnscaledNow();
    // The list of missing parts is rebuilt on the first call, when the tracking version changes,
    // or when the interval has passed; the last case catches changes that leave the version alone.
    if (!collectMissing || CollectTracking::Version() != collectVersion ||
        now - collectCheckAt >= collectRecheckInterval) {
        collectCheckAt = now;
        // Read before the loop below, which may call Stop: if that moves the version on, the next
        // frame sees the difference and checks again.
        collectVersion = CollectTracking::Version();
        collectMissing.emplace();
        for (const ItemAsset& item : CollectTracking::GetTrackedItems()) {
            const std::vector<CollectTracking::Need> needs =
                CollectTracking::GetMissing(item.get()).value_or(std::vector<CollectTracking::Need>{});
            // With nothing missing this is false as well, so a finished item enters the branch
            // below, where the empty list tells it apart from one that no creature drops.
            const bool fromMobs = std::ranges::any_of(
                needs, [](const CollectTracking::Need& need) { return CollectTracking::DropsFromMobs(need.itemName); });
            if (!fromMobs) {
                NotificationOutlet& notices = Service<NotificationOutlet>();
                if (needs.empty()) {
                    notices.Say("barter.track_all_collected", ItemNaming::GetDisplayName(item));
                } else {
                    notices.Say("barter.track_no_mob_source");
                }
                // Ends the tracking in the same pass as the notice, so that the notice is not
                // repeated at the next check.
                CollectTracking::Stop(item.get());
                continue;
            }
            // All tracked items are checked for being finished, but only the active one adds its
            // needs to the list that steers the player.
            if (CollectTracking::IsActiveCollect(item->itemName)) {
                collectMissing->insert(collectMissing->end(), needs.begin(), needs.end());
            }
        }
    }
    if (!CollectTracking::ActiveItemName()) return false;
    if (collectMissing->empty()) {
        HideNavigation(true);
        return true;
    }
    // Points into collectMissing, so the list must not be changed while this is in use below.
    const CollectTracking::Need* chosen = nullptr;
    int32_t chosenScene = 0;
    int bestHops = 0;
    int32_t bestLevel = 0;
    for (const CollectTracking::Need& need : *collectMissing) {
        for (const int32_t scene : CollectTracking::DropScenes(need.itemName)) {
            int hops = MissionNavigationGraph::GetHopCount(currentSceneId, scene);
            // A negative hop count means no known way. As 1000 it loses to scenes that can be
            // reached, yet can still be chosen when there is nothing better.
            if (hops < 0) hops = 1000;
            const int32_t level = MapLocationLevels::LevelFor(CollectTracking::LocationKeyForScene(scene));
            // Fewest hops win, then the lower level. Of scenes at 2 hops and level 10, 2 hops and
            // level 5, and 3 hops and level 1, the second is chosen. On a full tie the first one
            // found stays.
            if (!chosen || hops < bestHops || (hops == bestHops && level < bestLevel)) {
                chosen = &need;
                chosenScene = scene;
                bestHops = hops;
                bestLevel = level;
            }
        }
    }
    if (!chosen) {
        HideNavigation(true);
        return true;
    }
    const ItemAsset item = ClientItemsBootstrap::GetItemByName(chosen->itemName);
    // The name from the need itself is used when the catalogue has no such item.
    const std::string name = item ? ItemNaming::GetDisplayName(item) : chosen->itemName;
    const std::string label = L::T("barter.track_label", name, chosen->have, chosen->need);
    if (chosenScene == currentSceneId) {
        // In the chosen scene the nearest creature of any kind is the target; the item is not
        // matched to a particular creature.
        if (const NpcView* creature = TryFindNearestHuntTarget("*", player)) {
            const Vec3 at = creature->Owner().Position();
            if (PlanarDistance(player, at) <= hideDistanceToTarget) {
                HideNavigation(true);
            } else {
                ShowWorldTarget(label, at, {}, currentSceneId, player);
            }
        } else {
            ShowSceneTarget(label, {}, currentSceneId);
        }
        return true;
    }
    const auto step = MissionNavigationGraph::TryGetNextRouteTarget(currentSceneId, chosenScene, Vec2(player));
    const std::optional<Vec3> at = step ? TryResolveRouteTargetWorldPosition(*step, currentSceneId) : std::nullopt;
    if (at) {
        // The item's progress stays on the first line and the step of the route goes on a second
        // one, so the player sees both what is wanted and where to go now.
        const std::string text = IsBlank(step->label) ? label : label + "\n" + step->label;
        ShowWorldTarget(text, *at, step->questNpcKey, currentSceneId, player);
    } else {
        // Without a step or a position for it, the text stays and the scene of the drop is
        // published as the target.
        ShowSceneTarget(label, {}, chosenScene);
    }
    return true;
}

// Returns false only when the character belongs to the current scene but is not found there, so
// that the caller can try something else. For another scene it always settles the display, by the
// route's next step or at least by the scene's name.
bool MissionNavigationController::TryNavigateTurnInNpc(int32_t sceneId, std::string_view key, int32_t currentSceneId,
                                                       Vec3 player) {
    if (sceneId == currentSceneId) {
        const std::optional<Vec3> at = TryFindQuestNpcPosition(key, currentSceneId);
        if (!at) return false;
        if (PlanarDistance(player, *at) <= hideDistanceToTarget) {
            HideNavigation(true);
        } else {
            ShowWorldTarget(SceneNameFromId(currentSceneId), *at, key, currentSceneId, player);
        }
        return true;
    }
    const auto step = MissionNavigationGraph::TryGetNextRouteTarget(currentSceneId, sceneId, Vec2(player));
    const std::optional<Vec3> at = step ? TryResolveRouteTargetWorldPosition(*step, currentSceneId) : std::nullopt;
    if (at) {
        ShowWorldTarget(step->label, *at, step->questNpcKey, currentSceneId, player);
    } else {
        ShowSceneTarget(SceneNameFromId(sceneId), key, sceneId);
    }
    return true;
}

bool MissionNavigationController::HasDialogueItem(std::string_view name, int32_t amount) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // Without an inventory the answer is no, whatever the amount.
    return inventory && inventory->GetItemCountInventory(SlotType::Inventory, name) >= amount;
}

// Handles missions that want items: with enough of them the way leads to the one who takes them,
// otherwise to a creature that drops them. False means that this mission or situation has no rule
// here, and Navigate goes on.
bool MissionNavigationController::TryNavigateCollectMission(const Mission& mission, int32_t currentSceneId,
                                                            Vec3 player) {
    if (mission.missionId == 19 && HasDialogueItem("Кость мутанта", 20)) {
        return TryNavigateTurnInNpc(11, "Scientist_1", currentSceneId, player);
    }
    // Both items must be complete: 3 of one and 2 of the other do not count, and the general rule
    // below is asked instead.
    if (mission.missionId == 36 && HasDialogueItem("ПДА", 3) && HasDialogueItem("Военный жетон", 3)) {
        return TryNavigateTurnInNpc(12, "Military_3", currentSceneId, player);
    }
    const std::optional<MissionsUI::TurnInRequirement> requirement =
        MissionsUI::TryGetTurnInRequirement(mission.missionId);
    if (!requirement) return false;
    if (HasDialogueItem(requirement->itemName, requirement->amount)) {
        const auto turnIn = TurnInNpcTargets.find(mission.missionId);
        // Enough items but no known receiver: the mission's own target remains in charge.
        if (turnIn == TurnInNpcTargets.end()) return false;
        return TryNavigateTurnInNpc(turnIn->second.sceneId, turnIn->second.key, currentSceneId, player);
    }
    const auto mob = ItemDropMobs.find(requirement->itemName);
    if (mob == ItemDropMobs.end()) return false;
    // In a different scene the creature is not searched for; returning false lets Navigate show
    // the route there first.
    if (mission.navigationSceneId >= 1 && mission.navigationSceneId != currentSceneId) return false;
    const NpcView* creature = TryFindNearestHuntTarget(mob->second, player);
    if (!creature) return false;
    const Vec3 at = creature->Owner().Position();
    if (PlanarDistance(player, at) <= hideDistanceToTarget) {
        HideNavigation(true);
    } else {
        ShowWorldTarget(NpcNaming::GetDisplayName(mob->second), at, {}, currentSceneId, player);
    }
    return true;
}

// Searches the registry for the nearest living creature of that kind and keeps the answer for
// huntRescanInterval, as callers ask each frame. So the result may lag a little behind the truly
// nearest one while the player moves. There is one kept answer for all callers: asking for another
// name replaces it.
NpcView* MissionNavigationController::TryFindNearestHuntTarget(const std::string& mobName, Vec3 player) {
    const double now = Time::UnscaledNow();
    if (huntTargetType && *huntTargetType == mobName && now - huntScanAt < huntRescanInterval) {
        // Finding nothing is kept too; otherwise an empty scene would be searched again each
        // frame.
        if (!huntHadTarget) return nullptr;
        NpcView* kept = huntTargetView.Get();
        // A kept creature that died, was switched off or is gone falls through to a new search at
        // once, without waiting for the interval.
        if (kept && kept->Owner().IsActive() && !kept->IsDead()) return kept;
    }
    huntTargetType = mobName;
    // Set before the registry is checked, so a missing registry also counts as an empty result
    // until the interval is over.
    huntScanAt = now;
    huntTargetView = nullptr;
    huntHadTarget = false;
    const NpcClientRegistry* registry = NpcClientRegistry::Instance.Get();
    if (!registry) return nullptr;
    const std::string_view name = TrimView(mobName);
    const bool anyKind = name == "*";
    NpcView* best = nullptr;
    float bestSqr = 0;
    // The registry's views in place, in its order, as this scan repeats while the mission is tracked.
    for (const auto& [id, view] : registry->Views()) {
        NpcView* npc = view.Get();
        if (!npc || !npc->Owner().IsActive() || npc->IsDead()) continue;
        const Vec3 at = npc->Owner().Position();
        const float sqr = (at.x - player.x) * (at.x - player.x) + (at.y - player.y) * (at.y - player.y);
        // Squared distances are compared with the squared radius, which spares a root for each
        // creature; one exactly at the radius still counts.
        if (sqr > huntSearchRadius * huntSearchRadius) continue;
        if (!anyKind && !EqualsIgnoreCase(TrimView(npc->PoolKey()), name)) continue;
        // Only a strictly nearer creature replaces the best, so at equal distance the first in the
        // registry's order stays.
        if (!best || sqr < bestSqr) {
            best = npc;
            bestSqr = sqr;
        }
    }
    if (best) {
        huntTargetView = *best;
        huntHadTarget = true;
    }
    return best;
}

// Gives a point only for the current scene and only for the types QuestNpc and WorldPoint. The
// others have no position, and Navigate then hides the pointer.
std::optional<Vec3> MissionNavigationController::TryResolveWorldTarget(const Mission& mission,
                                                                       int32_t currentSceneId) const {
    if (mission.navigationSceneId >= 1 && mission.navigationSceneId != currentSceneId) return std::nullopt;
    switch (mission.navigationTargetType) {
        case Target::QuestNpc: return TryFindQuestNpcPosition(mission.navigationQuestNpcKey, currentSceneId);
        case Target::WorldPoint: return Vec3(mission.navigationWorldX, mission.navigationWorldY, 0);
        default: return std::nullopt;
    }
}

std::optional<Vec3> MissionNavigationController::TryResolveRouteTargetWorldPosition(
    const MissionNavigationGraph::RouteTarget& step, int32_t currentSceneId) const {
    if (step.targetType == Target::QuestNpc) return TryFindQuestNpcPosition(step.questNpcKey, currentSceneId);
    // A step may be of type WorldPoint and still carry no position; without this check its
    // coordinates would be taken for a real place.
    if (step.targetType == Target::WorldPoint && step.hasWorldPosition) {
        return Vec3(step.worldPosition.x, step.worldPosition.y, 0);
    }
    return std::nullopt;
}

// Finds the character among the active ones by id. A blank or unknown key gives nothing, and so
// does a character that stands only in another scene, as its position would mislead here.
std::optional<Vec3> MissionNavigationController::TryFindQuestNpcPosition(std::string_view key, int32_t sceneId) {
    if (IsBlank(key)) return std::nullopt;
    const std::optional<CharacterID> id = ParseCharacterID(key);
    if (!id) return std::nullopt;
    for (const Ref<NPC_Kvest>& npc : NPC_Kvest::Active()) {
        if (!npc || npc->CharacterID != *id) continue;
        const Scene* scene = npc->Owner().GetScene();
        if (scene && scene->IsLoaded() && scene->BuildIndex() == sceneId) return npc->Owner().Position();
    }
    return std::nullopt;
}

// Tells the server that an arrival mission is done once the player is in its scene. Called each
// frame, so the set of sent ids keeps it to one request per mission.
void MissionNavigationController::TryCompleteArrivalMission(const Mission& mission, const MissionState& state,
                                                            int32_t currentSceneId) {
    if (state.mission_end != 0 || sentArrivalMissionEnds.contains(mission.missionId)) return;
    if (!IsArrivalMission(mission.missionId) || mission.navigationTargetType != Target::Scene) return;
    if (mission.navigationSceneId < 1 || mission.navigationSceneId != currentSceneId) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Marked only once a connection exists: while offline the id stays out of the set, and a later
    // frame tries again.
    sentArrivalMissionEnds.insert(mission.missionId);
    client->Send(MissionEndRequestMessage{.missionId = mission.missionId});
}

// Publishes the target and writes the text first, so both hold even when the arrow is not drawn.
// Then exactly one pointer is wanted: the ground line if it is enabled and can be shown, otherwise
// the arrow.
void MissionNavigationController::ShowWorldTarget(std::string_view label, Vec3 target, std::string_view key,
                                                  int32_t targetSceneId, Vec3 player) {
    NavigationState& state = State();
    state.currentQuestNpcKey.assign(key);
    state.currentTargetSceneId = targetSceneId;
    state.hasWorldTarget = true;
    state.currentTargetWorldPosition = target;
    ShowTargetDistance(label, Vec2(player), Vec2(target));

    if (useGroundPathLine && SettingsMenuUi::ShouldUseMissionPathLine()) {
        if (!pathLine) pathLine = MissionPathLine::Create();
        // If the line cannot be shown to this target, the code goes on to the arrow as a
        // substitute.
        if (pathLine->TryShow(player, target)) {
            HideArrow();
            return;
        }
    } else {
        HidePathLine();
    }
    UiRect* arrow = arrowRect.Get();
    const Canvas* canvas = rootCanvas.Get();
    if (!arrow || !canvas) return;
    const MainCamera* main = MainCamera::Instatnce.Get();
    const Camera* camera = main && main->mainCamera ? main->mainCamera.Get() : Camera::Main();
    if (!camera) {
        // Takes back what was published above: without a camera the target's place on the screen
        // is unknown.
        HideNavigation(true);
        return;
    }
    // The world's camera looks along z, so what it shows is never behind it.
    const Vec2 screen = camera->WorldToScreen(Vec2(target));
    const Vec2 size(camera->PixelSize());
    const bool visible = screen.x >= 0 && screen.x <= size.x && screen.y >= 0 && screen.y <= size.y;
    if (hideArrowWhenTargetIsVisible && visible) {
        HideArrow();
        return;
    }
    Vec2 direction(screen.x - size.x / 2, screen.y - size.y / 2);
    // A target at the very middle of the screen has no direction, so the arrow points up instead
    // of dividing by a length near zero.
    if (glm::dot(direction, direction) < 0.001f) direction = Vec2(0, 1);
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : Vec2(0);
    if (!arrow->Owner().IsActiveSelf()) arrow->Owner().SetActive(true);
    // The direction was measured in screen pixels, but only its unit vector is used from here on,
    // so the edge can be reckoned in the canvas's own units.
    const Vec2 bounds = canvas->GetRect().Size();
    const auto reach = [](float half, float along) {
        // How far one may go along the direction before meeting the edge on this axis. When the
        // direction hardly moves along the axis, that edge is never met and the other axis
        // decides.
        return std::abs(along) > 0.001f ? half / std::abs(along) : std::numeric_limits<float>::max();
    };
    // The nearer edge stops the arrow. On a canvas of 1920 by 1080 with a margin of 60 the half
    // sizes are 900 and 480; for the direction (0.8, 0.6) the reaches are 1125 and 800, so the
    // arrow sits at (640, 480), on the upper edge.
    const float k =
        std::min(reach(bounds.x / 2 - edgeMargin, direction.x), reach(bounds.y / 2 - edgeMargin, direction.y));
    arrow->SetAnchoredPosition(direction * k);
    // The angle is counted from the right: a target straight above gives 90 degrees, and
    // rotationOffset is added to fit the way the arrow's picture points.
    arrow->Owner().SetLocalRotation(
        RotationZ(std::atan2(direction.y, direction.x) * kRadiansToDegrees + rotationOffset));
}

// For a goal without a point: the text stands alone, with no distance, and the flag for the world
// point is lowered so that readers ignore the old position.
void MissionNavigationController::ShowSceneTarget(std::string_view label, std::string_view key, int32_t targetSceneId) {
    NavigationState& state = State();
    state.currentQuestNpcKey = std::string(key);
    state.currentTargetSceneId = targetSceneId;
    state.hasWorldTarget = false;
    HideArrow();
    HidePathLine();
    SetText(label);
}

// With clearTarget false the key and scene id survive, so readers can still tell whom or which
// scene the last target concerned.
void MissionNavigationController::HideNavigation(bool clearTarget) {
    NavigationState& state = State();
    state.hasWorldTarget = false;
    if (clearTarget) {
        state.currentQuestNpcKey.clear();
        state.currentTargetSceneId = 0;
    }
    HideArrow();
    SetText({});
    HidePathLine();
}

void MissionNavigationController::HideArrow() {
    if (UiRect* arrow = arrowRect.Get(); arrow && arrow->Owner().IsActiveSelf()) arrow->Owner().SetActive(false);
}

void MissionNavigationController::HidePathLine() {
    // The line is only hidden and kept for the next target, not destroyed.
    if (MissionPathLine* line = pathLine.Get()) line->Hide();
}

void MissionNavigationController::ShowTargetDistance(std::string_view label, Vec2 player, Vec2 target) {
    // The line is made again only when what it says changes: the label, the whole metres or the language.
    const Label* line = targetText.Get();
    const int64_t metres = TargetMetres(player, target);
    const bool english = LocalizationManager::IsEnglish();
    // The label's real text is compared too, because ShowSceneTarget and HideNavigation write to
    // it without touching shownDistance. Moving from 12.9 to 12.3 metres changes nothing, as both
    // read 13.
    if (line && line->Text() == shownDistance.text && shownDistance.label == label && shownDistance.metres == metres &&
        shownDistance.english == english) {
        return;
    }
    shownDistance.label.assign(label);
    shownDistance.metres = metres;
    shownDistance.english = english;
    shownDistance.text = FormatTargetDistance(label, player, target);
    SetText(shownDistance.text);
}

void MissionNavigationController::SetText(std::string_view text) {
    Label* label = targetText.Get();
    // An unchanged text returns before the activity is touched, which spares the label repeated
    // work each frame.
    if (!label || label->Text() == text) return;
    label->SetText(text);
    // The line takes no room while it says nothing.
    label->Owner().SetActive(!text.empty());
}

}  // namespace cinder
