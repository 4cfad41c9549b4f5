#include <optional>

#include "client/shell/settings/settings.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/events/pointers.h"
#include "shared/grid/walk_grid.h"
#include "tests/client/player/logged_in.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

/// A player in the first location who walks where the mouse clicks, the sticks shown as on a touch screen.
class TapToMove : public LoggedIn {
protected:
    void SetUp() override {
        Settings::kTapToMove.Store(true);
        Settings::kHideJoysticks.Store(false);
        LoggedIn::SetUp();
    }

    static std::string WorldAddress(Vec2 point) {
        return "world:" + std::to_string(point.x) + "," + std::to_string(point.y);
    }
};

TEST_F(TapToMove, AClickWalksThePlayerThereAndTheMarkGoesOnArrival) {
    const Vec2 target = Here() + Vec2(1.5f, 0.5f);
    player.Click(WorldAddress(target));
    ASSERT_TRUE(input->HasTapTarget());
    ASSERT_TRUE(RunUntil([&] { return !input->HasTapTarget(); }, 8s));
    EXPECT_LT(Length(Here() - target), 0.35f);
}

// The server moves the player by the direction last sent. At a low frame rate the view must still keep up with the
// server, and the walk must stop sending the direction before the next frame would come too late.
TEST_F(TapToMove, AtLowFrameRatesThePlayerStillStopsAtTheMark) {
    for (const Seconds frame : {0.25s, 0.1s, 0.02s}) {
        SCOPED_TRACE(frame.count());
        session.SetFrameLength(frame);
        // Far enough that the walk outlasts the click's own long frames.
        const Vec2 target = Here() + Vec2(6, 1.5f);
        player.Click(WorldAddress(target));
        ASSERT_TRUE(input->HasTapTarget());
        ASSERT_TRUE(RunUntil([&] { return !input->HasTapTarget(); }, 8s));
        RunFor(1s);
        EXPECT_LT(Length(server.Client().character->position - target), 0.45f);
        EXPECT_LT(Length(Here() - target), 0.45f);
    }
}

// The server walks the player on until the stop reaches it, so a known round trip ends the walk that much earlier.
TEST_F(TapToMove, AKnownRoundTripEndsTheWalkEarlierByTheWayWalkedMeanwhile) {
    server.Replace(MessageId::Ping, [&](standin::Peer& peer, PayloadView stamp) {
        server.After(200ms, [peer = Ref<standin::Peer>(peer), stamp = Bytes(stamp.begin(), stamp.end())] {
            if (peer) peer->Send(MessageId::Pong, stamp);
        });
    });
    TcpGameClient::Instatnce->SendPing();
    ASSERT_TRUE(RunUntil([] { return TcpGameClient::Instatnce->LastPingRttMs() >= 200; }, 2s));
    const float speed = PlayerClientRegistry::Instance->Speed();
    const float roundTrip = static_cast<float>(TcpGameClient::Instatnce->LastPingRttMs()) / 1000;
    // And half of the last frame, 10 ms, or none after a frame in which no time passed.
    const float halfFrame = Time::UnscaledDelta() / 2;
    EXPECT_NEAR(input->TapStopDistance(), speed * (roundTrip + halfFrame), 0.01f);
}

TEST_F(TapToMove, KeysTakeOverAndEndTheWalk) {
    player.Click(WorldAddress(Here() + Vec2(3, 0)));
    ASSERT_TRUE(input->HasTapTarget());
    player.Hold(KeyCode::W, 0.2s);
    EXPECT_FALSE(input->HasTapTarget());
}

// A tap where a card has just run out by itself, sooner than he could see it go and stop his finger, walks him nowhere:
// until the finger lifts it counts as over the interface, as the mouse's click does. One half a second after, or after
// a key that answered the card, walks him. This departs from the tap's rule, under which only an element under the
// finger keeps it off the world.
TEST_F(TapToMove, ATapWhereACardJustRanOutWalksNowhere) {
    Object& card =
        Show(R"(<canvas order="32000"><image name="OfferCard" size="1000 600"/></canvas>)").Part("OfferCard");
    const auto itGoes = [&](std::optional<KeyCode> answer = {}) {
        card.SetActive(true);
        RunFor(1s);
        if (answer) player.Press(*answer);
        card.SetActive(false);
        RunFrames(2);
    };
    const auto tapBeside = [&] {
        player.Touch(0, WorldAddress(Here() + Vec2(1.5f, 0.5f)));
        const bool overInterface = Pointers::IsOverInterface(0);
        player.Lift(0);
        RunFrames(2);
        return overInterface;
    };

    itGoes();
    EXPECT_TRUE(tapBeside()) << "the finger counts as over where the card was";
    EXPECT_FALSE(input->HasTapTarget()) << "the tap on its way to the card walked him";

    itGoes();
    RunFor(0.5s);
    EXPECT_FALSE(tapBeside());
    EXPECT_TRUE(input->HasTapTarget()) << "a tap once he saw it go walks him";
    ASSERT_TRUE(RunUntil([&] { return !input->HasTapTarget(); }, 8s));

    itGoes(KeyCode::LeftShift);
    EXPECT_FALSE(tapBeside());
    EXPECT_TRUE(input->HasTapTarget()) << "the card went as the answer to his key";
}

// A wall along the walk grid has a doorway one cell wide between two of its ends, and a tap beyond it, along the wall,
// walks him through the doorway to the mark. This departs from the tap's rule that passes a point of the path as soon
// as he is near it: he passes it once he is near it and walks straight on to the next from there, or stands on it,
// where near the doorway he steered on to the mark, along the wall on his own side, and stood there until the walk gave
// up.
TEST_F(TapToMove, ATapBeyondAWallWalksThroughItsDoorwayOfOneCell) {
    const Vec2 start = Here();
    WalkGrid grid({.cellSizeX = 0.35f, .cellSizeY = 0.35f, .gridOffset = start, .rotateZDegrees = 45},
                  {.min = {-30, -30}, .max = {30, 30}});
    for (int x = -30; x <= 30; ++x) {
        if (x != 0) grid.Mark(CellKind::Wall, {x, 4});
    }
    const std::string scene = Scenes::Active().Name();
    const Bytes bytes = grid.ToBytes(scene);
    ClientGridData::EnsureLoadedActiveScene();
    ClientGridData::LoadBytes(bytes, scene);
    standin::UseGround(server, server.Client().character->scene, bytes);
    for (const auto& [from, to] :
         {std::pair(GridCell(-8, 3), GridCell(8, 5)), std::pair(GridCell(8, 5), GridCell(-8, 3))}) {
        StandAt(grid.Frame().GridToWorld(from));
        const Vec2 mark = grid.Frame().GridToWorld(to);
        player.Click(WorldAddress(mark));
        ASSERT_TRUE(input->HasTapTarget());
        ASSERT_TRUE(RunUntil([&] { return !input->HasTapTarget(); }, 8s));
        EXPECT_EQ(grid.Frame().WorldToGrid(Here()).y > 4, to.y > 4) << "he stayed on his side of the wall";
        EXPECT_LT(Length(Here() - mark), 0.3f);
    }
}

TEST_F(TapToMove, MouseAimingLeavesClicksToTheAttack) {
    Settings::kHideJoysticks.Store(true);
    player.Click(WorldAddress(Here() + Vec2(2, 0)));
    EXPECT_FALSE(input->HasTapTarget());
}

}  // namespace
}  // namespace cinder
