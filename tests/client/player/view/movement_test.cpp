#include <gtest/gtest.h>

#include "client/player/view/parts/player_movement.h"

namespace cinder {
namespace {

/// A body that stands where it is put, with an input stick or none.
class FakeBody final : public PlayerMovement::Body {
public:
    Vec2 Position() const override { return position; }
    void Place(Vec2 at) override { position = at; }
    std::optional<Vec2> MoveInput() const override { return input; }

    Vec2 position{0};
    std::optional<Vec2> input;
};

class Movement : public testing::Test {
protected:
    /// Packets along x at `speed` units a second, every `interval` seconds, from time 10.
    void Walk(int packets, double interval, float speed, double from = 10) {
        for (int index = 0; index < packets; ++index) {
            const double time = from + index * interval;
            movement.Receive({static_cast<float>(time - 10) * speed, 0}, time, false);
        }
    }

    FakeBody body;
    PlayerMovement movement{body};
};

TEST_F(Movement, FirstSampleAndSnapsStandAtOnceAsAPair) {
    movement.Receive({3, 4}, 5.0, false);
    ASSERT_EQ(movement.Buffer().size(), 2u);
    EXPECT_DOUBLE_EQ(movement.Buffer()[0].t, 4.999);
    EXPECT_EQ(movement.Buffer()[1].p, Vec2(3, 4));
    EXPECT_EQ(body.position, Vec2(3, 4));

    movement.Receive({3, 4}, 5.0, false);  // The same time again, and an older one, change nothing.
    movement.Receive({9, 9}, 4.5, false);
    EXPECT_EQ(movement.Buffer().size(), 2u);

    movement.Receive({33, 4}, 5.05, false);  // Thirty units away.
    ASSERT_EQ(movement.Buffer().size(), 2u);
    EXPECT_EQ(body.position, Vec2(33, 4));
}

TEST_F(Movement, SnapLimitGrowsOnlyWithTheSpeedKnownBeforeTheJump) {
    // At 6 units a second the limit is 2.5 + 0.35 x 6 = 4.6 units, even at short packet intervals.
    for (const auto& [jump, snaps] : {std::pair(4.5f, false), std::pair(4.7f, true)}) {
        FakeBody fresh;
        PlayerMovement walker(fresh);
        for (int index = 0; index < 20; ++index) walker.Receive({index * 0.3f, 0}, 10 + index * 0.05, false);
        ASSERT_NEAR(walker.EstimatedServerSpeed(), 6, 0.01);
        walker.Receive({5.7f + jump, 0}, 11.0, false);
        EXPECT_EQ(walker.Buffer().size() == 2, snaps) << jump;
        if (snaps) {
            EXPECT_EQ(fresh.position, Vec2(5.7f + jump, 0));
            EXPECT_NEAR(walker.EstimatedServerSpeed(), 6, 0.01) << "the snapped jump stays out of the estimate";
        }
    }
}

TEST_F(Movement, RenderDelayFollowsThePacketRate) {
    const struct {
        double interval;
        double delay;
    } cases[] = {{0.05, 0.15}, {0.02, 0.1}, {0.2, 0.25}};
    for (const auto& [interval, delay] : cases) {
        FakeBody fresh;
        PlayerMovement tuned(fresh);
        for (int index = 0; index < 10; ++index) tuned.Receive({0, 0}, 10 + index * interval, false);
        EXPECT_NEAR(tuned.tuning.interpBacktime, delay, 1e-6) << interval;
    }
    // From the thirteenth interval on, the delay moves 5 % of the way per packet.
    Walk(13, 0.05, 1);
    ASSERT_NEAR(movement.tuning.interpBacktime, 0.15, 1e-6);
    for (int index = 0; index < 3; ++index) movement.Receive({0, 0}, 10.6 + 0.2 * index + 0.2, false);
    EXPECT_GT(movement.tuning.interpBacktime, 0.15);
    EXPECT_LT(movement.tuning.interpBacktime, 0.17);
}

TEST_F(Movement, InterpolatesBehindTheTrackAndExtrapolatesBriefly) {
    Walk(10, 0.05, 6);  // Delay 0.15 s; the last sample is at 10.45 s, x = 2.7.
    movement.Step(10.40, 0.02);
    EXPECT_NEAR(body.position.x, 1.5f, 1e-3);  // Drawn at 10.25 s.

    movement.Step(10.62, 0.02);
    EXPECT_NEAR(body.position.x, 2.7f + 0.17f * 6, 1e-3) << "counted from now, not from the render time";
    movement.Step(12, 0.02);
    EXPECT_NEAR(body.position.x, 2.7f + 0.2f * 6, 1e-3) << "at most 0.2 s ahead";

    body.input = Vec2(0);  // An idle stick: no extrapolation.
    movement.Step(12.02, 0.02);
    EXPECT_NEAR(body.position.x, 2.7f, 1e-3);
}

TEST_F(Movement, LocalPlayerUsesAShortDelayAndIgnoresTinyCorrections) {
    movement.SetLocal(true);
    EXPECT_DOUBLE_EQ(movement.RenderDelay(), 0.01);
    EXPECT_FLOAT_EQ(movement.tuning.localCorrectionDeadzone, 0.02f);

    movement.Receive({0, 0}, 10, false);
    movement.Receive({0.015f, 0}, 10.05, false);
    body.input = Vec2(0);
    movement.Step(10.2, 0.02);
    EXPECT_EQ(body.position, Vec2(0)) << "within the dead zone while idle";

    movement.Receive({0.045f, 0}, 10.1, false);
    body.input = Vec2(1, 0);
    movement.Step(10.2, 0.02);
    EXPECT_EQ(body.position, Vec2(0)) << "within 2.5 dead zones while moving";

    movement.Receive({1, 0}, 10.15, false);
    movement.Step(10.3, 0.02);
    EXPECT_GT(body.position.x, 0);
    EXPECT_LT(body.position.x, 1.5f) << "smoothed, not snapped";
}

TEST_F(Movement, RidingTakesNoServerPositions) {
    movement.Receive({1, 1}, 10, true);
    EXPECT_TRUE(movement.Buffer().empty());
}

}  // namespace
}  // namespace cinder
