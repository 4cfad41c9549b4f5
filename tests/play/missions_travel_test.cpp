// Missions, the map and travel, played through the windows with the mouse or by taps: the first story mission taken
// from the camp's head in a dialogue and handed in, its target found and pinged on the map, and the way from camp to
// camp by the map and back by the conductor.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/maps/camera_movment.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/missions/model/missions_ui.h"
#include "engine/render/camera.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/play/camp_play.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

constexpr int32_t kFirstCamp = 10;
constexpr int32_t kCityCamp = 12;
constexpr int32_t kArrival = 1;        // The story's first mission: talk to the camp's head.
constexpr int32_t kFogFirstDay = 730;  // The first step of the head's own chain.
constexpr int32_t kEpilogue = 721;     // The chain told once the story is over, also given by the head.

class MissionsAndTravel : public CampPlay {
protected:
    /// Where a point of the world shows on the open local map.
    Vec2 OnTheMap(Vec2 world) {
        const Camera& camera = *CameraMovment::Instatnce->cameraMap;
        const Rect uv = player.Find("MapImage").Require<RawImage>().Uv();
        const Vec2 viewport = camera.WorldToViewport(world);
        const Rect area = player.Find("MapImage").Require<UiRect>().ScreenArea();
        return {area.x + (viewport.x - uv.x) / uv.width * area.width,
                area.y + (viewport.y - uv.y) / uv.height * area.height};
    }
    /// The marker that the local map keeps over `target`, or null.
    static LocalMapMarkerInfo* MarkerOver(const Object& target) {
        for (LocalMapMarkerInfo* marker : LocalMapMarkerInfo::VisibleMarkers()) {
            const Vec2 at = marker->Owner().Position2D();
            if (std::abs(at.x - target.Position2D().x) < 0.01f && at.y > target.Position2D().y) return marker;
        }
        return nullptr;
    }
    void OpenTheMap() {
        ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing() && MapUI::Instance; }, 5s));
        Press(*player.Find("Миникарта").FindDeep("Surface"));
        ASSERT_TRUE(RunUntil([] { return MapUI::Instance->IsOpen(); }, 2s));
        RunFor(0.5s);
    }
    void CloseTheMap() {
        Press("MapSheetWindow/Header/Close");
        ASSERT_TRUE(RunUntil([] { return !MapUI::Instance->IsOpen() && MiniMapHud::IsShowing(); }, 2s));
    }
    static bool HasMission(int32_t id) { return MissionsUI::Instance && MissionsUI::Instance->HasMission(id); }
};

TEST_P(MissionsAndTravel, TheFirstStoryMissionIsTakenFoundOnTheMapHandedInAndThenHeTravelsFromCampToCamp) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    // He has done the hunt that every newcomer begins with, and the story waits for him in the first camp.
    standin::SetMissionStates(server.Client(), {{.missionId = 201, .mission_end = 1, .mission_nagrada = 1}}, 0);
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp));
    Look("camp");

    // The camp's head offers the story's first mission among his answers, and the answer takes it.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Glava));
    Look("head");
    // The reputation's answer speaks the player's language. This departs from a caption that has no translations.
    EXPECT_THAT(Answers(), testing::Contains(Say("Моя репутация в этом лагере", "My reputation in this camp")));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Прибытие", "Arrival")));
    ASSERT_TRUE(RunUntil([] { return HasMission(kArrival); }, 3s));
    EXPECT_EQ(server.Received<MissionTakeRequestMessage>().back().missionId, kArrival);
    if (player.Finds("DialogueWindow")) ASSERT_NO_FATAL_FAILURE(Answer(Say("До встречи", "See you")));
    EXPECT_FALSE(player.Finds("DialogueWindow"));
    // The HUD's panel tracks it.
    EXPECT_TRUE(RunUntil([&] { return player.Sees(Say("Прибытие [1]", "Arrival [1]")); }, 3s));
    Look("taken");

    // Some steps off, the map marks the head as the mission's target; a click or a tap tells what he is wanted for, a
    // right click or a finger held on him pings him.
    Object* head = CampCharacter(CharacterID::Glava);
    ASSERT_NE(head, nullptr);
    StandAt(standin::StandableBeside(server, kFirstCamp, head->Position2D(), 6));
    ASSERT_NO_FATAL_FAILURE(OpenTheMap());
    LocalMapMarkerInfo* target = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (target = MarkerOver(*head)) != nullptr; }, 3s)) << "the target is not marked";
    const Vec2 onTheMap = OnTheMap(target->Owner().Position2D());
    Press(onTheMap);
    RunFrames(2);
    EXPECT_NE(player.Read("MarkerInfoText").find(Say("Доступные задания", "Available missions")), std::string::npos)
        << player.Read("MarkerInfoText");
    Look("target");
    server.ForgetReceived();
    if (GetParam().touch) {
        player.Touch(0, onTheMap);
        RunFor(0.8s);
        player.Lift(0);
    } else {
        player.Click(onTheMap, MouseButton::Right);
    }
    RunFrames(2);
    const auto pings = server.Received<MapPingRequest>();
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_LT(Distance(Vec2(pings[0].x, pings[0].y), target->Owner().Position2D()), 1.5f);
    EXPECT_EQ(MarkerManager::Instance->PingCount(), 1);
    Look("ping");
    ASSERT_NO_FATAL_FAILURE(CloseTheMap());

    // Back at the head, the mission is handed in, and its reward claimed in the journal.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Glava));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Задание выполнено: Прибытие", "Mission done: Arrival")));
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(kArrival)->mission_end == 1; }, 3s));
    if (player.Finds("DialogueWindow")) ASSERT_NO_FATAL_FAILURE(Answer(Say("До встречи", "See you")));
    const int32_t gold = server.Client().character->money;
    Press("JournalButton");
    Press("JournalTabs/Mission");
    Press("Mission" + std::to_string(kArrival));
    Look("journal");
    Press("MissionClaim");
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(kArrival)->mission_nagrada == 1; }, 3s));
    EXPECT_EQ(server.Client().character->money, gold + 100);
    if (GetParam().touch) {
        Press("JournalPanel/Sheet/Close");
    } else {
        player.Press(KeyCode::Escape);
    }
    RunFrames(2);
    // With its reward taken, the HUD no longer sends him to the head.
    EXPECT_FALSE(player.Finds("TrackedMissionPanel"));

    // The story goes on with the scientist. The head's errand is the first step of his own chain: neither the epilogue
    // told once the story is over nor a later step. This departs from a rule that offers every side mission at once.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Scientist));
    EXPECT_THAT(Answers(), testing::Contains(testing::HasSubstr(Say("Знакомство с ученым", "Meeting the Scientist"))));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("До встречи", "See you")));
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Glava));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Нужна помощь?", "Do you need help?")));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Берусь", "I will do it")));
    ASSERT_TRUE(RunUntil([] { return HasMission(kFogFirstDay); }, 3s));
    EXPECT_FALSE(HasMission(kEpilogue));

    // The map's world page takes him to the city's camp.
    ASSERT_NO_FATAL_FAILURE(OpenTheMap());
    Press("WorldTab");
    Press("ListGoLocalOnline2S");
    Look("world");
    Press("TravelButton");
    ASSERT_TRUE(ArriveIn(kCityCamp));
    EXPECT_EQ(server.Received<MapSceneMsg>().back().idScene, kCityCamp);
    RunFor(1s);
    Look("city");

    // Its conductor takes him back to the first camp.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Conductor_3));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Лагерь в березовом лесу", "Birch Forest Camp")));
    Look("conductor");
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Идём", "Let's go")));
    ASSERT_TRUE(ArriveIn(kFirstCamp));
    EXPECT_EQ(server.Received<ProvodnikSceneMsg>().back().idScene, kFirstCamp);
}

INSTANTIATE_TEST_SUITE_P(, MissionsAndTravel,
                         testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1280, 720}, Screen{"ru", 1920, 1080},
                                         Screen{"en", 1920, 1080}, Screen{"en", 1920, 1080, true},
                                         Screen{"en", 1280, 720, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"ru", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
