#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a player gets for coming back: each day of a streak, and each week for the military rank held.
namespace cinder {

/// "Модоген", the item that most periodic rewards hand out.
inline constexpr int32_t kModogenItemId = 280;

struct DailyRewardItem {
    int32_t EveryDays = 0;
    std::string ItemName;
    int32_t ItemId = 0;
    int32_t Amount = 0;

    bool operator==(const DailyRewardItem&) const = default;
};

/// Days of a streak count from 1.
namespace DailyRewardCatalog {
int32_t MoneyForDay(int32_t day);
int32_t ModogenForDay(int32_t day);
/// The day's "Модоген" is among them.
std::vector<DailyRewardItem> ItemsForDay(int32_t day);
}  // namespace DailyRewardCatalog

namespace WeeklyRankRewardCatalog {
int32_t ModogenFor(int32_t rankId);
}  // namespace WeeklyRankRewardCatalog

}  // namespace cinder
