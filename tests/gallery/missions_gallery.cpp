#include "client/missions/model/missions_ui.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/missions.h"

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
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(5012); }));
    MissionsUI::Instance->SetActiveMission(5012);
    RunFrames(2);
    Picture("side");
}

TEST_P(Gallery, MissionsJournalTab) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    std::vector<MissionState> states = {{.missionId = 201, .killNps = 4}};
    for (const std::string_view category : {"Side", "Daily", "Weekly"}) {
        for (const Mission& def : MissionCatalog::Defs()) {
            if (def.missionCategory != category) continue;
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

}  // namespace
}  // namespace cinder
