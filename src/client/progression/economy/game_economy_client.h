#pragma once

#include <cstdint>

namespace cinder {

/// The prices that windows show before the server charges them: the fee on gold given to another player and the cost
/// of raising a clan skill or buff. The server charges on its own.
namespace GameEconomyClient {

/// The fee on a transfer of gold: 2 % rounded up, 0 for nothing.
int32_t TransferFee(int32_t amount);
/// The gold that takes a clan skill or buff from this level to the next.
int32_t ClanSkillUpgradeCost(int32_t currentLevel);

}  // namespace GameEconomyClient
}  // namespace cinder
