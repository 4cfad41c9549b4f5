#include "client/shell/settings/settings.h"
#include "engine/scene/time.h"
#include "tests/client/player/logged_in.h"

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

TEST_F(TapToMove, MouseAimingLeavesClicksToTheAttack) {
    Settings::kHideJoysticks.Store(true);
    player.Click(WorldAddress(Here() + Vec2(2, 0)));
    EXPECT_FALSE(input->HasTapTarget());
}

}  // namespace
}  // namespace cinder
