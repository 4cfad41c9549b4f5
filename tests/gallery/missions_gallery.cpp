#include "client/missions/model/missions_ui.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/gallery/gallery.h"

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

}  // namespace
}  // namespace cinder
