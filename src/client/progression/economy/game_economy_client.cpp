/*
 * Works out both prices locally from constants.
 */
#include "client/progression/economy/game_economy_client.h"

#include <cmath>

namespace cinder::GameEconomyClient {
namespace {

constexpr double kTransferFeeShare = 0.02;
constexpr int32_t kClanSkillLevelPrice = 100'000;

}  // namespace

int32_t TransferFee(int32_t amount) {
    if (amount < 1) return 0;
    // Rounding up charges at least 1: an amount of 1 gives 0.02 and so 1; 51 gives 1.02 and so 2.
    return static_cast<int32_t>(std::ceil(static_cast<double>(amount) * kTransferFeeShare));
}

int32_t ClanSkillUpgradeCost(int32_t currentLevel) {
    return kClanSkillLevelPrice * (currentLevel + 1);
}

}  // namespace cinder::GameEconomyClient
