#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/combat/peaceful/npc_kvest.h"
#include "client/missions/model/missions_ui.h"
#include "client/missions/navigation/mission_navigation_controller.h"
#include "client/missions/navigation/mission_navigation_graph.h"
#include "client/missions/navigation/mission_path_line.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings.h"
#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/render/vertex.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

using Graph = MissionNavigationGraph;
using Target = MissionNavigationTargetType;

class RouteGraph : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        session.Start();
        Graph::Reset();
    }
    void TearDown() override {
        Graph::Reset();
        Play::TearDown();
    }
    /// 20 -> 21 -> 22 with two exits from 20 to 21, and an edge of each kind that does not count.
    static void UseSmallTable() {
        Graph::UseTransitionTableText(R"({"edges": [
            {"fromSceneId": 20, "toSceneId": 21, "exitX": 10, "exitY": 0, "label": "Мост"},
            {"fromSceneId": 20, "toSceneId": 21, "exitX": -10, "exitY": 0},
            {"fromSceneId": 21, "toSceneId": 22, "exitX": 5, "exitY": 5, "label": ""},
            {"fromSceneId": 21, "toSceneId": 21, "exitX": 1, "exitY": 1},
            {"fromSceneId": 0, "toSceneId": 22, "exitX": 1, "exitY": 1},
            {"fromSceneId": 23, "toSceneId": 0, "exitX": 1, "exitY": 1}]})");
    }
};

TEST_F(RouteGraph, TheTableGivesTheNearestExitTowardTheNextScene) {
    UseSmallTable();
    const auto step = Graph::TryGetNextRouteTarget(20, 22, Vec2(8, 0));
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, (Graph::RouteTarget{.targetType = Target::WorldPoint,
                                         .currentSceneId = 20,
                                         .nextSceneId = 21,
                                         .worldPosition = Vec2(10, 0),
                                         .hasWorldPosition = true,
                                         .label = "Мост"}));
    // The other exit is nearer; exactly between the two, the one listed first.
    EXPECT_EQ(Graph::TryGetNextRouteTarget(20, 22, Vec2(-8, 0))->worldPosition, Vec2(-10, 0));
    EXPECT_EQ(Graph::TryGetNextRouteTarget(20, 22, Vec2(0, 3))->worldPosition, Vec2(10, 0));
    // An exit without a label is called by its target scene's name.
    EXPECT_EQ(Graph::TryGetNextRouteTarget(21, 22, Vec2(0))->label, L::T("mission.scene_fallback", 22));

    // Edges to the same scene or with an id of 0 do not count.
    EXPECT_EQ(Graph::AutoEdges().size(), 2u);
    EXPECT_EQ(Graph::GetHopCount(20, 22), 2);
    EXPECT_EQ(Graph::GetHopCount(22, 20), -1);
    EXPECT_EQ(Graph::GetHopCount(21, 21), 0);
    EXPECT_EQ(Graph::GetHopCount(0, 0), -1);
    EXPECT_EQ(Graph::GetHopCount(0, 21), -1);
    EXPECT_FALSE(Graph::TryGetNextRouteTarget(21, 21, Vec2(0)));
    EXPECT_FALSE(Graph::TryGetNextRouteTarget(0, 21, Vec2(0)));
    EXPECT_FALSE(Graph::TryGetNextRouteTarget(22, 20, Vec2(0)));
}

// Departs from the scene names that a step without a label was given as they stand ("Online S"): they are the world's
// keys, not names a player reads, so the step names the location in the player's language where the game has a name.
TEST_F(RouteGraph, AStepWithoutALabelNamesItsLocationInThePlayersLanguage) {
    const auto step = Graph::TryGetNextRouteTarget(3, 10, Vec2(0));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->label, L::T("location.camp_birch_forest"));
    EXPECT_NE(step->label, "Online S");
}

TEST_F(RouteGraph, TheServersExitsReplaceTheTablesWithoutAddingWays) {
    UseSmallTable();
    const std::vector<SceneTransitionEntry> zones = {
        {.id = 1, .toScene = 21, .name = "Ворота", .x = 50, .y = 50},
        {.id = 2, .toScene = 20, .x = 0, .y = 0},  // Leads to its own scene.
        {.id = 3, .toScene = 0, .x = 0, .y = 0},
    };
    Graph::UpdateRuntimeTransitions(20, zones);
    ASSERT_EQ(Graph::RuntimeEdges().at(20).size(), 1u);
    EXPECT_EQ(Graph::TryGetNextRouteTarget(20, 22, Vec2(8, 0))->label, "Ворота");

    // A scene that the table does not list gets no route over it, even with exits of its own.
    Graph::UpdateRuntimeTransitions(30, {{.id = 1, .toScene = 20, .x = 1, .y = 1}});
    EXPECT_EQ(Graph::GetHopCount(30, 20), -1);
    EXPECT_FALSE(Graph::TryGetNextRouteTarget(30, 20, Vec2(0)));

    // A list without exits elsewhere clears the scene's, and the table's own are used again.
    Graph::UpdateRuntimeTransitions(20, {{.id = 2, .toScene = 20}});
    EXPECT_TRUE(Graph::RuntimeEdges().at(20).empty());
    EXPECT_EQ(Graph::TryGetNextRouteTarget(20, 22, Vec2(8, 0))->worldPosition, Vec2(10, 0));
    // A snapshot of no scene is ignored.
    Graph::UpdateRuntimeTransitions(0, zones);
    EXPECT_FALSE(Graph::RuntimeEdges().contains(0));
}

TEST_F(RouteGraph, WithoutATableTheOlderLinksAnswer) {
    Graph::UseTransitionTableText("not json");
    EXPECT_TRUE(Graph::AutoEdges().empty());

    // From the military base to its camp: the nearest of the four exits.
    const std::tuple<Vec2, Vec2> nearest[] = {
        {Vec2(2300, -120), Vec2(2299, -129)},
        {Vec2(2600, 20), Vec2(2606, 28)},
        {Vec2(2590, -280), Vec2(2596, -274)},
        {Vec2(2900, -140), Vec2(2885, -135)},
    };
    for (const auto& [player, exit] : nearest) {
        const auto step = Graph::TryGetNextRouteTarget(6, 13, player);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->worldPosition, exit);
        EXPECT_EQ(step->label, L::T("mission.exit_to", L::T("location.camp_military_base")));
    }
    // Between two camps the guide takes the player, rather than a walk through the forest.
    const auto guide = Graph::TryGetNextRouteTarget(11, 12, Vec2(0));
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->targetType, Target::QuestNpc);
    EXPECT_EQ(guide->questNpcKey, "Conductor_1");
    EXPECT_FALSE(guide->hasWorldPosition);
    EXPECT_EQ(guide->label, L::T("mission.guide_infected_forest_camp"));

    EXPECT_EQ(Graph::GetHopCount(16, 8), 2);  // 16 -> 14 by the guide, 14 -> 8.
    EXPECT_EQ(Graph::GetHopCount(16, 16), 0);
    EXPECT_EQ(Graph::GetHopCount(16, 99), -1);
    const auto walk = Graph::TryGetNextRouteTarget(10, 4, Vec2(0));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->nextSceneId, 3);
    EXPECT_EQ(walk->worldPosition, Vec2(-207, 215));
}

// The table is written from the scenes' own ways out: each one of them is an edge, and nothing else is.
TEST_F(RouteGraph, TheTransitionTableListsEveryWayOutOfEveryScene) {
    std::multiset<std::tuple<int32_t, int32_t, int, int>> scenes, table;
    const auto key = [](int32_t from, int32_t to, Vec2 at) {
        return std::tuple(from, to, static_cast<int>(std::lround(at.x * 10)), static_cast<int>(std::lround(at.y * 10)));
    };
    for (const LocationScenes::Scene& scene : LocationScenes::All()) {
        const std::optional<Entry> entry = Resources::Read(EntryKind::Xml, "Scenes/" + std::string(scene.name));
        if (!entry) continue;
        const std::string& text = entry->bytes;
        const std::string marker = "component=\"PerehodScens\"";
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size())) {
            const size_t begin = text.rfind("<object", at);
            const std::string tag = text.substr(begin, text.find('>', at) - begin);
            const auto value = [&](std::string_view name) {
                const size_t start = tag.find(std::string(name) + "=\"") + name.size() + 2;
                return tag.substr(start, tag.find('"', start) - start);
            };
            Vec2 position(0);
            ASSERT_EQ(std::sscanf(value("position").c_str(), "%f %f", &position.x, &position.y), 2) << tag;
            scenes.insert(key(scene.index, std::stoi(value("scenId")), position));
        }
    }
    for (const auto& [from, edges] : Graph::AutoEdges()) {
        for (const Graph::AutoEdge& edge : edges) table.insert(key(from, edge.to, edge.exit));
    }
    EXPECT_FALSE(table.empty());
    EXPECT_EQ(table, scenes);
}

class MissionGuidance : public Play {
protected:
    using Controller = MissionNavigationController;

    void EnterScene(int32_t scene) {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(GoTo(scene));
    }
    void Track(int32_t missionId) {
        standin::SetMissionStates(server.Client(), {{.missionId = missionId}}, missionId);
        ASSERT_TRUE(RunUntil(
            [missionId] { return MissionsUI::Instance && MissionsUI::Instance->ActiveMissionId() == missionId; }));
        RunFrames(2);
    }
    static Controller& Navigation() { return *Scenes::FindComponent<Controller>(); }
    static Vec2 CharacterPlace(CharacterID id) {
        for (const Ref<NPC_Kvest>& npc : NPC_Kvest::Active()) {
            if (npc && npc->CharacterID == id) return Vec2(npc->Owner().Position());
        }
        ADD_FAILURE() << "no such character";
        return Vec2(0);
    }
    std::string Text() { return player.Read("MissionNavigationText"); }
};

TEST_F(MissionGuidance, TheTrackedCharacterIsShownByADistanceAndADashedRouteThatVanishNearIt) {
    ASSERT_NO_FATAL_FAILURE(EnterScene(10));
    ASSERT_NO_FATAL_FAILURE(Track(5012));  // Handed in to the camp's trader.
    const Vec2 trader = CharacterPlace(CharacterID::Trader);
    ASSERT_TRUE(RunUntil([] { return Controller::HasWorldTarget(); }));
    EXPECT_EQ(Controller::CurrentQuestNpcKey(), "Trader");
    EXPECT_EQ(Controller::CurrentTargetSceneId(), 10);
    EXPECT_EQ(Vec2(Controller::CurrentTargetWorldPosition()), trader);
    const int metres = static_cast<int>(std::ceil(glm::distance(Here(), trader)));
    EXPECT_EQ(Text(), fmt::format("Лагерь в березовом лесу • {} м", metres));

    // The route lies on the ground and stands in for the arrow.
    Controller& navigation = Navigation();
    ASSERT_NE(navigation.PathLine(), nullptr);
    EXPECT_TRUE(navigation.PathLine()->IsShown());
    EXPECT_FALSE(navigation.IsArrowShown());
    EXPECT_GT(navigation.PathLine()->DashMesh()->Vertices().size(), 4u);
    EXPECT_EQ(Vec2(navigation.PathLine()->DrawnLine().front()), Here());
    // Over the camp's trees, houses and figures, which all stand on the houses' layer, so that no crown or roof hides
    // the way, and under the names over their heads.
    const auto place = [](const auto& renderer) {
        return std::pair(SortingLayers::RankOf(renderer.SortingLayerId()), renderer.SortingOrder());
    };
    const auto line = place(navigation.PathLine()->Owner().Require<MeshRenderer>());
    int standing = 0;
    Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
        const SpriteRenderer* sprite = object.Get<SpriteRenderer>();
        if (!sprite || sprite->SortingLayerId() != SortingLayers::IdOf(WorldSorting::kHouses)) return false;
        ++standing;
        EXPECT_GT(line, place(*sprite)) << object.Name();
        return false;
    });
    EXPECT_GT(standing, 0);
    EXPECT_LT(line, std::pair(SortingLayers::RankOf(SortingLayers::IdOf(WorldSorting::kPlayer)),
                              WorldSorting::kOverheadOrder));

    // Within 2 units all of it goes, and the clearing hide forgets the target.
    StandAt(trader + Vec2(1.2f, 0.8f));
    ASSERT_TRUE(RunUntil([] { return !Controller::HasWorldTarget(); }));
    EXPECT_FALSE(player.Finds("MissionNavigationText"));
    EXPECT_EQ(Controller::CurrentTargetSceneId(), 0);
    EXPECT_FALSE(navigation.PathLine()->IsShown());
}

TEST_F(MissionGuidance, WithoutTheGroundRouteTheArrowKeepsItsMarginFromTheEdge) {
    Settings::kMissionPathLine.Store(false);
    ASSERT_NO_FATAL_FAILURE(EnterScene(10));
    ASSERT_NO_FATAL_FAILURE(Track(201));  // Wolves in the birch forest, one scene away.
    ASSERT_TRUE(RunUntil([] { return Controller::HasWorldTarget(); }));
    // The way out toward the forest, as the table has it.
    const auto exit = MissionNavigationGraph::TryGetNextRouteTarget(10, 3, Here());
    ASSERT_TRUE(exit);
    EXPECT_EQ(Vec2(Controller::CurrentTargetWorldPosition()), exit->worldPosition);
    EXPECT_TRUE(Text().starts_with(L::T("location.birch_forest") + " • ")) << "the step names its location";

    Controller& navigation = Navigation();
    navigation.hideArrowWhenTargetIsVisible = false;
    RunFrames(2);
    ASSERT_TRUE(navigation.IsArrowShown());
    EXPECT_TRUE(navigation.PathLine() == nullptr || !navigation.PathLine()->IsShown());
    const Vec2 canvas = navigation.rootCanvas->GetRect().Size();
    const Vec2 at = navigation.arrowRect->AnchoredPosition();
    const float fromSide = std::min(canvas.x / 2 - std::abs(at.x), canvas.y / 2 - std::abs(at.y));
    EXPECT_NEAR(fromSide, navigation.edgeMargin, 0.01f);

    // The player's setting hides everything, even a target set by the tutorial.
    Controller::SetTutorialTarget("Костёр", Vec3(Here() + Vec2(30, 0), 0));
    Settings::kHideMissionArrow.Store(true);
    RunFrames(2);
    EXPECT_FALSE(Controller::HasWorldTarget());
    EXPECT_FALSE(navigation.IsArrowShown());
    Settings::kHideMissionArrow.Store(false);
    RunFrames(2);
    EXPECT_TRUE(Controller::HasWorldTarget());
    EXPECT_TRUE(Text().starts_with("Костёр • 30 м"));
    Controller::ClearTutorialTarget();
}

TEST_F(MissionGuidance, ArrivingInTheDesertEndsItsMissionOnceAndTheDoorsTracesEndTheirs) {
    ASSERT_NO_FATAL_FAILURE(EnterScene(20));
    server.Replace(MessageId::MissionEndRequest);  // A server that takes its time to answer.
    ASSERT_NO_FATAL_FAILURE(Track(61));
    RunFor(2s);
    ASSERT_EQ(server.Received<MissionEndRequestMessage>().size(), 1u);
    EXPECT_EQ(server.Received<MissionEndRequestMessage>().front().missionId, 61);
    // The next mission of the site asks for more than arriving.
    ASSERT_NO_FATAL_FAILURE(Track(63));
    RunFor(2s);
    EXPECT_EQ(server.Received<MissionEndRequestMessage>().size(), 1u);
    // The traces lie before the bunker's door.
    const Object* traces = Scenes::FindObject("Цель задания 63");
    ASSERT_NE(traces, nullptr);
    StandAt(Vec2(traces->Position()) + Vec2(0.5f, -1));
    ASSERT_TRUE(RunUntil([&] { return server.Received<MissionEndRequestMessage>().size() == 2; }));
    EXPECT_EQ(server.Received<MissionEndRequestMessage>().back().missionId, 63);
}

// The line is made again only when what it says changes, so each of its parts must still reach it.
TEST_F(MissionGuidance, TheDistanceLineFollowsItsNumberItsLabelAndTheLanguage) {
    ASSERT_NO_FATAL_FAILURE(EnterScene(10));
    const Vec3 from(Here(), 0);
    Controller::SetTutorialTarget("Костёр", from + Vec3(30, 0, 0));
    RunFrames(2);
    EXPECT_EQ(Text(), "Костёр • 30 м");
    Controller::SetTutorialTarget("Костёр", from + Vec3(30.4f, 0, 0));
    RunFrames(2);
    EXPECT_EQ(Text(), "Костёр • 31 м");
    Controller::SetTutorialTarget("Верстак", from + Vec3(30.4f, 0, 0));
    RunFrames(2);
    EXPECT_EQ(Text(), "Верстак • 31 м");
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(Text(), "Верстак • 31 m");
    LocalizationManager::SetLanguage("ru");
    Controller::ClearTutorialTarget();
}

TEST_F(MissionGuidance, DistancesRoundUpInTheLanguagesUnit) {
    session.Start();
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Controller::FormatTargetDistance("", Vec2(0), Vec2(11.2f, 0)), "12 m");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Controller::FormatTargetDistance("", Vec2(0), Vec2(11.2f, 0)), "12 м");
    EXPECT_EQ(Controller::FormatTargetDistance("Мост", Vec2(0), Vec2(0, 3)), "Мост • 3 м");
    EXPECT_EQ(Controller::FormatTargetDistance(" ", Vec2(1), Vec2(1)), "0 м");
    EXPECT_EQ(Controller::SceneNameFromId(19), "Online 6 S");
    EXPECT_EQ(Controller::SceneNameFromId(0), "");
    EXPECT_EQ(Controller::SceneNameFromId(99), L::T("mission.scene_fallback", 99));
}

// The dashes lie on the ground, where an upright distance on the screen counts twice, and keep their rhythm across
// corners from the player's feet on.
TEST(MissionPathDashes, APeriodOfOnePointSixWithFiveEighthsDrawnAtZoomOne) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> triangles;
    const std::vector<Vec3> line = {Vec3(0, 0, 2), Vec3(3.2f, 0, 2), Vec3(3.2f, 1.6f, 2)};
    MissionPathLine::BuildGroundDashes(line, 1, vertices, triangles);
    // 3.2 along x and 3.2 of ground up the second leg: four whole periods, four dashes.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_EQ(triangles.size(), 24u);
    EXPECT_NEAR(vertices[0].position.x, 0, 1e-5f);
    EXPECT_NEAR(vertices[1].position.x, 1.0f, 1e-5f);  // A dash of 0.625 × 1.6.
    // Half the width of 0.32 to the side, on the ground, which is half as much upright in the world.
    EXPECT_NEAR(vertices[0].position.y, 0.08f, 1e-5f);
    EXPECT_EQ(vertices[0].position.z, 2);
    // Up the second leg a dash of 1 ground unit is half a unit of the world.
    EXPECT_NEAR(vertices[9].position.y - vertices[8].position.y, 0.5f, 1e-5f);

    // Zoomed out to twice the view, dashes and width double.
    MissionPathLine::BuildGroundDashes(line, 2, vertices, triangles);
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_NEAR(vertices[1].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(vertices[0].position.y, 0.16f, 1e-5f);
}

// Laid out in double: in float the shortest step would stop moving the walk on from 2048 units on.
TEST(MissionPathDashes, ALineOfTenThousandUnitsIsLaidOutWhole) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> triangles;
    const std::vector<Vec3> line = {Vec3(0), Vec3(10000, 0, 0)};
    MissionPathLine::BuildGroundDashes(line, 1, vertices, triangles);
    EXPECT_EQ(vertices.size(), 4u * 6250);
    EXPECT_NEAR(vertices[vertices.size() - 3].position.x, 9999.4f, 0.01f);
}

TEST_F(MissionGuidance, ThePathLineNeedsAGridAndAReasonableDistance) {
    session.Start();  // The start menu has no walk grid.
    MissionPathLine& line = MissionPathLine::Create();
    EXPECT_TRUE(line.TryShow(Vec3(0), Vec3(1.5f, 0, 0))) << "arrived: no line and no arrow";
    EXPECT_FALSE(line.IsShown());
    EXPECT_FALSE(line.TryShow(Vec3(0), Vec3(5001, 0, 0)));
    EXPECT_FALSE(line.TryShow(Vec3(0), Vec3(30, 0, 0)));
    EXPECT_EQ(line.SearchCount(), 0);
}

}  // namespace
}  // namespace cinder
