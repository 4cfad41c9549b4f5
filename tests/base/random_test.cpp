/*
 * Fixes the exact output of the seeded generator, checks the bounds and evenness of its integer
 * ranges, and samples the noise for smoothness and spread.
 */
#include "base/random.h"

#include <array>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/noise.h"

namespace cinder {
namespace {

TEST(Random, ASeedGivesTheSameSequenceInEveryVersion) {
    Random random(0);
    EXPECT_EQ(random.NextBits(), 0xE220A839);
    EXPECT_EQ(random.NextBits(), 0x6E789E6A);
    EXPECT_EQ(random.Range(10, 1010), 36);
}

TEST(Random, IntegerRangesAreEvenAndLeaveOutTheirEnd) {
    Random random(7);
    std::array<int, 4> counts{};
    // The draws -2 to 1 become indices 0 to 3, each expected about 1000 times; a draw of 2 would
    // make at() throw.
    for (int draw = 0; draw < 4000; ++draw) ++counts.at(random.Range(-2, 2) + 2);
    EXPECT_THAT(counts, testing::Each(testing::AllOf(testing::Gt(900), testing::Lt(1100))));
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Next(-3), 0);
    // The width of this range, 2^32 - 1, does not fit in a signed 32-bit integer.
    EXPECT_LT(random.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Noise, IsSmoothAndUsesMostOfItsRange) {
    float lowest = 1;
    float highest = 0;
    for (int step = -2000; step < 2000; ++step) {
        const float x = static_cast<float>(step) * 0.137f;
        const float value = PerlinNoise(x, x * 0.31f);
        ASSERT_NEAR(PerlinNoise(x + 0.01f, x * 0.31f), value, 0.02f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Allows a lowest value from about 0 to 0.2, and the next line a highest from 0.8 to 1.
    EXPECT_NEAR(lowest, 0.1f, 0.1001f);
    EXPECT_NEAR(highest, 0.9f, 0.1001f);
    EXPECT_EQ(PerlinNoise(1e30f, std::numeric_limits<float>::quiet_NaN()), 0.5f);
}

}  // namespace
}  // namespace cinder
