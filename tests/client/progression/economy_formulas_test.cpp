/*
 * Checks two price formulas by calling them directly, without a world or a server.
 */
#include <gtest/gtest.h>

#include "client/progression/economy/game_economy_client.h"

namespace cinder {
namespace {

TEST(EconomyFormulas, TheTransferFeeIsTwoPercentRoundedUp) {
    // The fee of 51 is 1.02, so 2; that of 12345 is 246.9, so 247. Zero and negative amounts cost
    // nothing, and the largest int32_t must not overflow on the way.
    const std::pair<int32_t, int32_t> cases[] = {
        {-5, 0}, {0, 0},   {1, 1},   {49, 1},      {50, 1},
        {51, 2}, {100, 2}, {101, 3}, {12345, 247}, {2'147'483'647, 42'949'673}};
    for (const auto& [amount, fee] : cases) EXPECT_EQ(GameEconomyClient::TransferFee(amount), fee) << amount;
}

TEST(EconomyFormulas, EachClanSkillLevelCostsAHundredThousandMore) {
    // The argument is the level already reached: from 9, the next costs (9 + 1) * 100'000.
    EXPECT_EQ(GameEconomyClient::ClanSkillUpgradeCost(0), 100'000);
    EXPECT_EQ(GameEconomyClient::ClanSkillUpgradeCost(1), 200'000);
    EXPECT_EQ(GameEconomyClient::ClanSkillUpgradeCost(9), 1'000'000);
}

}  // namespace
}  // namespace cinder
