/*
 * Answers which step leads from one scene toward another, and how many scene changes lie between
 * them, by breadth-first search over scene ids. A request first searches the edges of the
 * transition table, and falls back to the fixed links when that gives no step. The search only
 * settles the next scene; a second pass then picks the nearest of the current scene's exits that
 * lead there. Table, server exits and links share one state object that fills on demand, so the
 * table must be loaded before its edges are searched, while the links build themselves on first
 * use.
 */
#include "client/missions/navigation/mission_navigation_graph.h"

#include <deque>
#include <map>
#include <set>

#include "base/json.h"
#include "base/text.h"
#include "client/outlets/maps_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/assets/resources.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {
namespace {

using Target = MissionNavigationTargetType;
using Edges = std::map<int32_t, std::vector<MissionNavigationGraph::AutoEdge>>;
using LinkMap = std::map<int32_t, std::vector<MissionNavigationGraph::RouteLink>>;

/// What the graph keeps for the application's life.
struct GraphState {
    // Edges by source scene, in table order. Loading keeps only ids of 1 or more and no edge from
    // a scene to itself, so the searches need not check for either.
    Edges _auto;
    // Server exits by scene. An entry may hold an empty list, which routing treats like a missing
    // entry.
    Edges runtimeEdges;
    // Means that a load was tried, not that it succeeded; an empty `_auto` is what tells callers
    // to use the links.
    bool _autoLoaded = false;
    // Empty until the first `Links()` call. The labels inside are already translated text, so they
    // keep their language until the state is replaced.
    std::optional<LinkMap> _links;
    std::optional<std::string> tableText;
};

// Creates the state on first use, so callers need no set-up step.
GraphState& State() {
    if (GraphState* state = FindService<GraphState>()) return *state;
    return ProvideService<GraphState>();
}

// Only ever compared with other squared distances, which order the same way as real ones, so no
// root is taken. An offset of (3, 4) gives 25, not 5.
float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

/// A pair of exits that lead both ways, each lying in its own scene.
struct ExitPair {
    int32_t a = 0;
    int32_t b = 0;
    // Each position lies in the scene it is named for and leads to the other. In the first pair,
    // scene 16 has its exit to 7 at (-1044, 224), and scene 7 has its exit to 16 at (-968, -109).
    Vec2 inA{0};
    Vec2 inB{0};
};

// The order of rows matters: it sets the order of each scene's links, which decides between
// equally short routes and between equally near exits.
constexpr ExitPair kFirstPairs[] = {
    {16, 7, {-1044, 224}, {-968, -109}}, {7, 10, {-327, -111}, {-327, 215}}, {10, 3, {-207, 215}, {-238, -109}},
    {3, 11, {410, -111}, {377, 218}},    {11, 4, {496, 218}, {536, -119}},   {4, 12, {1185, -124}, {1229, 223}},
    {12, 5, {1353, 222}, {1371, -127}},  {5, 13, {2127, -128}, {2141, 219}}, {13, 6, {2279, 219}, {2299, -129}},
};
/// The further ways from the military base back to its camp, one way only.
constexpr Vec2 kBaseToCampExits[] = {{2606, 28}, {2596, -274}, {2885, -135}};
constexpr ExitPair kLastPairs[] = {
    {6, 14, {2588, -109}, {2964, 230}},
    {14, 8, {3061, 181}, {3369, -153}},
};

/// Two camps whose guides take the player from one to the other.
struct GuidePair {
    int32_t a = 0;
    int32_t b = 0;
    // The guide on `a` stands in scene `a` and takes the player to `b`; the label is likewise
    // chosen by the scene being left. From 11 to 12 that is Conductor_1, and from 12 to 11
    // Conductor_3.
    std::string_view guideOnA;
    std::string_view guideOnB;
    std::string_view labelFromA;
    std::string_view labelFromB;
};

// These links count as one scene change each and so shorten routes. Scene 14 to 16 is one step
// with Conductor_5, but ten through the exits alone.
constexpr GuidePair kGuidePairs[] = {
    {11, 12, "Conductor_1", "Conductor_3", "mission.guide_infected_forest_camp", "mission.guide_city_camp"},
    {12, 13, "Conductor_3", "Conductor_4", "mission.guide_city_camp", "mission.guide_military_base_camp"},
    {13, 14, "Conductor_4", "Conductor_5", "mission.guide_military_base_camp", "mission.guide_lab_camp"},
    {14, 16, "Conductor_5", "Conductor_2", "mission.guide_lab_camp", "mission.guide_oak_forest_camp"},
};

// Within a scene, exits come before guides, because all the points are added first.
LinkMap BuildLinks() {
    LinkMap links;
    const auto exitTo = [](int32_t scene) {
        return L::T("mission.exit_to", MissionNavigationGraph::StepLabelTowards(scene));
    };
    const auto addPoint = [&](int32_t from, int32_t to, Vec2 at) {
        links[from].push_back({.fromSceneId = from,
                               .toSceneId = to,
                               .targetType = Target::WorldPoint,
                               .worldPosition = at,
                               .hasWorldPosition = true,
                               .label = exitTo(to)});
    };
    const auto addPair = [&](const ExitPair& pair) {
        addPoint(pair.a, pair.b, pair.inA);
        addPoint(pair.b, pair.a, pair.inB);
    };
    for (const ExitPair& pair : kFirstPairs) addPair(pair);
    // Together with the pair {13, 6} this gives scene 6 four exits to 13, and the nearest is
    // chosen when routing. From (2600, 0) the exit at (2606, 28) has squared distance 820, against
    // 107242 for the one at (2299, -129).
    for (const Vec2& at : kBaseToCampExits) addPoint(6, 13, at);
    for (const ExitPair& pair : kLastPairs) addPair(pair);
    const auto addGuide = [&](int32_t from, int32_t to, std::string_view guide, std::string_view label) {
        // No position is set, so `hasWorldPosition` stays false and the character has to be found
        // by its key.
        links[from].push_back({.fromSceneId = from,
                               .toSceneId = to,
                               .targetType = Target::QuestNpc,
                               .questNpcKey = std::string(guide),
                               .label = L::T(label)});
    };
    for (const GuidePair& pair : kGuidePairs) {
        addGuide(pair.a, pair.b, pair.guideOnA, pair.labelFromA);
        addGuide(pair.b, pair.a, pair.guideOnB, pair.labelFromB);
    }
    return links;
}

/// The scene whose parent is `current`, walking back from `target`; none past the longest route.
std::optional<int32_t> WalkBack(const std::map<int32_t, int32_t>& parents, int32_t current, int32_t target) {
    // With parents 10→7, 7→16 and 16→16, a walk from target 10 to current 16 looks at 10, then at
    // 7, whose parent is 16, and returns 7. A route of 256 scene changes still resolves; one more
    // gives none.
    int32_t step = target;
    for (int guard = 0; guard < MissionNavigationGraph::MaxRouteLength; ++guard) {
        const auto parent = parents.find(step);
        if (parent == parents.end()) return std::nullopt;
        if (parent->second == current) return step;
        step = parent->second;
    }
    return std::nullopt;
}

/// Breadth first from `current`: the first parent that reaches a scene stays, so among several shortest routes the
/// one whose edges come first wins. `neighbours(scene, visit)` calls `visit` with each scene that `scene` leads to.
template <class Neighbours>
std::optional<int32_t> NextHop(int32_t current, int32_t target, Neighbours&& neighbours) {
    // The start is its own parent, which marks it as visited so that an edge leading back cannot
    // queue it again.
    std::map<int32_t, int32_t> parents{{current, current}};
    std::deque<int32_t> queue{current};
    while (!queue.empty()) {
        const int32_t scene = queue.front();
        queue.pop_front();
        if (scene == target) {
            const std::optional<int32_t> next = WalkBack(parents, current, target);
            // When start and target are the same, the walk back returns the start itself; this
            // check turns that into no step.
            if (next && *next >= 1 && *next != current) return next;
            return std::nullopt;
        }
        neighbours(scene, [&](int32_t to) {
            // `emplace` fails for a scene that already has a parent, so several exits to the same
            // scene, or a cycle, queue it just once and the search ends.
            if (parents.emplace(to, scene).second) queue.push_back(to);
        });
    }
    return std::nullopt;
}

// Expects two different scenes: the start is already counted, so it can never be found as its own
// target, and equal ids would end in -1. `GetHopCount` answers that case beforehand.
template <class Neighbours>
int HopCount(int32_t from, int32_t to, Neighbours&& neighbours) {
    std::map<int32_t, int> counts{{from, 0}};
    std::deque<int32_t> queue{from};
    while (!queue.empty()) {
        const int32_t scene = queue.front();
        queue.pop_front();
        const int count = counts[scene];
        std::optional<int> found;
        neighbours(scene, [&](int32_t next) {
            // The callback cannot stop the caller's loop, so once the target is found the
            // remaining neighbours are passed over here.
            if (found || !counts.emplace(next, count + 1).second) return;
            if (next == to) found = count + 1;
            queue.push_back(next);
        });
        if (found) return *found;
    }
    return -1;
}

// Walks the table's edges only, never the server's exits, and does not load the table:
// `EnsureAutoLoaded` has to run first.
auto AutoNeighbours() {
    return [](int32_t scene, auto&& visit) {
        const Edges& edges = State()._auto;
        const auto found = edges.find(scene);
        if (found == edges.end()) return;
        for (const MissionNavigationGraph::AutoEdge& edge : found->second) visit(edge.to);
    };
}

// `Links()` builds the links if needed, so this one needs no preparation.
auto LinkNeighbours() {
    return [](int32_t scene, auto&& visit) {
        const LinkMap& links = MissionNavigationGraph::Links();
        const auto found = links.find(scene);
        if (found == links.end()) return;
        for (const MissionNavigationGraph::RouteLink& link : found->second) visit(link.toSceneId);
    };
}

}  // namespace

// The listed names are fixed text in any language; only the fallback, which takes the id, is
// translated.
std::string MissionNavigationGraph::SceneNameFromId(int32_t sceneId) {
    switch (sceneId) {
        case 3: return "Online";
        case 4: return "Online 1";
        case 5: return "Online 2";
        case 6: return "Online 3";
        case 7: return "Online 0.5";
        case 8: return "Online 4";
        case 10: return "Online S";
        case 11: return "Online 1 S";
        case 12: return "Online 2 S";
        case 13: return "Online 3 S";
        case 14: return "Online 4 S";
        case 15: return "Online 5";
        case 16: return "Online 0.5 S";
        case 17: return "OnlineModerator";
        default: return L::T("mission.scene_fallback", sceneId);
    }
}

std::string MissionNavigationGraph::StepLabelTowards(int32_t sceneId) {
    const std::string key = Service<MapsOutlet>().LocationNameKeyForScene(sceneId);
    return key.empty() ? SceneNameFromId(sceneId) : L::T(key);
}

void MissionNavigationGraph::EnsureAutoLoaded() {
    GraphState& state = State();
    if (state._autoLoaded) return;
    // Set first: a table that cannot be read is not tried again.
    state._autoLoaded = true;
    // `UseTransitionTableText` lowers the flag but leaves the old edges in place, so without this
    // a reload would append to them.
    state._auto.clear();
    const std::optional<std::string> text = state.tableText ? state.tableText : Resources::ReadText(TransitionsKey);
    if (!text) return;
    Result<TransitionTable> table = FromJson<TransitionTable>(*text);
    if (!table) return;
    for (TransitionDto& edge : table->edges) {
        // Edges dropped here can leave the table empty, which then counts as having no table.
        if (edge.fromSceneId < 1 || edge.toSceneId < 1 || edge.fromSceneId == edge.toSceneId) continue;
        state._auto[edge.fromSceneId].push_back(
            {.to = edge.toSceneId, .exit = Vec2(edge.exitX, edge.exitY), .label = std::move(edge.label)});
    }
}

const std::map<int32_t, std::vector<MissionNavigationGraph::AutoEdge>>& MissionNavigationGraph::AutoEdges() {
    EnsureAutoLoaded();
    return State()._auto;
}

const std::map<int32_t, std::vector<MissionNavigationGraph::AutoEdge>>& MissionNavigationGraph::RuntimeEdges() {
    return State().runtimeEdges;
}

const std::map<int32_t, std::vector<MissionNavigationGraph::RouteLink>>& MissionNavigationGraph::Links() {
    GraphState& state = State();
    if (!state._links) state._links = BuildLinks();
    return *state._links;
}

// Nothing is parsed here; the next call that needs the table does that.
void MissionNavigationGraph::UseTransitionTableText(std::optional<std::string> text) {
    GraphState& state = State();
    state.tableText = std::move(text);
    state._autoLoaded = false;
}

// This also drops the server's exits and any text given in place of the resource, as they live in
// the same state.
void MissionNavigationGraph::Reset() {
    ProvideService<GraphState>();
}

void MissionNavigationGraph::UpdateRuntimeTransitions(int32_t sceneId, const std::vector<SceneTransitionEntry>& zones) {
    if (sceneId < 1) return;
    std::vector<AutoEdge> exits;
    for (const SceneTransitionEntry& zone : zones) {
        if (zone.toScene < 1 || zone.toScene == sceneId) continue;
        exits.push_back({.to = zone.toScene, .exit = Vec2(zone.x, zone.y), .label = zone.name});
    }
    // Replaces the list even when no zone qualified, so routing from this scene then goes back to
    // the table's exits.
    State().runtimeEdges[sceneId] = std::move(exits);
}

std::optional<MissionNavigationGraph::RouteTarget> MissionNavigationGraph::TryGetNextRouteTarget(
    int32_t currentSceneId, int32_t targetSceneId, Vec2 currentWorldPosition) {
    if (currentSceneId == targetSceneId || currentSceneId < 1 || targetSceneId < 1) return std::nullopt;
    EnsureAutoLoaded();
    if (!State()._auto.empty()) {
        if (std::optional<RouteTarget> step = TryAutoRoute(currentSceneId, targetSceneId, currentWorldPosition)) {
            return step;
        }
    }
    // Reached with an empty table, but also when the table has edges and yields no step.
    return TryLegacyRoute(currentSceneId, targetSceneId, currentWorldPosition);
}

std::optional<int32_t> MissionNavigationGraph::TryAutoNextHop(int32_t currentSceneId, int32_t targetSceneId) {
    return NextHop(currentSceneId, targetSceneId, AutoNeighbours());
}

std::optional<MissionNavigationGraph::RouteTarget> MissionNavigationGraph::TryAutoRoute(int32_t currentSceneId,
                                                                                        int32_t targetSceneId,
                                                                                        Vec2 position) {
    const std::optional<int32_t> next = TryAutoNextHop(currentSceneId, targetSceneId);
    if (!next) return std::nullopt;
    const GraphState& state = State();
    const auto own = state._auto.find(currentSceneId);
    if (own == state._auto.end()) return std::nullopt;
    const auto runtime = state.runtimeEdges.find(currentSceneId);
    // The server's exits replace the table's as a whole, without merging. If the next scene is 7
    // and the server lists only an exit to 10, no candidate fits and the caller goes on to the
    // links.
    const std::vector<AutoEdge>& candidates =
        runtime != state.runtimeEdges.end() && !runtime->second.empty() ? runtime->second : own->second;
    const AutoEdge* best = nullptr;
    float bestDistance = 0;
    for (const AutoEdge& edge : candidates) {
        if (edge.to != *next) continue;
        const float distance = DistanceSquared(edge.exit, position);
        // Strictly nearer, so of two equally distant exits the earlier one stays.
        if (!best || distance < bestDistance) {
            best = &edge;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return RouteTarget{.targetType = Target::WorldPoint,
                       .currentSceneId = currentSceneId,
                       .nextSceneId = *next,
                       .worldPosition = best->exit,
                       .hasWorldPosition = true,
                       .label = IsBlank(best->label) ? StepLabelTowards(*next) : best->label};
}

std::optional<int32_t> MissionNavigationGraph::TryFindNextScene(int32_t currentSceneId, int32_t targetSceneId) {
    return NextHop(currentSceneId, targetSceneId, LinkNeighbours());
}

std::optional<MissionNavigationGraph::RouteTarget> MissionNavigationGraph::TryLegacyRoute(int32_t currentSceneId,
                                                                                          int32_t targetSceneId,
                                                                                          Vec2 position) {
    const std::optional<int32_t> next = TryFindNextScene(currentSceneId, targetSceneId);
    if (!next) return std::nullopt;
    const LinkMap& links = Links();
    const auto own = links.find(currentSceneId);
    if (own == links.end()) return std::nullopt;
    // As the fixed tables stand, only scene 6 to 13 offers more than one link; elsewhere the first
    // match is the only one.
    const RouteLink* chosen = nullptr;
    for (const RouteLink& link : own->second) {
        if (link.toSceneId != *next) continue;
        // A later link wins only when both have a place and it is strictly nearer.
        if (!chosen ||
            (chosen->hasWorldPosition && link.hasWorldPosition &&
             DistanceSquared(link.worldPosition, position) < DistanceSquared(chosen->worldPosition, position))) {
            chosen = &link;
        }
    }
    if (!chosen) return std::nullopt;
    // For a guide step the position is just the zero default, so `hasWorldPosition` must be
    // checked before it is used.
    return RouteTarget{.targetType = chosen->targetType,
                       .currentSceneId = currentSceneId,
                       .nextSceneId = *next,
                       .questNpcKey = chosen->questNpcKey,
                       .worldPosition = chosen->worldPosition,
                       .hasWorldPosition = chosen->hasWorldPosition,
                       .label = IsBlank(chosen->label) ? StepLabelTowards(*next) : chosen->label};
}

int MissionNavigationGraph::GetHopCount(int32_t fromSceneId, int32_t toSceneId) {
    // Checked before equality, so 0 to 0 gives -1, not 0.
    if (fromSceneId < 1 || toSceneId < 1) return -1;
    if (fromSceneId == toSceneId) return 0;
    EnsureAutoLoaded();
    // The links are counted only when the table has no edges. By the links, 16 to 3 runs over 7
    // and 10 and gives 3.
    if (!State()._auto.empty()) return HopCount(fromSceneId, toSceneId, AutoNeighbours());
    return HopCount(fromSceneId, toSceneId, LinkNeighbours());
}

}  // namespace cinder
