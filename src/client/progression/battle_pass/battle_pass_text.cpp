/*
 * Builds the reward and countdown texts from plain numbers, taking names and phrases from the item
 * catalogue and the current language, so a caller must build them again when the language changes.
 */
#include "client/progression/battle_pass/battle_pass_text.h"

#include <fmt/format.h>

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/shell/localization/l.h"

namespace cinder::BattlePassText {
namespace {

constexpr int64_t kSecondsPerDay = 86'400;
constexpr int64_t kSecondsPerHour = 3'600;
constexpr int64_t kSecondsPerMinute = 60;

}  // namespace

std::string BuildRewardText(int32_t gold, int32_t itemId, int32_t itemAmount) {
    const ItemAsset item = ClientItemsBootstrap::GetItemById(itemId);
    const std::string name = item ? ItemNaming::GetDisplayName(item) : L::T("bp.unknown_item");
    // An item with an amount of 0 counts as no item, so 50 gold with such an item reads as gold
    // alone.
    const bool hasItem = itemId >= 1 && itemAmount >= 1;
    if (gold >= 1 && hasItem) return L::T("bp.reward_gold_item", gold, name, itemAmount);
    if (gold >= 1) return L::T("bp.reward_gold", gold);
    if (hasItem) return fmt::format("{} x{}", name, itemAmount);
    return {};
}

std::string FormatRemaining(double seconds, bool compact) {
    if (seconds <= 0) return L::T("bp.less_minute");
    // The fraction is cut off: 0.5 seconds gives 00:00:00, while exactly 0 was answered above.
    const auto whole = static_cast<int64_t>(seconds);
    if (whole < kSecondsPerDay) {
        return fmt::format("{:02}:{:02}:{:02}", whole / kSecondsPerHour, whole % kSecondsPerHour / kSecondsPerMinute,
                           whole % kSecondsPerMinute);
    }
    const int64_t days = whole / kSecondsPerDay;
    // Each remainder drops the larger unit: 90,061 seconds make 1 day, 1 hour and, below, 1
    // minute.
    const int64_t hours = whole % kSecondsPerDay / kSecondsPerHour;
    if (compact) return L::T("bp.dh", days, hours);
    return L::T("bp.dhm", days, hours, whole % kSecondsPerHour / kSecondsPerMinute);
}

}  // namespace cinder::BattlePassText
