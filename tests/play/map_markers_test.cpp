// The map's markers of what the server tells about a location, the boss, the camp's people and the clans' capture
// points, are on the map again each time the player comes back to it.

#include <algorithm>
#include <vector>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/modes/capture/capture_mode_client_controller.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/input/input_event.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/clans.h"

namespace cinder {
namespace {

// Plays a round trip between locations and checks after each arrival that the expected markers are
// among the map's visible ones. The fixture's predicates compare what the client's registries know
// with the visible marker list, and SeenOnTheMap polls one of them while the map is open. First
// visits set the baseline, and return visits are held against it.
constexpr int32_t kBirchForest = 3;
constexpr int32_t kBirchForestCamp = 10;
constexpr int32_t kCapturePoints[] = {3, 5, 7};

class MapMarkersOnComingBack : public Play {
protected:
    // Compares owners by address, so a marker object that exists but is not in the visible list
    // does not count; null gives false.
    static bool OnTheMap(const Object* marker) {
        return marker && std::ranges::any_of(LocalMapMarkerInfo::VisibleMarkers(),
                                             [marker](LocalMapMarkerInfo* each) { return &each->Owner() == marker; });
    }
    /// The bosses that the server tells of here, each marked.
    static bool BossesMarked() {
        const std::vector<BossMarkerViewState> bosses = NpcClientRegistry::Instance->GetBossMarkerStates();
        // An empty list has to fail here, since all_of over no bosses would be true before any
        // boss state arrived.
        return !bosses.empty() && std::ranges::all_of(bosses, [](const BossMarkerViewState& boss) {
            Object* marker = nullptr;
            return MarkerManager::Instance->TryGetBossMarkerObject(boss.id, marker) && OnTheMap(marker);
        });
    }
    /// How many of the camp's people have a marker above them.
    static int CampPeopleMarked() {
        const cinder::Scene* here = PlayerClientRegistry::LocalPlayerView()->Owner().GetScene();
        int marked = 0;
        for (NPC_Kvest* npc : Scenes::FindComponents<NPC_Kvest>()) {
            // The search can also return people of another loaded scene, who would inflate the
            // count.
            if (npc->Owner().GetScene() != here) continue;
            const Vec3 above = npc->Owner().Position() + Vec3(0, 2.5f, 0);
            // Markers are matched by place, 2.5 above the figure within 0.01. any_of adds at most
            // one per person, so two markers over one head still count as 1.
            marked += std::ranges::any_of(LocalMapMarkerInfo::VisibleMarkers(), [above](LocalMapMarkerInfo* each) {
                return glm::distance(each->Owner().Position(), above) < 0.01f;
            });
        }
        return marked;
    }
    static bool CapturePointsMarked() {
        return std::ranges::all_of(kCapturePoints, [](int32_t point) {
            Object* marker = nullptr;
            return MarkerManager::Instance->TryGetCapturePointMarkerObject(
                       CaptureModeClientController::ToMarkerId(point), marker) &&
                   OnTheMap(marker);
        });
    }

    /// Opens the map, waits for `marked` and closes the map again.
    template <class Check>
    bool SeenOnTheMap(Check marked) {
        player.Press(KeyCode::M);
        // The predicate runs only once the map is open, and the result is kept before the second
        // key press closes the map, which happens even after a timeout.
        const bool seen = RunUntil([&] { return MapUI::Instance->IsOpen() && marked(); }, 5s);
        player.Press(KeyCode::M);
        RunFor(0.2s);
        return seen;
    }
    // A failed ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    void LaunchCapture() {
        player.Click("ModesButton").Click("ModeCapture").Click("ModeLaunch");
        ASSERT_TRUE(RunUntil([] { return CaptureModeClientController::IsActive(); }, 20s));
        ASSERT_TRUE(SettleIn(15));
    }
};

TEST_F(MapMarkersOnComingBack, TheBossTheCampsPeopleAndTheCapturePointsAreMarkedEachTimeHeIsBack) {
    ASSERT_TRUE(EnterTheWorld());
    // The clan is set on both the server's character and the client's registry, so the two sides
    // agree.
    server.Client().character->State<standin::ClanMembership>().clan = "Волки";
    PlayerClientRegistry::Instance->clan_name = "Волки";
    ASSERT_TRUE(SeenOnTheMap(BossesMarked)) << "the birch forest's boss";
    ASSERT_NO_FATAL_FAILURE(GoTo(kBirchForestCamp));
    int people = 0;
    // The predicate stores its last count, so `people` holds the number that ended the wait; the
    // return visit must reach exactly that number.
    ASSERT_TRUE(SeenOnTheMap([&] { return (people = CampPeopleMarked()) > 0; })) << "the camp's people";

    ASSERT_NO_FATAL_FAILURE(GoTo(kBirchForest));
    EXPECT_TRUE(SeenOnTheMap(BossesMarked)) << "the boss, back in the forest";
    ASSERT_NO_FATAL_FAILURE(GoTo(kBirchForestCamp));
    EXPECT_TRUE(SeenOnTheMap([&] { return CampPeopleMarked() == people; })) << "the camp's people, back in the camp";

    ASSERT_NO_FATAL_FAILURE(LaunchCapture());
    EXPECT_TRUE(SeenOnTheMap(CapturePointsMarked)) << "the capture points";
    // Going to the camp between the two launches makes the second capture a return.
    ASSERT_NO_FATAL_FAILURE(GoTo(kBirchForestCamp));
    ASSERT_NO_FATAL_FAILURE(LaunchCapture());
    EXPECT_TRUE(SeenOnTheMap(CapturePointsMarked)) << "the capture points, back in the desert";
}

}  // namespace
}  // namespace cinder
