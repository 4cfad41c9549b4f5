/*
 * Pins the arithmetic of the auction screens: reading a typed number, fees and listing prices,
 * page bars, comparison with an average price, and time left. The functions are called directly
 * with plain values, so the tests share no state and can run in any order. Most of the chosen
 * numbers sit on a boundary, where a change of rounding, precision or integer width shows first.
 */
#include "client/economy/auction/auction_pricing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cinder {
namespace {

using namespace AuctionPricing;

// The limits are tested on both sides: 2147483647 is accepted and one more is refused rather than
// wrapped or clamped. Spaces may surround the number but not split it.
TEST(AuctionField, AWholeThirtyTwoBitNumberWithSpacesAndASignCounts) {
    const std::vector<std::pair<std::string, std::optional<int32_t>>> cases = {{"1234", 1234},
                                                                               {" 42 ", 42},
                                                                               {"+7", 7},
                                                                               {"-5", -5},
                                                                               {"0", 0},
                                                                               {"12a", {}},
                                                                               {"", {}},
                                                                               {"  ", {}},
                                                                               {"1 2", {}},
                                                                               {"+-3", {}},
                                                                               {"2147483647", 2147483647},
                                                                               {"2147483648", {}},
                                                                               {"-2147483648", -2147483648LL},
                                                                               {"1.5", {}}};
    for (const auto& [typed, value] : cases) EXPECT_EQ(ParseField(typed), value) << '"' << typed << '"';
}

// Two percent of 49 is 0.98, which floors to no fee at all, and of 1234 is 24.68, which gives 24.
TEST(AuctionFees, FloorInSinglePrecisionWithNoMinimum) {
    EXPECT_EQ(Fee(2, 100), 2);
    EXPECT_EQ(Fee(2, 49), 0);
    EXPECT_EQ(Fee(2, 1234), 24);
    EXPECT_EQ(Fee(2, 2147483647), 42949672);
    // Net mode at 2 and 2: what the seller wants is what a buyer pays.
    EXPECT_EQ(ListingPrice(1234, true, 2, 2), 1234);
    EXPECT_EQ(ListingPrice(1234, false, 2, 2), 1234);
    EXPECT_EQ(ListingToInputValue(1234, true, 2, 2), 1234);
    // With a commission above the deposit the buyer pays more than the seller gets.
    EXPECT_EQ(ListingPrice(1000, true, 2, 10), 1087);
    // The way back takes off the commission and adds the deposit, each floored by itself: 108.7
    // becomes 108 and 21.74 becomes 21, so 1087 returns to the 1000 asked for.
    EXPECT_EQ(ListingToInputValue(1087, true, 2, 10), 1087 - 108 + 21);
}

// Departs from the listing rule as written: from 2,147,483,584 up the net price turns into 2^31 in single precision,
// which overflowed the price; such a price now counts as invalid.
TEST(AuctionFees, ANetPriceThatLeavesThirtyTwoBitsIsNoPrice) {
    // Just below 2^31, single-precision values lie 128 apart. 2147483584 is halfway between two of
    // them and rounds up to 2^31, while 2147483520 is exactly representable and survives.
    EXPECT_EQ(ListingPrice(2147483584, true, 2, 2), std::nullopt);
    EXPECT_EQ(ListingPrice(2147483647, true, 2, 2), std::nullopt);
    EXPECT_EQ(ListingPrice(2147483520, true, 2, 2), 2147483520);
    EXPECT_EQ(ListingPrice(2147483647, false, 2, 2), 2147483647);
}

// Pages count from zero. The bar shows the current page with two on each side, plus the first and
// the last, and a gap stands for the pages skipped: page 6 of 10 shows 4 to 8, then 9, with 1 to 3
// hidden.
TEST(AuctionPages, TwentyToAPageAndTheBarAroundTheCurrentOne) {
    for (const auto& [total, pages] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {20, 1}, {21, 2}, {41, 3}, {-5, 1}}) {
        EXPECT_EQ(TotalPages(total), pages) << total;
    }
    const int32_t gap = kEllipsis;
    EXPECT_EQ(PageBar(6, 10), (std::vector<int32_t>{0, gap, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(PageBar(2, 10), (std::vector<int32_t>{0, 1, 2, 3, 4, gap, 9}));
    EXPECT_EQ(PageBar(9, 10), (std::vector<int32_t>{0, gap, 7, 8, 9}));
    EXPECT_EQ(PageBar(3, 10), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, gap, 9}));
    EXPECT_EQ(PageBar(0, 1), (std::vector<int32_t>{0}));
    // A hostile server's page at either end of 32 bits.
    EXPECT_EQ(PageBar(INT32_MIN, 10), (std::vector<int32_t>{gap, 9}));
    // Two pages past this value does not fit in 32 bits, so the neighbourhood must be worked out
    // without overflow.
    EXPECT_EQ(PageBar(INT32_MAX, 10), (std::vector<int32_t>{0, gap}));
}

// With an average of 10, a unit price of 10 is still cheap, 12 is the last fair one and 12.1 is
// dear.
TEST(AuctionAverages, AUnitPriceAFifthAboveTheAverageIsStillFair) {
    EXPECT_EQ(CompareWithAverage(100, 10, 10), PriceVerdict::Cheap);
    EXPECT_EQ(CompareWithAverage(120, 10, 10), PriceVerdict::Fair);
    EXPECT_EQ(CompareWithAverage(121, 10, 10), PriceVerdict::Dear);
    EXPECT_EQ(CompareWithAverage(10, 0, 10), PriceVerdict::Cheap);  // Amount 0: the whole price.
    EXPECT_EQ(CompareWithAverage(13, 0, 10), PriceVerdict::Dear);
    EXPECT_EQ(AverageTotal(2.5f, 3), 8);  // 7.5 to the even neighbour.
    // Halves go to the even neighbour, so 2.5 falls to 2 where 7.5 above rises to 8.
    EXPECT_EQ(AverageTotal(2.5f, 1), 2);
    EXPECT_EQ(AverageTotal(10.4f, 10), 104);
}

// The input is in seconds, and what is smaller than the two parts is dropped: the 59 seconds
// beside 2 days and 5 hours vanish. Minutes is the smallest unit, used even when no whole minute
// is left, and its minor part is seconds, so 125 leaves 5.
TEST(AuctionTimeLeft, TheTwoLargestParts) {
    EXPECT_EQ(SplitTimeLeft(2 * 86400 + 5 * 3600 + 59).major, 2);
    EXPECT_EQ(SplitTimeLeft(2 * 86400 + 5 * 3600 + 59).minor, 5);
    EXPECT_EQ(SplitTimeLeft(3 * 3600 + 61).unit, TimeLeft::Unit::Hours);
    EXPECT_EQ(SplitTimeLeft(3 * 3600 + 61).minor, 1);
    EXPECT_EQ(SplitTimeLeft(59).unit, TimeLeft::Unit::Minutes);
    EXPECT_EQ(SplitTimeLeft(125).minor, 5);
}

}  // namespace
}  // namespace cinder
