// Out of a location along its road, by touch and by the keys: the thumb on the stick, or a key held, walks him along
// the road, and the way out at its end takes him to the next location, whichever side of the road he keeps to.

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <utility>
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
constexpr int32_t kBirchForest = 3;
constexpr int32_t kBirchForestCamp = 10;
constexpr int32_t kOakForest = 7;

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

/// A road that ends in a way out at the map's border: its name, the way into the location along it on the screen (up
/// is positive), the keys that walk him out along it or towards either of its sides, and where he starts, each so many
/// metres short of the way out's middle along the road and so many aside of its middle line, along the border.
struct KeyedRoad {
    const char* name;
    int32_t scene;
    int32_t leadsTo;
    Vec2 inward;
    std::vector<std::vector<KeyCode>> keys;
    std::vector<std::pair<float, float>> starts;
};

class WalkOutByKeys : public JourneyPlay, public testing::WithParamInterface<KeyedRoad> {
protected:
    static int32_t Scene() { return Scenes::Active().BuildIndex(); }
};

/// The ways out are as wide as the roads that end in them: from the road some way short of its end, on its middle or
/// down either side, holding the keys towards its end takes him through, where along a side he passed beside a way
/// out that stood only in the road's middle and stopped in the corner by the border.
TEST_P(WalkOutByKeys, TheRoadLeadsOutWhicheverSideOfItHeKeepsTo) {
    const KeyedRoad& road = GetParam();
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil(Playing, 30s));
    std::vector<Vec2> ways = standin::ExitsOf(server, road.scene);
    std::erase_if(ways, [&](Vec2 exit) {
        return !standin::ArrivalThroughExit(server, road.scene, exit, road.leadsTo, 0.1f).has_value();
    });
    ASSERT_EQ(ways.size(), 1u) << "one way out ends the road";
    const Vec2 exit = ways.front();
    const Vec2 arrival = *standin::ArrivalThroughExit(server, road.scene, exit, road.leadsTo, 0.1f);
    // The road runs along one axis of the ground's grid, and its sides along the other: the border's way.
    const Vec2 along = Normalized(road.inward);
    const Vec2 across = Normalized(Vec2(-road.inward.x, road.inward.y));
    for (const auto& [ahead, aside] : road.starts) {
        for (const std::vector<KeyCode>& keys : road.keys) {
            const Vec2 start = exit + along * ahead + across * aside;
            SCOPED_TRACE(fmt::format("in scene {}, {} m short of the way out, {} m aside, by {} keys, the first {}",
                                     road.scene, ahead, aside, keys.size(), static_cast<int>(keys.front())));
            if (Scene() != road.scene) {
                server.MoveTo(server.Client(), road.scene, start);
                ASSERT_TRUE(PlayIn(road.scene));
            }
            StandAt(start, 1s);
            for (const KeyCode key : keys) player.KeyDown(key);
            (void)RunUntil([&] { return Scene() != road.scene; }, 6s);
            for (const KeyCode key : keys) player.KeyUp(key);
            if (!PlayIn(road.leadsTo, 10s)) {
                const Vec2 at = Here() - exit;
                const float turn = along.x * across.y - along.y * across.x;
                ADD_FAILURE() << "he stopped at " << (at.x * across.y - at.y * across.x) / turn << " m ahead, "
                              << (along.x * at.y - along.y * at.x) / turn << " m aside";
                continue;
            }
            EXPECT_LT(Distance(Here(), arrival), 1) << "he did not come in by the road";
            RunFor(1s);
            EXPECT_EQ(Scene(), road.leadsTo) << "the way back took him straight back";
        }
    }
}

// Screen left and down lead west along a road, right and up east; either key alone walks him towards a side.
const std::vector<std::vector<KeyCode>> kWest = {{KeyCode::A}, {KeyCode::S}, {KeyCode::A, KeyCode::S}};
const std::vector<std::vector<KeyCode>> kEast = {{KeyCode::D}, {KeyCode::W}, {KeyCode::D, KeyCode::W}};
const std::vector<std::pair<float, float>> kRoadStarts = {{3, 2.5f}, {5, 2.5f}, {3, -2.5f}, {5, -2.5f}, {7, 0}};

INSTANTIATE_TEST_SUITE_P(
    , WalkOutByKeys,
    testing::Values(
        // The birch forest's road back to its camp, and its other end, east to the oak forest.
        KeyedRoad{"BirchForestToItsCamp", kBirchForest, kBirchForestCamp, {2, 1}, kWest, kRoadStarts},
        KeyedRoad{"BirchForestToTheOakForest", kBirchForest, kOakForest, {-2, -1}, kEast, kRoadStarts},
        // The camp's road out to the forest.
        KeyedRoad{"BirchForestCampToTheForest", kBirchForestCamp, kBirchForest, {-2, -1}, kEast, kRoadStarts},
        // The roads west out of the third location and the farther ones, wide and open at their ends: straight along
        // them, on either side or the middle.
        KeyedRoad{"West6", 6, 5, {2, 1}, {{KeyCode::A, KeyCode::S}}, kRoadStarts},
        KeyedRoad{"West21", 21, 19, {2, 1}, {{KeyCode::A, KeyCode::S}}, {{3, 2.5f}, {3, -2.5f}, {5, -2.5f}, {7, 0}}},
        KeyedRoad{"West30", 30, 28, {2, 1}, {{KeyCode::A, KeyCode::S}}, kRoadStarts},
        KeyedRoad{"West36", 36, 34, {2, 1}, {{KeyCode::A, KeyCode::S}}, kRoadStarts},
        // The oak forest's trail west to the birch forest, narrower.
        KeyedRoad{"OakForestToTheBirchForest",
                  kOakForest,
                  kBirchForest,
                  {2, 1},
                  kWest,
                  {{3, 1.5f}, {5, 1.5f}, {3, -1.5f}, {5, -1.5f}, {7, 0}}}),
    [](const testing::TestParamInfo<KeyedRoad>& info) { return std::string(info.param.name); });

// Where the road from the birch forest brings him into its camp, the thumb pushing the stick towards the camp, to the
// left or down to the left, slides him along the lorry by the road and on past its far end. Two pines stood against
// its side, one beside it and one across a corner of it, and made a notch off the way round it: he ran into it and
// stood there, every push but back towards the road leaving him where he was.
TEST_F(WalkOut, FromTheForestTheStickTakesHimPastTheLorryTowardsTheBirchCamp) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil(Playing, 30s));
    RunFor(8s);  // The spawn protection's countdown would call the rescue off.
    std::optional<Vec2> arrival;
    for (const Vec2& exit : standin::ExitsOf(server, kBirchForest)) {
        if (!arrival) arrival = standin::ArrivalThroughExit(server, kBirchForest, exit, kBirchForestCamp, 0.1f);
    }
    ASSERT_TRUE(arrival);
    const Vec2 left{-57, -9};
    const Vec2 downLeft{-67, -39};
    for (const std::vector<Vec2>& pushes : {std::vector<Vec2>{left, left}, std::vector<Vec2>{left, downLeft}}) {
        SCOPED_TRACE(fmt::format("pushed {} {} after {} {}", pushes[1].x, pushes[1].y, pushes[0].x, pushes[0].y));
        server.MoveTo(server.Client(), kBirchForestCamp, *arrival);
        ASSERT_TRUE(PlayIn(kBirchForestCamp));
        StandAt(*arrival, 1s);
        const Object* lorry = Scenes::FindObject("Грузовик");
        ASSERT_NE(lorry, nullptr);
        const Vec2 centre = OnTheScreen("MovementStick").Center();
        for (const Vec2& push : pushes) {
            for (int stride = 0; stride < 30; ++stride) {
                player.Touch(0, centre).Touch(0, centre + push);
                RunFor(100ms);
                player.Lift(0);
            }
        }
        EXPECT_LT(Here().x, lorry->Position2D().x - 2) << "he stands at " << Here().x << ", " << Here().y;
    }
}

// Along the road he comes to the birch camp's east fence by its south end, where boulders stood against the fence
// and made a notch that the stick pushed him into and held him in; pushed on to the left or down to the left, he goes
// along the fence.
TEST_F(WalkOut, AtTheBirchCampsEastFenceTheStickTakesHimAlongTheFence) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil(Playing, 30s));
    const Vec2 byTheFence{3018.4f, 36.8f};
    for (const Vec2& push : {Vec2(-57, -9), Vec2(-67, -39)}) {
        SCOPED_TRACE(fmt::format("pushed {} {}", push.x, push.y));
        server.MoveTo(server.Client(), kBirchForestCamp, byTheFence);
        ASSERT_TRUE(PlayIn(kBirchForestCamp));
        StandAt(byTheFence, 1s);
        const Vec2 centre = OnTheScreen("MovementStick").Center();
        for (int stride = 0; stride < 30; ++stride) {
            player.Touch(0, centre).Touch(0, centre + push);
            RunFor(100ms);
            player.Lift(0);
        }
        EXPECT_GT(Distance(Here(), byTheFence), 4) << "he stands at " << Here().x << ", " << Here().y;
        EXPECT_LT(Here().x, byTheFence.x - 4) << "he stands at " << Here().x << ", " << Here().y;
    }
}

}  // namespace
}  // namespace cinder
