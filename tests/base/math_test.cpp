/*
 * Checks the numeric helpers where plain arithmetic would surprise: halves, overflow, NaN, empty
 * ranges and shared edges. Exact results are compared with equality, accumulated float results
 * with a tolerance. The `SmoothDamp` tests simulate whole runs at several frame lengths, because
 * its faults would show only over many steps. Rectangles and colours follow, with their edge
 * ownership and text forms.
 */
#include "base/math.h"

#include <tuple>

#include <gtest/gtest.h>

#include "base/color.h"
#include "base/rect.h"

namespace cinder {
namespace {

TEST(Math, RoundsHalvesToEvenAndSurvivesAnyFloat) {
    // Halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. 0x1p31 is one above
    // `INT32_MAX` and stops there, and NaN gives 0.
    const std::pair<float, int> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {NAN, 0}, {0x1p31f, INT32_MAX}, {-kInfinity, INT32_MIN}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
    EXPECT_EQ(TruncateToInt<uint8_t>(-3.0f), 0);
    EXPECT_EQ(FloorToInt<int64_t>(1e30), INT64_MAX);
}

TEST(Math, IntegerArithmeticFloorsAndWraps) {
    // Built-in division truncates, so -1 / 32 would be 0 and share a cell with 0 to 31; flooring
    // gives -1, with remainder 31.
    EXPECT_EQ(FloorDivide(-1, 32), -1);
    EXPECT_EQ(FloorDivide(-32, 32), -1);
    EXPECT_EQ(FloorModulo(-1, 32), 31);
    EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrappingSubtract<int64_t>(0, INT64_MIN), INT64_MIN);
    // The full product is 0x100010000, of which the low 32 bits remain.
    EXPECT_EQ(WrappingMultiply(0x10001, 0x10000), 0x10000);
}

TEST(Math, DegenerateInputsHaveAnAnswer) {
    // With the limits reversed, the lower one is tested first: 0 is below 5 and gives 5, while 9
    // is not, but exceeds 1 and gives 1.
    EXPECT_EQ(Clamp(0, 5, 1), 5);
    EXPECT_EQ(Clamp(9, 5, 1), 1);
    EXPECT_EQ(InverseLerp(2, 2, 5), 0);
    EXPECT_EQ(Normalized(Vec2()), Vec2());
    EXPECT_EQ(MoveTowards(Vec2(1, 1), Vec2(1, 1), 0), Vec2(1, 1));
}

TEST(Math, PointsAndColoursNearerThanAHundredThousandthAreOne) {
    EXPECT_TRUE(IsNearlyZero(Vec2(9e-6f, 0)));
    EXPECT_FALSE(IsNearlyZero(Vec2(1.1e-5f, 0)));
    // NaN counts as neither near zero nor equal to itself.
    EXPECT_FALSE(IsNearlyZero(Vec3(0, 0, NAN)));
    EXPECT_TRUE(NearlyEqual(Vec2(1, 2), Vec2(1, 2.000001f)));
    EXPECT_FALSE(NearlyEqual(Vec2(1, 2), Vec2(1, 2.0001f)));
    EXPECT_TRUE(SameColor({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.500001f, 0.5f, 1}));
    EXPECT_FALSE(SameColor({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.999f}));
    EXPECT_FALSE(SameColor({NAN, 0, 0, 1}, {NAN, 0, 0, 1}));
}

TEST(Math, TheNearestPointOfASegmentStaysBetweenItsEnds) {
    const std::tuple<Vec2, Vec2, Vec2, Vec2> cases[] = {
        {{1, 5}, {0, 0}, {4, 0}, {1, 0}},   // beside it
        {{-3, 4}, {0, 0}, {4, 0}, {0, 0}},  // before its start
        {{9, -1}, {0, 0}, {4, 0}, {4, 0}},  // past its end
        {{3, 3}, {2, 2}, {2, 2}, {2, 2}},   // a segment of no length
    };
    for (const auto& [point, from, to, nearest] : cases) {
        EXPECT_EQ(NearestOnSegment(point, from, to), nearest) << point.x << " " << point.y;
    }
    // The nearest point is the start, so the distance is the hypotenuse of 3 and 4.
    EXPECT_FLOAT_EQ(DistanceToSegment({-3, 4}, {0, 0}, {4, 0}), 5);
}

TEST(Math, AnglesGoTheShortWayRound) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_LT(Distance(RotationZ(90) * Vec3(1, 0, 0), Vec3(0, 1, 0)), 1e-5f);
    // With x at 90 the other two angles turn about one axis, so many triples name the same
    // rotation; y = 40 with z = 0 is the one expected back.
    for (const Vec3& angles : {Vec3(10, 20, 30), Vec3(300, 180, 270), Vec3(90, 40, 0)}) {
        EXPECT_LT(Distance(ToEuler(FromEuler(angles)), angles), 0.05f);
    }
}

TEST(Math, SmoothDampArrivesAlikeAtAnyFrameRateWithoutOvershooting) {
    // `velocity` is a parameter by value, so each run starts afresh and carries its own speed from
    // frame to frame.
    const auto followForASecond = [](int frames, float velocity) {
        float position = 0;
        for (int frame = 0; frame < frames; ++frame) {
            position = SmoothDamp(position, 10, velocity, 0.5f, 1.0f / static_cast<float>(frames));
            EXPECT_LE(position, 10);
        }
        return position;
    };
    EXPECT_NEAR(followForASecond(10, 0), followForASecond(240, 0), 0.01f);
    EXPECT_GT(followForASecond(60, 0), 9);
    // At 500 units a second the follower would shoot past 10; it has to stop on the target
    // exactly.
    EXPECT_EQ(followForASecond(60, 500), 10);
}

// The cap is a speed: a follower whose frames are longer than its smoothing time still keeps up with a target that
// moves below the cap, and never moves faster than the cap.
TEST(Math, SmoothDampKeepsUpWithItsSpeedCapAtLowFrameRates) {
    for (const float frame : {0.02f, 0.1f, 0.25f}) {
        SCOPED_TRACE(frame);
        constexpr float kTargetSpeed = 3.5f;
        constexpr float kCap = 18;
        float position = 0;
        float velocity = 0;
        float target = 0;
        // Runs about four seconds whatever the frame length, for instance 16 steps of 0.25.
        for (int step = 0; step < static_cast<int>(4 / frame); ++step) {
            target += kTargetSpeed * frame;
            const float next = SmoothDamp(position, target, velocity, 0.015f, frame, kCap);
            // At 0.1 seconds a frame the cap of 18 allows a step of 1.8; the small addition
            // absorbs float rounding.
            EXPECT_LE(next - position, kCap * frame + 1e-4f);
            position = next;
        }
        EXPECT_NEAR(position, target, 0.05f);
    }
}

TEST(Rect, SharedEdgesBelongToOneSide) {
    const Rect left{0, 0, 2, 2};
    const Rect right{2, 0, 2, 2};
    // x = 2 is the right edge of `left` and the left edge of `right`; only the rectangle that
    // starts there contains it, so tiled rectangles do not claim a point twice.
    EXPECT_FALSE(left.Contains({2, 1}));
    EXPECT_TRUE(right.Contains({2, 1}));
    EXPECT_FALSE(left.Overlaps(right));
    EXPECT_TRUE(left.Intersection({5, 5, 1, 1}).IsEmpty());
    EXPECT_EQ(left.Union(right), (Rect{0, 0, 4, 2}));
}

TEST(Color, ReadsAndWritesHexadecimal) {
    // Each short digit is doubled, f80 to FF8800, and a missing alpha means opaque.
    EXPECT_EQ(Color::Parse("#f80").value().ToHexRgba(), "FF8800FF");
    EXPECT_EQ(Color::Parse("#12aB5678").value().ToHexRgba(), "12AB5678");
    for (const auto* text : {"", "#", "ff8800", "#ff880", "#gg0000", "#-10000"})
        EXPECT_FALSE(Color::Parse(text)) << text;
    // Channels are limited to 0 to 1 before writing, and NaN counts as 0.
    EXPECT_EQ((Color{-1, 2, NAN}).ToHexRgb(), "00FF00");
}

TEST(Color, SurvivesATripThroughHsv) {
    EXPECT_EQ(Color::FromHsv({1.0f / 3, 1, 1}).ToHexRgb(), "00FF00");
    // Black and grey have no hue of their own, and 0xFF0001 lies just beside the point where hue
    // wraps round.
    for (const uint32_t rgb : {0x000000, 0x808080, 0xFF0001, 0x20C040, 0x3010F0}) {
        const Color color = Color::FromRgb(rgb);
        EXPECT_EQ(Color::FromHsv(color.ToHsv()).ToHexRgb(), color.ToHexRgb());
    }
}

}  // namespace
}  // namespace cinder
