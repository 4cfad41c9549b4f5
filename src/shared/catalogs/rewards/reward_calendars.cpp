/*
 * Works out daily rewards from the day's number and weekly ones from the rank's id, with nothing
 * stored between calls.
 */
#include "shared/catalogs/rewards/reward_calendars.h"

#include <iterator>

#include "base/math.h"

namespace cinder {
namespace {

constexpr int32_t kGoldPerDay = 1000;
constexpr int32_t kDaysPerModogenStep = 5;
constexpr int32_t kModogenPerStep = 2;

// Indexed by rank id from 0 to 17; other ids earn nothing.
constexpr int32_t ModogenByRankId[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 8, 10, 12, 16, 20};

}  // namespace

int32_t DailyRewardCatalog::MoneyForDay(int32_t day) {
    return day < 1 ? 0 : WrappingMultiply(day, kGoldPerDay);
}

int32_t DailyRewardCatalog::ModogenForDay(int32_t day) {
    // Only each fifth day pays, and the amount grows by 2 a step: day 5 gives 2, day 10 gives 4.
    return day > 0 && day % kDaysPerModogenStep == 0 ? day / kDaysPerModogenStep * kModogenPerStep : 0;
}

std::vector<DailyRewardItem> DailyRewardCatalog::ItemsForDay(int32_t day) {
    if (day < 1) return {};
    std::vector<DailyRewardItem> items = {
        {.EveryDays = 1, .ItemName = "Аптечка", .ItemId = 64, .Amount = 5},
        {.EveryDays = 2, .ItemName = "Ящик с боеприпасами I", .ItemId = 277, .Amount = 1},
        {.EveryDays = kDaysPerModogenStep,
         .ItemName = "Модоген",
         .ItemId = kModogenItemId,
         .Amount = ModogenForDay(day)},
    };
    // The list starts with every item and loses those not due. This also removes the zero-amount
    // entry: day 4 keeps the first two, day 5 the first and the last.
    std::erase_if(items, [&](const DailyRewardItem& item) { return day % item.EveryDays != 0; });
    return items;
}

int32_t WeeklyRankRewardCatalog::ModogenFor(int32_t rankId) {
    return rankId >= 0 && rankId < std::ssize(ModogenByRankId) ? ModogenByRankId[rankId] : 0;
}

}  // namespace cinder
