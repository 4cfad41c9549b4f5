/*
 * Checks the reward tables by month, day, rank and price, mainly at the edges where a reward
 * starts, stops or would overflow. Battle pass rows are compared whole through the Level helper,
 * the others by their fields. The tests are independent of each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/catalogs/rewards/battle_pass_catalog.h"
#include "shared/catalogs/rewards/new_year_shop_catalog.h"
#include "shared/catalogs/rewards/reward_calendars.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

// Builds an expected row; the free item's amount is fixed at 1, as in all rows compared here.
BattlePassLevelDef Level(int32_t level, int32_t xp, int32_t item, int32_t premiumItem, int32_t premiumAmount) {
    return {.level = level,
            .xpRequired = xp,
            .itemId = item,
            .itemAmount = 1,
            .premiumItemId = premiumItem,
            .premiumItemAmount = premiumAmount};
}

TEST(BattlePassCatalog, DecemberHasItsOwnRewardsAndEndlessGifts) {
    EXPECT_EQ(BattlePassCatalog::Get(10, 11), Level(10, 1256, 249, 249, 2));
    EXPECT_EQ(BattlePassCatalog::Get(10, 12), Level(10, 1256, 7301, 7301, 2));
    EXPECT_EQ(BattlePassCatalog::Get(60, 12), Level(60, 20000, 7302, 7119, 1));
    // Past level 60 December goes on by 1000 experience a level, with no premium item.
    EXPECT_EQ(BattlePassCatalog::Get(61, 12), Level(61, 21000, 7301, 0, 0));
    EXPECT_FALSE(BattlePassCatalog::Get(61, 5));
    EXPECT_FALSE(BattlePassCatalog::Get(0, 12));
    // The last level whose experience fits an int32: 20000 + 2147463 × 1000 is 2147483000, and one
    // more level exceeds 2147483647.
    EXPECT_TRUE(BattlePassCatalog::Get(2'147'523, 12));
    EXPECT_FALSE(BattlePassCatalog::Get(2'147'524, 12));
}

TEST(BattlePassCatalog, MeasuresProgress) {
    for (const auto& [xp, level] : {std::pair{87, 0}, {88, 1}, {19999, 59}, {25000, 60}}) {
        EXPECT_EQ(BattlePassCatalog::GetLevelForXp(xp), level) << xp;
    }
    // Level 1 takes 88 experience and the next 97, so 136 is 48 into the second.
    for (const auto& [xp, progress] : {std::pair{-1, 0.0f}, {44, 0.5f}, {136, 1 + 48.0f / 97}, {25000, 60.0f}}) {
        EXPECT_EQ(BattlePassCatalog::GetLevelProgressFraction(xp), progress) << xp;
    }
    // One in the morning at +03:00 is still the evening before in UTC, hence the earlier month.
    EXPECT_EQ(BattlePassCatalog::MonthStartUtc(*DateTime::Parse("2025-03-01T01:00:00+03:00")),
              DateTime::FromDate(2025, 2, 1));
}

TEST(RewardCalendars, GrowWithTheStreakAndTheRank) {
    const auto kits = FieldsAre(1, "Аптечка", 64, 5);
    EXPECT_THAT(DailyRewardCatalog::ItemsForDay(0), ElementsAre());
    EXPECT_THAT(DailyRewardCatalog::ItemsForDay(3), ElementsAre(kits));
    EXPECT_THAT(DailyRewardCatalog::ItemsForDay(10),
                ElementsAre(kits, FieldsAre(2, "Ящик с боеприпасами I", 277, 1), FieldsAre(5, "Модоген", 280, 4)));
    EXPECT_EQ(DailyRewardCatalog::MoneyForDay(7), 7000);
    EXPECT_EQ(DailyRewardCatalog::MoneyForDay(-1), 0);
    EXPECT_EQ(DailyRewardCatalog::ModogenForDay(6), 0);
    for (const auto& [rank, amount] : {std::pair{-1, 0}, {17, 20}, {18, 0}}) {
        EXPECT_EQ(WeeklyRankRewardCatalog::ModogenFor(rank), amount) << rank;
    }
}

TEST(NewYearShopCatalog, SellsItsItemsAQuarterCheaper) {
    EXPECT_TRUE(NewYearShopCatalog::Contains("Бинт"));
    EXPECT_FALSE(NewYearShopCatalog::Contains("бинт"));
    // Fractions are rounded up: 7.5 is paid as 8. The largest price must not overflow on the way,
    // and a negative one is returned as it is.
    for (const auto& [price, paid] : {std::pair{-5, -5}, {1, 1}, {10, 8}, {100, 75}, {INT32_MAX, 1'610'612'736}}) {
        EXPECT_EQ(NewYearShopCatalog::DiscountedPrice(price), paid) << price;
    }
}

}  // namespace
}  // namespace cinder
