#include "client/combat/npcs/sampled_motion.h"

#include <gtest/gtest.h>

namespace cinder {
namespace {

constexpr float kFrame = 0.02f;

/// Samples 0.1 s apart along x at 3 units a second, arriving as the server sends them.
struct Walk {
    SampledMotion motion;
    Vec2 at{0, 0};
    double now = 50;

    void Sample(float x, double serverTime) {
        if (const auto first = motion.Add({x, 0}, serverTime, now)) at = *first;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += kFrame;
            if (const auto next = motion.TickInterpolation(at, now, kFrame)) at = *next;
        }
    }
};

TEST(SampledMotion, TheFirstSamplePlacesAndOldOrRepeatedOnesChangeNothing) {
    Walk walk;
    walk.Sample(4, 1000);
    EXPECT_EQ(walk.at, Vec2(4, 0));
    walk.Sample(9, 1000);
    walk.Sample(9, 999.9);
    EXPECT_EQ(walk.motion.SampleCount(), 1u);
    // A lone sample holds the view where it is.
    walk.Frames(10);
    EXPECT_EQ(walk.at, Vec2(4, 0));
}

TEST(SampledMotion, ItHoldsTheOldestSampleUntilTheDelayHasPassed) {
    Walk walk;
    walk.Sample(0, 1000);
    // The next sample arrives at once: the view waits at the oldest instead of running ahead.
    walk.Sample(0.3f, 1000.1);
    walk.Frames(3);
    EXPECT_NEAR(walk.at.x, 0, 1e-4f);
    EXPECT_NEAR(walk.motion.InterpolationDelay(), 0.2f, 1e-4f);
}

TEST(SampledMotion, ASampleThatWaitedThroughALongFrameHoldsNoLaterOneBack) {
    Walk walk;
    // The first one is taken three seconds after it was sent; then the creature walks off at 3 units a second, and
    // each sample is taken as it comes.
    walk.now = 53;
    walk.Sample(0, 1000);
    for (int step = 1; step <= 20; ++step) {
        walk.Frames(5);
        walk.Sample(0.3f * static_cast<float>(step), 1003 + 0.1 * step);
    }
    // Drawn as it was 0.2 s ago, less what the easing leaves behind, rather than where it stood three seconds ago.
    EXPECT_NEAR(walk.at.x, 5.4f, 0.4f);
}

TEST(SampledMotion, PastTheNewestSampleItRunsOnBrieflyAndThenHolds) {
    Walk walk;
    for (int step = 0; step <= 10; ++step) {
        walk.Sample(0.3f * step, 1000 + 0.1 * step);
        walk.Frames(5);
        EXPECT_LE(walk.at.x, 0.3f * step + 1e-4f) << step;
    }
    // 1.25 intervals at 3 units a second beyond the last sample at 3.
    walk.Frames(50);
    EXPECT_NEAR(walk.at.x, 3.375f, 0.02f);
    walk.Frames(50);
    EXPECT_NEAR(walk.at.x, 3.375f, 0.02f);
}

TEST(SampledMotion, AViewFarFromItsTargetJumpsThereAndANearOneEasesTowardsIt) {
    // A lone sample is a target at rest: 2.5 units away or more it is jumped to.
    for (const auto& [from, jumps] : {std::pair{2.4f, false}, std::pair{2.5f, true}, std::pair{6.0f, true}}) {
        SampledMotion motion;
        motion.Add({0, 0}, 1000, 50);
        const auto next = motion.TickInterpolation({from, 0}, 50.02, kFrame);
        ASSERT_TRUE(next) << from;
        EXPECT_EQ(next->x == 0, jumps) << from;
        EXPECT_LT(next->x, from) << from;
    }
    // Without time passing nothing moves short of a jump.
    SampledMotion motion;
    motion.Add({0, 0}, 1000, 50);
    EXPECT_FALSE(motion.TickInterpolation({1, 0}, 50, 0));
}

TEST(SampledMotion, FacingFollowsTheSmoothedSidewaysSpeed) {
    SampledMotion motion;
    motion.Reset({0, 0});
    // Too slow to turn, then clearly right, then clearly left.
    EXPECT_EQ(motion.Facing({0.001f, 0}, kFrame), 0);
    int facing = 0;
    for (int i = 1; i <= 10; ++i) facing = motion.Facing({0.001f + 0.05f * i, 0}, kFrame);
    EXPECT_EQ(facing, 1);
    for (int i = 1; i <= 10; ++i) facing = motion.Facing({0.5f - 0.05f * i, 0}, kFrame);
    EXPECT_EQ(facing, -1);
}

}  // namespace
}  // namespace cinder
