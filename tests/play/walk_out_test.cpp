// Out of a camp by touch: the thumb on the stick walks him along the road, and the road's transition point takes him
// to the next location, whichever side of the road he keeps to.

#include <algorithm>
#include <optional>
#include <regex>
#include <vector>

#include "client/shell/hud/menu_game_online.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/play/journey_play.h"

namespace cinder {
namespace {

constexpr int32_t kFirstCamp = 3;
constexpr int32_t kRescueCamp = 10;
constexpr int32_t kForest = 7;

class WalkOut : public JourneyPlay {
protected:
    WalkOut() { Service<Platform>().isMobile = true; }

    static int32_t Scene() { return Scenes::Active().BuildIndex(); }

    /// The transition point of `scene` nearest to `near`.
    Vec2 ExitNear(int32_t scene, Vec2 near) {
        const std::vector<Vec2> exits = standin::ExitsOf(server, scene);
        return *std::ranges::min_element(exits, {}, [&](Vec2 exit) { return Distance(exit, near); });
    }

    /// The thumb holds the stick pushed towards `towards` on the screen (up is positive) until he leaves `scene`, or
    /// for `limit`.
    void HoldStick(Vec2 towards, int32_t scene, Seconds limit) {
        const Vec2 centre = OnTheScreen("MovementStick").Center();
        player.Touch(0, centre).Touch(0, centre + Normalized(towards) * 70.f);
        (void)RunUntil([&] { return Scene() != scene; }, limit);
        player.Lift(0);
    }
};

/// A road out of a camp: where its transition point stands, the location that it leads to, and two places on the road
/// some way short of the point, each off to one side of it.
struct Road {
    int32_t scene;
    Vec2 towards;
    int32_t leadsTo;
    std::vector<Vec2> starts;
};

TEST_F(WalkOut, TheRoadOutOfEitherCampTakesHimToTheNextLocationWhicheverSideOfItHeKeepsTo) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil(Playing, 30s));
    // The camp where the stuck rescue brings him, the road east to the first camp; and the first camp's road east to
    // the forest.
    RunFor(8s);  // The spawn protection's countdown would call the rescue off.
    MenuGameOnline::Instance->StartStuckRescue();
    ASSERT_TRUE(PlayIn(kRescueCamp, 40s));
    const std::vector<Road> roads = {
        {kRescueCamp, {3050, 41}, kFirstCamp, {{-6.4f, -5.0f}, {-7.8f, -3.5f}}},
        {kFirstCamp, {956, 60}, kForest, {{-6.1f, -5.2f}, {-10.3f, -3.0f}}},
    };
    for (const Road& road : roads) {
        const Vec2 exit = ExitNear(road.scene, road.towards);
        const std::optional<Vec2> arrival = standin::ArrivalThroughExit(server, road.scene, exit, road.leadsTo, 0.1f);
        ASSERT_TRUE(arrival);
        for (const Vec2& offset : road.starts) {
            SCOPED_TRACE(fmt::format("in scene {}, from {} {} of the point", road.scene, offset.x, offset.y));
            if (Scene() != road.scene) {
                server.MoveTo(server.Client(), road.scene, exit + offset);
                ASSERT_TRUE(PlayIn(road.scene));
            }
            StandAt(exit + offset, 1s);
            HoldStick({2, 1}, road.scene, 5s);
            ASSERT_TRUE(PlayIn(road.leadsTo))
                << "he walked past the way out and stands at " << Here().x << ", " << Here().y;
            EXPECT_LT(Distance(Here(), *arrival), 1) << "he did not come in by the road";
            RunFor(2s);
            EXPECT_EQ(Scene(), road.leadsTo) << "the way back took him straight back";
        }
    }
}

}  // namespace
}  // namespace cinder
