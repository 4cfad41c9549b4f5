#pragma once

#include <cstdint>
#include <string>

namespace cinder {

/// The texts of the battle pass that more than its panel needs to agree on.
namespace BattlePassText {

/// A level's reward: gold, an item and its amount, or both; empty for neither. An item that the client does not know
/// is named as just an item.
std::string BuildRewardText(int32_t gold, int32_t itemId, int32_t itemAmount);
/// The time left of the season: hours, minutes and seconds below a day, else days and hours, and minutes unless
/// `compact`.
std::string FormatRemaining(double seconds, bool compact);

}  // namespace BattlePassText
}  // namespace cinder
