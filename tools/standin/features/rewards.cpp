// The daily login rewards of a seven-day cycle, one claim a day, which an advert doubles once, and a VIP's claim at
// once; and the reward of a watched advert elsewhere. Each character's cycle is kept with him.

#include <chrono>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "shared/catalogs/rewards/reward_calendars.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/daily_rewards.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// The number of day cards of the rewards tab.
constexpr int32_t kCycleDays = 7;
/// What the advert of a game mode pays.
constexpr int32_t kAdvertGold = 100;

struct DailyRewards {
    static constexpr std::string_view kSavedAs = "dailyRewards";

    int32_t claimedDays = 0;    ///< Of the cycle under way.
    int64_t lastClaimDay = -1;  ///< Days since 1970, UTC.
    bool doubled = false;       ///< The last claim was doubled.

    static void Fields(auto& field, auto& self) {
        field("claimedDays", self.claimedDays);
        field("lastClaimDay", self.lastClaimDay);
        field("doubled", self.doubled);
    }
};

int64_t Today(const StandIn& server) {
    return std::chrono::floor<std::chrono::days>(server.UtcNow()).time_since_epoch().count();
}

/// A new day after a finished cycle begins the next one.
DailyRewards& RewardsOf(const StandIn& server, Character& character) {
    DailyRewards& rewards = character.State<DailyRewards>();
    if (rewards.claimedDays >= kCycleDays && rewards.lastClaimDay != Today(server)) rewards.claimedDays = 0;
    return rewards;
}

bool CanClaim(const StandIn& server, const DailyRewards& rewards) {
    return rewards.lastClaimDay != Today(server) && rewards.claimedDays < kCycleDays;
}

void Pay(StandIn& server, Peer& player, int32_t day) {
    Character& character = *player.character;
    character.money += DailyRewardCatalog::MoneyForDay(day);
    player.Send(OwnerMoneyDeltaMsg{.money = character.money});
    for (const DailyRewardItem& item : DailyRewardCatalog::ItemsForDay(day)) {
        GiveItems(server, player, item.ItemName, item.Amount);
    }
}

void SendState(StandIn& server, Peer& player) {
    const DailyRewards& rewards = RewardsOf(server, *player.character);
    const bool canClaim = CanClaim(server, rewards);
    player.Send(GetRewardsResponse{.currentDay = rewards.claimedDays % kCycleDays + 1, .canClaim = canClaim});
}

}  // namespace

std::string LastDailyRewardDate(const StandIn& server, Character& character) {
    const int64_t day = RewardsOf(server, character).lastClaimDay;
    if (day < 0) return {};
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

void InstallRewards(StandIn& server) {
    server.On(MessageId::GetRewardsMsg, [&server](Peer& player) { SendState(server, player); });
    server.On(MessageId::ClaimRewardMsg, [&server](Peer& player) {
        DailyRewards& rewards = RewardsOf(server, *player.character);
        if (!CanClaim(server, rewards)) return player.Send(ClaimRewardResponse{});
        const int32_t day = ++rewards.claimedDays;
        rewards.lastClaimDay = Today(server);
        // The rewards tab tells a VIP that his reward is doubled, and offers him no advert to double it.
        rewards.doubled = !VipEndOf(server, *player.character).empty();
        Pay(server, player, day);
        if (rewards.doubled) Pay(server, player, day);
        player.Send(ClaimRewardResponse{.ok = true, .mutagenBase = DailyRewardCatalog::ModogenForDay(day)});
    });
    // The double is the day's reward once more: for the day just claimed, or with the claim when it is still open.
    server.On(MessageId::DailyDoubleRewardMsg, [&server](Peer& player) {
        DailyRewards& rewards = RewardsOf(server, *player.character);
        if (CanClaim(server, rewards)) {
            ++rewards.claimedDays;
            rewards.lastClaimDay = Today(server);
            Pay(server, player, rewards.claimedDays);
        } else if (rewards.doubled || rewards.lastClaimDay != Today(server)) {
            return player.Send(DailyDoubleRewardResponse{});
        }
        rewards.doubled = true;
        const int32_t day = rewards.claimedDays;
        Pay(server, player, day);
        player.Send(DailyDoubleRewardResponse{.ok = true, .mutagenGiven = DailyRewardCatalog::ModogenForDay(day)});
    });
    server.On<AdRewardClaimRequestMsg>([](Peer& player, const auto&) {
        Character& character = *player.character;
        character.money += kAdvertGold;
        player.Send(AdRewardClaimResponseMsg{.ok = true, .newMoney = character.money});
    });
}

}  // namespace cinder::standin
