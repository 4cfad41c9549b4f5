/*
 * Pictures what a player sees of missions: the tracked panel, the guidance in the world, the
 * journal's tab, talks with characters and the mission board. The tests put mission or event state
 * into the test server or send it to the client, wait until the client holds it, and only then
 * touch the interface. Helpers that can fail fatally are wrapped in ASSERT_NO_FATAL_FAILURE, since
 * a fatal failure returns from the helper alone and the test would otherwise go on.
 */
#include "client/missions/model/missions_ui.h"
#include "client/missions/navigation/mission_board.h"
#include "client/missions/navigation/mission_navigation_controller.h"
#include "client/shell/settings/settings.h"
#include "engine/scene/scenes.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/missions.h"
#include "tools/standin/features/seasonal_events.h"

namespace cinder {
namespace {

TEST_P(Gallery, MissionsHudPanel) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("TrackedMissionPanel"); }));
    Picture("story-hunt");
    // A side mission of the camp, without a chapter.
    server.Client().Send(MissionListMessage{.missions = {{.missionId = 201, .killNps = 4}, {.missionId = 5012}},
                                            .activeMissionId = 5012});
    // The list is not in the client the moment Send returns, so 5012 is made active only once the
    // client knows it.
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(5012); }));
    MissionsUI::Instance->SetActiveMission(5012);
    RunFrames(2);
    Picture("side");
}

TEST_P(Gallery, MissionsGuidance) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    // The camp's trader, whom a side mission sends the player to: the dashed route on the ground.
    server.Client().Send(MissionListMessage{.missions = {{.missionId = 5012}}, .activeMissionId = 5012});
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(5012); }));
    MissionsUI::Instance->SetActiveMission(5012);
    ASSERT_TRUE(RunUntil([] { return MissionNavigationController::HasWorldTarget(); }));
    RunFrames(3);
    Picture("route");
    // Without the route, an arrow at the HUD's edge toward a target beyond the screen. The target has no name, so
    // its line reads the distance alone ("65 m"), nothing cut before it.
    Settings::kMissionPathLine.Store(false);
    // The offset of 60 and 25 gives a round distance: 3600 + 625 = 4225, the square of 65.
    MissionNavigationController::SetTutorialTarget(std::nullopt, Vec3(Here() + Vec2(60, 25), 0));
    RunFrames(3);
    Picture("arrow");
    // The target was set through a static call and does not belong to this test object, so it is
    // taken back by hand.
    MissionNavigationController::ClearTutorialTarget();
}

TEST_P(Gallery, MissionsJournalTab) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The order matters, as the clicks below go by index: 0 is mission 201, then come the first
    // side, daily and weekly missions of the catalog as 1, 2 and 3. A category without a mission
    // would shift those after it.
    std::vector<MissionState> states = {{.missionId = 201, .killNps = 4}};
    for (const std::string_view category : {"Side", "Daily", "Weekly"}) {
        for (const Mission& def : MissionCatalog::Defs()) {
            if (def.missionCategory != category) continue;
            // The daily mission alone is marked as ended, which gives the "claim" picture its
            // subject at index 2.
            states.push_back({.missionId = def.missionId, .mission_end = category == "Daily" ? 1 : 0});
            break;
        }
    }
    standin::SetMissionStates(server.Client(), states, 201);
    ASSERT_TRUE(
        RunUntil([&] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(states.back().missionId); }));
    player.Click("JournalButton").Click("JournalTabs/Mission");
    Picture("list");
    player.Click("Mission201");
    Picture("story");
    player.Click("Mission" + std::to_string(states[1].missionId)).Click("RefuseMission");
    Picture("abandon");
    player.Click("Mission" + std::to_string(states[2].missionId));
    Picture("claim");
}

TEST_P(Gallery, MissionsDialogue) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    constexpr int32_t kCityCamp = 12;
    ASSERT_NO_FATAL_FAILURE(GoTo(kCityCamp));
    // ASSERT inside a lambda leaves only the lambda, so it must return void, and the call below is
    // wrapped again to stop the test when the walk fails.
    const auto talkTo = [&](CharacterID id) {
        ASSERT_NO_FATAL_FAILURE(WalkUpTo(id));
        Picture("in-reach");
        player.Click("TalkButton");
        RunFor(3s);
    };
    ASSERT_NO_FATAL_FAILURE(talkTo(CharacterID::Conductor_3));
    Picture("conductor");
}

TEST_P(Gallery, MissionsSeasonalDialogue) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    constexpr size_t kValentineMonth = 2;
    // Switched on before the camp is entered, so that the event already runs when its gatekeeper
    // is waited for.
    server.State<standin::SeasonalEvents>().on[kValentineMonth] = true;
    constexpr int32_t kFirstCamp = 10;
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp, 0s));
    ASSERT_TRUE(RunUntil([] { return CampCharacter(CharacterID::ValentineGatekeeper) != nullptr; }, 10s));
    ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::ValentineGatekeeper));
    player.Click("TalkButton");
    RunFor(4s);
    Picture("valentine-gatekeeper");
}

TEST_P(Gallery, MissionsBoard) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    constexpr int32_t kCamp = 10;
    ASSERT_NO_FATAL_FAILURE(GoTo(kCamp, 0s));
    ASSERT_TRUE(RunUntil([] { return Scenes::FindComponent<MissionBoardView>() != nullptr; }));
    MissionBoardView* board = Scenes::FindComponent<MissionBoardView>();
    ASSERT_NE(board, nullptr);
    // The place is reckoned from the board itself, so the test follows the board if it is moved in
    // the scene.
    StandAt(board->Owner().Position2D() + Vec2(0, -2.5f));
    RunFor(1s);
    Picture("in-world");
    board->OnInteractButton();
    RunFrames(3);
    Picture("daily");
    MissionBoardPanel::Instance->Show(true);
    RunFrames(2);
    Picture("weekly");
}

}  // namespace
}  // namespace cinder
